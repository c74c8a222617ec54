// A file of published results split once into its header and rows, and its date order found.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DrawStore.h"
#include "data/PublishedDates.h"

namespace keno {

inline constexpr int MaxListedPerKind = 100;
inline constexpr std::size_t MaxLineBytes = 64 * 1024;

// The fields of a line: quoted fields may hold the delimiter, "" stands for one quote,
// spaces around fields are dropped; ' ' splits at runs of spaces and tabs.
std::vector<std::string> LineFields(std::string_view line, char delimiter);

// A line after the header that holds a date.
struct ResultRow {
    int line = 0;
    PublishedDate date;
    std::uint32_t text = 0;    // 1 + its index in ResultRows::texts: the date as written
    std::uint32_t fault = 0;   // 1 + its index in ResultRows::faults: why the numbers fail
    bool fieldsFault = false;  // the fault is in the columns, not the numbers themselves
    DrawRecord numbers{};      // in the file's order, when they read
};

// A line left out whatever the date order: too long, or no date to read.
struct UnreadLine {
    int line = 0;
    std::string shown;                  // the date as written, cut short
    DateFault fault = DateFault::None;  // None for a line too long
    std::size_t bytes = 0;              // for a line too long
};

struct ResultRows {
    char delimiter = 0;
    // A fault of the whole file (not text, a header that places nothing) and its line, 0
    // for the file as a whole; nothing else is read then.
    std::string fileFault;
    int fileFaultLine = 0;
    int headerLine = 0;  // 0 when the file has none
    std::vector<std::string> headerColumns;
    std::vector<std::string> ignoredColumns;
    int dateColumn = -1;
    std::vector<int> numberColumns;
    // Lines before the header that are no draws (a title, a blank line), as written.
    std::vector<std::pair<int, std::string>> skipped;

    std::deque<ResultRow> rows;  // in line order; grows without copying what it holds
    std::vector<std::string> texts;
    std::vector<std::string> faults;
    // The first MaxListedPerKind of each, in line order, and how many there are in all.
    std::vector<UnreadLine> undated;
    int undatedCount = 0;
    std::vector<UnreadLine> tooLong;
    int tooLongCount = 0;
    int dataLines = 0;  // non-blank lines after the header

    const std::string& Text(const ResultRow& row) const;
    const std::string& Fault(const ResultRow& row) const;
};

// Splits the text into rows. delimiter: ',', ';', '\t', ' ' (runs of spaces), or 0 to take
// the one most of the first lines hold. Among the first lines, the first that names the
// columns is the header; the lines before it are skipped. Only dated lines take memory.
ResultRows ReadResultRows(std::string_view text, char delimiter);

// The order the dates are read in.
struct DateOrderChoice {
    DateOrder order = DateOrder::Iso;
    bool given = false;    // named by the user, not found
    bool numeric = false;  // some date is written with day and month as numbers, year last
    bool bothFit = false;  // found, and day first and month first both read it all
};

// The given order; else the one that reads every dated line as a day the history can hold
// with the dates running one way. When day first and month first both fit, bothFit: the
// user has to say. When neither does, the one that reads more (day first on a tie).
DateOrderChoice ChooseDateOrder(const ResultRows& rows, std::optional<DateOrder> given);

}  // namespace keno
