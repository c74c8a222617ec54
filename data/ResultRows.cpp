// Splitting a file of published results into rows, and the rule that settles its date order.
#include "data/ResultRows.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

#include "data/ResultsText.h"
#include "data/Text.h"

namespace keno {

namespace {

constexpr int ExaminedLines = 20;  // lines that decide the delimiter and hold the header

struct TextLine {
    int line = 0;
    std::string_view text;
};

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The lines of a text one at a time, numbered, without a CR before the LF. Unlike Split it
// copies nothing and makes no list: a file may hold millions of lines.
class Lines {
  public:
    explicit Lines(std::string_view text) : rest_(text) {}
    // The next line; blank ones only when asked for.
    bool Next(TextLine* line, bool blank = false) {
        while (!rest_.empty()) {
            ++number_;
            const std::size_t end = rest_.find('\n');
            std::string_view text = rest_.substr(0, end);
            rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
            if (!text.empty() && text.back() == '\r') {
                text.remove_suffix(1);
            }
            if (blank || !IsBlank(text)) {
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
// them, so one odd line does not decide; else runs of spaces. On a tie tab, then semicolon
// wins: such a file may hold commas inside its numbers field.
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

// LineFields into strings reused from line to line, so a long file allocates once.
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
        ++i;
        if (delimiter == ' ') {
            while (i < line.size() && isSeparator(line[i])) {
                ++i;
            }
        }
    }
    fields.resize(used);
}

bool ReadsAsDate(std::string_view text, bool compact) {
    return ReadPublishedDate(text, compact).fault == DateFault::None;
}

// --- The header line ------------------------------------------------------------------

// Where a line's date and numbers are.
struct Layout {
    int dateColumn = 0;
    int numbersColumn = 1;           // the one column holding all 20, when numberColumns is empty
    std::vector<int> numberColumns;  // columns of numbers 1..20
    int columnCount = 0;             // columns the header names; 0 without a header
};

// "Date" or "Draw Date" in any case and spacing, not any name holding the letters ("Last
// Update").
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
// first word that names all 20, or none: a word, then one or two digits to the name's end.
std::vector<int> NumberedColumns(const std::vector<std::string>& names) {
    std::map<std::string, std::array<int, NumbersPerDraw + 1>> numbered;
    for (int c = 0; c < static_cast<int>(names.size()); ++c) {
        const std::string name = Normalized(names[static_cast<std::size_t>(c)]);
        const std::size_t digits = name.find_first_of("0123456789");
        if (digits == std::string::npos || digits == 0) {
            continue;
        }
        if (const std::optional<int> k = Digits(name.substr(digits), 1, 2);
            k && *k >= 1 && *k <= NumbersPerDraw) {
            auto& columns = numbered[name.substr(0, digits)];
            if (columns[0] == 0) {
                columns.fill(-1);
                columns[0] = 1;
            }
            columns[static_cast<std::size_t>(*k)] = c;
        }
    }
    for (const auto& [prefix, columns] : numbered) {
        if (std::all_of(columns.begin() + 1, columns.end(), [](int c) { return c >= 0; })) {
            return {columns.begin() + 1, columns.end()};
        }
    }
    return {};
}

// A header names a date column, the 20 numbered ones, or among others a numbers column (a
// lone field saying "results" is a title). A line holding a date is results, whatever else.
bool IsHeader(const std::vector<std::string>& fields) {
    bool named = false;
    for (const std::string& field : fields) {
        if (ReadsAsDate(field, false)) {
            return false;
        }
        const std::string name = Normalized(field);
        named = named || IsDateName(name) || (fields.size() > 1 && NumbersScore(name) > 0);
    }
    return named || !NumberedColumns(fields).empty();
}

bool HoldsDate(const std::vector<std::string>& fields) {
    return std::any_of(fields.begin(), fields.end(),
                       [](const std::string& f) { return ReadsAsDate(f, false); });
}

// The date column and the numbers (20 numbered columns, or the one whose name says so
// most plainly); other columns are skipped.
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

std::string ColumnText(int column, std::string_view value) {
    return "column " + std::to_string(column + 1) + " (" + Quoted(value) + ")";
}

// The 20 numbers of a line, in its order, or the first fault. A number is one to three
// digits: a longer token («0007», «1234») is refused as no number, not read as one.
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

// The date of a line without a header and how many fields it takes: the first, or split at
// spaces the most of the first five that read as a date («01/24/1999 12:00:00 AM»).
// joined: room for a date made of several fields.
std::size_t DateFields(const std::vector<std::string>& fields, char delimiter, std::string& joined,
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
        if (ReadsAsDate(joined, false)) {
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

// One line's number tokens, placed by the header or, without one, after the date fields:
// 20 number fields or one field of 20 numbers.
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

}  // namespace

std::vector<std::string> LineFields(std::string_view line, char delimiter) {
    std::vector<std::string> fields;
    bool unclosed = false;
    SplitFields(line, delimiter, fields, &unclosed);
    return fields;
}

const std::string& ResultRows::Text(const ResultRow& row) const {
    static const std::string none;
    return row.text == 0 ? none : texts[row.text - 1];
}

const std::string& ResultRows::Fault(const ResultRow& row) const {
    static const std::string none;
    return row.fault == 0 ? none : faults[row.fault - 1];
}

ResultRows ReadResultRows(std::string_view text, char delimiter) {
    ResultRows rows;
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    } else if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        rows.fileFault = "the file is written in UTF-16; save it as UTF-8 or plain text";
        return rows;
    }
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        const auto line =
            std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(zero), '\n') + 1;
        rows.fileFault = "line " + std::to_string(line) +
                         " holds a zero byte: this is not a text file of results";
        return rows;
    }
    rows.delimiter = delimiter != 0 ? delimiter : FindDelimiter(text);

    std::vector<std::string> fields;
    bool unclosed = false;
    // The header: among the first lines, before any dated one, the first that places the
    // date and the numbers. One that names columns but places nothing (a title such as
    // "Keno, official results") is the file's fault only when no line below does better.
    std::optional<Layout> header;
    Lines lines(text);
    {
        Lines search(text);
        std::vector<TextLine> before;
        struct Unplaced {
            int line;
            std::string fault;
            std::vector<std::string> names;
        };
        std::optional<Unplaced> unplaced;
        TextLine current;
        for (int examined = 0; examined < ExaminedLines && search.Next(&current, true);
             ++examined) {
            if (IsBlank(current.text)) {
                before.push_back(current);
                continue;
            }
            if (current.text.size() > MaxLineBytes) {
                break;
            }
            SplitFields(current.text, rows.delimiter, fields, &unclosed);
            if (IsHeader(fields)) {
                std::vector<std::string> ignored;
                std::string fault;
                header = HeaderLayout(fields, &ignored, &fault);
                if (!header) {
                    if (!unplaced) {
                        unplaced = Unplaced{current.line, fault, fields};
                    }
                    before.push_back(current);
                    continue;
                }
                rows.headerLine = current.line;
                rows.headerColumns = fields;
                rows.ignoredColumns = std::move(ignored);
                for (const TextLine& skipped : before) {
                    rows.skipped.emplace_back(skipped.line, Shown(Trim(skipped.text)));
                }
                rows.dateColumn = header->dateColumn;
                rows.numberColumns = header->numberColumns.empty()
                                         ? std::vector<int>{header->numbersColumn}
                                         : header->numberColumns;
                lines = search;
                break;
            }
            if (HoldsDate(fields)) {
                break;
            }
            before.push_back(current);
        }
        if (!header && unplaced) {
            rows.headerLine = rows.fileFaultLine = unplaced->line;
            rows.fileFault = unplaced->fault;
            rows.headerColumns = unplaced->names;
            return rows;
        }
    }

    std::unordered_map<std::string, std::uint32_t> faultIndex;
    std::vector<std::string_view> tokens;
    std::string joinedDate;
    TextLine current;
    while (lines.Next(&current)) {
        ++rows.dataLines;
        if (current.text.size() > MaxLineBytes) {
            if (rows.tooLongCount++ < MaxListedPerKind) {
                rows.tooLong.push_back({current.line, {}, DateFault::None, current.text.size()});
            }
            continue;
        }
        SplitFields(current.text, rows.delimiter, fields, &unclosed);
        std::string_view dateText;
        std::size_t dateFields = 1;
        if (header) {
            if (header->dateColumn < static_cast<int>(fields.size())) {
                dateText = fields[static_cast<std::size_t>(header->dateColumn)];
            }
        } else {
            dateFields = DateFields(fields, rows.delimiter, joinedDate, &dateText);
        }
        ResultRow row;
        row.line = current.line;
        row.date = ReadPublishedDate(dateText, header.has_value());
        if (row.date.fault != DateFault::None) {
            if (rows.undatedCount++ < MaxListedPerKind) {
                rows.undated.push_back({current.line, Shown(dateText), row.date.fault, 0});
            }
            continue;
        }
        if (row.date.bothWays || row.date.weekday >= 0) {
            rows.texts.push_back(Shown(dateText));
            row.text = static_cast<std::uint32_t>(rows.texts.size());
        }
        std::string fault;
        tokens.clear();
        if (unclosed) {
            fault = "a quote is not closed";
            row.fieldsFault = true;
        } else if (!PlaceNumbers(fields, header ? &*header : nullptr, dateFields, &tokens,
                                 &fault)) {
            row.fieldsFault = true;
        } else if (std::optional<DrawRecord> record = ReadNumbers(tokens, &fault)) {
            row.numbers = *record;
        }
        if (!fault.empty()) {
            // Faulty lines share a few messages ("3 numbers, a draw has 20"): each kept once.
            const auto [known, fresh] =
                faultIndex.try_emplace(fault, static_cast<std::uint32_t>(rows.faults.size() + 1));
            if (fresh) {
                rows.faults.push_back(std::move(fault));
            }
            row.fault = known->second;
        }
        rows.rows.push_back(row);
    }
    return rows;
}

DateOrderChoice ChooseDateOrder(const ResultRows& rows, std::optional<DateOrder> given) {
    DateOrderChoice choice;
    choice.numeric = std::any_of(rows.rows.begin(), rows.rows.end(),
                                 [](const ResultRow& row) { return row.date.bothWays; });
    if (given) {
        choice.order = *given;
        choice.given = true;
        return choice;
    }
    if (!choice.numeric) {
        return choice;
    }
    // Under one order: how many lines written both ways read, and whether the dates run
    // one way.
    const auto fit = [&rows](DateOrder order, int* read) {
        *read = 0;
        int direction = 0;
        bool oneWay = true;
        std::optional<std::chrono::sys_days> previous;
        for (const ResultRow& row : rows.rows) {
            // A day the history cannot hold is a misreading too.
            const std::optional<std::chrono::year_month_day> day = DayIn(row.date, order);
            if (!day || DrawIndexOfDay(*day) < 0 || DrawIndexOfDay(*day) >= MaxDrawCount) {
                continue;
            }
            *read += row.date.bothWays ? 1 : 0;
            const std::chrono::sys_days days{*day};
            if (previous && days != *previous) {
                const int step = days > *previous ? 1 : -1;
                oneWay = oneWay && (direction == 0 || direction == step);
                direction = step;
            }
            previous = days;
        }
        return oneWay;
    };
    const int written =
        static_cast<int>(std::count_if(rows.rows.begin(), rows.rows.end(),
                                       [](const ResultRow& row) { return row.date.bothWays; }));
    int dayFirst = 0;
    int monthFirst = 0;
    const bool dmy = fit(DateOrder::Dmy, &dayFirst) && dayFirst == written;
    const bool mdy = fit(DateOrder::Mdy, &monthFirst) && monthFirst == written;
    choice.bothFit = dmy && mdy;
    choice.order = dmy                     ? DateOrder::Dmy
                   : mdy                   ? DateOrder::Mdy
                   : monthFirst > dayFirst ? DateOrder::Mdy
                                           : DateOrder::Dmy;
    return choice;
}

}  // namespace keno
