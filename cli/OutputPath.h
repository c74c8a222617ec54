// Checking the file a subcommand writes, before anything is done.
#pragma once

#include <QString>

namespace keno {

// The file must be named and must not be the data file under any name (status 2, a bad
// argument). Returns false with the error text.
bool CheckOutputPath(const QString& path, const QString& dataFilePath, QString* error);

}  // namespace keno
