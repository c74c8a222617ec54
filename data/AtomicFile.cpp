#include "data/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace keno {

namespace {

// Temporary files of earlier writes that died before their rename.
void RemoveLeftovers(const QString& path) {
    const QFileInfo info(path);
    QDir folder = info.absoluteDir();
    const QStringList left =
        folder.entryList({QFileInfo(TemporaryFilesOf(path)).fileName()},
                         QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::CaseSensitive);
    for (const QString& name : left) {
        QFile::remove(folder.filePath(name));
    }
}

std::filesystem::path FileSystemPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

QString TemporaryFilesOf(const QString& path) {
    return path + ".saving-??????";
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, std::string* error) {
    RemoveLeftovers(path);
    QTemporaryFile temp(path + ".saving-XXXXXX");
    if (!temp.open()) {
        *error = "cannot be written: " + temp.errorString().toStdString();
        return false;
    }
    // The file keeps its permissions; a new one may be read by others, as files usually are.
    const QFileInfo old(path);
    temp.setPermissions(old.exists() ? old.permissions()
                                     : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                           QFile::ReadOther);
    if (temp.write(bytes) != bytes.size() || !temp.flush()) {
        *error = "cannot be written: " + temp.errorString().toStdString();
        return false;
    }
#ifdef Q_OS_UNIX
    // The new content reaches the disk before its name replaces the old file's.
    if (fdatasync(temp.handle()) != 0) {
        *error = "cannot be written: the data did not reach the disk";
        return false;
    }
#endif
    temp.close();
    std::error_code failed;
    std::filesystem::rename(FileSystemPath(temp.fileName()), FileSystemPath(path), failed);
    if (failed) {
        *error = "cannot be saved: " + failed.message();
        return false;  // the temporary file is removed with `temp`
    }
    temp.setAutoRemove(false);  // it is the data file now
    return true;
}

}  // namespace keno
