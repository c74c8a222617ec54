// Putting a screen's figures into sentences and tab-separated lines.
#include "framework/core/ScreenWords.h"

#include "data/DrawRecord.h"
#include "data/Text.h"

namespace keno {

namespace {

// Tabs and line breaks would break a line or a column of the copied figures.
std::string Field(std::string_view text) {
    std::string field(text);
    // Each character is replaced one for one, so the length stays the same and "\r\n" becomes two
    // spaces.
    for (char& c : field) {
        if (c == '\t' || c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return field;
}

// Every field goes through Field, so the line holds exactly rest.size() tabs and its only line
// break is the one at its end.
void AppendLine(std::string& out, const std::string& first, const std::vector<std::string>& rest) {
    out += Field(first);
    for (const std::string& field : rest) {
        out += '\t';
        out += Field(field);
    }
    out += '\n';
}

}  // namespace

WordsTable PerNumberTable(std::string name, std::string column,
                          const std::function<std::string(int n)>& cell) {
    WordsTable table{std::move(name), "Number", {std::move(column)}, {}};
    for (int n = 1; n <= HighestNumber; ++n) {
        table.rows.push_back({std::to_string(n), {cell(n)}});
    }
    return table;
}

std::string Spoken(std::string_view text) {
    std::string spoken;
    for (const char c : Trim(text)) {
        // Compares with the last character kept, not the last one read, so a run of three spaces
        // leaves one.
        if (c == ' ' && !spoken.empty() && spoken.back() == ' ') {
            continue;
        }
        spoken += c;
    }
    return spoken;
}


std::string FactsSentence(const ScreenWords& words) {
    std::string sentence = words.cursor.empty() ? "" : "Cursor: " + words.cursor + ".";
    for (const WordsFact& fact : words.facts) {
        // Without a cursor the text is still empty at the first fact, which then gets no leading
        // space.
        if (!sentence.empty()) {
            sentence += ' ';
        }
        sentence += fact.name + ": " + fact.value + ".";
    }
    return sentence;
}

std::string RowSentence(const WordsTable& table, std::size_t row) {
    // A row past the end, such as row 0 of an empty table, reads as an empty text.
    if (row >= table.rows.size()) {
        return {};
    }
    const WordsTable::Row& r = table.rows[row];
    std::string sentence = table.corner.empty() ? r.header : table.corner + " " + r.header;
    for (std::size_t c = 0; c < r.cells.size(); ++c) {
        sentence += ", ";
        // A row may hold more cells than there are columns; the extra ones are read without a
        // heading.
        if (c < table.columns.size()) {
            sentence += table.columns[c] + " ";
        }
        sentence += r.cells[c];
    }
    return sentence;
}

std::string TabSeparated(const ScreenWords& words) {
    std::string out;
    for (const WordsFact& fact : words.facts) {
        AppendLine(out, fact.name, {fact.value});
    }
    for (const WordsTable& table : words.tables) {
        // The empty line only separates: with no facts, the first table's name starts the text.
        if (!out.empty()) {
            out += '\n';
        }
        out += Field(table.name) + '\n';
        // The corner takes the first column, so each heading stands above its cells.
        AppendLine(out, table.corner, table.columns);
        for (const WordsTable::Row& row : table.rows) {
            AppendLine(out, row.header, row.cells);
        }
    }
    return out;
}

}  // namespace keno
