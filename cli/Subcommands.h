// The table of subcommands.
#pragma once

#include <QString>

namespace keno {

class StandardOutput;

// The subcommands: render, report, import, export, add, check, backtest, audit. None
// needs a display; those that draw nothing start no window system at all.
// Whether argv[1] names one.
bool IsSubcommand(const char* name);
// Runs the subcommand argv[1]. Returns the exit status: 0 done, 1 refused (an invalid or
// unusable data file, a failed write, ...), 2 bad arguments.
// Whatever it prints goes to out.
int RunSubcommand(int argc, char** argv, StandardOutput& out);
// One line per subcommand for the window program's --help.
QString SubcommandSynopses();

}  // namespace keno
