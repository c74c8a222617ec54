// The report of an import as the command line prints it.
#include "data/ImportReportText.h"

#include "data/ResultsText.h"

namespace keno {

namespace {

// Listed lines of one status whose dates step by one day, either way: one line of report.
struct Run {
    // Both point into the report's lines, so a Run holds good only while that report lives and its
    // lines stay unchanged. The two are equal for a run of one line.
    const ImportLine* first;
    const ImportLine* last;
};

// Walks the lines once and either stretches the last run or opens a new one. Draw indexes 5, 6, 7,
// 9 give the runs 5..7 and 9; a file with its newest draw first, 7, 6, 5, gives one run as well.
std::vector<Run> Runs(const ImportReport& report, LineStatus status) {
    std::vector<Run> runs;
    // 0 while the run holds a single line and may still go either way, then 1 or -1 as its second
    // line sets it.
    int step = 0;
    const ImportLine* previous = nullptr;
    for (const ImportLine& line : report.lines) {
        if (line.status != status) {
            // A listed line of another status ends the run, so the range of lines printed for
            // added draws does not run across a listed conflict.
            previous = nullptr;
            continue;
        }
        if (previous != nullptr && !runs.empty()) {
            const int d = line.index - previous->index;
            // The direction has to hold: after 5, 6 another 5 steps by -1 against 1 and opens a
            // new run. A step of 0 or a gap of days does the same.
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

// Only a count of 1 takes the singular; 0 takes the plural.
std::string CountText(int count, const char* one, const char* many) {
    return Grouped(count) + " " + (count == 1 ? one : many);
}

// «... and 33554332 more lines whose date cannot be read».
std::string UnlistedText(FaultKind kind, int count) {
    // The limits are spelled out in these words, not built from constants, so a change of a limit
    // has to be repeated here.
    static constexpr std::pair<FaultKind, const char*> Lines[] = {
        {FaultKind::TooLong, "longer than 64 KiB"},
        {FaultKind::Date, "whose date cannot be read"},
        {FaultKind::OffDays, "dated outside the days the history can hold"},
        {FaultKind::Fields, "whose columns do not place a date and 20 numbers"},
        {FaultKind::Numbers, "whose numbers are not 20 different ones of 1..70"},
        {FaultKind::Repeated, "with a date given on an earlier line"},
        {FaultKind::DrawOfDay, "on days without the draw of the day to keep"},
        {FaultKind::Gap, "after days without a draw"},
        {FaultKind::Conflict, "that give a stored draw other numbers"},
    };
    // Stays for a kind without an entry in the table, such as File.
    const char* what = "with faults";
    for (const auto& [listed, text] : Lines) {
        what = listed == kind ? text : what;
    }
    return "  ... and " + CountText(count, "more line ", "more lines ") + what + " (not listed)\n";
}

// The value to type after --date-format; an order other than Dmy and Mdy gives ISO. OrderText and
// HintText both take it from here, so they name an order alike.
const char* OptionValue(DateOrder order) {
    return order == DateOrder::Dmy ? "DMY" : order == DateOrder::Mdy ? "MDY" : "ISO";
}

std::string OrderText(const DateOrderChoice& order) {
    // The order of the tests matters. A given order is reported whatever the other flags hold;
    // bothFit counts only for numeric dates without a given order, and what passes every test has
    // one order found from the dates.
    if (order.given) {
        return std::string("dates read as ") + DateOrderName(order.order) + " (--date-format " +
               OptionValue(order.order) + ")\n";
    }
    if (!order.numeric) {
        return "dates read as written (year first, or with the month's name)\n";
    }
    if (order.bothFit) {
        return "dates read both as day/month/year and as month/day/year: name the order with "
               "--date-format DMY or MDY\n";
    }
    return std::string("dates read as ") + DateOrderName(order.order) + "\n";
}

// «read as text in UTF-8, fields separated by commas; the date in column 1 ("Datum"), the
// numbers in columns 2 .. 21».
std::string ReadText(const ImportReport& report) {
    // The delimiter and the remark on UTF-8 belong to the text form; for JSON only the encoding is
    // named.
    std::string text =
        report.json ? std::string("read as JSON records in ") + EncodingName(report.encoding)
                    : std::string("read as text in ") + EncodingName(report.encoding) +
                          (report.encoding == TextEncoding::Utf8 ? "" : " (it is not UTF-8)") +
                          ", fields separated by " + DelimiterName(report.delimiter);
    // Without a usable header the date column is -1 and the number columns are empty, and the
    // clause is left out.
    if (report.dateColumn >= 0 && !report.numberColumns.empty()) {
        text += "; the date in " + ColumnsText({report.dateColumn}, report.headerColumns) +
                ", the numbers in " + ColumnsText(report.numberColumns, report.headerColumns);
    }
    return text + "\n";
}

// A date that another order reads: «(--date-format DMY reads it)».
std::string HintText(const ImportLine& line) {
    // Empty when no other order reads the date, so listFaults can append the hint to every fault
    // it prints.
    if (line.readIn.empty()) {
        return {};
    }
    std::string names;
    // Dmy and Mdy in readIn give " (--date-format DMY or MDY reads it)".
    for (DateOrder order : line.readIn) {
        names += (names.empty() ? "" : " or ") + std::string(OptionValue(order));
    }
    return " (--date-format " + names + " reads it)";
}

}  // namespace

// Takes columns counted from 0 and prints them from 1, in one of three forms: a single column, an
// unbroken range with the names of its ends, or a plain list without names.
std::string ColumnsText(const std::vector<int>& columns, const std::vector<std::string>& names) {
    const auto name = [&names](int c) {
        // The names may be fewer than the columns, or none at all without a header, so the bounds
        // are tested before the name is read. The result brings its own leading space, or is
        // empty.
        return c >= 0 && c < static_cast<int>(names.size()) &&
                       !names[static_cast<std::size_t>(c)].empty()
                   ? " (" + Quoted(names[static_cast<std::size_t>(c)]) + ")"
                   : std::string();
    };
    if (columns.empty()) {
        return {};
    }
    if (columns.size() == 1) {
        return "column " + std::to_string(columns.front() + 1) + name(columns.front());
    }
    // Only the ends and the count are compared, which takes for granted that the columns ascend
    // without repeats. Columns 2 to 21 give 21 - 2 + 1 = 20, a range; 1, 3, 4 give 4 against a
    // size of 3 and are listed as "columns 2, 4, 5".
    if (columns.back() - columns.front() + 1 == static_cast<int>(columns.size())) {
        return "columns " + std::to_string(columns.front() + 1) + name(columns.front()) + " .. " +
               std::to_string(columns.back() + 1) + name(columns.back());
    }
    std::string list;
    for (int c : columns) {
        list += (list.empty() ? "columns " : ", ") + std::to_string(c + 1);
    }
    return list;
}

const char* DelimiterName(char delimiter) {
    switch (delimiter) {
        case ',':
            return "commas";
        case ';':
            return "semicolons";
        case '\t':
            return "tabs";
        default:
            return "spaces";
    }
}

std::string Ordinal(int k) {
    // The last two digits go first, because 11, 12 and 13 take "th" although they end in 1, 2 and
    // 3: 111 gives "111th", while 121 has 21 here and gives "121st".
    const int tens = k % 100;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : k % 10 == 1            ? "st"
                         : k % 10 == 2            ? "nd"
                         : k % 10 == 3            ? "rd"
                                                  : "th";
    return std::to_string(k) + suffix;
}

const char* DateOrderName(DateOrder order) {
    return order == DateOrder::Dmy   ? "day/month/year"
           : order == DateOrder::Mdy ? "month/day/year"
                                     : "year-month-day";
}

std::string LineLabel(const ImportLine& line, bool json) {
    if (line.line == 0) {
        return "file";
    }
    std::string text = (json ? "record " : "line ") + std::to_string(line.line);
    if (!line.date.empty()) {
        text += " (" + line.date + ")";
    }
    return text;
}

std::string ImportReportText(const ImportReport& report, bool written) {
    std::string text;
    // Used for added and present draws, whose lines carry a date and a draw index; a run of one
    // line is told by its two pointers being equal.
    const auto listRuns = [&](LineStatus status) {
        for (const Run& run : Runs(report, status)) {
            if (run.first == run.last) {
                text += std::string(report.json ? "  record " : "  line ") +
                        std::to_string(run.first->line) + ": " + run.first->date + " (draw " +
                        std::to_string(run.first->index) + ")\n";
            } else {
                text += std::string(report.json ? "  records " : "  lines ") +
                        std::to_string(run.first->line) + ".." + std::to_string(run.last->line) +
                        ": " + run.first->date + " .. " + run.last->date + " (draws " +
                        std::to_string(run.first->index) + ".." + std::to_string(run.last->index) +
                        ")\n";
            }
        }
    };
    // Prints the listed lines of one status, then the counts of those left out. Faults of the
    // whole file come first because the report keeps them at the front of its lines.
    const auto listFaults = [&](LineStatus status) {
        for (const ImportLine& line : report.lines) {
            if (line.status == status) {
                text += "  " + LineLabel(line, report.json) + ": " + line.message +
                        (line.option.empty() ? "" : "; " + line.option) + HintText(line) + "\n";
            }
        }
        for (const auto& [kind, count] : report.unlisted) {
            // True when both sides are conflicts or neither is: the count for Conflict goes under
            // "conflicts", and the other kinds go under "errors".
            if ((kind == FaultKind::Conflict) == (status == LineStatus::Conflict)) {
                text += UnlistedText(kind, count);
            }
        }
    };

    text += ReadText(report);
    text += OrderText(report.dateOrder);
    // The counts are the same before and after writing; only this word tells a preview from a
    // finished import.
    text += std::string(written ? "added: " : "to add: ") +
            CountText(report.added, "draw", "draws") + "\n";
    listRuns(LineStatus::Added);
    text += "already present: " + CountText(report.present, "draw", "draws") + "\n";
    listRuns(LineStatus::Present);
    // Counted over every line, so the figure can exceed the lines listed beneath it; the "not
    // listed" entries account for the difference.
    text += "conflicts: " + Grouped(report.conflicts) + "\n";
    listFaults(LineStatus::Conflict);
    text += "errors: " + Grouped(report.errors) + "\n";
    listFaults(LineStatus::Error);
    if (!report.skipped.empty()) {
        text += "skipped before the header line: " +
                CountText(static_cast<int>(report.skipped.size()), "line", "lines") + "\n";
        for (const auto& [line, shown] : report.skipped) {
            text += "  line " + std::to_string(line) + ": " +
                    (shown.empty() ? std::string("blank") : Quoted(shown)) + "\n";
        }
    }
    if (report.footerCount > 0) {
        text +=
            "skipped after the last draw: " + CountText(report.footerCount, "line", "lines") + "\n";
        for (const auto& [line, shown] : report.footer) {
            text += "  line " + std::to_string(line) + ": " + Quoted(shown) + "\n";
        }
        // The footer keeps only its first lines, so the rest is worked out: a footerCount of 25
        // with 20 kept gives 5 more lines.
        if (report.footerCount > static_cast<int>(report.footer.size())) {
            text += "  ... and " +
                    CountText(report.footerCount - static_cast<int>(report.footer.size()),
                              "more line", "more lines") +
                    " (not listed)\n";
        }
    }
    if (report.otherDraws > 0) {
        text +=
            "other draws of the day, not kept: " + CountText(report.otherDraws, "draw", "draws") +
            "\n";
    }
    if (!report.ignoredColumns.empty()) {
        text += "skipped columns:";
        for (const std::string& name : report.ignoredColumns) {
            text += " " + Quoted(name);
        }
        text += "\n";
    }
    return text;
}

}  // namespace keno
