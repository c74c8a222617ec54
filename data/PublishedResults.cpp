#include "data/PublishedResults.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "data/HistoryBuild.h"

namespace keno {

namespace {

constexpr int ExaminedLines = 5;  // lines that decide the delimiter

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

// Non-blank lines with their numbers; a CR before the LF is dropped.
std::vector<TextLine> SplitLines(std::string_view text) {
    std::vector<TextLine> lines;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!IsBlank(line)) {
            lines.push_back({number, line});
        }
    }
    return lines;
}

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

// Tab, semicolon, then comma: the first that every one of the first lines holds; else
// runs of spaces. A semicolon or tab file may hold commas inside its numbers field, so
// those come first.
char FindDelimiter(const std::vector<TextLine>& lines) {
    const std::size_t examined = std::min<std::size_t>(lines.size(), ExaminedLines);
    for (char candidate : {'\t', ';', ','}) {
        bool everywhere = examined > 0;
        for (std::size_t i = 0; i < examined; ++i) {
            everywhere = everywhere && CountOutsideQuotes(lines[i].text, candidate) > 0;
        }
        if (everywhere) {
            return candidate;
        }
    }
    return ' ';
}

// The fields of a line. A field may be quoted ("" inside stands for one quote); spaces
// around fields are dropped. With ' ' any run of spaces and tabs separates fields. A quote
// left open takes the rest of the line and sets *unclosed.
std::vector<std::string> SplitFields(std::string_view line, char delimiter, bool* unclosed) {
    std::vector<std::string> fields;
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
        std::string field;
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
        while (i < line.size() && !isSeparator(line[i])) {
            field += line[i++];
        }
        fields.emplace_back(Trim(field));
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
    return fields;
}

bool HasLetter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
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

// Names the other date orders that read the text, as a hint for a date that failed.
std::string DateHint(std::string_view text, DateOrder order) {
    std::string fits;
    for (const auto& [other, name] :
         {std::pair{DateOrder::Iso, "ISO"}, std::pair{DateOrder::Dmy, "DMY"},
          std::pair{DateOrder::Mdy, "MDY"}}) {
        if (other != order && ParseDate(text, other)) {
            fits += (fits.empty() ? "" : " or ") + std::string(name);
        }
    }
    return fits.empty() ? " (see --date-format)" : " (--date-format " + fits + " reads it)";
}

// Where a line's date and numbers are.
struct Layout {
    int dateColumn = 0;
    int numbersColumn = 1;           // the one column holding all 20, when numberColumns is empty
    std::vector<int> numberColumns;  // columns of numbers 1..20
    int columnCount = 0;             // columns the header names; 0 without a header
};

// Columns named by the header: the date column holds "date"; the numbers are either 20
// columns named by one word and 1..20 (n1..n20, Ball 1..Ball 20) or one column whose name
// says numbers ("Winning Numbers", "Results"). Other columns are skipped.
std::optional<Layout> HeaderLayout(const std::vector<std::string>& names,
                                   std::vector<std::string>* ignored, std::string* fault) {
    Layout layout;
    layout.columnCount = static_cast<int>(names.size());
    layout.dateColumn = -1;
    layout.numbersColumn = -1;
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
            layout.numberColumns.assign(columns.begin() + 1, columns.end());
            break;
        }
    }

    int bestScore = 0;
    for (int c = 0; c < static_cast<int>(names.size()); ++c) {
        const std::string name = Normalized(names[static_cast<std::size_t>(c)]);
        if (layout.dateColumn < 0 && name.find("date") != std::string::npos) {
            layout.dateColumn = c;
            continue;
        }
        const int score =
            name.find("winning") != std::string::npos   ? 3
            : name.find("numbers") != std::string::npos ? 2
            : (name.find("results") != std::string::npos || name.find("balls") != std::string::npos)
                ? 1
                : 0;
        if (score > bestScore) {
            bestScore = score;
            layout.numbersColumn = c;
        }
    }
    if (layout.dateColumn < 0) {
        *fault =
            "the header line names no date column (a column named like \"Date\" or "
            "\"Draw Date\")";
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

// The numbers written in one field, separated by spaces, commas, dashes or semicolons.
std::vector<std::string_view> NumberTokens(std::string_view field) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < field.size()) {
        const std::size_t start = field.find_first_not_of(" \t,-;", i);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(field.find_first_of(" \t,-;", start), field.size());
        tokens.push_back(field.substr(start, end - start));
        i = end;
    }
    return tokens;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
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

// One line's date field and number tokens, placed by the layout or, without a header,
// by their shape: the date first, then 20 number fields or one field of 20 numbers.
bool PlaceFields(const std::vector<std::string>& all, const Layout* header,
                 std::string_view* dateField, std::vector<std::string_view>* tokens,
                 std::string* fault) {
    std::vector<std::string> fields = all;
    if (header != nullptr) {
        if (header->dateColumn < static_cast<int>(all.size())) {
            *dateField = all[static_cast<std::size_t>(header->dateColumn)];
        }
        if (static_cast<int>(fields.size()) > header->columnCount) {
            const int extra = header->columnCount;
            if (!std::all_of(fields.begin() + extra, fields.end(),
                             [](const std::string& f) { return f.empty(); })) {
                int c = extra;
                while (fields[static_cast<std::size_t>(c)].empty()) {
                    ++c;
                }
                *fault = ColumnText(c, fields[static_cast<std::size_t>(c)]) +
                         " has no name in the header line";
                return false;
            }
        }
        if (static_cast<int>(fields.size()) < header->columnCount) {
            *fault = std::to_string(fields.size()) + " columns, the header line names " +
                     std::to_string(header->columnCount);
            return false;
        }
        *dateField = all[static_cast<std::size_t>(header->dateColumn)];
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
    while (fields.size() > 1 && fields.back().empty()) {
        fields.pop_back();
    }
    *dateField = all[0];
    if (fields.size() == 1) {
        *fault = "no numbers after the date";
        return false;
    }
    const std::vector<std::string_view> second = NumberTokens(all[1]);
    if (fields.size() == 2 || second.size() > 1) {
        if (fields.size() > 2) {
            *fault = ColumnText(2, all[2]) +
                     " cannot be placed (a bonus number or a multiplier?); a header line "
                     "naming the date and number columns lets the import skip it";
            return false;
        }
        *tokens = second;
        return true;
    }
    if (fields.size() > NumbersPerDraw + 1) {
        *fault = ColumnText(NumbersPerDraw + 1, all[NumbersPerDraw + 1]) +
                 " cannot be placed (a bonus number or a multiplier?); a header line "
                 "naming the date and number columns lets the import skip it";
        return false;
    }
    for (std::size_t c = 1; c < fields.size(); ++c) {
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

void Fault(ImportLine& line, LineStatus status, std::string message) {
    line.status = status;
    line.message = std::move(message);
}

}  // namespace

ImportReport ReadPublishedResults(std::string_view text, const DrawStore& store,
                                  const ImportOptions& options) {
    ImportReport report;
    report.options = options;
    const auto fileFault = [&report](std::string message) {
        ImportLine line;
        line.message = std::move(message);
        report.lines.insert(report.lines.begin(), std::move(line));
    };
    const auto finish = [&report]() -> ImportReport {
        for (const ImportLine& line : report.lines) {
            report.added += line.status == LineStatus::Added ? 1 : 0;
            report.present += line.status == LineStatus::Present ? 1 : 0;
            report.conflicts += line.status == LineStatus::Conflict ? 1 : 0;
            report.errors += line.status == LineStatus::Error ? 1 : 0;
        }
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
    const std::vector<TextLine> lines = SplitLines(text);
    for (const TextLine& line : lines) {
        if (line.text.find('\0') != std::string_view::npos) {
            fileFault("line " + std::to_string(line.line) +
                      " holds a zero byte: this is not a text file of results");
            return finish();
        }
    }
    if (lines.empty()) {
        fileFault("the file holds no draws");
        return finish();
    }

    report.delimiter = options.delimiter != 0 ? options.delimiter : FindDelimiter(lines);

    // The header: a first line that holds a letter and no date.
    std::optional<Layout> header;
    std::size_t first = 0;
    {
        bool unclosed = false;
        const std::vector<std::string> fields =
            SplitFields(lines[0].text, report.delimiter, &unclosed);
        if (std::none_of(fields.begin(), fields.end(),
                         [&](const std::string& f) {
                             return ParseDate(f, options.dateOrder).has_value();
                         }) &&
            HasLetter(lines[0].text)) {
            report.headerLine = lines[0].line;
            report.headerColumns = fields;
            first = 1;
            std::string fault;
            header = HeaderLayout(fields, &report.ignoredColumns, &fault);
            if (!header) {
                ImportLine line;
                line.line = lines[0].line;
                Fault(line, LineStatus::Error, fault);
                report.lines.push_back(line);
                return finish();
            }
            report.dateColumn = header->dateColumn;
            report.numberColumns = header->numberColumns.empty()
                                       ? std::vector<int>{header->numbersColumn}
                                       : header->numberColumns;
        }
    }

    // Each line on its own: fields, date, numbers.
    std::vector<DrawRecord> records;  // the numbers of report.lines[k], when read
    for (std::size_t k = first; k < lines.size(); ++k) {
        ImportLine line;
        line.line = lines[k].line;
        bool unclosed = false;
        const std::vector<std::string> fields =
            SplitFields(lines[k].text, report.delimiter, &unclosed);
        std::string_view dateField;
        std::vector<std::string_view> tokens;
        std::string fault;
        const bool placed =
            PlaceFields(fields, header ? &*header : nullptr, &dateField, &tokens, &fault);
        const std::optional<std::chrono::year_month_day> day =
            ParseDate(dateField, options.dateOrder);
        line.date = day ? IsoDate(*day) : std::string(dateField);
        if (!day) {
            Fault(line, LineStatus::Error,
                  Quoted(dateField) + " is not a date written " + DateFormText(options.dateOrder) +
                      DateHint(dateField, options.dateOrder));
            report.lines.push_back(line);
            records.emplace_back();
            continue;
        }
        line.index = DrawIndexOfDay(*day);
        if (line.index < 0) {
            Fault(line, LineStatus::Error,
                  "the date is before the first draw, " + IsoDateOfDraw(0));
        } else if (line.index >= MaxDrawCount) {
            Fault(line, LineStatus::Error,
                  "the date is past the last day the history can hold, " +
                      IsoDateOfDraw(MaxDrawCount - 1));
        } else if (unclosed) {
            Fault(line, LineStatus::Error, "a quote is not closed");
        } else if (!placed) {
            Fault(line, LineStatus::Error, fault);
        } else if (std::optional<DrawRecord> record = ReadNumbers(tokens, &fault)) {
            line.status = LineStatus::Added;
            records.push_back(*record);
            report.lines.push_back(line);
            continue;
        } else {
            Fault(line, LineStatus::Error, fault);
        }
        report.lines.push_back(line);
        records.emplace_back();
    }

    // Across lines: each date once; against the store; no day missing before a new draw.
    // A line whose date was read holds its day even when its numbers are faulty, so one
    // bad line is not reported again as a gap.
    std::map<int, std::size_t> byIndex;  // draw index -> position in report.lines
    for (std::size_t k = 0; k < report.lines.size(); ++k) {
        ImportLine& line = report.lines[k];
        if (line.index < 0 || line.index >= MaxDrawCount) {
            continue;
        }
        const auto [at, inserted] = byIndex.emplace(line.index, k);
        if (!inserted) {
            Fault(line, LineStatus::Error,
                  "the date is also on line " + std::to_string(report.lines[at->second].line));
        }
    }
    const int start = options.replace ? 0 : store.DrawCount();
    int expected = start;
    for (const auto& [index, k] : byIndex) {
        ImportLine& line = report.lines[k];
        if (index < start) {
            if (line.status == LineStatus::Added) {
                const DrawRecord& stored = store.History(index);
                if (SameNumbers(stored, records[k])) {
                    line.status = LineStatus::Present;
                } else {
                    Fault(line, LineStatus::Conflict,
                          "stored as " + NumbersText(stored) + ", the file has " +
                              NumbersText(records[k]));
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
            Fault(line, LineStatus::Error,
                  line.status == LineStatus::Error ? line.message + "; " + gap : gap);
        }
        expected = index + 1;
        if (line.status == LineStatus::Added) {
            report.draws.push_back(records[k]);
        }
    }
    if (options.replace && static_cast<int>(byIndex.size()) < RingSlots) {
        fileFault("a new history needs at least 182 draws; the file holds " +
                  std::to_string(byIndex.size()));
    }
    if (!options.replace && report.lines.empty()) {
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
