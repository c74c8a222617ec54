// Checking the rows of a file of results against the history in one date order.
#include "data/ImportCheck.h"

#include <algorithm>
#include <array>
#include <map>

#include "data/Calendar.h"
#include "data/HistoryBuild.h"
#include "data/ImportReportText.h"
#include "data/ResultsText.h"
#include "data/Text.h"

namespace keno {

namespace {

// Judges the rows of a results file against the stored history and turns a report without faults
// into a new store. CheckResultRows first settles what concerns the file as a whole, then gives
// each day one line, and last walks the days in date order beside the store to find repeats,
// conflicts and gaps. FaultTally and the map of days hold the findings until they are gathered
// into one report. ImportedStore then appends the report's draws or replaces the history with
// them, and takes only a clean report.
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

// Sorts its own copies, so the order of the numbers does not matter: 3 1 2 equals 1 2 3, and the
// callers' records keep their order.
bool SameNumbers(DrawRecord a, DrawRecord b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// Both ends are included, and a single day is written once, not as a range.
std::string DaysText(int from, int to) {
    return from == to ? IsoDateOfDraw(from) : IsoDateOfDraw(from) + " .. " + IsoDateOfDraw(to);
}

// Marks a line in place, for conflicts as well as errors. A message already there is replaced, so
// text to be added has to be appended instead.
void Fault(ImportLine& line, LineStatus status, FaultKind kind, std::string message) {
    line.status = status;
    line.kind = kind;
    line.message = std::move(message);
}

std::string NotADate(std::string_view shown, DateOrder order) {
    return Quoted(shown) + " is not a date written " + DateFormText(order);
}

// The first MaxListedPerKind faulty lines of each kind kept, the rest only counted, so no
// message is made for a line that is not listed.
class FaultTally {
  public:
    // Counts a fault of this kind; true when its line is to be listed (then Keep it).
    bool Listed(FaultKind kind) {
        ++counts_[static_cast<std::size_t>(kind)];
        // The counter runs on past the limit, so only the first MaxListedPerKind calls for a kind
        // give true; counts_ holds the full number beside it.
        return kept_[static_cast<std::size_t>(kind)]++ < MaxListedPerKind;
    }
    // A listed line: one Listed let through, or one the splitting listed, which counted all
    // of its kind itself (AddCount).
    void Keep(ImportLine line, FaultKind kind, std::string message) {
        Fault(line, LineStatus::Error, kind, std::move(message));
        lines_.push_back(std::move(line));
    }
    void AddCount(FaultKind kind, int count) { counts_[static_cast<std::size_t>(kind)] += count; }
    const std::vector<ImportLine>& Kept() const { return lines_; }
    int Count(FaultKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }

  private:
    // Indexed by the kind's value, so Conflict has to stay the highest one: a kind placed after it
    // would index past the end.
    std::array<int, static_cast<std::size_t>(FaultKind::Conflict) + 1> counts_{};
    std::array<int, static_cast<std::size_t>(FaultKind::Conflict) + 1> kept_{};
    std::vector<ImportLine> lines_;
};

// A line dated on a day the history can hold: checked against the others and the store once
// all are read.
struct DatedLine {
    ImportLine line;
    DrawRecord record{};  // when line.status is Added
};

// The draw index a row's date names in this order, if any.
std::optional<int> IndexIn(const ResultRows& rows, const ResultRow& row, DateOrder order) {
    const std::optional<std::chrono::year_month_day> day = DayIn(rows.Date(row), order);
    if (!day) {
        return std::nullopt;
    }
    // The index may be negative or past the last day the history can hold, so callers check the
    // range themselves.
    return DrawIndexOfDay(*day);
}

// The draws of each day the history can hold, in this order: how many, and with a draw of
// the day to keep, the rows it may be (at most that many, the first by time or number).
struct DayDraws {
    int count = 0;
    std::vector<std::pair<std::int64_t, std::size_t>> best;  // (order, row), sorted
};

// Rows with faulty numbers count here too, since only the date is looked at. Rows whose date does
// not read or lies outside the history are left out, and a day without rows has no entry.
std::map<int, DayDraws> DrawsByDay(const ResultRows& rows, DateOrder order, int drawOfDay) {
    std::map<int, DayDraws> days;
    // With no draw of the day named nothing is kept and days are only counted; for the last draw
    // one row is enough, for draw 3 the first three.
    const std::size_t keep =
        drawOfDay == LastDrawOfDay ? 1 : static_cast<std::size_t>(std::max(drawOfDay, 0));
    for (std::size_t k = 0; k < rows.rows.size(); ++k) {
        const ResultRow& row = rows.rows[k];
        const std::optional<int> index = IndexIn(rows, row, order);
        if (!index || *index < 0 || *index >= MaxDrawCount) {
            continue;
        }
        DayDraws& day = days[*index];
        ++day.count;
        if (keep == 0) {
            continue;
        }
        // The last draw sorts first under the order turned round; a tie keeps line order.
        const std::int64_t key =
            drawOfDay == LastDrawOfDay ? -static_cast<std::int64_t>(row.order) : row.order;
        // For the last draw the place is stored as size - k, so of two rows with equal order the
        // later one sorts first: among three rows, row 2 is stored as 1 and row 0 as 3.
        // CheckResultRows has to turn this back.
        const std::pair<std::int64_t, std::size_t> entry{
            key, drawOfDay == LastDrawOfDay ? rows.rows.size() - k : k};
        // Insert in order, then drop the largest. Keeping two of the orders 30, 10, 20 gives 30,
        // then 10 30, then 10 20, so the back is the second draw of the day.
        day.best.insert(std::upper_bound(day.best.begin(), day.best.end(), entry), entry);
        if (day.best.size() > keep) {
            day.best.pop_back();
        }
    }
    return days;
}

}  // namespace

// Faults are collected rather than thrown, so one run can report many of them. Faults that would
// make the later checks pointless go to finish early; the others are gathered to the end.
ImportReport CheckResultRows(const ResultRows& rows, const DrawStore& store,
                             const ImportOptions& options, const DateOrderChoice& order) {
    ImportReport report;
    report.options = options;
    report.dateOrder = order;
    report.json = rows.json;
    report.encoding = rows.encoding;
    report.delimiter = rows.delimiter;
    report.headerLine = rows.headerLine;
    report.headerColumns = rows.headerColumns;
    report.ignoredColumns = rows.ignoredColumns;
    // A positional layout has no named columns to report, hence -1 here and an empty list below.
    report.dateColumn = rows.layout.positional ? -1 : rows.layout.dateColumn;
    report.numberColumns = rows.layout.positional ? std::vector<int>{} : rows.layout.numberColumns;
    report.skipped = rows.skipped;
    report.footer = rows.footer;
    report.footerCount = rows.footerCount;
    report.drawOrder = rows.drawOrder;

    // Faults of the whole file are held apart from those of lines: they are not limited in number
    // and are placed in front at the end.
    std::vector<ImportLine> fileFaults;
    const auto fileFault = [&fileFaults](std::string message, int line = 0, std::string option = {},
                                         std::string control = {}) {
        ImportLine fault;
        fault.line = line;
        fault.kind = FaultKind::File;
        fault.message = std::move(message);
        fault.option = std::move(option);
        fault.control = std::move(control);
        fileFaults.push_back(std::move(fault));
    };
    FaultTally tally;
    // Ordered by draw index, so the walk against the store meets the days in date order even when
    // the file lists them newest first.
    std::map<int, DatedLine> byIndex;  // draw index -> the first line with that day

    // Every way out passes through here. It moves the lines out of byIndex, so it has to be the
    // last step.
    const auto finish = [&]() -> ImportReport {
        // Each kind's faults in line order, and only the first of each listed.
        std::map<FaultKind, std::vector<ImportLine>> faults;
        std::map<FaultKind, int> counts;
        for (const ImportLine& line : tally.Kept()) {
            faults[line.kind].push_back(line);
            // The tally's count is the full number, including lines that were not kept, so it is
            // assigned and not added up per line.
            counts[line.kind] = tally.Count(line.kind);
        }
        for (auto& [index, dated] : byIndex) {
            ImportLine& line = dated.line;
            if (line.status == LineStatus::Added || line.status == LineStatus::Present) {
                report.added += line.status == LineStatus::Added ? 1 : 0;
                report.present += line.status == LineStatus::Present ? 1 : 0;
                report.lines.push_back(std::move(line));
            } else {
                // These lines were never given to the tally, so each is counted here.
                ++counts[line.kind];
                faults[line.kind].push_back(std::move(line));
            }
        }
        for (auto& [kind, listed] : faults) {
            std::sort(listed.begin(), listed.end(),
                      [](const ImportLine& a, const ImportLine& b) { return a.line < b.line; });
            // Cut after sorting, so the earliest lines are the ones listed. The totals still take
            // in the rest: were the limit 20, fifty conflicts would give 20 lines, 30 unlisted and
            // conflicts of 50.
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
        // Gives up the draws gathered so far, so a report with faults cannot carry a part of the
        // file into a store.
        if (!report.Clean()) {
            report.draws.clear();
        }
        return report;
    };

    // When the reading itself failed, the rows are not judged, as further messages would only
    // follow from that one fault.
    if (!rows.fileFault.empty()) {
        fileFault(rows.fileFault, rows.fileFaultLine, rows.fileFaultOption, rows.fileFaultControl);
        return finish();
    }
    if (rows.dataLines == 0) {
        fileFault("the file holds no draws");
        return finish();
    }

    // Lines that no order reads.
    for (const UnreadLine& unread : rows.tooLong) {
        ImportLine line;
        line.line = unread.line;
        tally.Keep(std::move(line), FaultKind::TooLong,
                   "the line is " + Grouped(static_cast<long long>(unread.bytes)) +
                       " bytes long, more than 64 KiB: not a line of results");
    }
    // The list holds only the lines kept for showing; the count covers them all, and Keep adds
    // nothing to it.
    tally.AddCount(FaultKind::TooLong, rows.tooLongCount);
    for (const UnreadLine& unread : rows.undated) {
        ImportLine line;
        line.line = unread.line;
        line.date = unread.shown;
        std::string message =
            unread.fault == DateFault::NoDate ? "no date"
            : unread.fault == DateFault::TwoDigitYear
                ? Quoted(unread.shown) + " has a year of two digits: write the year in full"
                : NotADate(unread.shown, order.order);
        tally.Keep(std::move(line), FaultKind::Date, std::move(message));
    }
    tally.AddCount(FaultKind::Date, rows.undatedCount);

    // Several draws on one day, with a time or a draw number to tell them apart: the one to
    // keep has to be named.
    const std::map<int, DayDraws> days = DrawsByDay(rows, order.order, options.drawOfDay);
    for (const auto& [index, day] : days) {
        // The fullest day speaks for the file: one day with two draws is enough to need a choice.
        report.drawsPerDay = std::max(report.drawsPerDay, day.count);
    }
    const bool severalADay = report.drawsPerDay > 1;
    const bool choose = options.drawOfDay != 0;
    // Stops here because each further draw of a day would otherwise be reported as a repeated
    // date. Without a time or draw number to go by, the rows do go on and are reported that way.
    if (severalADay && !choose && !rows.drawOrder.empty()) {
        fileFault("the file holds up to " + std::to_string(report.drawsPerDay) +
                      " draws a day, told apart by " + rows.drawOrder,
                  0,
                  "this history keeps one a day: say which with --draw-of-day 1.." +
                      std::to_string(report.drawsPerDay) +
                      " (1 the earliest) or --draw-of-day last",
                  "this history keeps one a day: choose which under Draw of the day");
        return finish();
    }
    if (severalADay && choose && rows.drawOrder.empty()) {
        fileFault("the file holds up to " + std::to_string(report.drawsPerDay) +
                  " draws a day with no time or draw number to order them: --draw-of-day cannot "
                  "choose one");
        return finish();
    }
    const std::string wanted = options.drawOfDay == LastDrawOfDay
                                   ? std::string("the last")
                                   : "the " + Ordinal(options.drawOfDay);

    // Each dated line in this order.
    for (std::size_t k = 0; k < rows.rows.size(); ++k) {
        const ResultRow& row = rows.rows[k];
        const auto lineAt = [&row] {
            ImportLine line;
            line.line = row.line;
            return line;
        };
        const PublishedDate date = rows.Date(row);
        const std::optional<std::chrono::year_month_day> day = DayIn(date, order.order);
        if (!day) {
            if (tally.Listed(FaultKind::Date)) {
                // Set when the date reads but its weekday in front is another day's.
                const std::optional<std::chrono::year_month_day> written =
                    WrittenDayIn(date, order.order);
                ImportLine line = lineAt();
                line.date = rows.DateText(row);
                std::string message;
                if (written) {
                    message = Quoted(line.date) + ": " + IsoDate(*written) + " is a " +
                              std::string(DayNames[static_cast<std::size_t>(WeekdayOf(*written))]) +
                              ", not a " +
                              std::string(DayNames[static_cast<std::size_t>(row.weekday)]);
                } else {
                    message = NotADate(line.date, order.order);
                    for (DateOrder other : {DateOrder::Dmy, DateOrder::Mdy}) {
                        // Notes the other order when it would read the date: 31/12/2024 has no
                        // month 31 as month/day/year, but reads as day/month/year.
                        if (other != order.order && DayIn(date, other)) {
                            line.readIn.push_back(other);
                        }
                    }
                }
                tally.Keep(std::move(line), FaultKind::Date, std::move(message));
            }
            continue;
        }
        ImportLine line = lineAt();
        line.date = IsoDate(*day);
        line.index = DrawIndexOfDay(*day);
        // Such a line does not enter byIndex, so it can neither hold a day nor cause a gap.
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
        // A choice is passed over when no day has more than one draw, so a file of single draws is
        // taken whole even with draw 2 named.
        if (choose && severalADay) {
            // The entry exists, since DrawsByDay read the same rows in the same order and with the
            // same range.
            const DayDraws& draws = days.at(line.index);
            // Turns the stored place back into a row number for the last draw. Otherwise the back
            // of a full list is the wanted draw; a list too short is caught by enough before kept
            // is used.
            const std::size_t kept = options.drawOfDay == LastDrawOfDay
                                         ? rows.rows.size() - draws.best.front().second
                                         : draws.best.back().second;
            const bool enough = options.drawOfDay == LastDrawOfDay ||
                                static_cast<int>(draws.best.size()) >= options.drawOfDay;
            if (!enough) {
                // The day's first line says so; the others are passed over.
                if (k == draws.best.front().second && tally.Listed(FaultKind::DrawOfDay)) {
                    tally.Keep(std::move(line), FaultKind::DrawOfDay,
                               "the day holds " + std::to_string(draws.count) +
                                   (draws.count == 1 ? " draw" : " draws") + ", --draw-of-day " +
                                   std::to_string(options.drawOfDay) + " takes " + wanted);
                }
                continue;
            }
            // Draws not chosen are counted, not faulted, and their numbers are not looked at, so a
            // bad row among them does no harm.
            if (k != kept) {
                ++report.otherDraws;
                continue;
            }
        }
        // The first line with a day holds it. A later one is a fault even when its numbers agree.
        if (const auto first = byIndex.find(line.index); first != byIndex.end()) {
            if (tally.Listed(FaultKind::Repeated)) {
                tally.Keep(std::move(line), FaultKind::Repeated,
                           "the date is also on line " + std::to_string(first->second.line.line));
            }
            continue;
        }
        DatedLine dated;
        if (row.fault != RowFault::None) {
            Fault(line, LineStatus::Error,
                  row.fault == RowFault::Fields ? FaultKind::Fields : FaultKind::Numbers,
                  rows.FaultText(row));
            if (row.line == rows.cutLine) {
                line.message += " (the file ends inside this line: was it cut off?)";
            }
        } else {
            // Added is provisional: the walk below may still turn it into Present, a conflict or a
            // gap.
            line.status = LineStatus::Added;
            dated.record = rows.Numbers(row);
        }
        dated.line = std::move(line);
        byIndex.emplace(dated.line.index, std::move(dated));
    }

    // Against the store, and no day missing before a new draw. A dated line with faulty
    // numbers still holds its day, so one bad line is not reported again as a gap.
    const int start = options.replace ? 0 : store.DrawCount();
    int expected = start;
    int draws = 0;  // days with a draw that reads
    for (auto& [index, dated] : byIndex) {
        ImportLine& line = dated.line;
        // Counted before the gap check can change the status, so the total below is of draws that
        // read, not of draws that could be stored.
        draws += line.status == LineStatus::Added ? 1 : 0;
        // Days already stored are only compared. The file may leave some of them out without a
        // fault, as gaps matter only from start on.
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
        // With 1000 draws stored, a file with days 1000 and 1003 stops at 1003 while 1001 is
        // expected, and 1001 .. 1002 is reported missing.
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
            // A line whose numbers are already faulty keeps its kind and gains the gap as further
            // text, so it counts as one error.
            if (line.status == LineStatus::Error) {
                line.message += "; " + gap;
            } else {
                Fault(line, LineStatus::Error, FaultKind::Gap, gap);
            }
        }
        // Goes on from this line even after a gap, so a hole is reported once, on the first line
        // behind it.
        expected = index + 1;
        if (line.status == LineStatus::Added) {
            // Pushed in date order, which matters because a draw in the list has no date: its
            // place alone gives its day when the store is built.
            report.draws.push_back(dated.record);
        }
    }
    // The same minimum StoreFromHistory sets, told here as a fault of the file before any store is
    // built.
    if (options.replace && draws < RingSlots) {
        fileFault("a new history needs at least 182 draws; the file holds " +
                  std::to_string(draws));
    }
    // Left to the end, so the faults found under the order tried are reported beside it.
    if (order.bothFit && !order.given) {
        fileFault(
            "every date reads both as day/month/year and as month/day/year; the order has to "
            "be named");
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
    // Draws already present are not in the list, so a file with nothing new appends nothing and
    // gives the same history again.
    return StoreWithAppended(store, report.draws, error);
}

}  // namespace keno
