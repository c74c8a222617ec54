#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DrawDays.h"
#include "data/DrawStore.h"

namespace keno {

// Reading the results a lottery publishes: one draw a line, a date and the 20 numbers.
struct ImportOptions {
    DateOrder dateOrder = DateOrder::Iso;
    // ',', ';', '\t', or ' ' for runs of spaces; 0: found from the first lines.
    char delimiter = 0;
    // The file is the whole history from the first draw on, instead of draws to add.
    bool replace = false;
};

enum class LineStatus { Added, Present, Conflict, Error };

// What became of one line of the file (blank lines are not listed).
struct ImportLine {
    int line = 0;      // line of the file, from 1; 0 for a fault of the file as a whole
    int index = -1;    // draw index of the line's date, -1 when no date was read
    std::string date;  // the date as YYYY-MM-DD when read, else as the file writes it
    LineStatus status = LineStatus::Error;
    std::string message;  // why, for conflicts and errors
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
    std::vector<ImportLine> lines;  // faults of the whole file first, then by line
    int added = 0;
    int present = 0;
    int conflicts = 0;
    int errors = 0;
    // The draws to add in date order, their numbers in the file's order; with replace, the
    // whole new history from draw 0.
    std::vector<DrawRecord> draws;

    bool Clean() const { return conflicts == 0 && errors == 0; }
};

// Checks every line of text against the store; changes nothing.
ImportReport ReadPublishedResults(std::string_view text, const DrawStore& store,
                                  const ImportOptions& options);

// The store the import makes: the draws appended, or with replace the new history, laid
// out as if each draw had been saved one by one. Only for a clean report.
std::optional<DrawStore> ImportedStore(const DrawStore& store, const ImportReport& report,
                                       StoreError* error);

// «line 4 (1997-01-03)», or «file» for a fault of the file as a whole.
std::string LineLabel(const ImportLine& line);

// The report for people: the counts, then the added and present draws as runs of lines,
// then every conflict and error with its line and date. written says whether the draws
// went into the data file; when not, the draws to add are listed as "to add".
std::string ImportReportText(const ImportReport& report, bool written);

// The whole history as CSV: the header "date,n1,...,n20", then one line a draw, oldest
// first, the date as YYYY-MM-DD and the numbers in stored order; lines end in LF. Read
// back with replace it gives the same store.
std::string HistoryCsv(const DrawStore& store);

}  // namespace keno
