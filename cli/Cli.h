#pragma once

#include <string>

namespace keno {

// The subcommands "render" and "report": no display, no lock, the data file only read.
// Returns the exit status: 0 done, 1 invalid data file, 2 bad arguments or output error.
int RunCli(int argc, char** argv);

}  // namespace keno
