// The import command: published results checked, reported and added to the data file.
#include <unistd.h>

#include "cli/HistoryCommands.h"
#include "data/DataFileWriter.h"
#include "data/HistoryTransfer.h"
#include "data/PublishedResults.h"

namespace keno::history {

namespace {

const char* const Usage =
    "Usage: tarlowen-keno import FILE [--data FILE] [--dry-run] [--replace]\n"
    "                            [--date-format ISO|DMY|MDY] [--delimiter C]\n"
    "Adds published results to the draw history: one draw a line, a date and the 20\n"
    "numbers (20 fields, or one field of numbers separated by spaces, commas, or dashes\n"
    "between digits). Dates are read year first (1999-01-24, 1999.01.24.), with a month\n"
    "name (Jan 24 1999, 24 January 1999), or day and month first in the one order that\n"
    "reads every date with the dates running one way; a weekday before the date must be\n"
    "its own, a time after it is ignored. A line among the first that names the columns\n"
    "(\"Draw Date\", \"Winning Numbers\", n1..n20) places them; lines above it are\n"
    "skipped. Every line is checked first; any error or conflict leaves the data file\n"
    "unchanged, and the report lists the first 100 faults of each kind. FILE '-' reads\n"
    "standard input (to its end, as a pipe or FIFO is). Waits a few seconds for another\n"
    "import or add; refuses while a window program has the data file.";

std::optional<char> DelimiterOf(const QString& text) {
    if (text == "," || text == "comma") {
        return ',';
    }
    if (text == ";" || text == "semicolon") {
        return ';';
    }
    if (text == "\t" || text == "tab" || text == "\\t") {
        return '\t';
    }
    if (text == " " || text == "space" || text == "spaces") {
        return ' ';
    }
    return std::nullopt;
}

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

std::optional<QByteArray> ReadInput(const QString& name, QString* error) {
    std::string reason;
    const std::optional<QByteArray> bytes =
        name == "-" ? ReadResults(STDIN_FILENO, name, &reason) : ReadResultsFile(name, &reason);
    if (!bytes) {
        *error = QString::fromStdString(reason);
    }
    return bytes;
}

}  // namespace

int RunImport(const QStringList& arguments, StandardOutput& out) {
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
    const bool dryRun = parser.isSet("dry-run");

    QString error;
    const std::optional<QByteArray> input = ReadInput(positional.at(1), &error);
    if (!input) {
        return Fail(1, error);
    }
    const ResultRows rows = ReadResultRows(
        std::string_view(input->constData(), static_cast<std::size_t>(input->size())),
        options.delimiter);
    const DateOrderChoice order = ChooseDateOrder(rows, options.dateOrder);
    if (order.bothFit) {
        return Fail(1, positional.at(1) +
                           ": every date reads both as day/month/year and as month/day/year; "
                           "say which with --date-format DMY or --date-format MDY");
    }

    // Locked from reading the store to writing it, so no save comes in between.
    const QString path = DataPath(parser);
    DataFileWriter writer(path, DataFileLock::Holder::Command, "tarlowen-keno import");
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
    const DrawStore& store = loaded->store;

    const ImportReport report = CheckResultRows(rows, store, options, order);
    const bool willWrite = !dryRun && report.Clean() && !report.draws.empty();
    std::optional<DrawStore> imported;
    if (willWrite) {
        imported = store;
        const QString read = positional.at(1) == "-" ? QString() : positional.at(1);
        if (const std::optional<SaveError> failed = CommitImport(writer, *imported, report, read)) {
            out.Write(ImportReportText(report, false));
            return Fail(1, QString::fromStdString(SaveErrorText(*failed)));
        }
    }
    out.Write(ImportReportText(report, willWrite));

    if (!report.Clean()) {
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
    if (dryRun) {
        out.Write("Dry run: nothing written.\n");
    } else if (!willWrite) {
        out.Write("Nothing to add: the data file is unchanged.\n");
    } else if (options.replace) {
        out.Write("Replaced the history of " + std::to_string(store.DrawCount()) + " draws by " +
                  std::to_string(imported->DrawCount()) + " draws from the file; " + file +
                  " now holds draws up to " + IsoDateOfDraw(imported->DrawCount() - 1) + ".\n");
    } else {
        const int added = imported->DrawCount() - store.DrawCount();
        out.Write("Added " + std::to_string(added) + (added == 1 ? " draw" : " draws") + " to " +
                  file + "; the history now ends on " + IsoDateOfDraw(imported->DrawCount() - 1) +
                  " (draw " + std::to_string(imported->DrawCount() - 1) + ").\n");
    }
    return 0;
}

}  // namespace keno::history
