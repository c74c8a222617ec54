// Checking the file a subcommand writes, and writing pictures.
#include "cli/OutputFile.h"

#include <QByteArray>

#include "data/AtomicFile.h"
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

    const QByteArray png = PngBytes(image);
    if (png.isEmpty()) {
        return Refuse(error, status, 1, "cannot write " + path + ": the picture cannot be encoded");
    }

    // Whole or not at all: a short write (a full disk) never replaces the old file.
    std::string reason;
    if (!WriteFileAtomically(path, png, &reason)) {
        return Refuse(error, status, 1,
                      "cannot write " + path + ": " + QString::fromStdString(reason));
    }
    return true;
}

}  // namespace keno
