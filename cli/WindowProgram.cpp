// The window program's module, loaded only for what needs the window system or the network.
#include "cli/WindowProgram.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "data/Text.h"

namespace keno {

namespace {

// What the module gives: the window program's main.
using WindowProgramMain = int (*)(int argc, char** argv);
constexpr const char* EntryName = "KenoWindowProgram";

int CannotStart(const std::string& path, const std::string& reason, int status) {
    std::fprintf(stderr, "tarlowen-keno: cannot start the window program %s: %s\n", path.c_str(),
                 reason.c_str());
    return status;
}

}  // namespace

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

int RunWindowProgram(int argc, char** argv) {
    std::string error;
    const std::optional<std::string> path = WindowProgramPath(&error);
    if (!path) {
        std::fprintf(stderr, "tarlowen-keno: cannot find the window program: %s\n", error.c_str());
        return 127;
    }
    if (access(path->c_str(), R_OK) != 0) {
        const int reason = errno;
        return CannotStart(*path, SystemReason(reason), reason == ENOENT ? 127 : 126);
    }
    // Kept loaded to the end: the window program's objects live until the process ends.
    void* module = dlopen(path->c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module == nullptr) {
        return CannotStart(*path, dlerror(), 126);
    }
    const auto run = reinterpret_cast<WindowProgramMain>(dlsym(module, EntryName));
    if (run == nullptr) {
        return CannotStart(*path, std::string(EntryName) + " is missing", 126);
    }
    return run(argc, argv);
}

}  // namespace keno
