// The export command: the history written as a CSV file.
#include <QByteArray>

#include "cli/HistoryCommands.h"
#include "data/DataFile.h"
#include "data/DataPath.h"
#include "data/HistoryTransfer.h"
#include "data/PublishedResults.h"
#include "data/Text.h"

namespace keno::history {

namespace {

// Writes the stored draws as CSV, either to standard output or to a named file followed by a
// one-line summary. The target name is checked before the store is loaded, so a bad target costs
// no reading. Bad arguments end with status 2, a failed load or write with 1.
const char* const Usage =
    "Usage: tarlowen-keno export FILE [--data FILE]\n"
    "Writes the whole draw history as CSV: the header date,n1,...,n20, then one draw a\n"
    "line, oldest first, dates as YYYY-MM-DD, the numbers in stored order. FILE '-' writes\n"
    "standard output. 'import --replace' reads it back into the same data file.";

}  // namespace

int RunExport(const QStringList& arguments, StandardOutput& out) {
    QCommandLineParser parser;
    parser.addPositionalArgument("export", "The subcommand.");
    parser.addPositionalArgument("FILE", "The CSV file to write ('-': standard output).");
    if (const std::optional<int> status = Parse(parser, arguments, Usage, out)) {
        return *status;
    }
    const QStringList positional = parser.positionalArguments();
    // The subcommand counts as a positional argument, so one FILE makes two.
    if (positional.size() != 2) {
        return Fail(2, "export needs one FILE (see --help)");
    }
    const QString file = positional.at(1);
    if (file.isEmpty()) {
        return Fail(2, "export names no FILE (the name is empty)");
    }
    const QString path = DataPath(parser);
    // '-' is exempt because it stands for standard output. The comparison is by file and not by
    // text, and it comes before anything is opened for writing.
    if (file != "-" && IsSameFile(file, path)) {
        return Fail(2, "'" + file + "' is the data file " + path +
                           "; export writes the history elsewhere, never over the data file");
    }
    int status = 0;
    const std::optional<LoadedStore> loaded = LoadStore(parser, &status);
    if (!loaded) {
        return status;
    }
    if (file == "-") {
        // Only the CSV goes out here; the summary line below would otherwise end up in the piped
        // data.
        out.Write(HistoryCsv(loaded->store));
        return 0;
    }
    std::string error;
    if (!ExportHistoryCsv(loaded->store, file, path, &error)) {
        return Fail(1, QString::fromStdString(error));
    }
    // Draws are indexed from 0, so 200 stored draws run from index 0 to 199.
    out.Write("Exported " + Grouped(loaded->store.DrawCount()) + " draws, " + IsoDateOfDraw(0) +
              " .. " + IsoDateOfDraw(loaded->store.DrawCount() - 1) + ", to " +
              NativePathBytes(file).toStdString() + ".\n");
    return 0;
}

}  // namespace keno::history
