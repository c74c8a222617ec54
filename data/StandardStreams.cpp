// Standard output written one checked way, and standard streams that were closed.
#include "data/StandardStreams.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "data/Text.h"

namespace keno {

void StandardOutput::Write(std::string_view text) {
    if (error_ != 0 || text.empty()) {
        return;
    }
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::ferror(stdout)) {
        error_ = errno != 0 ? errno : EIO;
    }
}

int StandardOutput::Finish(int status) {
    errno = 0;
    if (error_ == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
        error_ = errno != 0 ? errno : EIO;
    }
    if (error_ == 0) {
        return status;
    }
    std::fprintf(stderr, "tarlowen-keno: cannot write standard output: %s\n",
                 SystemReason(error_).c_str());
    return status == 0 ? 1 : status;
}

void HoldClosedStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The lowest free number: this one, as the ones below it are open by now.
        const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

}  // namespace keno
