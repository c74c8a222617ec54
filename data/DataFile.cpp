// Reading and saving the data file.
#include "data/DataFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "data/AtomicFile.h"
#include "data/DataFileWriter.h"
#include "data/Text.h"

namespace keno {

namespace {

// The largest valid file: the header row, the ring and MaxDrawCount history rows. A
// bigger file is refused unread; no more than one byte past this is ever read.
constexpr qint64 MaxFileBytes = HistoryOffset + qint64{RowBytes} * MaxDrawCount;

template <typename T>
T Fail(StoreError* error, const QString& path, const std::string& message, T result) {
    if (error != nullptr) {
        error->message = path.toStdString() + ": " + message;
    }
    return result;
}

// Opens path for reading only if it is a regular file at the moment it is opened, so a
// FIFO or device put in its place after the check neither blocks nor streams. stamp: the
// file opened.
bool OpenRegularFile(QFile& file, const QString& path, std::string* reason, FileStamp* stamp) {
#ifdef Q_OS_UNIX
    const int fd = ::open(NativePathBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = "cannot be read: " + SystemReason(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        *reason = "is not a regular file";
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    *stamp = StampOfOpenFile(fd);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *reason = "cannot be read: " + file.errorString().toStdString();
        return false;
    }
    return true;
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = "cannot be read: " + file.errorString().toStdString();
        return false;
    }
    *stamp = StampOf(path);
    return true;
#endif
}

}  // namespace

std::optional<LoadedStore> LoadDataFile(const QString& path, MissingDataFile missing,
                                        StoreError* error) {
    const std::optional<DataPathKind> kind = CheckDataPath(path, error);
    if (!kind) {
        return std::nullopt;
    }
    return ReadDataFile(path, *kind, missing, error);
}

std::optional<LoadedStore> ReadDataFile(const QString& path, DataPathKind kind,
                                        MissingDataFile missing, StoreError* error) {
    const std::optional<LoadedStore> none;
    if (kind == DataPathKind::NoFileYet) {
        if (missing == MissingDataFile::Refuse) {
            return Fail(error, path, "no such file", none);
        }
        return LoadedStore{DrawStore::BuiltIn(), false, FileStamp{}};
    }

    QFile file;
    std::string reason;
    FileStamp stamp;
    if (!OpenRegularFile(file, path, &reason, &stamp)) {
        return Fail(error, path, reason, none);
    }
    if (file.size() > MaxFileBytes) {
        return Fail(error, path,
                    "the file holds " + Grouped(file.size()) +
                        " bytes, more than the largest valid data file (" + Grouped(MaxFileBytes) +
                        ")",
                    none);
    }
    // Bounded even if the file grows while it is read.
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        return Fail(error, path, "cannot be read: " + file.errorString().toStdString(), none);
    }
    if (bytes.size() > MaxFileBytes) {
        return Fail(error, path,
                    "the file grew past the largest valid data file (" + Grouped(MaxFileBytes) +
                        " bytes) while it was read",
                    none);
    }

    StoreError fault;
    std::optional<DrawStore> store =
        DrawStore::FromBytes({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                              static_cast<std::size_t>(bytes.size())},
                             &fault);
    if (!store) {
        return Fail(error, path, fault.message, none);
    }
    return LoadedStore{*std::move(store), true, stamp};
}

namespace {

// Saves next over the file that held before (as seen, or as it is now), through a writer
// of its own.
bool SaveOnce(const QString& path, const DrawStore& before, const DrawStore& next,
              StoreError* error, FileStamp* seen) {
    DataFileWriter writer(path, DataFileLock::Holder::Command, "a save of draws");
    std::optional<SaveError> failed = writer.TakeLock();
    if (!failed) {
        writer.Adopt(before, seen != nullptr ? *seen : StampOf(path));
        failed = writer.Commit(next);
    }
    if (failed) {
        if (error != nullptr) {
            error->message = SaveErrorText(*failed);
        }
        return false;
    }
    if (seen != nullptr) {
        *seen = writer.Stamp();
    }
    return true;
}

}  // namespace

bool SaveDataFile(const QString& path, const DrawStore& store, StoreError* error, FileStamp* seen) {
    return SaveOnce(path, store, store, error, seen);
}

bool CommitDraw(DrawStore& store, const QString& path, int position, const DrawRecord& numbers,
                StoreError* error, FileStamp* seen) {
    std::optional<DrawStore> changed = store.WithDraw(position, numbers, error);
    if (!changed || !SaveOnce(path, store, *changed, error, seen)) {
        return false;
    }
    store = std::move(*changed);
    return true;
}

}  // namespace keno
