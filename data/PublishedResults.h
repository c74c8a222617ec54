#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DrawDays.h"
#include "data/DrawStore.h"

namespace keno {

// Reading the results a lottery publishes: one draw a line, a date and the 20 numbers.
struct ImportOptions {
    // How numeric dates are written (--date-format). None: YYYY-MM-DD, and dates with a
    // month name («Jan 24 1999», «24-Jan-1999») in any order; given, a month name has to
    // stand where this order puts the month.
    std::optional<DateOrder> dateOrder;
    // ',', ';', '\t', or ' ' for runs of spaces; 0: found from the first lines.
    char delimiter = 0;
    // The file is the whole history from the first draw on, instead of draws to add.
    bool replace = false;
};

enum class LineStatus { Added, Present, Conflict, Error };

// The kinds of fault. The report lists the first MaxListedPerKind lines of each kind and
// counts the rest, so a file of nothing but bad lines gives a short report.
enum class FaultKind {
    None,
    File,      // the file as a whole, or its header line
    TooLong,   // a line longer than MaxLineBytes
    Date,      // no date can be read
    OffDays,   // a date before the first draw or past the last the history can hold
    Fields,    // the columns do not place a date and the numbers
    Numbers,   // the numbers are not 20 different ones of 1..70
    Repeated,  // the date is on an earlier line too
    Gap,       // days are missing before this draw
    Conflict,  // a stored draw that the file gives other numbers
};
inline constexpr int MaxListedPerKind = 100;
inline constexpr std::size_t MaxLineBytes = 64 * 1024;

// What became of one line of the file (blank lines are not listed).
struct ImportLine {
    int line = 0;      // line of the file, from 1; 0 for a fault of the file as a whole
    int index = -1;    // draw index of the line's date, -1 when no date was read
    std::string date;  // the date as YYYY-MM-DD when read, else as the file writes it
    LineStatus status = LineStatus::Error;
    std::string message;               // why, for conflicts and errors
    FaultKind kind = FaultKind::None;  // for conflicts and errors
};

struct ImportReport {
    ImportOptions options;
    char delimiter = 0;                       // the one used
    int headerLine = 0;                       // the header's line, 0 when the file has none
    std::vector<std::string> ignoredColumns;  // header names of columns that are skipped
    std::vector<std::string> headerColumns;   // every name of the header line, in its order
    // Where the header places the date and the numbers (columns from 0): one column that
    // holds all 20 numbers, or 20 columns; -1 and empty when there is no usable header.
    int dateColumn = -1;
    std::vector<int> numberColumns;
    // Faults of the whole file first, then by line: every added or present draw and the
    // first MaxListedPerKind conflicts and errors of each kind.
    std::vector<ImportLine> lines;
    std::map<FaultKind, int> unlisted;  // conflicts and errors left out of lines, by kind
    // Every line, listed or not.
    int added = 0;
    int present = 0;
    int conflicts = 0;
    int errors = 0;
    // The draws to add in date order, their numbers in the file's order; with replace, the
    // whole new history from draw 0.
    std::vector<DrawRecord> draws;

    bool Clean() const { return conflicts == 0 && errors == 0; }
};

// Checks every line of text against the store; changes nothing. Takes memory for the
// draws the history can hold and the listed faults, not for every line of the text.
ImportReport ReadPublishedResults(std::string_view text, const DrawStore& store,
                                  const ImportOptions& options);

// The store the import makes: the draws appended, or with replace the new history, laid
// out as if each draw had been saved one by one. Only for a clean report.
std::optional<DrawStore> ImportedStore(const DrawStore& store, const ImportReport& report,
                                       StoreError* error);

// «line 4 (1997-01-03)», or «file» for a fault of the file as a whole.
std::string LineLabel(const ImportLine& line);

// The report for people: the counts, then the added and present draws as runs of lines,
// then the listed conflicts and errors with their lines and dates, and how many more of
// each kind there are. written says whether the draws went into the data file; when not,
// the draws to add are listed as "to add".
std::string ImportReportText(const ImportReport& report, bool written);

// The whole history as CSV: the header "date,n1,...,n20", then one line a draw, oldest
// first, the date as YYYY-MM-DD and the numbers in stored order; lines end in LF. Read
// back with replace it gives the same store.
std::string HistoryCsv(const DrawStore& store);

}  // namespace keno
