#pragma once

#include <QImage>
#include <QString>

namespace keno {

// Checks the file a subcommand is to write before anything is done: it must be named and
// must not be the data file under any name (status 2, a bad argument). Returns false with
// the error text.
bool CheckOutputPath(const QString& path, const QString& dataFilePath, QString* error);

// Writes image as PNG to path through a temporary file that replaces path only when it
// is complete, so on any failure an existing file stays whole and nothing half-written is
// left. Never writes the data file. On failure: the error text and status 2 (path refused
// as by CheckOutputPath) or 1 (not a regular file, or the write failed).
bool WritePng(const QImage& image, const QString& path, const QString& dataFilePath, QString* error,
              int* status);

}  // namespace keno
