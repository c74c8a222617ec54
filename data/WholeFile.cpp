// Reading input whole within a bound: files, pipes, FIFOs and standard input alike.
#include "data/WholeFile.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/DataPath.h"
#include "data/Text.h"

namespace keno {

namespace {

using Clock = std::chrono::steady_clock;

std::optional<QByteArray> Fail(std::string* error, const QString& name, const std::string& what) {
    *error = name.toStdString() + ": " + what;
    return std::nullopt;
}

std::string CannotRead(int fd, int code) {
    if (fd == STDIN_FILENO && code == EBADF) {
        return "cannot be read: standard input is closed";
    }
    return "cannot be read: " + SystemReason(code);
}

// Waits until fd has something to read, or its writer went (timeout in ms, -1: no end).
// Whether a writer has come and gone since.
bool WaitToRead(int fd, int timeoutMs) {
    pollfd wait{fd, POLLIN, 0};
    while (::poll(&wait, 1, timeoutMs) < 0 && errno == EINTR) {
    }
    return (wait.revents & POLLHUP) != 0;
}

}  // namespace

std::optional<QByteArray> ReadWhole(int fd, const QString& name, qint64 most,
                                    std::string_view tooBig, std::string* error) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return Fail(error, name, CannotRead(fd, errno));
    }
    if (S_ISREG(status.st_mode)) {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        const off_t left = status.st_size - std::max<off_t>(at, 0);
        if (left > most) {
            return Fail(error, name, "holds " + Grouped(left) + " bytes, " + std::string(tooBig));
        }
    }
    // Only a FIFO can be there with no writer yet: it reads as ended until one comes.
    bool writerSeen = !S_ISFIFO(status.st_mode);
    const Clock::time_point giveUp = Clock::now() + FifoWriterWait;
    QByteArray bytes;
    constexpr qint64 Chunk = 1024 * 1024;
    while (bytes.size() <= most) {
        const qint64 want = std::min(Chunk, most + 1 - bytes.size());
        const qsizetype before = bytes.size();
        bytes.resize(before + want);
        const ssize_t got = ::read(fd, bytes.data() + before, static_cast<std::size_t>(want));
        const int code = errno;
        bytes.resize(before + std::max<ssize_t>(got, 0));
        if (got > 0) {
            writerSeen = true;
            continue;
        }
        if (got == 0 && writerSeen) {
            break;  // the end
        }
        if (got == 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now());
            if (left.count() <= 0) {
                return Fail(error, name,
                            "cannot be read: no program opened the FIFO (named pipe) for writing "
                            "within " +
                                std::to_string(FifoWriterWait.count()) + " seconds");
            }
            writerSeen = WaitToRead(fd, static_cast<int>(left.count()));
        } else if (code == EAGAIN) {
            // Open non-blocking (standard input may be, shared with another program): a
            // writer is there and has nothing yet.
            writerSeen = true;
            WaitToRead(fd, -1);
        } else if (code != EINTR) {
            return Fail(error, name, CannotRead(fd, code));
        }
    }
    if (bytes.size() > most) {
        return Fail(error, name, std::string(tooBig));
    }
    return bytes;
}

std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 most, std::string_view tooBig,
                                        std::string* error) {
    const int fd =
        ::open(NativePathBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return Fail(error, path, CannotRead(-1, errno));
    }
    std::optional<QByteArray> bytes = ReadWhole(fd, path, most, tooBig, error);
    ::close(fd);
    return bytes;
}

}  // namespace keno
