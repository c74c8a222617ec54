// The window program's module, loaded only for what needs the window system or the network.
#pragma once

#include <optional>
#include <string>

namespace keno {

// The module: KENO_WINDOW_PROGRAM (lib/tarlowen-keno/modules/tarlowen-keno-window.so under the
// prefix) from the folder of the running program, wherever that was installed. Nothing, with
// the system's reason, when the running program cannot be found.
std::optional<std::string> WindowProgramPath(std::string* error);

// Loads the module and runs the command line there; its status. When it cannot be loaded,
// says why and returns 127 (not there) or 126.
int RunWindowProgram(int argc, char** argv);

}  // namespace keno
