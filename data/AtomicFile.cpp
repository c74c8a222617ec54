// Writing a file whole or not at all: a temporary beside it, synced and renamed.
#include "data/AtomicFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/DataPath.h"
#include "data/Text.h"

namespace keno {

namespace {

namespace fs = std::filesystem;

// Replaces files by way of a temporary in the same folder, and recognises and clears temporaries
// that interrupted saves left behind. WriteFileAtomically builds the temporary's name from the
// constants here and IsTemporaryFileOf checks against the same ones, so changing them makes older
// leftovers unrecognisable. A save runs in a fixed order: create, set owner and mode, write, sync,
// stamp, close, rename, sync the folder. The stamps identify a file's state by device, inode, size
// and modification time.
constexpr std::string_view TemporaryMark = ".saving-";
constexpr std::string_view TemporaryCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t TemporaryTail = 6;

// Widened to 64 bits before multiplying: 2 seconds and 5 nanoseconds become 2,000,000,005. The
// inode is included because a file renamed into place differs in it even where size and time
// agree.
FileStamp StampOfStatus(const struct stat& status) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(status.st_dev);
    stamp.inode = static_cast<std::uint64_t>(status.st_ino);
    stamp.size = static_cast<std::int64_t>(status.st_size);
    stamp.modifiedNs =
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return stamp;
}

std::string TemporaryTailText() {
    // One generator a thread: saves on two threads never share its state.
    thread_local std::mt19937_64 random{std::random_device{}()};
    // Both bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<std::size_t> pick(0, TemporaryCharacters.size() - 1);
    std::string tail;
    for (std::size_t i = 0; i < TemporaryTail; ++i) {
        tail += TemporaryCharacters[pick(random)];
    }
    return tail;
}

// Writes all of bytes, going on after a signal or a short write.
bool WriteAll(int fd, const QByteArray& bytes, int* code) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    // Empty content skips the loop and counts as success, leaving an empty file.
    while (left > 0) {
        const ssize_t done = ::write(fd, data, static_cast<std::size_t>(left));
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            *code = errno;
            return false;
        }
        data += done;
        left -= done;
    }
    return true;
}

}  // namespace

// The exact length is tested first, which keeps the later substr calls within the name. For
// draws.dat it is 9 + 8 + 6 = 23, so draws.dat.saving-aB3xY9 matches and the same name one
// character shorter does not.
bool IsTemporaryFileOf(std::string_view name, std::string_view fileName) {
    if (fileName.empty() || name.size() != fileName.size() + TemporaryMark.size() + TemporaryTail ||
        name.substr(0, fileName.size()) != fileName ||
        name.substr(fileName.size(), TemporaryMark.size()) != TemporaryMark) {
        return false;
    }
    for (char c : name.substr(fileName.size() + TemporaryMark.size())) {
        if (TemporaryCharacters.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// The temporary of a save still in progress matches too, so this must not run beside another save
// of the same path.
void RemoveLeftoversOf(const QString& path, const QString& keep) {
    const QByteArray native = NativePathBytes(path);
    const fs::path file(std::string(native.constData(), static_cast<std::size_t>(native.size())));
    const std::string fileName = file.filename().native();
    std::error_code code;
    // A bare file name has no parent path, and the current folder is searched instead.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, code)) {
        const fs::path& found = entry.path();
        if (!IsTemporaryFileOf(found.filename().native(), fileName)) {
            continue;
        }
        std::error_code ignored;
        const QString name = PathFromNative(found.native());
        // symlink_status looks at the entry itself, so a link with a matching name is passed over,
        // as is an entry whose type cannot be read.
        if (entry.symlink_status(ignored).type() != fs::file_type::regular ||
            (!keep.isEmpty() && IsSameFile(name, keep))) {
            continue;
        }
        // A file that cannot be removed simply stays for a later call.
        fs::remove(found, ignored);
    }
}

// Asks the descriptor, so the answer concerns the opened file even if its path has since been
// given to another.
FileStamp StampOfOpenFile(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 ? StampOfStatus(status) : FileStamp{};
}

FileStamp StampOf(const QString& path) {
    struct stat status {};
    // Any failure of stat, not just a missing file, gives the empty stamp.
    if (::stat(NativePathBytes(path).constData(), &status) != 0) {
        return FileStamp{};
    }
    return StampOfStatus(status);
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, std::string* error,
                         FileStamp* written) {
    // A file reached through symbolic links is replaced where it is; the links stay. A
    // link another user put in a shared folder is not followed.
    const std::optional<QString> where = WriteTargetOf(path, error);
    if (!where) {
        return false;
    }
    const QByteArray target = NativePathBytes(*where);
    // The file keeps its permissions, owner and group; a new one gets the usual ones.
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;

    QByteArray temporary;
    int fd = -1;
    // O_EXCL refuses a name already in use, and a new tail is then drawn; any other error ends the
    // attempts at once. The temporary sits beside the target because rename cannot cross file
    // systems.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target + QByteArray(TemporaryMark.data(), TemporaryMark.size()) +
                    QByteArray::fromStdString(TemporaryTailText());
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        *error = "cannot be written: " + SystemReason(errno);
        return false;
    }
    // The error code is passed in by value because close and unlink may overwrite errno. Only for
    // use while fd is open: the steps from close onwards clean up by themselves, or fd would be
    // closed twice.
    const auto fail = [&](const std::string& what, int code) {
        ::close(fd);
        ::unlink(temporary.constData());
        *error = what + SystemReason(code);
        return false;
    };
    struct stat made {};
    // The owner the new file actually got is compared with the old one, so fchown, which may need
    // privileges, is called only when they differ.
    if (::fstat(fd, &made) != 0) {
        return fail("cannot be written: ", errno);
    }
    // Before the mode: a change of owner may clear its set-id bits.
    if (replacing && (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        return fail("cannot be replaced keeping its owner and group: ", errno);
    }
    // The mask drops the file type and keeps the permission and set-id bits: 0100644 becomes 0644.
    // Unlike the mode given to open, this one is not reduced by the umask.
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) {
        return fail("cannot be written: ", errno);
    }
    int code = 0;
    if (!WriteAll(fd, bytes, &code)) {
        return fail("cannot be written: ", code);
    }
    // The new content reaches the disk before its name replaces the old file's.
    if (::fdatasync(fd) != 0) {
        return fail("cannot be written: the data did not reach the disk: ", errno);
    }
    struct stat status {};
    // Taken after the last write, so size and time are final, and through the descriptor, so it
    // describes this save's file even if another writer replaces it after the rename.
    if (::fstat(fd, &status) != 0) {
        return fail("cannot be written: ", errno);
    }
    // Some file systems report a failed write only on close, so the old file is not replaced until
    // this succeeds.
    if (::close(fd) != 0) {
        const int closing = errno;
        ::unlink(temporary.constData());
        *error = "cannot be written: " + SystemReason(closing);
        return false;
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int renaming = errno;
        ::unlink(temporary.constData());
        *error = "cannot be saved: " + SystemReason(renaming);
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const fs::path folder = fs::path(target.toStdString()).parent_path();
    // By now the new content is in place under its name, so a folder that cannot be opened or
    // synced does not turn the save into a failure.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    if (written != nullptr) {
        *written = StampOfStatus(status);
    }
    return true;
}

}  // namespace keno
