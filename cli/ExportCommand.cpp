// The export command: the history written as a CSV file.
#include <QByteArray>
#include <cstdio>

#include "cli/HistoryCommands.h"
#include "data/DataFile.h"
#include "data/DataPath.h"
#include "data/HistoryTransfer.h"
#include "data/PublishedResults.h"

namespace keno::history {

namespace {

// Writes the whole draw history as CSV to a named file or to standard output. RunExport settles
// the arguments first, so a bad one ends with status 2 before any draw is loaded. It then reads
// the data file through LoadStore and hands the store to one of two writers, where a failure ends
// with status 1.
const char* const Usage =
    "Usage: tarlowen-keno export FILE [--data FILE]\n"
    "Writes the whole draw history as CSV: the header date,n1,...,n20, then one draw a\n"
    "line, oldest first, dates as YYYY-MM-DD, the numbers in stored order. FILE '-' writes\n"
    "standard output. 'import --replace' reads it back into the same data file.";

}  // namespace

int RunExport(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument("export", "The subcommand.");
    parser.addPositionalArgument("FILE", "The CSV file to write ('-': standard output).");
    if (const std::optional<int> status = Parse(parser, arguments, Usage)) {
        return *status;
    }
    const QStringList positional = parser.positionalArguments();
    // The subcommand itself counts as a positional argument, so "export out.csv" gives two entries
    // and FILE is the one at index 1.
    if (positional.size() != 2) {
        return Fail(2, "export needs one FILE (see --help)");
    }
    const QString out = positional.at(1);
    if (out.isEmpty()) {
        return Fail(2, "export names no FILE (the name is empty)");
    }
    const QString path = DataPath(parser);
    // "-" is let through because it means standard output here, not a path to compare.
    if (out != "-" && IsSameFile(out, path)) {
        return Fail(2, "'" + out + "' is the data file " + path +
                           "; export writes the history elsewhere, never over the data file");
    }
    int status = 0;
    const std::optional<LoadedStore> loaded = LoadStore(parser, &status);
    if (!loaded) {
        return status;
    }
    if (out == "-") {
        const std::string csv = HistoryCsv(loaded->store);
        // fwrite may only fill the buffer, so a full disk or closed pipe can first show at fflush.
        // Without that check the command could return 0 for a truncated CSV. No summary follows,
        // since it would end up inside the data.
        if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() ||
            std::fflush(stdout) != 0) {
            return Fail(1, "cannot write standard output");
        }
        return 0;
    }
    std::string error;
    if (!ExportHistoryCsv(loaded->store, out, path, &error)) {
        return Fail(1, QString::fromStdString(error));
    }
    // Draw indexes start at 0, so a store of 3 draws shows the dates of draws 0 and 2.
    std::printf("Exported %d draws, %s .. %s, to %s.\n", loaded->store.DrawCount(),
                IsoDateOfDraw(0).c_str(), IsoDateOfDraw(loaded->store.DrawCount() - 1).c_str(),
                qPrintable(out));
    return 0;
}

}  // namespace keno::history
