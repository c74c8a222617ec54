#pragma once

#include <string>

namespace keno {

// The subcommands "render" and "report": no display, no lock, the data file only read.
// Returns the exit status: 0 done, 1 invalid data file, 2 bad arguments or output error.
int RunCli(int argc, char** argv);

// Keeps Qt's own notes (a missing runtime directory, a file engine's complaint) off the
// subcommands' standard error, so a failure reads as the one line the program writes.
// Fatal messages still come through. Set KENO_QT_MESSAGES=1 to see everything.
void QuietQtMessages();

}  // namespace keno
