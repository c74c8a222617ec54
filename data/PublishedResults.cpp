#include "data/PublishedResults.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "data/HistoryBuild.h"

namespace keno {

namespace {

constexpr int ExaminedLines = 20;          // lines that decide the delimiter
constexpr std::size_t MaxShownField = 40;  // longer texts are cut in the report

struct TextLine {
    int line = 0;
    std::string_view text;
};

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The non-blank lines of a text one at a time, with their numbers; a CR before the LF is
// dropped. Nothing is copied.
class Lines {
  public:
    explicit Lines(std::string_view text) : rest_(text) {}
    bool Next(TextLine* line) {
        while (!rest_.empty()) {
            ++number_;
            const std::size_t end = rest_.find('\n');
            std::string_view text = rest_.substr(0, end);
            rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
            if (!text.empty() && text.back() == '\r') {
                text.remove_suffix(1);
            }
            if (!IsBlank(text)) {
                *line = {number_, text};
                return true;
            }
        }
        return false;
    }

  private:
    std::string_view rest_;
    int number_ = 0;
};

// Counts the delimiter outside double quotes.
int CountOutsideQuotes(std::string_view line, char delimiter) {
    int count = 0;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == delimiter && !quoted) {
            ++count;
        }
    }
    return count;
}

// The one of tab, semicolon and comma that most of the first lines hold, at least half of
// them; else runs of spaces. So one odd line (a comment, a short line) does not decide,
// and is reported as itself. On a tie the tab, then the semicolon wins: a semicolon or tab
// file may hold commas inside its numbers field.
char FindDelimiter(std::string_view text) {
    std::array<int, 3> holding{};
    constexpr std::array<char, 3> candidates{'\t', ';', ','};
    int examined = 0;
    Lines lines(text);
    TextLine line;
    while (examined < ExaminedLines && lines.Next(&line)) {
        if (line.text.size() > MaxLineBytes) {
            continue;
        }
        ++examined;
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            holding[c] += CountOutsideQuotes(line.text, candidates[c]) > 0 ? 1 : 0;
        }
    }
    const auto best = std::max_element(holding.begin(), holding.end());
    if (*best > 0 && 2 * *best >= examined) {
        return candidates[static_cast<std::size_t>(best - holding.begin())];
    }
    return ' ';
}

// The fields of a line into fields (whose strings are reused from line to line). A field
// may be quoted ("" inside stands for one quote); spaces around fields are dropped. With
// ' ' any run of spaces and tabs separates fields. A quote left open takes the rest of the
// line and sets *unclosed.
void SplitFields(std::string_view line, char delimiter, std::vector<std::string>& fields,
                 bool* unclosed) {
    std::size_t used = 0;
    const auto next = [&fields, &used]() -> std::string& {
        if (used == fields.size()) {
            fields.emplace_back();
        }
        std::string& field = fields[used++];
        field.clear();
        return field;
    };
    std::size_t i = 0;
    const auto isSeparator = [delimiter](char c) {
        return delimiter == ' ' ? (c == ' ' || c == '\t') : c == delimiter;
    };
    if (delimiter == ' ') {
        line = Trim(line);
    }
    *unclosed = false;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t') && !isSeparator(line[i])) {
            ++i;
        }
        std::string& field = next();
        if (i < line.size() && line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                field += line[i++];
            }
            *unclosed = *unclosed || !closed;
        }
        const std::size_t start = i;
        while (i < line.size() && !isSeparator(line[i])) {
            ++i;
        }
        field.append(line.substr(start, i - start));
        if (const std::string_view trimmed = Trim(field); trimmed.size() != field.size()) {
            field = std::string(trimmed);
        }
        if (i >= line.size()) {
            break;
        }
        ++i;  // the separator
        if (delimiter == ' ') {
            while (i < line.size() && isSeparator(line[i])) {
                ++i;
            }
        }
    }
    fields.resize(used);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Normalized(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

// --- Dates as published ---------------------------------------------------------------

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// «12:00», «12:00:00», «00:00:00.000», each maybe followed by AM or PM and by Z.
bool IsTimeOfDay(std::string_view text) {
    text = Trim(text);
    if (text.size() >= 2) {
        const std::string tail = Lower(text.substr(text.size() - 2));
        if (tail == "am" || tail == "pm") {
            text = Trim(text.substr(0, text.size() - 2));
        }
    }
    if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) {
        text.remove_suffix(1);
    }
    const std::size_t dot = text.find('.');
    if (dot != std::string_view::npos) {
        if (!Digits(text.substr(dot + 1), 1, 9)) {
            return false;
        }
        text = text.substr(0, dot);
    }
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos) {
        return false;
    }
    const std::optional<int> hour = Digits(text.substr(0, first), 1, 2);
    std::string_view rest = text.substr(first + 1);
    const std::size_t second = rest.find(':');
    const std::optional<int> minute = Digits(rest.substr(0, second), 2, 2);
    const bool secondsFit =
        second == std::string_view::npos || Digits(rest.substr(second + 1), 2, 2).has_value();
    return hour && *hour < 24 && minute && *minute < 60 && secondsFit;
}

// 1..12 for an English month name or its first three letters (also «Sept»).
std::optional<unsigned> MonthOfName(std::string_view text) {
    static constexpr std::array<const char*, 12> Names{
        "january", "february", "march",     "april",   "may",      "june",
        "july",    "august",   "september", "october", "november", "december"};
    const std::string name = Lower(text);
    if (name.size() < 3) {
        return std::nullopt;
    }
    for (std::size_t m = 0; m < Names.size(); ++m) {
        const std::string_view full = Names[m];
        if (name == full || name == full.substr(0, 3) || (m == 8 && name == "sept")) {
            return static_cast<unsigned>(m + 1);
        }
    }
    return std::nullopt;
}

// «Jan 24 1999», «January 24, 1999», «24-Jan-1999», «1999-Jan-24»: the month's name makes
// the order plain; a given order admits only its own.
std::optional<std::chrono::year_month_day> MonthNameDate(std::string_view text,
                                                         std::optional<DateOrder> order) {
    std::array<std::string_view, 3> parts;
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = text.find_first_not_of(" -/.,", i);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(text.find_first_of(" -/.,", start), text.size());
        if (count == parts.size()) {
            return std::nullopt;
        }
        parts[count++] = text.substr(start, end - start);
        i = end;
    }
    if (count != parts.size()) {
        return std::nullopt;
    }
    // Positions of year, month and day among the three parts.
    struct Form {
        DateOrder order;
        std::array<std::size_t, 3> at;
    };
    constexpr std::array<Form, 3> forms{Form{DateOrder::Mdy, {2, 0, 1}},
                                        Form{DateOrder::Dmy, {2, 1, 0}},
                                        Form{DateOrder::Iso, {0, 1, 2}}};
    for (const Form& form : forms) {
        if (order && *order != form.order) {
            continue;
        }
        const std::optional<int> y = Digits(parts[form.at[0]], 4, 4);
        const std::optional<unsigned> m = MonthOfName(parts[form.at[1]]);
        const std::optional<int> d = Digits(parts[form.at[2]], 1, 2);
        if (y && m && d) {
            const std::chrono::year_month_day day{std::chrono::year{*y}, std::chrono::month{*m},
                                                  std::chrono::day{static_cast<unsigned>(*d)}};
            return day.ok() ? std::optional(day) : std::nullopt;
        }
    }
    return std::nullopt;
}

// A date as lotteries publish it. A time of day after it is the draw's time: the day
// stands («1999-01-24 00:00:00», «01/24/1999 12:00:00 AM», «2024-01-05T00:00:00.000»).
std::optional<std::chrono::year_month_day> ImportDate(std::string_view text,
                                                      std::optional<DateOrder> order) {
    text = Trim(text);
    // Every date holds a year of four digits.
    if (text.size() > MaxShownField || std::count_if(text.begin(), text.end(), IsDigit) < 4) {
        return std::nullopt;
    }
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        const std::size_t start = text.find_last_of(" T", colon);
        if (start == std::string_view::npos || !IsTimeOfDay(text.substr(start + 1))) {
            return std::nullopt;
        }
        text = Trim(text.substr(0, start));
        if (!text.empty() && text.back() == ',') {
            text = Trim(text.substr(0, text.size() - 1));
        }
    }
    if (std::optional<std::chrono::year_month_day> day =
            ParseDate(text, order.value_or(DateOrder::Iso))) {
        return day;
    }
    return MonthNameDate(text, order);
}

// Names the other date orders that read the text, as a hint for a date that failed.
std::string DateHint(std::string_view text, std::optional<DateOrder> order) {
    std::string fits;
    for (const auto& [other, name] :
         {std::pair{DateOrder::Iso, "ISO"}, std::pair{DateOrder::Dmy, "DMY"},
          std::pair{DateOrder::Mdy, "MDY"}}) {
        if (other != order.value_or(DateOrder::Iso) && ImportDate(text, other)) {
            fits += (fits.empty() ? "" : " or ") + std::string(name);
        }
    }
    return fits.empty() ? " (see --date-format)" : " (--date-format " + fits + " reads it)";
}

// --- The header line ------------------------------------------------------------------

// Where a line's date and numbers are.
struct Layout {
    int dateColumn = 0;
    int numbersColumn = 1;           // the one column holding all 20, when numberColumns is empty
    std::vector<int> numberColumns;  // columns of numbers 1..20
    int columnCount = 0;             // columns the header names; 0 without a header
};

// A date column is named "Date" or "Draw Date" (in any case and spelling of the space),
// not anything that holds those letters ("Last Update").
bool IsDateName(const std::string& normalized) {
    return normalized == "date" || normalized == "drawdate";
}

// How plainly a column name says it holds the numbers of the draw.
int NumbersScore(const std::string& normalized) {
    if (normalized.find("winning") != std::string::npos) {
        return 3;
    }
    if (normalized.find("numbers") != std::string::npos) {
        return 2;
    }
    return normalized.find("results") != std::string::npos ||
                   normalized.find("balls") != std::string::npos
               ? 1
               : 0;
}

// Columns named by one word and 1..20 (n1..n20, Ball 1..Ball 20): the 20 columns of the
// first word that names all 20, or none.
std::vector<int> NumberedColumns(const std::vector<std::string>& names) {
    std::map<std::string, std::array<int, NumbersPerDraw + 1>> numbered;
    for (int c = 0; c < static_cast<int>(names.size()); ++c) {
        const std::string name = Normalized(names[static_cast<std::size_t>(c)]);
        const std::size_t digits = name.find_first_of("0123456789");
        if (digits != std::string::npos && digits > 0 &&
            name.find_first_not_of("0123456789", digits) == std::string::npos &&
            name.size() - digits <= 2) {
            const int k = std::stoi(name.substr(digits));
            if (k >= 1 && k <= NumbersPerDraw) {
                auto& columns = numbered[name.substr(0, digits)];
                if (columns[0] == 0) {
                    columns.fill(-1);
                    columns[0] = 1;
                }
                columns[static_cast<std::size_t>(k)] = c;
            }
        }
    }
    for (const auto& [prefix, columns] : numbered) {
        if (std::all_of(columns.begin() + 1, columns.end(), [](int c) { return c >= 0; })) {
            return {columns.begin() + 1, columns.end()};
        }
    }
    return {};
}

// A header line names its columns: a date column, the 20 numbered ones, or among others
// a numbers column (one field that merely says "results" is a title or a comment). A line
// that holds a date is a line of results, whatever else it holds.
bool IsHeader(const std::vector<std::string>& fields, std::optional<DateOrder> order) {
    bool named = false;
    for (const std::string& field : fields) {
        if (ImportDate(field, order)) {
            return false;
        }
        const std::string name = Normalized(field);
        named = named || IsDateName(name) || (fields.size() > 1 && NumbersScore(name) > 0);
    }
    return named || !NumberedColumns(fields).empty();
}

// Columns named by the header: the date column; the numbers either in 20 numbered columns
// or in one column whose name says numbers ("Winning Numbers", "Results"). Other columns
// are skipped.
std::optional<Layout> HeaderLayout(const std::vector<std::string>& names,
                                   std::vector<std::string>* ignored, std::string* fault) {
    Layout layout;
    layout.columnCount = static_cast<int>(names.size());
    layout.dateColumn = -1;
    layout.numbersColumn = -1;
    layout.numberColumns = NumberedColumns(names);

    int bestScore = 0;
    for (int c = 0; c < static_cast<int>(names.size()); ++c) {
        const std::string name = Normalized(names[static_cast<std::size_t>(c)]);
        if (layout.dateColumn < 0 && IsDateName(name)) {
            layout.dateColumn = c;
            continue;
        }
        const int score = NumbersScore(name);
        if (score > bestScore) {
            bestScore = score;
            layout.numbersColumn = c;
        }
    }
    if (layout.dateColumn < 0) {
        *fault = "the header line names no date column (a column named \"Date\" or \"Draw Date\")";
        return std::nullopt;
    }
    if (layout.numberColumns.empty() && layout.numbersColumn < 0) {
        *fault =
            "the header line names no numbers (a column like \"Winning Numbers\", or "
            "20 columns n1 .. n20)";
        return std::nullopt;
    }
    for (int c = 0; c < static_cast<int>(names.size()); ++c) {
        const bool used = c == layout.dateColumn ||
                          (layout.numberColumns.empty()
                               ? c == layout.numbersColumn
                               : std::find(layout.numberColumns.begin(), layout.numberColumns.end(),
                                           c) != layout.numberColumns.end());
        if (!used) {
            ignored->push_back(names[static_cast<std::size_t>(c)]);
        }
    }
    return layout;
}

// --- One line -------------------------------------------------------------------------

// The numbers written in one field, separated by spaces, commas, or dashes that stand
// between two digits: «1-2-3» is three numbers, «15 -1» holds the faulty "-1".
std::vector<std::string_view> NumberTokens(std::string_view field) {
    std::vector<std::string_view> tokens;
    const auto isSeparator = [field](std::size_t i) {
        const char c = field[i];
        if (c == ' ' || c == '\t' || c == ',') {
            return true;
        }
        return c == '-' && i > 0 && i + 1 < field.size() && IsDigit(field[i - 1]) &&
               IsDigit(field[i + 1]);
    };
    std::size_t i = 0;
    while (i < field.size()) {
        while (i < field.size() && isSeparator(i)) {
            ++i;
        }
        const std::size_t start = i;
        while (i < field.size() && !isSeparator(i)) {
            ++i;
        }
        if (i > start) {
            tokens.push_back(field.substr(start, i - start));
        }
    }
    return tokens;
}

std::string Shown(std::string_view text) {
    return text.size() <= MaxShownField ? std::string(text)
                                        : std::string(text.substr(0, MaxShownField)) + "...";
}

std::string Quoted(std::string_view text) {
    return "\"" + Shown(text) + "\"";
}

std::string ColumnText(int column, std::string_view value) {
    return "column " + std::to_string(column + 1) + " (" + Quoted(value) + ")";
}

// The 20 numbers of a line, in its order, or the first fault.
std::optional<DrawRecord> ReadNumbers(const std::vector<std::string_view>& tokens,
                                      std::string* fault) {
    if (tokens.size() != NumbersPerDraw) {
        *fault = std::to_string(tokens.size()) + (tokens.size() == 1 ? " number" : " numbers") +
                 ", a draw has 20";
        return std::nullopt;
    }
    DrawRecord record{};
    std::array<bool, HighestNumber + 1> seen{};
    for (std::size_t j = 0; j < tokens.size(); ++j) {
        const std::optional<int> n = Digits(tokens[j], 1, 3);
        if (!n) {
            *fault = Quoted(tokens[j]) + " is not a number";
            return std::nullopt;
        }
        if (*n < 1 || *n > HighestNumber) {
            *fault = "number " + std::to_string(*n) + " is outside 1..70";
            return std::nullopt;
        }
        if (seen[static_cast<std::size_t>(*n)]) {
            *fault = "number " + std::to_string(*n) + " appears twice";
            return std::nullopt;
        }
        seen[static_cast<std::size_t>(*n)] = true;
        record[j] = static_cast<std::uint8_t>(*n);
    }
    return record;
}

// The date of a line without a header, and how many fields it takes: the first field, or
// with runs of spaces as the delimiter the first few that together read as a date with
// its time («Jan 24 1999», «01/24/1999 12:00:00 AM»).
// joined: room for a date made of several fields.
std::size_t DateFields(const std::vector<std::string>& fields, char delimiter,
                       std::optional<DateOrder> order, std::string& joined,
                       std::string_view* date) {
    *date = fields[0];
    std::size_t taken = 1;
    if (delimiter != ' ' || fields.size() < 2) {
        return taken;
    }
    joined = fields[0];
    std::size_t longest = 0;
    for (std::size_t k = 2; k <= std::min<std::size_t>(fields.size(), 5); ++k) {
        joined += " " + fields[k - 1];
        if (ImportDate(joined, order)) {
            longest = joined.size();
            taken = k;
        }
    }
    if (taken > 1) {
        joined.resize(longest);
        *date = joined;
    }
    return taken;
}

// One line's number tokens, placed by the layout or, without a header, by their shape:
// after the date (dateFields fields) 20 number fields or one field of 20 numbers.
bool PlaceNumbers(const std::vector<std::string>& all, const Layout* header, std::size_t dateFields,
                  std::vector<std::string_view>* tokens, std::string* fault) {
    if (header != nullptr) {
        if (static_cast<int>(all.size()) > header->columnCount) {
            const auto extra = static_cast<std::size_t>(header->columnCount);
            const auto named =
                std::find_if(all.begin() + static_cast<std::ptrdiff_t>(extra), all.end(),
                             [](const std::string& f) { return !f.empty(); });
            if (named != all.end()) {
                *fault = ColumnText(static_cast<int>(named - all.begin()), *named) +
                         " has no name in the header line";
                return false;
            }
        }
        if (static_cast<int>(all.size()) < header->columnCount) {
            *fault = std::to_string(all.size()) + " columns, the header line names " +
                     std::to_string(header->columnCount);
            return false;
        }
        if (header->numberColumns.empty()) {
            *tokens = NumberTokens(all[static_cast<std::size_t>(header->numbersColumn)]);
        } else {
            for (int c : header->numberColumns) {
                tokens->push_back(all[static_cast<std::size_t>(c)]);
            }
        }
        return true;
    }

    // A delimiter at the end of the line leaves empty fields that hold nothing.
    std::size_t count = all.size();
    while (count > dateFields && all[count - 1].empty()) {
        --count;
    }
    const std::size_t first = dateFields;
    if (count == first) {
        *fault = "no numbers after the date";
        return false;
    }
    const std::vector<std::string_view> one = NumberTokens(all[first]);
    const std::size_t unplaced = count == first + 1 || one.size() > 1 ? first + 1
                                 : count > first + NumbersPerDraw     ? first + NumbersPerDraw
                                                                      : count;
    if (unplaced < count) {
        *fault = ColumnText(static_cast<int>(unplaced), all[unplaced]) +
                 " cannot be placed (a bonus number or a multiplier?); a header line "
                 "naming the date and number columns lets the import skip it";
        return false;
    }
    if (count == first + 1 || one.size() > 1) {
        *tokens = one;
        return true;
    }
    for (std::size_t c = first; c < count; ++c) {
        tokens->push_back(all[c]);
    }
    return true;
}

std::string NumbersText(const DrawRecord& record) {
    std::string text;
    for (std::uint8_t n : record) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(n);
    }
    return text;
}

bool SameNumbers(DrawRecord a, DrawRecord b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

std::string DaysText(int from, int to) {
    return from == to ? IsoDateOfDraw(from) : IsoDateOfDraw(from) + " .. " + IsoDateOfDraw(to);
}

void Fault(ImportLine& line, LineStatus status, FaultKind kind, std::string message) {
    line.status = status;
    line.kind = kind;
    line.message = std::move(message);
}

// Faulty lines as they come: the first MaxListedPerKind of each kind are kept, with their
// messages, the others only counted; so nothing is made for a line that is not listed.
class FaultTally {
  public:
    // Counts a fault of this kind; true when its line is to be listed (then Keep it).
    bool Listed(FaultKind kind) {
        return counts_[static_cast<std::size_t>(kind)]++ < MaxListedPerKind;
    }
    void Keep(ImportLine line, FaultKind kind, std::string message) {
        Fault(line, LineStatus::Error, kind, std::move(message));
        kept_.push_back(std::move(line));
    }
    const std::vector<ImportLine>& Kept() const { return kept_; }
    int Count(FaultKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }

  private:
    std::array<int, static_cast<std::size_t>(FaultKind::Conflict) + 1> counts_{};
    std::vector<ImportLine> kept_;
};

// A line whose date was read and falls on a day the history can hold; such lines are
// checked against each other and the store once all are read.
struct DatedLine {
    ImportLine line;
    DrawRecord record{};  // when line.status is Added
};

}  // namespace

ImportReport ReadPublishedResults(std::string_view text, const DrawStore& store,
                                  const ImportOptions& options) {
    ImportReport report;
    report.options = options;
    std::vector<ImportLine> fileFaults;
    const auto fileFault = [&fileFaults](std::string message) {
        ImportLine line;
        line.kind = FaultKind::File;
        line.message = std::move(message);
        fileFaults.push_back(std::move(line));
    };
    FaultTally tally;
    std::map<int, DatedLine> byIndex;  // draw index -> the first line with that day
    int dataLines = 0;

    const auto finish = [&]() -> ImportReport {
        // Every fault of a kind in line order, then the first ones of each kind listed.
        std::map<FaultKind, std::vector<ImportLine>> faults;
        std::map<FaultKind, int> counts;
        for (const ImportLine& line : tally.Kept()) {
            faults[line.kind].push_back(line);
            counts[line.kind] = tally.Count(line.kind);
        }
        for (auto& [index, dated] : byIndex) {
            ImportLine& line = dated.line;
            if (line.status == LineStatus::Added || line.status == LineStatus::Present) {
                report.added += line.status == LineStatus::Added ? 1 : 0;
                report.present += line.status == LineStatus::Present ? 1 : 0;
                report.lines.push_back(std::move(line));
            } else {
                ++counts[line.kind];
                faults[line.kind].push_back(std::move(line));
            }
        }
        for (auto& [kind, listed] : faults) {
            std::sort(listed.begin(), listed.end(),
                      [](const ImportLine& a, const ImportLine& b) { return a.line < b.line; });
            if (listed.size() > static_cast<std::size_t>(MaxListedPerKind)) {
                listed.resize(MaxListedPerKind);
            }
            const int all = counts[kind];
            if (all > static_cast<int>(listed.size())) {
                report.unlisted[kind] = all - static_cast<int>(listed.size());
            }
            (kind == FaultKind::Conflict ? report.conflicts : report.errors) += all;
            for (ImportLine& line : listed) {
                report.lines.push_back(std::move(line));
            }
        }
        std::sort(report.lines.begin(), report.lines.end(),
                  [](const ImportLine& a, const ImportLine& b) { return a.line < b.line; });
        report.errors += static_cast<int>(fileFaults.size());
        report.lines.insert(report.lines.begin(), fileFaults.begin(), fileFaults.end());
        if (!report.Clean()) {
            report.draws.clear();
        }
        return report;
    };

    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    } else if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        fileFault("the file is written in UTF-16; save it as UTF-8 or plain text");
        return finish();
    }
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        const auto line =
            std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(zero), '\n') + 1;
        fileFault("line " + std::to_string(line) +
                  " holds a zero byte: this is not a text file of results");
        return finish();
    }

    report.delimiter = options.delimiter != 0 ? options.delimiter : FindDelimiter(text);
    Lines lines(text);
    TextLine current;
    if (!lines.Next(&current)) {
        fileFault("the file holds no draws");
        return finish();
    }
    std::vector<std::string> fields;
    bool unclosed = false;

    // The header: a first line that names columns.
    std::optional<Layout> header;
    bool pending = true;  // current is a line still to read as results
    if (current.text.size() <= MaxLineBytes) {
        SplitFields(current.text, report.delimiter, fields, &unclosed);
        if (IsHeader(fields, options.dateOrder)) {
            report.headerLine = current.line;
            report.headerColumns = fields;
            pending = false;
            std::string fault;
            header = HeaderLayout(fields, &report.ignoredColumns, &fault);
            if (!header) {
                ImportLine line;
                line.line = current.line;
                Fault(line, LineStatus::Error, FaultKind::File, fault);
                fileFaults.push_back(std::move(line));
                return finish();
            }
            report.dateColumn = header->dateColumn;
            report.numberColumns = header->numberColumns.empty()
                                       ? std::vector<int>{header->numbersColumn}
                                       : header->numberColumns;
        }
    }

    // Each line on its own: fields, date, numbers.
    std::vector<std::string_view> tokens;
    std::string joinedDate;
    while (pending || lines.Next(&current)) {
        pending = false;
        ++dataLines;
        // Made only for a line that is listed or dated: most lines of a bad file are neither.
        const auto lineAt = [&current] {
            ImportLine line;
            line.line = current.line;
            return line;
        };
        if (current.text.size() > MaxLineBytes) {
            if (tally.Listed(FaultKind::TooLong)) {
                tally.Keep(lineAt(), FaultKind::TooLong,
                           "the line is " + std::to_string(current.text.size()) +
                               " bytes long, more than 64 KiB: not a line of results");
            }
            continue;
        }
        SplitFields(current.text, report.delimiter, fields, &unclosed);
        std::string_view dateText;
        std::size_t dateFields = 1;
        if (header) {
            if (header->dateColumn < static_cast<int>(fields.size())) {
                dateText = fields[static_cast<std::size_t>(header->dateColumn)];
            }
        } else {
            dateFields =
                DateFields(fields, report.delimiter, options.dateOrder, joinedDate, &dateText);
        }
        const std::optional<std::chrono::year_month_day> day =
            ImportDate(dateText, options.dateOrder);
        if (!day) {
            if (tally.Listed(FaultKind::Date)) {
                ImportLine line = lineAt();
                line.date = Shown(dateText);
                tally.Keep(std::move(line), FaultKind::Date,
                           Quoted(dateText) + " is not a date written " +
                               DateFormText(options.dateOrder.value_or(DateOrder::Iso)) +
                               DateHint(dateText, options.dateOrder));
            }
            continue;
        }
        ImportLine line = lineAt();
        line.date = IsoDate(*day);
        line.index = DrawIndexOfDay(*day);
        if (line.index < 0 || line.index >= MaxDrawCount) {
            if (tally.Listed(FaultKind::OffDays)) {
                std::string message = line.index < 0
                                          ? "the date is before the first draw, " + IsoDateOfDraw(0)
                                          : "the date is past the last day the history can hold, " +
                                                IsoDateOfDraw(MaxDrawCount - 1);
                tally.Keep(std::move(line), FaultKind::OffDays, std::move(message));
            }
            continue;
        }
        if (const auto first = byIndex.find(line.index); first != byIndex.end()) {
            if (tally.Listed(FaultKind::Repeated)) {
                tally.Keep(std::move(line), FaultKind::Repeated,
                           "the date is also on line " + std::to_string(first->second.line.line));
            }
            continue;
        }

        DatedLine dated;
        std::string fault;
        tokens.clear();
        if (unclosed) {
            Fault(line, LineStatus::Error, FaultKind::Fields, "a quote is not closed");
        } else if (!PlaceNumbers(fields, header ? &*header : nullptr, dateFields, &tokens,
                                 &fault)) {
            Fault(line, LineStatus::Error, FaultKind::Fields, fault);
        } else if (std::optional<DrawRecord> record = ReadNumbers(tokens, &fault)) {
            line.status = LineStatus::Added;
            dated.record = *record;
        } else {
            Fault(line, LineStatus::Error, FaultKind::Numbers, fault);
        }
        dated.line = std::move(line);
        byIndex.emplace(dated.line.index, std::move(dated));
    }

    // Across lines: against the store; no day missing before a new draw. A line whose date
    // was read holds its day even when its numbers are faulty, so one bad line is not
    // reported again as a gap.
    const int start = options.replace ? 0 : store.DrawCount();
    int expected = start;
    for (auto& [index, dated] : byIndex) {
        ImportLine& line = dated.line;
        if (index < start) {
            if (line.status == LineStatus::Added) {
                const DrawRecord& stored = store.History(index);
                if (SameNumbers(stored, dated.record)) {
                    line.status = LineStatus::Present;
                } else {
                    Fault(line, LineStatus::Conflict, FaultKind::Conflict,
                          "stored as " + NumbersText(stored) + ", the file has " +
                              NumbersText(dated.record));
                }
            }
            continue;
        }
        if (index != expected) {
            const std::string missing = DaysText(expected, index - 1);
            std::string gap;
            if (expected == start && options.replace) {
                gap =
                    "a new history must start on " + IsoDateOfDraw(0) + "; no draw for " + missing;
            } else if (expected == start) {
                gap = "no draw for " + missing + " between the stored history (last draw " +
                      IsoDateOfDraw(start - 1) + ") and this one";
            } else {
                gap = "no draw in the file for " + missing;
            }
            if (line.status == LineStatus::Error) {
                line.message += "; " + gap;
            } else {
                Fault(line, LineStatus::Error, FaultKind::Gap, gap);
            }
        }
        expected = index + 1;
        if (line.status == LineStatus::Added) {
            report.draws.push_back(dated.record);
        }
    }
    if (options.replace && static_cast<int>(byIndex.size()) < RingSlots) {
        fileFault("a new history needs at least 182 draws; the file holds " +
                  std::to_string(byIndex.size()));
    }
    if (!options.replace && dataLines == 0) {
        fileFault("the file holds no draws");
    }
    return finish();
}

std::optional<DrawStore> ImportedStore(const DrawStore& store, const ImportReport& report,
                                       StoreError* error) {
    if (!report.Clean()) {
        if (error != nullptr) {
            error->message = "the file has errors or conflicts";
        }
        return std::nullopt;
    }
    if (report.options.replace) {
        return StoreFromHistory(report.draws, store, error);
    }
    return StoreWithAppended(store, report.draws, error);
}

namespace {

// Consecutive listed lines of one status whose dates step by one day, in either direction.
struct Run {
    const ImportLine* first;
    const ImportLine* last;
};

std::vector<Run> Runs(const ImportReport& report, LineStatus status) {
    std::vector<Run> runs;
    int step = 0;
    const ImportLine* previous = nullptr;
    for (const ImportLine& line : report.lines) {
        if (line.status != status) {
            previous = nullptr;
            continue;
        }
        if (previous != nullptr && !runs.empty()) {
            const int d = line.index - previous->index;
            if ((d == 1 || d == -1) && (step == 0 || step == d)) {
                runs.back().last = &line;
                step = d;
                previous = &line;
                continue;
            }
        }
        runs.push_back({&line, &line});
        step = 0;
        previous = &line;
    }
    return runs;
}

std::string CountText(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// «... and 33554332 more lines whose date cannot be read».
std::string UnlistedText(FaultKind kind, int count) {
    static constexpr std::pair<FaultKind, const char*> Lines[] = {
        {FaultKind::TooLong, "longer than 64 KiB"},
        {FaultKind::Date, "whose date cannot be read"},
        {FaultKind::OffDays, "dated outside the days the history can hold"},
        {FaultKind::Fields, "whose columns do not place a date and 20 numbers"},
        {FaultKind::Numbers, "whose numbers are not 20 different ones of 1..70"},
        {FaultKind::Repeated, "with a date given on an earlier line"},
        {FaultKind::Gap, "after days without a draw"},
        {FaultKind::Conflict, "that give a stored draw other numbers"},
    };
    const char* what = "with faults";
    for (const auto& [listed, text] : Lines) {
        what = listed == kind ? text : what;
    }
    return "  ... and " + CountText(count, "more line ", "more lines ") + what + " (not listed)\n";
}

}  // namespace

std::string LineLabel(const ImportLine& line) {
    if (line.line == 0) {
        return "file";
    }
    std::string text = "line " + std::to_string(line.line);
    if (!line.date.empty()) {
        text += " (" + line.date + ")";
    }
    return text;
}

std::string ImportReportText(const ImportReport& report, bool written) {
    std::string text;
    const auto listRuns = [&](LineStatus status) {
        for (const Run& run : Runs(report, status)) {
            if (run.first == run.last) {
                text += "  line " + std::to_string(run.first->line) + ": " + run.first->date +
                        " (draw " + std::to_string(run.first->index) + ")\n";
            } else {
                text += "  lines " + std::to_string(run.first->line) + ".." +
                        std::to_string(run.last->line) + ": " + run.first->date + " .. " +
                        run.last->date + " (draws " + std::to_string(run.first->index) + ".." +
                        std::to_string(run.last->index) + ")\n";
            }
        }
    };
    const auto listFaults = [&](LineStatus status) {
        for (const ImportLine& line : report.lines) {
            if (line.status == status) {
                text += "  " + LineLabel(line) + ": " + line.message + "\n";
            }
        }
        for (const auto& [kind, count] : report.unlisted) {
            if ((kind == FaultKind::Conflict) == (status == LineStatus::Conflict)) {
                text += UnlistedText(kind, count);
            }
        }
    };

    text += std::string(written ? "added: " : "to add: ") +
            CountText(report.added, "draw", "draws") + "\n";
    listRuns(LineStatus::Added);
    text += "already present: " + CountText(report.present, "draw", "draws") + "\n";
    listRuns(LineStatus::Present);
    text += "conflicts: " + std::to_string(report.conflicts) + "\n";
    listFaults(LineStatus::Conflict);
    text += "errors: " + std::to_string(report.errors) + "\n";
    listFaults(LineStatus::Error);
    if (!report.ignoredColumns.empty()) {
        text += "skipped columns:";
        for (const std::string& name : report.ignoredColumns) {
            text += " " + Quoted(name);
        }
        text += "\n";
    }
    return text;
}

std::string HistoryCsv(const DrawStore& store) {
    std::string text = "date";
    for (int j = 1; j <= NumbersPerDraw; ++j) {
        text += ",n" + std::to_string(j);
    }
    text += '\n';
    text.reserve(text.size() + static_cast<std::size_t>(store.DrawCount()) * 72);
    for (int i = 0; i < store.DrawCount(); ++i) {
        text += IsoDateOfDraw(i);
        for (std::uint8_t n : store.History(i)) {
            text += ',';
            text += std::to_string(n);
        }
        text += '\n';
    }
    return text;
}

}  // namespace keno
