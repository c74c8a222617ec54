// What reading a file of published results against the history found, line by line.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DrawDays.h"
#include "data/DrawStore.h"
#include "data/ResultRows.h"

namespace keno {

enum class LineStatus { Added, Present, Conflict, Error };

// The report lists the first MaxListedPerKind lines of each kind and counts the rest, so a
// file of nothing but bad lines gives a short report.
enum class FaultKind {
    None,
    File,       // the file as a whole, or its header line
    TooLong,    // a line longer than MaxLineBytes
    Date,       // no date can be read
    OffDays,    // a date before the first draw or past the last the history can hold
    Fields,     // the columns do not place a date and the numbers
    Numbers,    // the numbers are not 20 different ones of 1..70
    Repeated,   // the date is on an earlier line too
    DrawOfDay,  // the day holds fewer draws than the one to keep
    Gap,        // days are missing before this draw
    Conflict,   // a stored draw that the file gives other numbers
};

// What became of one line of the file (blank lines are not listed).
struct ImportLine {
    int line = 0;      // line of the file, from 1; 0 for a fault of the file as a whole
    int index = -1;    // draw index of the line's date, -1 when no date was read
    std::string date;  // the date as YYYY-MM-DD when read, else as the file writes it
    LineStatus status = LineStatus::Error;
    std::string message;               // why, for conflicts and errors
    FaultKind kind = FaultKind::None;  // for conflicts and errors
    // For a date the order does not read: the other orders that read it, for a hint.
    std::vector<DateOrder> readIn;
    // For a fault of the file that a choice settles: the command line's option for it, and
    // the preview's control, in words ("name the draw's date with --date-column").
    std::string option;
    std::string control;
};

struct ImportReport {
    ImportOptions options;
    DateOrderChoice dateOrder;  // the order the dates were read in
    bool json = false;          // read as JSON records
    TextEncoding encoding = TextEncoding::Utf8;
    char delimiter = 0;                       // the one used
    int headerLine = 0;                       // the header's line, 0 when the file has none
    std::vector<std::string> ignoredColumns;  // header names of columns that are skipped
    std::vector<std::string> headerColumns;   // every name of the header line, in its order
    // Where the header places the date and the numbers (from 0): one column of all 20, or
    // 20 columns; -1 and empty without a usable header.
    int dateColumn = -1;
    std::vector<int> numberColumns;
    // Lines before the header, as written; not faults.
    std::vector<std::pair<int, std::string>> skipped;
    // Lines after the last draw that hold none: the first listed, and how many in all.
    std::vector<std::pair<int, std::string>> footer;
    int footerCount = 0;
    // What orders the draws of a day, empty for nothing; the most draws a day holds; and
    // with drawOfDay, how many draws of a day were left for the one kept.
    std::string drawOrder;
    int drawsPerDay = 0;
    int otherDraws = 0;
    // Faults of the whole file first, then by line: every added or present draw and the
    // first MaxListedPerKind conflicts and errors of each kind.
    std::vector<ImportLine> lines;
    std::map<FaultKind, int> unlisted;  // conflicts and errors left out of lines, by kind
    // Counted over every line, listed or not.
    int added = 0;
    int present = 0;
    int conflicts = 0;
    int errors = 0;
    // The draws to add in date order, numbers in the file's order; with replace, the whole
    // new history from draw 0.
    std::vector<DrawRecord> draws;

    bool Clean() const { return conflicts == 0 && errors == 0; }
};

}  // namespace keno
