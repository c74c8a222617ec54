// Lock files held by a kernel lock.
#include "data/LockFile.h"

#include "data/Text.h"

#include <QFile>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A text that cannot be written leaves the lock held; only the messages of other takers
// then name no one.
void WriteHolder(int fd, const std::string& holder) {
    const std::string text = holder + "\n";
    if (::ftruncate(fd, 0) == 0) {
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

}  // namespace

LockFile::LockFile(QString path) : path_(std::move(path)) {}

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

LockFile::Result LockFile::TryLock(int bytes, const std::string& holder) {
    if (held_) {
        return Result::Acquired;
    }
    const QByteArray name = QFile::encodeName(path_);
    detail_.clear();
    // A holder that lets go removes the file; a lock taken on a file removed meanwhile
    // is worth nothing, so it is taken again on the file the path names now.
    for (int attempt = 0; attempt < 100; ++attempt) {
        Close();
        // No link is followed, and a FIFO or device cannot block the open.
        fd_ = ::open(name.constData(),
                     O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            const int code = errno;
            struct stat own {};
            if (code == ELOOP && ::lstat(name.constData(), &own) == 0 && S_ISLNK(own.st_mode)) {
                detail_ = "is a symbolic link, not a lock file (" + SystemReason(code) + ")";
            } else if (code == EISDIR) {
                detail_ = "is a folder, not a lock file (" + SystemReason(code) + ")";
            } else {
                detail_ = "cannot be opened: " + SystemReason(code);
            }
            return Result::Unusable;
        }
        struct stat opened {};
        if (::fstat(fd_, &opened) != 0) {
            detail_ = "cannot be looked at: " + SystemReason(errno);
            Close();
            return Result::Unusable;
        }
        if (!S_ISREG(opened.st_mode)) {
            detail_ = NotALockFile(opened.st_mode);
            Close();
            return Result::Unusable;
        }
        struct flock range = Range(F_WRLCK, 0, bytes);
        if (::fcntl(fd_, F_OFD_SETLK, &range) != 0) {
            const int code = errno;
            if (code == EAGAIN || code == EACCES) {
                detail_ = HolderText(fd_);
                return Result::Held;  // the file stays open for OtherHoldsByte
            }
            detail_ = "cannot be locked: " + SystemReason(code);
            Close();
            return Result::Unusable;
        }
        struct stat named {};
        if (::lstat(name.constData(), &named) != 0 || named.st_dev != opened.st_dev ||
            named.st_ino != opened.st_ino) {
            continue;  // its holder removed it as we opened it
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
    struct flock range = Range(F_WRLCK, at, 1);
    return ::fcntl(fd_, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

void LockFile::Forget() {
    Close();
}

void LockFile::Release() {
    if (held_) {
        // Removed while still held, so that no taker can lock it after it is gone.
        const QByteArray name = QFile::encodeName(path_);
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
