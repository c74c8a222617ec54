// Checking the file a subcommand writes, and writing pictures.
#pragma once

#include <QImage>
#include <QString>

#include "framework/window/ImageDeviceContext.h"  // IndexedWhereFewColours, PngBytes

namespace keno {

// Checks the file a subcommand is to write before anything is done: it must be named and
// must not be the data file under any name (status 2, a bad argument). Returns false with
// the error text.
bool CheckOutputPath(const QString& path, const QString& dataFilePath, QString* error);

// Writes image as PNG through a temporary file that replaces path only when complete, never
// over the data file, indexed where it has few colours. On failure the error and status 2
// (path refused) or 1 (write failed).
bool WritePng(const QImage& image, const QString& path, const QString& dataFilePath, QString* error,
              int* status);

}  // namespace keno
