#include "cli/OutputFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QSaveFile>

#include "data/DataPath.h"

namespace keno {

namespace {

bool Refuse(QString* error, int* status, int code, const QString& message) {
    *error = message;
    *status = code;
    return false;
}

}  // namespace

bool CheckOutputPath(const QString& path, const QString& dataFilePath, QString* error) {
    if (path.isEmpty()) {
        *error = "--out names no file (the name is empty)";
        return false;
    }
    if (IsSameFile(path, dataFilePath)) {
        *error = "--out '" + path + "' is the data file " + dataFilePath +
                 "; the subcommands never write the data file";
        return false;
    }
    return true;
}

bool WritePng(const QImage& image, const QString& path, const QString& dataFilePath, QString* error,
              int* status) {
    if (!CheckOutputPath(path, dataFilePath, error)) {
        *status = 2;
        return false;
    }
    // Only a regular file is replaced, or a missing one made: a device such as /dev/full
    // or a FIFO is refused rather than replaced or written into.
    StoreError pathError;
    if (!CheckFilePath(path, &pathError)) {
        return Refuse(error, status, 1,
                      "cannot write " + QString::fromStdString(pathError.message));
    }

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return Refuse(error, status, 1, "cannot write " + path + ": the picture cannot be encoded");
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return Refuse(error, status, 1, "cannot write " + path + ": " + file.errorString());
    }
    // A short write or a failed final flush (a full disk) is caught before the commit, which
    // then never replaces the old file.
    if (file.write(png) != png.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Refuse(error, status, 1, "cannot write " + path + ": " + reason);
    }
    if (!file.commit()) {
        return Refuse(error, status, 1, "cannot write " + path + ": " + file.errorString());
    }
    return true;
}

}  // namespace keno
