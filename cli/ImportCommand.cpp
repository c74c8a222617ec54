// The import command: published results checked, reported and added to the data file.
#include <unistd.h>
#include <QTimeZone>

#include "cli/HistoryCommands.h"
#include "cli/WindowParts.h"
#include "data/DataFileWriter.h"
#include "data/HistoryTransfer.h"
#include "data/PublishedResults.h"
#include "data/Text.h"
#include "data/WebAddress.h"

namespace keno::history {

namespace {

// Brings published results into the draw history in one pass: arguments to options, input to rows,
// rows to a checked report, report to the data file. The small parsers turn option texts into the
// values that ImportOptions holds, with columns counted from 0. RunImport settles every option
// before it reads input, and has read the input before it takes the lock. The report decides
// whether anything is written, and the closing text and status follow from the same flags.
const char* const Usage =
    "Usage: tarlowen-keno import FILE|URL [--data FILE] [--dry-run] [--replace]\n"
    "                            [--date-format ISO|DMY|MDY] [--delimiter C]\n"
    "                            [--date-column N] [--number-columns A-B]\n"
    "                            [--draw-of-day K|last] [--time-zone ZONE] [--timeout S]\n"
    "Adds published results to the draw history: CSV, tab-separated or plain text with a\n"
    "date and the 20 numbers on each line, or JSON records. The columns are found from\n"
    "their values: the date column is the one holding dates (the earlier of two), the\n"
    "numbers 20 columns of different numbers 1..70 or one field of 20; other columns are\n"
    "skipped and listed. Dates are read year first (1999-01-24), with a month name (Jan 24\n"
    "1999), or day and month first in the one order that reads every date with the dates\n"
    "running one way; a weekday before the date must be its own, a time after it orders\n"
    "the draws of a day. Lines above the header and below the last draw that hold no draw\n"
    "are skipped. Every line is checked first; any error or conflict leaves the data file\n"
    "unchanged, and the report lists the first 100 faults of each kind. FILE '-' reads\n"
    "standard input (to its end, as a pipe or FIFO is); an http:// or https:// URL is\n"
    "downloaded whole first. Waits a few seconds for another import or add; refuses while\n"
    "a window program has the data file.";

// Accepts the character itself or its name, in lower case only. Any other text, an empty one
// included, gives nullopt, which the caller turns into a status 2 failure.
std::optional<char> DelimiterOf(const QString& text) {
    if (text == "," || text == "comma") {
        return ',';
    }
    if (text == ";" || text == "semicolon") {
        return ';';
    }
    // The last form is a backslash followed by the letter t, which is what arrives when a shell
    // passes \t on unchanged.
    if (text == "\t" || text == "tab" || text == "\\t") {
        return '\t';
    }
    if (text == " " || text == "space" || text == "spaces") {
        return ' ';
    }
    return std::nullopt;
}

// Compares in upper case, so dmy and DMY mean the same.
std::optional<DateOrder> DateOrderOf(const QString& text) {
    const QString upper = text.toUpper();
    if (upper == "ISO") {
        return DateOrder::Iso;
    }
    if (upper == "DMY") {
        return DateOrder::Dmy;
    }
    if (upper == "MDY") {
        return DateOrder::Mdy;
    }
    return std::nullopt;
}

// Takes the whole input into memory from one of three sources. The web address test comes first,
// and only that branch uses timeout and windowParts, so windowParts must not be null when name is
// a web address. On failure error holds the reason and nothing has been printed yet.
std::optional<QByteArray> ReadInput(const QString& name, int timeout, QString* error,
                                    const WindowParts* windowParts) {
    if (IsWebAddress(name)) {
        return windowParts->download(name, timeout, error);
    }
    std::string reason;
    const std::optional<QByteArray> bytes =
        name == "-" ? ReadResults(STDIN_FILENO, name, &reason) : ReadResultsFile(name, &reason);
    if (!bytes) {
        *error = QString::fromStdString(reason);
    }
    return bytes;
}

// «5» or «2-21», columns counted from 1: one field of all 20 numbers, or 20 fields.
std::optional<std::vector<int>> NumberColumnsOf(const QString& text) {
    const QStringList parts = text.split('-');
    // Users count columns from 1 and the options from 0, so the shift happens here once for both
    // forms.
    const auto column = [](const QString& part) {
        const std::optional<int> n = ParseWholeNumber<int>(part.trimmed().toStdString(), 1, 10000);
        return n ? std::optional(*n - 1) : std::nullopt;
    };
    // A single column stands for one field holding all the numbers: "5" gives {4}.
    if (parts.size() == 1) {
        if (const std::optional<int> c = column(parts[0])) {
            return std::vector<int>{*c};
        }
        return std::nullopt;
    }
    // More than one dash leaves both ends unset, so "2-21-3" is refused along with unreadable
    // ends.
    const std::optional<int> from = parts.size() == 2 ? column(parts[0]) : std::nullopt;
    const std::optional<int> to = parts.size() == 2 ? column(parts[1]) : std::nullopt;
    // The span must cover exactly one draw. "2-21" becomes 1 to 20, and 20 - 1 + 1 is 20; the
    // reversed "21-2" gives -18 and is refused.
    if (!from || !to || *to - *from + 1 != NumbersPerDraw) {
        return std::nullopt;
    }
    std::vector<int> columns;
    for (int c = *from; c <= *to; ++c) {
        columns.push_back(c);
    }
    return columns;
}

}  // namespace

// Runs the import in a fixed order: options, input, date order, lock, load, check, write, report.
// Everything up to the date order can fail without touching the data file. Bad arguments return 2;
// input that cannot be read, an unclear date order, a refused lock, a failed load or save, and a
// report with faults return 1.
int RunImport(const QStringList& arguments, StandardOutput& out, const WindowParts* windowParts) {
    QCommandLineParser parser;
    parser.addPositionalArgument("import", "The subcommand.");
    parser.addPositionalArgument("FILE", "The published results ('-': standard input).");
    parser.addOption({"dry-run", "Prints the report and writes nothing."});
    parser.addOption({"replace",
                      "Builds a new history from the file, which starts on 1996-04-29 and "
                      "holds at least 182 draws."});
    parser.addOption({"date-format",
                      "How dates with day and month as numbers are read: DMY (DD/MM/YYYY), "
                      "MDY (MM/DD/YYYY), or ISO (none, only YYYY-MM-DD). Unless given, the "
                      "order that reads every date, the dates running one way.",
                      "ISO|DMY|MDY"});
    parser.addOption({"delimiter",
                      "Between the fields: ',', ';', tab or space (unless given, the one most "
                      "of the first lines hold).",
                      "C"});
    parser.addOption({"date-column",
                      "The column of the draw's date, from 1 (unless given, the one whose "
                      "values are dates).",
                      "N"});
    parser.addOption({"number-columns",
                      "The 20 columns of the numbers, A-B from 1, or the one column holding "
                      "all 20 (unless given, found from the values).",
                      "A-B"});
    parser.addOption({"draw-of-day",
                      "Where a day holds several draws, the one this history keeps: the K-th "
                      "by time or draw number (1 the first), or last.",
                      "K|last"});
    parser.addOption({"time-zone",
                      "The zone of epoch times in JSON records, an IANA name such as "
                      "Europe/Paris.",
                      "ZONE"});
    parser.addOption(
        {"timeout", "For a URL: gives up after S seconds without data (default 30).", "S"});
    if (const std::optional<int> status = Parse(parser, arguments, Usage, out)) {
        return *status;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2) {
        return Fail(2, "import needs one FILE (see --help)");
    }
    if (positional.at(1).isEmpty()) {
        return Fail(2, "import names no FILE (the name is empty)");
    }

    // An option that was not given leaves its field at the default of ImportOptions, so each block
    // below assigns only after its value has been accepted.
    ImportOptions options;
    options.replace = parser.isSet("replace");
    if (parser.isSet("date-format")) {
        const std::optional<DateOrder> order = DateOrderOf(parser.value("date-format"));
        if (!order) {
            return Fail(2, "--date-format must be ISO, DMY or MDY (got '" +
                               parser.value("date-format") + "')");
        }
        options.dateOrder = *order;
    }
    if (parser.isSet("delimiter")) {
        const std::optional<char> delimiter = DelimiterOf(parser.value("delimiter"));
        if (!delimiter) {
            return Fail(2, "--delimiter must be ',', ';', tab or space (got '" +
                               parser.value("delimiter") + "')");
        }
        options.delimiter = *delimiter;
    }
    if (parser.isSet("date-column")) {
        const std::optional<int> column =
            ParseWholeNumber<int>(parser.value("date-column").toStdString(), 1, 10000);
        if (!column) {
            return Fail(2, "--date-column must be a column number from 1 (got '" +
                               parser.value("date-column") + "')");
        }
        // Stored from 0, like the number columns, so that the two can be compared below.
        options.dateColumn = *column - 1;
    }
    if (parser.isSet("number-columns")) {
        const std::optional<std::vector<int>> columns =
            NumberColumnsOf(parser.value("number-columns"));
        if (!columns) {
            return Fail(2,
                        "--number-columns must be 20 columns A-B from 1 (such as 2-21) or one "
                        "column holding all 20 (got '" +
                            parser.value("number-columns") + "')");
        }
        options.numberColumns = *columns;
        // Both sides count from 0 here. --date-column 2 with --number-columns 2-21 compares 1 with
        // 1 to 20 and is refused. The test needs the date column already parsed, so this block
        // must stay after that one.
        if (options.dateColumn &&
            std::find(columns->begin(), columns->end(), *options.dateColumn) != columns->end()) {
            return Fail(2, "--date-column names one of the --number-columns");
        }
    }
    if (parser.isSet("draw-of-day")) {
        const QString value = parser.value("draw-of-day");
        const std::optional<int> k = ParseWholeNumber<int>(value.toStdString(), 1, 99);
        // "last" is not a number, so k is empty for it too; only a text that is neither is
        // refused. value_or then turns the empty k into LastDrawOfDay.
        if (value != "last" && !k) {
            return Fail(2, "--draw-of-day must be 1..99 or last (got '" + value + "')");
        }
        options.drawOfDay = k.value_or(LastDrawOfDay);
    }
    if (parser.isSet("time-zone")) {
        const QByteArray zone = parser.value("time-zone").toUtf8();
        // The name is checked against the zones Qt knows on this machine before any input is read.
        if (!QTimeZone::isTimeZoneIdAvailable(zone)) {
            return Fail(2, "--time-zone must name a time zone such as Europe/Paris (got '" +
                               parser.value("time-zone") + "')");
        }
        options.timeZone = zone.toStdString();
    }
    int timeout = 30;
    if (parser.isSet("timeout")) {
        const std::optional<int> seconds =
            ParseWholeNumber<int>(parser.value("timeout").toStdString(), 1, 3600);
        if (!seconds) {
            return Fail(
                2, "--timeout must be 1..3600 seconds (got '" + parser.value("timeout") + "')");
        }
        timeout = *seconds;
    }
    const bool dryRun = parser.isSet("dry-run");

    QString error;
    // Reading comes before the lock, so a slow download or a pipe that stays open does not keep
    // other writers waiting.
    std::optional<QByteArray> input = ReadInput(positional.at(1), timeout, &error, windowParts);
    if (!input) {
        return Fail(1, error);
    }
    // The size is passed along, so a zero byte in the input does not cut the text short.
    auto text = std::make_shared<const std::string>(input->constData(),
                                                    static_cast<std::size_t>(input->size()));
    input.reset();  // the rows keep their own copy
    const ResultRows rows = ReadResultRows(std::move(text), options);
    const DateOrderChoice order = ChooseDateOrder(rows, options.dateOrder);
    // Guessing here could store draws under wrong days: 03/04/1999 is 3 April in one order and 4
    // March in the other.
    if (order.bothFit) {
        return Fail(1, positional.at(1) +
                           ": every date reads both as day/month/year and as month/day/year; "
                           "say which with --date-format DMY or --date-format MDY");
    }

    // Locked from reading the store to writing it, so no save comes in between.
    const QString path = DataPath(parser);
    DataFileWriter writer(path, DataFileLock::Holder::Command, "tarlowen-keno import");
    // A dry run goes on without the lock, as it has nothing to save. For a real import the lock
    // has to be held before Load, or the draws checked against could be outdated by the time of
    // the write.
    if (!dryRun) {
        if (const std::optional<SaveError> locked = writer.TakeLock()) {
            return Fail(1, QString::fromStdString(SaveErrorText(*locked)));
        }
    }
    // A dry run only reads: a data file it names has to be there.
    StoreError loadError;
    std::optional<LoadedStore> loaded = writer.Load(MissingData(parser, !dryRun), &loadError);
    if (!loaded) {
        return Fail(1, QString::fromStdString(loadError.message));
    }
    // This stays the history as it was loaded; the closing messages compare its count with that of
    // the imported copy.
    const DrawStore& store = loaded->store;

    const ImportReport report = CheckResultRows(rows, store, options, order);
    // All three conditions matter: a single error or conflict blocks the whole import, and a file
    // that brings no draws causes no write.
    const bool willWrite = !dryRun && report.Clean() && !report.draws.empty();
    std::optional<DrawStore> imported;
    if (willWrite) {
        // The commit works on a copy, which leaves store with the old count.
        imported = store;
        // Only a real file has a name to hand on; standard input and downloads pass an empty
        // string.
        const QString read = positional.at(1) == "-" || IsWebAddress(positional.at(1))
                                 ? QString()
                                 : positional.at(1);
        if (const std::optional<SaveError> failed = CommitImport(writer, *imported, report, read)) {
            // The report is still printed when saving fails, with false because its draws were not
            // written.
            out.Write(ImportReportText(report, false));
            return Fail(1, QString::fromStdString(SaveErrorText(*failed)));
        }
    }
    // A failed commit has already returned, so willWrite being true now means that the draws were
    // saved.
    out.Write(ImportReportText(report, willWrite));

    // This applies to dry runs as well, so their exit status tells whether the file would pass.
    if (!report.Clean()) {
        // The advice is left out when --replace is already in use.
        if (report.conflicts > 0 && !options.replace) {
            out.Write(
                "A conflict is a stored draw that the file gives other numbers. To build "
                "the history from the file instead, use --replace.\n");
        }
        return Fail(1, QString("nothing written: %1 %2, %3 %4")
                           .arg(report.errors)
                           .arg(report.errors == 1 ? "error" : "errors")
                           .arg(report.conflicts)
                           .arg(report.conflicts == 1 ? "conflict" : "conflicts"));
    }
    const std::string file = NativePathBytes(path).toStdString();
    // The dry run has to be tested first: willWrite is false for it as well, and the next branch
    // would claim there was nothing to add.
    if (dryRun) {
        out.Write("Dry run: nothing written.\n");
    } else if (!willWrite) {
        out.Write("Nothing to add: the data file is unchanged.\n");
    } else if (options.replace) {
        out.Write("Replaced the history of " + Grouped(store.DrawCount()) + " draws by " +
                  Grouped(imported->DrawCount()) + " draws from the file; " + file +
                  " now holds draws up to " + IsoDateOfDraw(imported->DrawCount() - 1) + ".\n");
    } else {
        // With 1000 draws before and 1001 after, added is 1, the wording is singular, and the last
        // draw has index 1000.
        const int added = imported->DrawCount() - store.DrawCount();
        out.Write("Added " + Grouped(added) + (added == 1 ? " draw" : " draws") + " to " + file +
                  "; the history now ends on " + IsoDateOfDraw(imported->DrawCount() - 1) +
                  " (draw " + std::to_string(imported->DrawCount() - 1) + ").\n");
    }
    return 0;
}

}  // namespace keno::history
