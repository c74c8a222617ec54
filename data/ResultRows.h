// A file of published results split once into rows, its columns found from their values, and
// its date order found.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DrawStore.h"
#include "data/PublishedDates.h"
#include "data/ResultsText.h"

namespace keno {

inline constexpr int MaxListedPerKind = 100;
inline constexpr std::size_t MaxLineBytes = 64 * 1024;
// --draw-of-day last.
inline constexpr int LastDrawOfDay = -1;

struct ImportOptions {
    ImportOptions(std::optional<DateOrder> order = std::nullopt, char separator = 0,
                  bool wholeHistory = false)
        : dateOrder(order), delimiter(separator), replace(wholeHistory) {}

    // How «02/01/1997» is read (--date-format): Iso refuses it; unset, ChooseDateOrder
    // settles it. Other forms read the same in any order.
    std::optional<DateOrder> dateOrder;
    // ',', ';', '\t', or ' ' for runs of spaces; 0: found from the first lines.
    char delimiter = 0;
    // The file is the whole history from the first draw on, instead of draws to add.
    bool replace = false;
    // A layout named (--date-column, --number-columns), columns counted from 0: the date's,
    // and the numbers' (one field of all 20, or 20 fields). Unset: found from the values.
    std::optional<int> dateColumn;
    std::vector<int> numberColumns;
    // Where a day holds several draws, the one kept: 1 for the first in time or draw-number
    // order, LastDrawOfDay for the last; 0 when not said (--draw-of-day).
    int drawOfDay = 0;
    // The zone of epoch times in JSON records, an IANA name (--time-zone); empty: none.
    std::string timeZone;
};

// The fields of a line: quoted fields may hold the delimiter, "" stands for one quote, a
// spreadsheet's ="..." is the text inside, spaces around fields are dropped; ' ' splits at
// runs of spaces and tabs.
std::vector<std::string> LineFields(std::string_view line, char delimiter);

enum class RowFault : std::uint8_t {
    None,
    Fields,   // the columns do not place the numbers
    Numbers,  // the numbers are not 20 different ones of 1..70
};

// A line that holds a date, kept small since a file may hold millions: the readings of its
// date and where the line stands; its texts and numbers are read again where needed.
struct ResultRow {
    static constexpr std::int32_t NoDay = std::numeric_limits<std::int32_t>::min();
    std::int32_t line = 0;
    std::uint32_t offset = 0;  // of the line in ResultRows::text
    // The date's readings as days since 1970: day first, and month first for a date written
    // both ways (PublishedDate); NoDay where it names no day.
    std::int32_t dayFirst = NoDay;
    std::int32_t monthFirst = NoDay;
    std::int32_t order = -1;  // what orders the draws of one day: a time or a draw number
    std::int8_t weekday = -1;
    bool bothWays = false;
    RowFault fault = RowFault::None;
};

// A line left out whatever the date order: too long, or no date to read.
struct UnreadLine {
    int line = 0;
    std::string shown;                  // the date as written, cut short
    DateFault fault = DateFault::None;  // None for a line too long
    std::size_t bytes = 0;              // for a line too long
};

// Where a line's date and numbers are, columns from 0.
struct RowLayout {
    int dateColumn = -1;
    std::vector<int> numberColumns;  // one field of all 20, or 20 fields
    // No layout found: the date first, then the numbers as 20 fields or one.
    bool positional = true;
    int headerColumns = 0;      // columns the header names; 0 without a header
    bool compactDates = false;  // the date column also reads «19970102»
    int timeColumn = -1;        // a column of times that orders the draws of a day
    int drawNumberColumn = -1;  // or a column of draw numbers
    bool timeInDate = false;    // or the time written after the date
};

struct ResultRows {
    // The text the rows point into: the file's, or the table its JSON records make.
    std::shared_ptr<const std::string> text;
    bool json = false;
    TextEncoding encoding = TextEncoding::Utf8;
    char delimiter = 0;
    // A fault of the whole file (not text, columns that leave two readings) and its line, 0
    // for the file as a whole; nothing else is read then.
    std::string fileFault;
    int fileFaultLine = 0;
    // How to settle it: the command line's options, and the preview's controls.
    std::string fileFaultOption;
    std::string fileFaultControl;
    int headerLine = 0;  // 0 when the file has none
    std::vector<std::string> headerColumns;
    RowLayout layout;
    int columnCount = 0;  // columns of the data lines (at least the header's)
    // Each column's value on the first dated line, as shown, for choosing its role.
    std::vector<std::string> samples;
    // The columns skipped, by header name or as «column 23».
    std::vector<std::string> ignoredColumns;
    // What orders the draws of one day («the time in column 3 ("heure")»); empty for nothing.
    std::string drawOrder;
    // Lines before the header that are no draws (a title, a blank line), as written.
    std::vector<std::pair<int, std::string>> skipped;
    // Lines after the last draw that hold no draw (a footer, a notice): the first
    // MaxListedPerKind as written, and how many in all.
    std::vector<std::pair<int, std::string>> footer;
    int footerCount = 0;

    std::deque<ResultRow> rows;  // in line order; grows without copying what it holds
    // The first MaxListedPerKind of each, in line order, and how many there are in all.
    std::vector<UnreadLine> undated;
    int undatedCount = 0;
    std::vector<UnreadLine> tooLong;
    int tooLongCount = 0;
    int dataLines = 0;  // non-blank lines after the header
    // The last line, when the text ends inside it with no line break; else 0.
    int cutLine = 0;

    // The column as the messages name it: «column 3 ("heure")», or «column 3».
    std::string ColumnName(int column) const;
    // A row's date as read, its date as written (shown), why its numbers fail, its numbers.
    PublishedDate Date(const ResultRow& row) const;
    std::string DateText(const ResultRow& row) const;
    std::string FaultText(const ResultRow& row) const;
    DrawRecord Numbers(const ResultRow& row) const;
};

// Splits the text into rows. options.delimiter: ',', ';', '\t', ' ' (runs of spaces), or 0
// to take the one most of the first lines hold; options.dateColumn and numberColumns force a
// layout, else it is found from the values of the first lines. Among the first lines the one
// that names the columns is the header; the lines before it are skipped. A text whose first
// character is '[' or '{' is read as JSON records. Only dated lines take memory, a few bytes
// each.
ResultRows ReadResultRows(std::shared_ptr<const std::string> text, const ImportOptions& options);
ResultRows ReadResultRows(std::string_view text, const ImportOptions& options);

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
