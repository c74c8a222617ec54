#include "data/DataFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include "data/AtomicFile.h"

namespace keno {

namespace {

// The largest block any header can describe (last slot 182, 255 wraps); a bigger
// file is refused unread, anything smaller is left to the store's own checks.
constexpr qint64 MaxFileBytes = HistoryOffset + qint64{RowBytes} * (255 + 1) * RingSlots;

template <typename T>
T Fail(StoreError* error, const std::string& path, const std::string& message, T result) {
    if (error != nullptr) {
        error->message = path + ": " + message;
    }
    return result;
}

}  // namespace

void SetProgramNames() {
    QCoreApplication::setOrganizationName("Tarlowen");
    QCoreApplication::setApplicationName("tarlowen-keno");
}

std::string DefaultDataFilePath() {
    return (QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/draws.bin")
        .toStdString();
}

std::optional<LoadedStore> LoadDataFile(const std::string& path, StoreError* error) {
    const QString name = QString::fromStdString(path);
    const QFileInfo info(name);
    if (!info.exists()) {
        return LoadedStore{DrawStore::BuiltIn(), false};
    }
    const std::optional<LoadedStore> none;
    if (info.isDir()) {
        return Fail(error, path, "is a folder, not a data file", none);
    }

    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(error, path, "cannot be read: " + file.errorString().toStdString(), none);
    }
    if (file.size() > MaxFileBytes) {
        return Fail(error, path,
                    "the file holds " + std::to_string(file.size()) +
                        " bytes, more than any header can describe (" +
                        std::to_string(MaxFileBytes) + ")",
                    none);
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Fail(error, path, "cannot be read: " + file.errorString().toStdString(), none);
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

bool SaveDataFile(const std::string& path, const DrawStore& store, StoreError* error) {
    const QString name = QString::fromStdString(path);
    const QString folder = QFileInfo(name).absolutePath();
    if (!QDir().mkpath(folder)) {
        return Fail(error, path, "cannot create the folder " + folder.toStdString(), false);
    }

    const std::vector<std::uint8_t> bytes = store.ToBytes();
    std::string reason;
    if (!WriteFileAtomically(name,
                             QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<qsizetype>(bytes.size())),
                             &reason)) {
        return Fail(error, path, reason, false);
    }
    return true;
}

bool CommitDraw(DrawStore& store, const std::string& path, int position, const DrawRecord& numbers,
                StoreError* error) {
    std::optional<DrawStore> changed = store.WithDraw(position, numbers, error);
    if (!changed || !SaveDataFile(path, *changed, error)) {
        return false;
    }
    store = std::move(*changed);
    return true;
}

}  // namespace keno
