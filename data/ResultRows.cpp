// Splitting a file of published results into rows, finding its columns from their values, and
// the rule that settles its date order.
#include "data/ResultRows.h"

#include <algorithm>
#include <array>
#include <map>

#include "data/JsonResults.h"
#include "data/Text.h"

namespace keno {

namespace {

namespace chr = std::chrono;

constexpr int ExaminedLines = 20;  // lines that decide the delimiter and hold the header
// Lines after the header whose values decide the layout, and the bytes they may take.
constexpr int SampleLines = 1000;
constexpr std::size_t SampleBytes = 1024 * 1024;

struct TextLine {
    int line = 0;
    std::size_t offset = 0;
    std::string_view text;
};

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The lines of a text one at a time, numbered, without a CR before the LF. Unlike Split it
// copies nothing and makes no list: a file may hold millions of lines.
class Lines {
  public:
    explicit Lines(std::string_view text) : text_(text) {}
    // The next line; blank ones only when asked for.
    bool Next(TextLine* line, bool blank = false) {
        while (at_ < text_.size()) {
            ++number_;
            const std::size_t end = text_.find('\n', at_);
            std::string_view text = text_.substr(
                at_, end == std::string_view::npos ? std::string_view::npos : end - at_);
            const std::size_t offset = at_;
            at_ = end == std::string_view::npos ? text_.size() : end + 1;
            if (!text.empty() && text.back() == '\r') {
                text.remove_suffix(1);
            }
            if (blank || !IsBlank(text)) {
                *line = {number_, offset, text};
                return true;
            }
        }
        return false;
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
    int number_ = 0;
};

// The line of the text that starts at offset.
std::string_view LineAt(std::string_view text, std::size_t offset) {
    std::string_view line = text.substr(offset, text.find('\n', offset) - offset);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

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

bool ReadsAsDate(std::string_view text, bool compact) {
    return ReadPublishedDate(text, compact).fault == DateFault::None;
}

// LineFields into strings reused from line to line, so a long file allocates once. With runs
// of spaces between fields, a date written in several («Jan 24 1999», «01/24/1999 12:00:00
// AM») at the start of the line is one field.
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
        // A spreadsheet's ="..." keeps a value as text: the text inside is the field.
        if (i + 1 < line.size() && line[i] == '=' && line[i + 1] == '"') {
            ++i;
        }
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
    if (delimiter != ' ' || fields.size() < 2) {
        return;
    }
    std::string joined = fields[0];
    std::size_t taken = 1;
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
        fields[0] = std::move(joined);
        fields.erase(fields.begin() + 1, fields.begin() + static_cast<std::ptrdiff_t>(taken));
    }
}

// --- Column names ----------------------------------------------------------------------

// "Date" or "Draw Date" in any case and spacing, not any name holding the letters ("Last
// Update").
bool IsDateName(const std::string& normalized) {
    return normalized == "date" || normalized == "drawdate";
}

// How plainly a column name says it holds the draw's date, in the languages results are
// published in: 2 for «Date», «Draw Date», «Datum», «date_de_tirage»; 1 for a name holding
// one of those words; 0 for others («Last Update» holds no word «date»).
int DateNameScore(const std::string& name) {
    const std::string normalized = Normalized(name);
    if (IsDateName(normalized) || normalized == "datum" || normalized == "fecha" ||
        normalized == "data" || normalized == "datedetirage" || normalized == "ziehungsdatum" ||
        normalized == "drawingdate") {
        return 2;
    }
    std::string words = Lower(name);
    for (char& c : words) {
        c = (c >= 'a' && c <= 'z') ? c : ' ';
    }
    words = " " + words + " ";
    for (const char* word : {" date ", " datum ", " fecha ", " data "}) {
        if (words.find(word) != std::string::npos) {
            return 1;
        }
    }
    return 0;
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
        named = named || DateNameScore(field) == 2 || (fields.size() > 1 && NumbersScore(name) > 0);
    }
    return named || !NumberedColumns(fields).empty();
}

bool HoldsDate(const std::vector<std::string>& fields) {
    return std::any_of(fields.begin(), fields.end(),
                       [](const std::string& f) { return ReadsAsDate(f, false); });
}

// --- One line -------------------------------------------------------------------------

// The numbers written in one field, separated by spaces, commas, or dashes that stand
// between two digits: «1-2-3» is three numbers, «15 -1» holds the faulty "-1".
void NumberTokens(std::string_view field, std::vector<std::string_view>& tokens) {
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
}

// A number of a draw as a field holds it: one to three digits, 1..70.
bool IsDrawNumber(std::string_view field) {
    const std::optional<int> n = Digits(field, 1, 3);
    return n && *n >= 1 && *n <= HighestNumber;
}

// A field that holds the numbers of a draw together: ten or more numbers of one to three
// digits, and nothing else.
bool IsNumbersField(std::string_view field, std::vector<std::string_view>& tokens) {
    tokens.clear();
    NumberTokens(field, tokens);
    return tokens.size() >= NumbersPerDraw / 2 &&
           std::all_of(tokens.begin(), tokens.end(),
                       [](std::string_view t) { return Digits(t, 1, 3).has_value(); });
}

// The 20 numbers of a line, in its order, or the first fault. A number is one to three
// digits: a longer token («0007», «1234») is refused as no number, not read as one.
std::optional<DrawRecord> ReadNumbers(const std::vector<std::string_view>& tokens,
                                      TextEncoding encoding, std::string* fault) {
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
            *fault = Quoted(tokens[j], encoding) + " is not a number";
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

std::string ColumnText(int column, std::string_view value, TextEncoding encoding) {
    return "column " + std::to_string(column + 1) + " (" + Quoted(value, encoding) + ")";
}

// What one line holds under a layout.
struct LineRead {
    std::string_view dateText;
    PublishedDate date;
    RowFault fault = RowFault::None;
    std::string faultText;
    DrawRecord numbers{};
    int order = -1;
};

// Buffers reused from line to line.
struct Scratch {
    std::vector<std::string> fields;
    std::vector<std::string_view> tokens;
};

// The number tokens of a line placed by a layout: 20 fields or one field of 20 numbers, in
// the columns the layout names or, for a positional one, after the date.
bool PlaceNumbers(const std::vector<std::string>& all, const RowLayout& layout, int columnCount,
                  TextEncoding encoding, std::vector<std::string_view>* tokens,
                  std::string* fault) {
    if (!layout.positional) {
        // Columns past those of the header (or of the other lines) are a line's own.
        const auto known = static_cast<std::size_t>(std::max(layout.headerColumns, columnCount));
        if (all.size() > known) {
            const auto extra =
                std::find_if(all.begin() + static_cast<std::ptrdiff_t>(known), all.end(),
                             [](const std::string& f) { return !f.empty(); });
            if (extra != all.end()) {
                *fault = ColumnText(static_cast<int>(extra - all.begin()), *extra, encoding) +
                         (layout.headerColumns > 0 ? " has no name in the header line"
                                                   : " is past the columns of the other lines");
                return false;
            }
        }
        const int needed =
            std::max(layout.dateColumn,
                     *std::max_element(layout.numberColumns.begin(), layout.numberColumns.end())) +
            1;
        if (static_cast<int>(all.size()) < needed) {
            *fault =
                std::to_string(all.size()) +
                (layout.headerColumns > 0
                     ? " columns, the header line names " + std::to_string(layout.headerColumns)
                     : " columns, the draw needs " + std::to_string(needed));
            return false;
        }
        if (layout.numberColumns.size() == 1) {
            NumberTokens(all[static_cast<std::size_t>(layout.numberColumns.front())], *tokens);
        } else {
            for (int c : layout.numberColumns) {
                tokens->push_back(all[static_cast<std::size_t>(c)]);
            }
        }
        return true;
    }

    // A delimiter at the end of the line leaves empty fields that hold nothing.
    std::size_t count = all.size();
    while (count > 1 && all[count - 1].empty()) {
        --count;
    }
    const std::size_t first = 1;
    if (count == first) {
        *fault = "no numbers after the date";
        return false;
    }
    std::vector<std::string_view> one;
    NumberTokens(all[first], one);
    const std::size_t unplaced = count == first + 1 || one.size() > 1 ? first + 1
                                 : count > first + NumbersPerDraw     ? first + NumbersPerDraw
                                                                      : count;
    if (unplaced < count) {
        *fault = ColumnText(static_cast<int>(unplaced), all[unplaced], encoding) +
                 " cannot be placed (a bonus number or a multiplier?); --number-columns "
                 "names the columns of the numbers";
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

// The date, the order within the day and the numbers of one line; the fault's words only
// when asked for (they are wanted for the few lines a report lists).
LineRead ReadLine(std::string_view line, const RowLayout& layout, int columnCount, char delimiter,
                  TextEncoding encoding, Scratch& scratch, bool words) {
    LineRead read;
    bool unclosed = false;
    SplitFields(line, delimiter, scratch.fields, &unclosed);
    const std::vector<std::string>& fields = scratch.fields;
    const std::size_t dateColumn =
        layout.positional ? 0 : static_cast<std::size_t>(layout.dateColumn);
    if (dateColumn < fields.size()) {
        read.dateText = fields[dateColumn];
    }
    read.date = ReadPublishedDate(read.dateText, layout.compactDates);
    if (read.date.fault != DateFault::None) {
        return read;
    }
    const auto field = [&fields](int c) {
        return c >= 0 && c < static_cast<int>(fields.size()) ? std::string_view(fields[c])
                                                             : std::string_view();
    };
    if (layout.timeInDate) {
        read.order = read.date.secondOfDay;
    } else if (layout.timeColumn >= 0) {
        read.order = ReadTimeOfDay(field(layout.timeColumn));
    } else if (layout.drawNumberColumn >= 0) {
        read.order = ParseWholeNumber<int>(field(layout.drawNumberColumn), 0).value_or(-1);
    }
    std::string fault;
    scratch.tokens.clear();
    if (unclosed) {
        read.fault = RowFault::Fields;
        fault = "a quote is not closed";
    } else if (!PlaceNumbers(fields, layout, columnCount, encoding, &scratch.tokens, &fault)) {
        read.fault = RowFault::Fields;
    } else if (std::optional<DrawRecord> record = ReadNumbers(scratch.tokens, encoding, &fault)) {
        read.numbers = *record;
    } else {
        read.fault = RowFault::Numbers;
    }
    if (words) {
        read.faultText = std::move(fault);
    }
    return read;
}

// --- The layout, from the values ----------------------------------------------------------

std::int32_t DaysOf(const std::optional<chr::year_month_day>& day) {
    return day ? static_cast<std::int32_t>(chr::sys_days{*day}.time_since_epoch().count())
               : ResultRow::NoDay;
}

// The values of the first dated lines after the header, split into fields.
struct Sample {
    std::vector<std::vector<std::string>> lines;  // dated lines only
    std::size_t columns = 0;                      // the most fields a line holds
    int commonColumns = 0;                        // the number of fields most lines hold
};

// Each candidate column's dates on each line of the sample: day first and month first, as
// days since 1970, NoDay where it reads none.
using DateReadings = std::vector<std::vector<std::array<std::int32_t, 2>>>;

DateReadings ReadingsOf(const Sample& sample, const std::vector<int>& columns,
                        const std::vector<char>& compact) {
    DateReadings readings(columns.size());
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const auto c = static_cast<std::size_t>(columns[k]);
        for (const auto& fields : sample.lines) {
            const PublishedDate date =
                c < fields.size() ? ReadPublishedDate(fields[c], compact[k] != 0) : PublishedDate{};
            readings[k].push_back({DaysOf(WrittenDayIn(date, DateOrder::Dmy)),
                                   DaysOf(WrittenDayIn(date, DateOrder::Mdy))});
        }
    }
    return readings;
}

// Whether candidate a's date comes after candidate b's on some line, under either reading.
bool EverLater(const DateReadings& readings, std::size_t a, std::size_t b) {
    for (std::size_t line = 0; line < readings[a].size(); ++line) {
        for (std::size_t order = 0; order < 2; ++order) {
            const std::int32_t x = readings[a][line][order];
            const std::int32_t y = readings[b][line][order];
            if (x != ResultRow::NoDay && y != ResultRow::NoDay && x > y) {
                return true;
            }
        }
    }
    return false;
}

// The columns named in a message: «1 ("Datum") and 4 ("Ende")».
std::string ColumnList(const ResultRows& rows, const std::vector<int>& columns) {
    std::string text;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        text += (k == 0                    ? ""
                 : k + 1 == columns.size() ? " and "
                                           : ", ") +
                rows.ColumnName(columns[k]);
    }
    return text;
}

// Of the candidates for a role, the one whose header name scores best alone, or -1.
int ByName(const ResultRows& rows, const std::vector<int>& candidates,
           int (*score)(const std::string&)) {
    int best = -1;
    int bestScore = 0;
    bool tie = false;
    for (int c : candidates) {
        const int value = c < static_cast<int>(rows.headerColumns.size())
                              ? score(rows.headerColumns[static_cast<std::size_t>(c)])
                              : 0;
        if (value > bestScore) {
            best = c;
            bestScore = value;
            tie = false;
        } else if (value == bestScore && value > 0) {
            tie = true;
        }
    }
    return tie ? -1 : best;
}

int NumbersNameScore(const std::string& name) {
    return NumbersScore(Normalized(name));
}

// Finds the date column, the numbers and what orders the draws of a day from the sample's
// values, the header's names deciding where the values leave two readings. False with
// rows.fileFault set when they still do.
bool FindLayout(const Sample& sample, const ImportOptions& options, ResultRows& rows) {
    RowLayout& layout = rows.layout;
    const auto n = static_cast<int>(sample.lines.size());
    const auto most = [n](int hits) { return hits > 0 && hits * 10 >= n * 9; };
    const std::vector<std::string>& names = rows.headerColumns;
    const auto columns = static_cast<int>(std::max(sample.columns, names.size()));
    const auto value = [](const std::vector<std::string>& fields, int c) {
        return c < static_cast<int>(fields.size())
                   ? std::string_view(fields[static_cast<std::size_t>(c)])
                   : std::string_view();
    };
    const auto namedDate = [&names](int c) {
        return c < static_cast<int>(names.size()) &&
               IsDateName(Normalized(names[static_cast<std::size_t>(c)]));
    };

    // The date: the one column whose values read as dates, the earlier of two.
    int date = options.dateColumn.value_or(-1);
    if (date < 0) {
        std::vector<int> hits(static_cast<std::size_t>(columns));
        for (const auto& fields : sample.lines) {
            for (int c = 0; c < columns; ++c) {
                hits[static_cast<std::size_t>(c)] +=
                    ReadsAsDate(value(fields, c), namedDate(c)) ? 1 : 0;
            }
        }
        std::vector<int> candidates;
        for (int c = 0; c < columns; ++c) {
            if (most(hits[static_cast<std::size_t>(c)])) {
                candidates.push_back(c);
            }
        }
        std::vector<char> compact;
        for (int c : candidates) {
            compact.push_back(namedDate(c) ? 1 : 0);
        }
        const DateReadings readings = ReadingsOf(sample, candidates, compact);
        std::vector<int> earliest;
        for (std::size_t a = 0; a < candidates.size(); ++a) {
            bool later = false;
            for (std::size_t b = 0; b < candidates.size() && !later; ++b) {
                later = a != b && EverLater(readings, a, b);
            }
            if (!later) {
                earliest.push_back(candidates[a]);
            }
        }
        if (!earliest.empty()) {
            date = earliest.front();  // two columns of the same dates: the first
        } else if (!candidates.empty()) {
            date = ByName(rows, candidates, DateNameScore);
            if (date < 0) {
                rows.fileFault = ColumnList(rows, candidates) +
                                 " all hold dates, and none is always the earliest";
                rows.fileFaultOption = "name the draw's date with --date-column";
                rows.fileFaultControl = "set the role of the draw's date column to Date";
                return false;
            }
        }
    }
    if (date < 0) {
        return true;  // no column holds dates on most lines: each line as it comes
    }
    layout.dateColumn = date;
    layout.compactDates = namedDate(date) || options.dateColumn.has_value();

    // The numbers: 20 columns of different numbers 1..70 side by side, or one field of them.
    std::vector<int> numbers = options.numberColumns;
    if (numbers.empty()) {
        std::vector<int> single(static_cast<std::size_t>(columns));
        std::vector<int> together(static_cast<std::size_t>(columns));
        std::vector<std::string_view> tokens;
        for (const auto& fields : sample.lines) {
            for (int c = 0; c < columns; ++c) {
                if (c == date) {
                    continue;
                }
                single[static_cast<std::size_t>(c)] += IsDrawNumber(value(fields, c)) ? 1 : 0;
                together[static_cast<std::size_t>(c)] +=
                    IsNumbersField(value(fields, c), tokens) ? 1 : 0;
            }
        }
        // Windows of 20 candidate columns side by side, with how many lines they hold
        // 20 different numbers on.
        std::vector<std::pair<int, int>> windows;  // first column, lines
        for (int first = 0; first + NumbersPerDraw <= columns; ++first) {
            bool all = true;
            for (int c = first; c < first + NumbersPerDraw && all; ++c) {
                all = most(single[static_cast<std::size_t>(c)]);
            }
            if (!all) {
                continue;
            }
            int distinct = 0;
            for (const auto& fields : sample.lines) {
                std::array<bool, 1000> seen{};
                bool ok = true;
                for (int c = first; c < first + NumbersPerDraw && ok; ++c) {
                    const std::optional<int> k = Digits(value(fields, c), 1, 3);
                    ok = k && !seen[static_cast<std::size_t>(*k)];
                    if (ok) {
                        seen[static_cast<std::size_t>(*k)] = true;
                    }
                }
                distinct += ok ? 1 : 0;
            }
            windows.emplace_back(first, distinct);
        }
        int best = 0;
        for (const auto& [first, distinct] : windows) {
            best = std::max(best, distinct);
        }
        std::vector<int> firsts;
        for (const auto& [first, distinct] : windows) {
            if (distinct == best) {
                firsts.push_back(first);
            }
        }
        const auto range = [](int first) {
            std::vector<int> run(NumbersPerDraw);
            for (int k = 0; k < NumbersPerDraw; ++k) {
                run[static_cast<std::size_t>(k)] = first + k;
            }
            return run;
        };
        std::vector<int> fields;
        for (int c = 0; c < columns; ++c) {
            if (most(together[static_cast<std::size_t>(c)])) {
                fields.push_back(c);
            }
        }
        if (firsts.size() == 1) {
            numbers = range(firsts.front());
        } else if (firsts.size() > 1) {
            const std::vector<int> named = NumberedColumns(names);
            if (std::find(firsts.begin(), firsts.end(), named.empty() ? -1 : named.front()) !=
                    firsts.end() &&
                named == range(named.front())) {
                numbers = named;
            } else {
                const int from = firsts.front() + 1;
                const int to = firsts.back() + NumbersPerDraw;
                rows.fileFault = "columns " + std::to_string(from) + " .. " + std::to_string(to) +
                                 " all hold numbers of 1..70: which 20 are the draw's is not "
                                 "plain";
                rows.fileFaultOption = "name them with --number-columns " + std::to_string(from) +
                                       "-" + std::to_string(from + NumbersPerDraw - 1) +
                                       " (or another 20 of them)";
                rows.fileFaultControl =
                    "set the role of the draw's 20 columns to Number and of the others to Skip";
                return false;
            }
        } else if (fields.size() == 1) {
            numbers = fields;
        } else if (fields.size() > 1) {
            const int named = ByName(rows, fields, NumbersNameScore);
            if (named < 0) {
                rows.fileFault = ColumnList(rows, fields) + " all hold numbers";
                rows.fileFaultOption = "name the draw's with --number-columns";
                rows.fileFaultControl = "set the role of the draw's column to Number";
                return false;
            }
            numbers = {named};
        } else {
            // Too few lines read to tell: the names of the header.
            numbers = NumberedColumns(names);
            if (numbers.empty()) {
                std::vector<int> all(static_cast<std::size_t>(names.size()));
                for (int c = 0; c < static_cast<int>(all.size()); ++c) {
                    all[static_cast<std::size_t>(c)] = c;
                }
                const int named = ByName(rows, all, NumbersNameScore);
                if (named >= 0 && named != date) {
                    numbers = {named};
                }
            }
        }
    }
    if (numbers.empty()) {
        layout.dateColumn = date;
        // The date where the values put it, the numbers after it as they come.
        if (date != 0) {
            layout.positional = false;
            layout.numberColumns = {date + 1};
            if (date + NumbersPerDraw < columns) {
                for (int c = date + 2; c <= date + NumbersPerDraw; ++c) {
                    layout.numberColumns.push_back(c);
                }
            }
        }
        return true;
    }
    layout.positional = false;
    layout.numberColumns = numbers;

    // What orders the draws of a day: a time after the date, a column of times, or of draw
    // numbers that run one way down the file.
    const auto used = [&layout](int c) {
        return c == layout.dateColumn ||
               std::find(layout.numberColumns.begin(), layout.numberColumns.end(), c) !=
                   layout.numberColumns.end();
    };
    int timed = 0;
    for (const auto& fields : sample.lines) {
        timed +=
            ReadPublishedDate(value(fields, date), layout.compactDates).secondOfDay >= 0 ? 1 : 0;
    }
    if (most(timed)) {
        layout.timeInDate = true;
        rows.drawOrder = "the time in " + rows.ColumnName(date);
        return true;
    }
    for (int c = 0; c < columns; ++c) {
        if (used(c)) {
            continue;
        }
        int times = 0;
        for (const auto& fields : sample.lines) {
            times += ReadTimeOfDay(value(fields, c)) >= 0 ? 1 : 0;
        }
        if (most(times)) {
            layout.timeColumn = c;
            rows.drawOrder = "the time in " + rows.ColumnName(c);
            return true;
        }
    }
    for (int c = 0; c < columns; ++c) {
        if (used(c)) {
            continue;
        }
        int direction = 0;
        std::optional<int> previous;
        bool monotone = n > 1;
        for (const auto& fields : sample.lines) {
            const std::optional<int> k = ParseWholeNumber<int>(value(fields, c), 0);
            if (!k || (previous && *k == *previous)) {
                monotone = false;
                break;
            }
            if (previous) {
                const int step = *k > *previous ? 1 : -1;
                monotone = direction == 0 || direction == step;
                direction = step;
            }
            previous = k;
            if (!monotone) {
                break;
            }
        }
        if (monotone) {
            layout.drawNumberColumn = c;
            rows.drawOrder = "the draw number in " + rows.ColumnName(c);
            return true;
        }
    }
    return true;
}

// The header among the first lines, before any that holds a date: the last that names its
// columns, else the last of two fields or more just above the first dated line.
struct HeaderSearch {
    int header = -1;  // index into seen
    std::vector<TextLine> seen;
    std::size_t after = 0;  // offset of the line after the header
};

HeaderSearch FindHeader(std::string_view text, char delimiter) {
    HeaderSearch search;
    std::vector<std::string> fields;
    bool unclosed = false;
    Lines lines(text);
    TextLine current;
    int lastWithFields = -1;
    bool dated = false;
    for (int examined = 0; examined < ExaminedLines && lines.Next(&current, true); ++examined) {
        if (current.text.size() > MaxLineBytes) {
            break;
        }
        if (IsBlank(current.text)) {
            search.seen.push_back(current);
            continue;
        }
        SplitFields(current.text, delimiter, fields, &unclosed);
        if (HoldsDate(fields)) {
            dated = true;
            break;
        }
        search.seen.push_back(current);
        const int index = static_cast<int>(search.seen.size()) - 1;
        if (IsHeader(fields)) {
            search.header = index;
        }
        lastWithFields = fields.size() >= 2 ? index : -1;
    }
    if (search.header < 0 && dated) {
        search.header = lastWithFields;
    }
    if (search.header >= 0) {
        const std::size_t end =
            text.find('\n', search.seen[static_cast<std::size_t>(search.header)].offset);
        search.after = end == std::string_view::npos ? text.size() : end + 1;
    }
    return search;
}

// An undated line: after the last draw and holding no draw, it is a footer, not a fault.
struct Undated {
    UnreadLine unread;
    std::string shown;  // the whole line, for a footer
    bool holdsDraw = false;
};

}  // namespace

std::vector<std::string> LineFields(std::string_view line, char delimiter) {
    std::vector<std::string> fields;
    bool unclosed = false;
    SplitFields(line, delimiter, fields, &unclosed);
    return fields;
}

std::string ResultRows::ColumnName(int column) const {
    std::string name = "column " + std::to_string(column + 1);
    if (column >= 0 && column < static_cast<int>(headerColumns.size()) &&
        !headerColumns[static_cast<std::size_t>(column)].empty()) {
        name += " (" + Quoted(headerColumns[static_cast<std::size_t>(column)]) + ")";
    }
    return name;
}

PublishedDate ResultRows::Date(const ResultRow& row) const {
    PublishedDate date;
    date.fault = DateFault::None;
    date.bothWays = row.bothWays;
    date.weekday = row.weekday;
    const auto day = [](std::int32_t days) -> std::optional<chr::year_month_day> {
        if (days == ResultRow::NoDay) {
            return std::nullopt;
        }
        return chr::year_month_day{chr::sys_days{chr::days{days}}};
    };
    date.dayFirst = day(row.dayFirst);
    date.monthFirst = day(row.monthFirst);
    return date;
}

std::string ResultRows::DateText(const ResultRow& row) const {
    Scratch scratch;
    const LineRead read = ReadLine(LineAt(*text, row.offset), layout, columnCount, delimiter,
                                   encoding, scratch, false);
    return Shown(read.dateText, encoding);
}

std::string ResultRows::FaultText(const ResultRow& row) const {
    Scratch scratch;
    return ReadLine(LineAt(*text, row.offset), layout, columnCount, delimiter, encoding, scratch,
                    true)
        .faultText;
}

DrawRecord ResultRows::Numbers(const ResultRow& row) const {
    Scratch scratch;
    return ReadLine(LineAt(*text, row.offset), layout, columnCount, delimiter, encoding, scratch,
                    false)
        .numbers;
}

ResultRows ReadResultRows(std::string_view text, const ImportOptions& options) {
    return ReadResultRows(std::make_shared<const std::string>(text), options);
}

ResultRows ReadResultRows(std::shared_ptr<const std::string> source, const ImportOptions& options) {
    ResultRows rows;
    std::string_view text = *source;
    std::size_t start = 0;
    if (text.starts_with("\xEF\xBB\xBF")) {
        start = 3;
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

    // JSON records become a table: a header, then one line a record, numbered as records.
    std::string epochField;
    if (LooksLikeJson(text.substr(start))) {
        JsonTable table = JsonResultsTable(text.substr(start), options.timeZone);
        rows.json = true;
        if (!table.fault.empty()) {
            rows.fileFault = std::move(table.fault);
            return rows;
        }
        // Epoch times with no zone to read them in: said below, unless another field is a date.
        if (options.timeZone.empty() && !table.epochFields.empty()) {
            epochField = table.epochFields.front();
        }
        source = std::make_shared<const std::string>(std::move(table.text));
        text = *source;
        start = 0;
    }
    rows.text = source;
    text = text.substr(start);
    const std::size_t base = start;
    // In JSON the first line of the table is its header: a record's number is one less.
    const auto lineOf = [&rows](int line) { return rows.json ? line - 1 : line; };

    rows.encoding = IsUtf8(text) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    rows.delimiter = rows.json                ? '\t'
                     : options.delimiter != 0 ? options.delimiter
                                              : FindDelimiter(text);

    std::vector<std::string> fields;
    bool unclosed = false;
    std::size_t dataStart = 0;
    const HeaderSearch search = rows.json ? HeaderSearch{} : FindHeader(text, rows.delimiter);
    if (rows.json) {
        TextLine header;
        Lines first(text);
        if (first.Next(&header, true)) {
            SplitFields(header.text, '\t', fields, &unclosed);
            rows.headerLine = 0;
            for (const std::string& name : fields) {
                rows.headerColumns.push_back(Shown(name, rows.encoding));
            }
            dataStart = header.text.size() + 1;
        }
    } else if (search.header >= 0) {
        const TextLine& header = search.seen[static_cast<std::size_t>(search.header)];
        SplitFields(header.text, rows.delimiter, fields, &unclosed);
        rows.headerLine = header.line;
        for (const std::string& name : fields) {
            rows.headerColumns.push_back(Shown(name, rows.encoding));
        }
        for (int k = 0; k < search.header; ++k) {
            const TextLine& skipped = search.seen[static_cast<std::size_t>(k)];
            rows.skipped.emplace_back(skipped.line, Shown(Trim(skipped.text), rows.encoding));
        }
        dataStart = search.after;
    }
    const int lineBase = rows.json ? 1 : rows.headerLine;
    rows.layout.headerColumns = static_cast<int>(rows.headerColumns.size());

    // The layout, from the values of the first lines after the header.
    {
        Sample sample;
        std::map<int, int> counts;
        Lines lines(text.substr(dataStart));
        TextLine current;
        std::size_t bytes = 0;
        for (int examined = 0;
             examined < SampleLines && bytes < SampleBytes && lines.Next(&current); ++examined) {
            if (current.text.size() > MaxLineBytes) {
                continue;
            }
            bytes += current.text.size();
            SplitFields(current.text, rows.delimiter, fields, &unclosed);
            bool dated = HoldsDate(fields);
            for (std::size_t c = 0; c < fields.size() && !dated; ++c) {
                dated = ReadsAsDate(fields[c], c < rows.headerColumns.size() &&
                                                   IsDateName(Normalized(rows.headerColumns[c])));
            }
            if (options.dateColumn && *options.dateColumn < static_cast<int>(fields.size())) {
                dated = ReadsAsDate(fields[static_cast<std::size_t>(*options.dateColumn)], true);
            }
            if (!dated) {
                continue;
            }
            sample.lines.push_back(fields);
            sample.columns = std::max(sample.columns, fields.size());
            ++counts[static_cast<int>(fields.size())];
            if (rows.samples.empty()) {
                for (const std::string& value : fields) {
                    rows.samples.push_back(Shown(value, rows.encoding));
                }
            }
        }
        for (const auto& [columns, count] : counts) {
            if (count > counts[sample.commonColumns]) {
                sample.commonColumns = columns;
            }
        }
        rows.columnCount =
            std::max({sample.commonColumns, static_cast<int>(rows.headerColumns.size())});
        if (options.dateColumn || !options.numberColumns.empty() || !sample.lines.empty()) {
            if (!FindLayout(sample, options, rows)) {
                rows.fileFaultLine = rows.headerLine;
                return rows;
            }
        }
        if (options.dateColumn && !options.numberColumns.empty()) {
            rows.layout.positional = false;
            rows.layout.dateColumn = *options.dateColumn;
            rows.layout.numberColumns = options.numberColumns;
        }
        if (rows.layout.dateColumn < 0 && !epochField.empty()) {
            rows.fileFault = "field \"" + Shown(epochField) +
                             "\" holds epoch times (seconds or milliseconds since 1970), which "
                             "name a day only in a time zone";
            rows.fileFaultOption =
                "give the zone of the draws with --time-zone (an IANA name "
                "such as Europe/Paris or America/New_York)";
            rows.fileFaultControl = "choose the zone of the draws under Time zone";
            return rows;
        }
    }
    if (!rows.layout.positional) {
        const int used = std::max(rows.columnCount,
                                  1 + std::max(rows.layout.dateColumn,
                                               *std::max_element(rows.layout.numberColumns.begin(),
                                                                 rows.layout.numberColumns.end())));
        rows.columnCount = used;
        for (int c = 0; c < used; ++c) {
            const bool isNumber =
                std::find(rows.layout.numberColumns.begin(), rows.layout.numberColumns.end(), c) !=
                rows.layout.numberColumns.end();
            const bool named = c < static_cast<int>(rows.headerColumns.size()) &&
                               !rows.headerColumns[static_cast<std::size_t>(c)].empty();
            const bool empty = c >= static_cast<int>(rows.samples.size()) ||
                               rows.samples[static_cast<std::size_t>(c)].empty();
            // A column neither named nor holding anything (after a delimiter at the line's
            // end) is no column to speak of.
            if (c != rows.layout.dateColumn && !isNumber && (named || !empty)) {
                rows.ignoredColumns.push_back(named
                                                  ? rows.headerColumns[static_cast<std::size_t>(c)]
                                                  : "column " + std::to_string(c + 1));
            }
        }
    }

    // Undated lines wait: before a later draw they are faults, after the last a footer
    // unless they hold a draw.
    std::vector<Undated> waiting;  // the first MaxListedPerKind since the last draw
    int waitingCount = 0;
    int waitingDraws = 0;  // of them, lines that hold about as many numbers as a draw
    const auto listUndated = [&rows](UnreadLine line) {
        if (rows.undatedCount++ < MaxListedPerKind) {
            rows.undated.push_back(std::move(line));
        }
    };
    const auto settleWaiting = [&](bool atEnd) {
        const bool footer = atEnd && !rows.rows.empty();
        int listedDraws = 0;
        for (Undated& line : waiting) {
            listedDraws += line.holdsDraw ? 1 : 0;
            if (footer && !line.holdsDraw) {
                if (rows.footerCount++ < MaxListedPerKind) {
                    rows.footer.emplace_back(line.unread.line, std::move(line.shown));
                }
            } else {
                listUndated(std::move(line.unread));
            }
        }
        const int unlisted = waitingCount - static_cast<int>(waiting.size());
        const int unlistedDraws = footer ? waitingDraws - listedDraws : unlisted;
        rows.undatedCount += unlistedDraws;
        rows.footerCount += unlisted - unlistedDraws;
        waiting.clear();
        waitingCount = 0;
        waitingDraws = 0;
    };

    Scratch scratch;
    std::vector<std::string_view> tokens;
    Lines lines(text.substr(dataStart));
    TextLine current;
    while (lines.Next(&current)) {
        const int line = lineOf(current.line + lineBase);
        ++rows.dataLines;
        if (current.text.size() > MaxLineBytes) {
            if (rows.tooLongCount++ < MaxListedPerKind) {
                rows.tooLong.push_back({line, {}, DateFault::None, current.text.size()});
            }
            continue;
        }
        const LineRead read = ReadLine(current.text, rows.layout, rows.columnCount, rows.delimiter,
                                       rows.encoding, scratch, false);
        if (read.date.fault != DateFault::None) {
            // Counted as a draw when it holds about as many numbers as one.
            tokens.clear();
            for (const std::string& field : scratch.fields) {
                NumberTokens(field, tokens);
            }
            const bool holdsDraw =
                std::count_if(tokens.begin(), tokens.end(), IsDrawNumber) >= NumbersPerDraw / 2;
            waitingDraws += holdsDraw ? 1 : 0;
            if (waitingCount++ < MaxListedPerKind) {
                waiting.push_back({{line, Shown(read.dateText, rows.encoding), read.date.fault, 0},
                                   Shown(Trim(current.text), rows.encoding),
                                   holdsDraw});
            }
            continue;
        }
        settleWaiting(false);
        ResultRow row;
        row.line = line;
        row.offset = static_cast<std::uint32_t>(base + dataStart + current.offset);
        row.bothWays = read.date.bothWays;
        row.weekday = read.date.weekday;
        row.dayFirst = DaysOf(read.date.dayFirst);
        row.monthFirst = DaysOf(read.date.monthFirst);
        row.order = read.order;
        row.fault = read.fault;
        rows.rows.push_back(row);
    }
    settleWaiting(true);
    const std::size_t lastBreak = text.rfind('\n');
    if (!IsBlank(text.substr(lastBreak == std::string_view::npos ? 0 : lastBreak + 1)) &&
        !rows.rows.empty()) {
        rows.cutLine = lineOf(current.line + lineBase);
    }
    return rows;
}

DateOrderChoice ChooseDateOrder(const ResultRows& rows, std::optional<DateOrder> given) {
    DateOrderChoice choice;
    choice.numeric = std::any_of(rows.rows.begin(), rows.rows.end(),
                                 [](const ResultRow& row) { return row.bothWays; });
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
        std::optional<chr::sys_days> previous;
        for (const ResultRow& row : rows.rows) {
            // A day the history cannot hold is a misreading too.
            const std::optional<chr::year_month_day> day = DayIn(rows.Date(row), order);
            if (!day || DrawIndexOfDay(*day) < 0 || DrawIndexOfDay(*day) >= MaxDrawCount) {
                continue;
            }
            *read += row.bothWays ? 1 : 0;
            const chr::sys_days days{*day};
            if (previous && days != *previous) {
                const int step = days > *previous ? 1 : -1;
                oneWay = oneWay && (direction == 0 || direction == step);
                direction = step;
            }
            previous = days;
        }
        return oneWay;
    };
    const int written = static_cast<int>(std::count_if(
        rows.rows.begin(), rows.rows.end(), [](const ResultRow& row) { return row.bothWays; }));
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
