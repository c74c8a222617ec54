#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace keno {

// Replaces the file at path with bytes so that, whenever the writer dies, the file holds
// either its old content or the new one. The bytes go to a temporary file beside it,
// named <path>.saving-XXXXXX, which is synced and then renamed over the file. A writer
// killed before the rename can leave such a temporary file; it is never read, and the next
// write removes it. The name is the program's own, so no file of the user's is touched.
// Returns false with the reason on failure; the old file is then unchanged.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, std::string* error);

// The name filter of the temporary files that WriteFileAtomically makes for path.
QString TemporaryFilesOf(const QString& path);

}  // namespace keno
