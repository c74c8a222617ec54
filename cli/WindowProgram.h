// Handing a command line to the window program's executable.
#pragma once

#include <optional>
#include <string>

namespace keno {

// The window program's executable: KENO_WINDOW_PROGRAM (lib/tarlowen-keno/tarlowen-keno-window
// under the prefix) from the folder of the running program, wherever that was installed.
// Nothing, with the system's reason, when the running program cannot be found.
std::optional<std::string> WindowProgramPath(std::string* error);

// Runs the window program's executable in place of this one with the same arguments, so
// its output, status and process are the command's own. Returns only when it cannot
// start, after saying why: 127 when it is not there, 126 when it cannot be run.
int StartWindowProgram(char** argv);

}  // namespace keno
