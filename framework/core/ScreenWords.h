// What a screen shows, in words: what a screen reader says and what Copy Figures copies.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Text.h"

namespace keno {

// One figure and what it is: {"Tested number", "17"}.
struct WordsFact {
    std::string name;
    std::string value;
    bool operator==(const WordsFact&) const = default;
};

// Figures in rows and columns: a header above each column, one above the rows' headers,
// and a header that names each row.
struct WordsTable {
    struct Row {
        std::string header;
        std::vector<std::string> cells;  // one for each column
        bool operator==(const Row&) const = default;
    };

    std::string name;                  // "Times drawn per number"
    std::string corner;                // above the rows' headers: "Number"
    std::vector<std::string> columns;  // above the cells: "Times drawn"
    std::vector<Row> rows;
    bool operator==(const WordsTable&) const = default;
};

// Everything a screen shows, from the same figures as its paint and its report.
struct ScreenWords {
    // Where the keyboard's cursor stands and what it would choose ("23, drawn with 17 5
    // times"); said before the facts, never copied with the figures. Empty: no cursor.
    std::string cursor;
    std::vector<WordsFact> facts;
    std::vector<WordsTable> tables;
    bool operator==(const ScreenWords&) const = default;

    ScreenWords& Fact(std::string name, std::string value) {
        facts.push_back({std::move(name), std::move(value)});
        return *this;
    }
};

// A table of one row a number 1..70, headed "Number": the row of n holds cell(n) in the
// one column.
WordsTable PerNumberTable(std::string name, std::string column,
                          const std::function<std::string(int n)>& cell);

// A text as drawn, for reading: without the padding and with single spaces
// ("Wednesday January  1, 1997   " reads "Wednesday January 1, 1997").
std::string Spoken(std::string_view text);

// The cursor and the facts as sentences: "Cursor: 18, ... . Tested number: 17. Period:
// Past 6 Months - 182 Draws."
std::string FactsSentence(const ScreenWords& words);

// One row of a table as it is read: "Number 17, Times drawn 25".
std::string RowSentence(const WordsTable& table, std::size_t row);

// The figures as tab-separated lines, for a spreadsheet: each fact as its name and value,
// then each table after an empty line: its name, the header line, one line a row.
std::string TabSeparated(const ScreenWords& words);

}  // namespace keno
