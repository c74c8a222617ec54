// Handing a command line to the window program's executable.
#include "cli/WindowProgram.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "data/Text.h"

namespace keno {

std::optional<std::string> WindowProgramPath(std::string* error) {
    // The program as started, with every symbolic link on its way resolved.
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    if (length < 0 || length == static_cast<ssize_t>(sizeof self)) {
        *error = "/proc/self/exe: " + (length < 0 ? SystemReason(errno) : "the name is too long");
        return std::nullopt;
    }
    std::string path(self, static_cast<std::size_t>(length));
    path.erase(path.rfind('/') + 1);
    return path + KENO_WINDOW_PROGRAM;
}

int StartWindowProgram(char** argv) {
    std::string error;
    const std::optional<std::string> path = WindowProgramPath(&error);
    if (!path) {
        std::fprintf(stderr, "tarlowen-keno: cannot find the window program: %s\n", error.c_str());
        return 127;
    }
    execv(path->c_str(), argv);
    const int reason = errno;
    std::fprintf(stderr, "tarlowen-keno: cannot start the window program %s: %s\n", path->c_str(),
                 SystemReason(reason).c_str());
    return reason == ENOENT ? 127 : 126;
}

}  // namespace keno
