// The subcommands that bring the history in and out or test it.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "cli/Failure.h"
#include "data/DataFile.h"
#include "data/StandardStreams.h"

namespace keno {

// "import", "export", "add", "check", "backtest" and "audit". import and add write under
// the data file's lock, waiting a few seconds for another writer and refusing while a
// window program holds it. Status: 0 done, 1 refused, 2 bad arguments.
namespace history {

// Each prints to out.
int RunImport(const QStringList& arguments, StandardOutput& out);
int RunExport(const QStringList& arguments, StandardOutput& out);
int RunAdd(const QStringList& arguments, StandardOutput& out);
int RunCheck(const QStringList& arguments, StandardOutput& out);
int RunBacktestCommand(const QStringList& arguments, StandardOutput& out);
int RunAudit(const QStringList& arguments, StandardOutput& out);

// Sets up the parser with --help, --data and the usage text, parses, and handles --help
// (printed to out). Returns the status to end with (0 after --help, 2 for bad arguments),
// or nullopt to go on.
std::optional<int> Parse(QCommandLineParser& parser, const QStringList& arguments,
                         const QString& usage, StandardOutput& out);

// The data file: --data or the user's default one.
QString DataPath(const QCommandLineParser& parser);

// What a data file that is not there yet means: the built-in draws when the command
// writes (the first write makes it) or the file is the default one; a file named by --data
// for reading only has to be there.
MissingDataFile MissingData(const QCommandLineParser& parser, bool writes);

// Reads the data file for a command that only reads it. On failure prints why and sets
// *status 1.
std::optional<LoadedStore> LoadStore(const QCommandLineParser& parser, int* status);

// A --from or --to day (YYYY-MM-DD) as a draw index, fallback when not given, or the error.
std::optional<int> DayOption(const QCommandLineParser& parser, const QString& name, int fallback,
                             QString* error);

// Numbers given as arguments: each a whole number in 1..70, none twice.
std::optional<std::vector<int>> Numbers(const QStringList& texts, QString* error);

}  // namespace history

}  // namespace keno
