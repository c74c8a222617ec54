// The table of subcommands.
#pragma once

#include <QString>

#include "framework/core/ScreenCatalog.h"

namespace keno {

class StandardOutput;

// The subcommands: render, report, import, export, add, check, backtest, audit, tickets. None
// needs a display; those that draw nothing start no window system at all.
// Whether argv[1] names one.
bool IsSubcommand(const char* name);
// Runs the subcommand argv[1]; render and report show the catalog's screens. Returns the
// exit status: 0 done, 1 refused (an invalid or unusable data file, a failed write, ...), 2
// bad arguments. Whatever it prints goes to out.
int RunSubcommand(int argc, char** argv, const ScreenCatalog& screens, StandardOutput& out);
// One line per subcommand for the window program's --help.
QString SubcommandSynopses();

}  // namespace keno
