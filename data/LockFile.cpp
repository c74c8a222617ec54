// Lock files held by a kernel lock.
#include "data/LockFile.h"

#include <cerrno>
#include <csignal>
#include <optional>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/DataPath.h"
#include "data/Text.h"

namespace keno {

namespace {

// Why a file that is there cannot serve as a lock file.
std::string NotALockFile(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "is a folder, not a lock file";
    }
    if (S_ISFIFO(mode)) {
        return "is a FIFO (named pipe), not a lock file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "is a device, not a lock file";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket, not a lock file";
    }
    return "is not a regular file, so it cannot be a lock file";
}

// The longest holder's line the program writes, with room to spare.
constexpr ssize_t MaxHolderLine = 255;

// The holder as the file names it: its first line, printable characters only, kept short.
std::string HolderText(int fd) {
    char buffer[200];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
    std::string text;
    for (ssize_t i = 0; i < got && buffer[i] != '\n'; ++i) {
        if (buffer[i] >= 0x20 && buffer[i] < 0x7f) {
            text += buffer[i];
        }
    }
    return text;
}

// The process a holder's line names: "the window program, pid 1234" or "process 1234"
// (the single-copy guard's); 0 when the text is no such line.
long PidIn(std::string_view line) {
    const std::size_t space = line.rfind(' ');
    if (space == std::string_view::npos) {
        return 0;
    }
    const std::string_view head = line.substr(0, space);
    const std::optional<long> pid = ParseWholeNumber<long>(line.substr(space + 1), 1, 1L << 30);
    if (!pid || (head != "process" && !head.ends_with(", pid"))) {
        return 0;
    }
    return *pid;
}

// Whether the file holds what this program writes into a lock file: nothing at all (a
// holder killed before it wrote), or one holder's line (its end of line may be missing).
bool HoldsOwnRecord(int fd, const struct stat& status) {
    if (status.st_size == 0) {
        return true;
    }
    if (status.st_size > MaxHolderLine) {
        return false;
    }
    char buffer[MaxHolderLine + 1];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
    if (got != status.st_size) {
        return false;
    }
    std::string_view line(buffer, static_cast<std::size_t>(got));
    if (line.ends_with('\n')) {
        line.remove_suffix(1);
    }
    for (char c : line) {
        if (c < 0x20 || c >= 0x7f) {
            return false;
        }
    }
    return PidIn(line) != 0;
}

// A text that cannot be written leaves the lock held; only the messages of other takers
// then name no one.
void WriteHolder(int fd, const std::string& holder) {
    const std::string text = holder.empty() ? std::string() : holder + "\n";
    if (::ftruncate(fd, 0) == 0 && !text.empty()) {
        const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
        static_cast<void>(written);
    }
}

struct flock Range(short type, int start, int length) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = length;
    range.l_pid = 0;  // required for open-file-description locks
    return range;
}

// Whether another open file description holds any of the `length` bytes from `at` of the
// file open as fd, which may be open for reading only.
bool OthersHold(int fd, int at, int length) {
    struct flock range = Range(F_WRLCK, at, length);
    return ::fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

}  // namespace

LockFile::LockFile(QString path, unsigned mode, int group)
    : path_(std::move(path)), mode_(mode), group_(group) {}

LockFile::~LockFile() {
    Release();
}

void LockFile::Close() {
    if (fd_ >= 0) {
        ::close(fd_);  // drops the lock
        fd_ = -1;
    }
    held_ = false;
}

void LockFile::DescribeHolder(unsigned fileOwner) {
    detail_ = HolderText(fd_);
    unsigned holder = fileOwner;
    if (const long pid = PidIn(detail_); pid != 0) {
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            namedHolderGone_ = true;  // whoever holds it now, it is not the one named
            return;
        }
        struct stat process {};
        const std::string proc = "/proc/" + std::to_string(pid);
        if (::stat(proc.c_str(), &process) == 0) {
            holder = process.st_uid;
        }
    }
    if (holder != ::geteuid()) {
        holdingUser_ = UserName(holder);
    }
}

LockFile::Result LockFile::OpenExisting(const QByteArray& name) {
    constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    fd_ = ::open(name.constData(), O_RDWR | Flags);
    const bool readOnly = fd_ < 0 && errno == EACCES;
    if (readOnly) {
        fd_ = ::open(name.constData(), O_RDONLY | Flags);  // to see who holds it
    }
    struct stat own {};
    if (fd_ < 0) {
        const int code = errno;
        if (code == ENOENT) {
            return Result::Acquired;  // gone meanwhile: the caller makes it anew
        }
        if (code == ELOOP && ::lstat(name.constData(), &own) == 0 && S_ISLNK(own.st_mode)) {
            detail_ = "is a symbolic link, not a lock file (" + SystemReason(code) + ")";
        } else if (code == EISDIR) {
            detail_ = "is a folder, not a lock file (" + SystemReason(code) + ")";
        } else if (::lstat(name.constData(), &own) == 0 && own.st_uid != ::geteuid()) {
            detail_ = "it is user " + UserName(own.st_uid) + "'s";
            return Result::NotOurs;
        } else {
            detail_ = "cannot be opened: " + SystemReason(code);
        }
        return Result::Unusable;
    }
    if (::fstat(fd_, &own) != 0) {
        detail_ = "cannot be looked at: " + SystemReason(errno);
        return Result::Unusable;
    }
    if (!S_ISREG(own.st_mode)) {
        detail_ = NotALockFile(own.st_mode);
        return Result::Unusable;
    }
    if (own.st_nlink == 0) {
        Close();
        return Result::Acquired;  // its holder let go and removed it as it was opened
    }
    if (own.st_uid != ::geteuid()) {
        // Another user's file is never changed: at most it is said who holds it.
        if (OthersHold(fd_, 0, 2)) {
            DescribeHolder(own.st_uid);
            return Result::Held;
        }
        detail_ = "it is user " + UserName(own.st_uid) + "'s";
        return Result::NotOurs;
    }
    if (own.st_nlink != 1) {
        detail_ = "it is one of " + std::to_string(own.st_nlink) + " hard links to one file";
        return Result::NotOurs;
    }
    if (!HoldsOwnRecord(fd_, own)) {
        detail_ = "it holds something else than the name of a holder";
        return Result::NotOurs;
    }
    if (readOnly) {
        detail_ = "cannot be opened for writing: " + SystemReason(EACCES);
        return Result::Unusable;
    }
    return Result::Acquired;
}

LockFile::Result LockFile::TryLock(int bytes, const std::string& holder) {
    if (held_) {
        return Result::Acquired;
    }
    const QByteArray name = NativePathBytes(path_);
    // A holder that lets go removes the file; a lock taken on a file removed meanwhile
    // is worth nothing, so it is taken again on the file the path names now.
    for (int attempt = 0; attempt < 100; ++attempt) {
        Close();
        detail_.clear();
        holdingUser_.clear();
        namedHolderGone_ = false;
        // Made new, never through a link; a FIFO or device there cannot block the open.
        fd_ = ::open(name.constData(),
                     O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                     static_cast<mode_t>(mode_));
        if (fd_ < 0 && errno != EEXIST) {
            detail_ = "cannot be made: " + SystemReason(errno);
            return Result::Unusable;
        }
        if (fd_ < 0) {
            if (const Result checked = OpenExisting(name); checked != Result::Acquired) {
                if (checked != Result::Held) {
                    Close();
                }
                return checked;
            }
            if (fd_ < 0) {
                continue;  // removed as it was opened
            }
        }
        struct flock range = Range(F_WRLCK, 0, bytes);
        if (::fcntl(fd_, F_OFD_SETLK, &range) != 0) {
            const int code = errno;
            if (code == EAGAIN || code == EACCES) {
                struct stat own {};
                DescribeHolder(::fstat(fd_, &own) == 0 ? own.st_uid : ::geteuid());
                return Result::Held;  // the file stays open for OtherHoldsByte
            }
            detail_ = "cannot be locked: " + SystemReason(code);
            Close();
            return Result::Unusable;
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd_, &opened) != 0 || ::lstat(name.constData(), &named) != 0 ||
            named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
            continue;  // its holder removed it as we opened it
        }
        // Its permissions whatever the umask, also for one a killed holder left.
        if ((opened.st_mode & 07777) != mode_) {
            static_cast<void>(::fchmod(fd_, static_cast<mode_t>(mode_)));
        }
        if (group_ >= 0 && opened.st_gid != static_cast<gid_t>(group_)) {
            static_cast<void>(::fchown(fd_, static_cast<uid_t>(-1), static_cast<gid_t>(group_)));
        }
        WriteHolder(fd_, holder);
        held_ = true;
        return Result::Acquired;
    }
    detail_ = "keeps being removed while it is taken";
    Close();
    return Result::Unusable;
}

bool LockFile::OtherHoldsByte(int at) const {
    if (fd_ < 0 || held_) {
        return false;
    }
    return OthersHold(fd_, at, 1);
}

void LockFile::Forget() {
    Close();
}

void LockFile::Release() {
    if (held_) {
        // Only the file this holder made or took, still under its name; removed while still
        // held, so that no taker can lock it after it is gone.
        const QByteArray name = NativePathBytes(path_);
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd_, &opened) == 0 && ::lstat(name.constData(), &named) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
            ::unlink(name.constData()) != 0) {
            WriteHolder(fd_, "");  // cannot be removed: at least it names no one
        }
    }
    Close();
}

}  // namespace keno
