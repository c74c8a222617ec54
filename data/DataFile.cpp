#include "data/DataFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "data/AtomicFile.h"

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

}  // namespace

std::optional<LoadedStore> LoadDataFile(const QString& path, MissingDataFile missing,
                                        StoreError* error) {
    const std::optional<LoadedStore> none;
    const std::optional<DataPathKind> kind = CheckDataPath(path, error);
    if (!kind) {
        return none;
    }
    if (*kind == DataPathKind::NoFileYet) {
        if (missing == MissingDataFile::Refuse) {
            return Fail(error, path, "no such file", none);
        }
        return LoadedStore{DrawStore::BuiltIn(), false};
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(error, path, "cannot be read: " + file.errorString().toStdString(), none);
    }
    if (file.size() > MaxFileBytes) {
        return Fail(error, path,
                    "the file holds " + std::to_string(file.size()) +
                        " bytes, more than the largest valid data file (" +
                        std::to_string(MaxFileBytes) + ")",
                    none);
    }
    // Bounded even if the file grows while it is read.
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        return Fail(error, path, "cannot be read: " + file.errorString().toStdString(), none);
    }
    if (bytes.size() > MaxFileBytes) {
        return Fail(error, path,
                    "the file grew past the largest valid data file (" +
                        std::to_string(MaxFileBytes) + " bytes) while it was read",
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
    return LoadedStore{*std::move(store), true};
}

bool SaveDataFile(const QString& path, const DrawStore& store, StoreError* error) {
    // Only a regular file is replaced, or a missing one created: never a folder, a FIFO,
    // a device or a path that cannot be looked up.
    if (!CheckDataPath(path, error)) {
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        return Fail(error, path, "cannot create the folder " + folder.toStdString(), false);
    }

    const std::vector<std::uint8_t> bytes = store.ToBytes();
    std::string reason;
    if (!WriteFileAtomically(path,
                             QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<qsizetype>(bytes.size())),
                             &reason)) {
        return Fail(error, path, reason, false);
    }
    return true;
}

bool CommitDraw(DrawStore& store, const QString& path, int position, const DrawRecord& numbers,
                StoreError* error) {
    std::optional<DrawStore> changed = store.WithDraw(position, numbers, error);
    if (!changed || !SaveDataFile(path, *changed, error)) {
        return false;
    }
    store = std::move(*changed);
    return true;
}

}  // namespace keno
