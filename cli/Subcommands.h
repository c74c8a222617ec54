// The table of subcommands.
#pragma once

#include <QString>
#include <optional>

#include "framework/core/ScreenCatalog.h"

namespace keno {

class StandardOutput;
struct WindowParts;

// The subcommands: render, report, import, export, add, check, backtest, audit, tickets. None
// needs a display; those that draw nothing start no window system at all.
// Whether argv[1] names one.
bool IsSubcommand(const char* name);

// Whether the command line is one for the window program's module, which links the window
// system and the network: the window program itself, render, backtest --plot and an import
// of a web address. Read from the arguments as given, before anything is started.
bool InWindowProgram(int argc, char** argv);

// Runs the subcommand argv[1]; render and report show the screens of the catalog that
// `screens` gives, which only they ask for (a faulty one: status 70). Returns the exit
// status: 0 done, 1 refused (an invalid or unusable data file, a failed write, ...), 2 bad
// arguments. Whatever it prints goes to out. Without windowParts (the command line's own
// executable) only a command line that InWindowProgram leaves to it.
int RunSubcommand(int argc, char** argv, const ScreenCatalog& (*screens)(), StandardOutput& out,
                  const WindowParts* windowParts);

// One line per subcommand for the window program's --help.
QString SubcommandSynopses();

// A catalog whose entries contradict each other would open the wrong windows: says each
// fault and gives status 70, or nothing when the catalog is sound.
std::optional<int> RefuseFaultyCatalog(const ScreenCatalog& screens);

}  // namespace keno
