#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "data/FileStamp.h"

namespace keno {

// Replaces the file at path with bytes so that, whenever the writer dies, the file holds
// either its old content or the new one. The bytes go to a temporary file beside it,
// named <file name>.saving- and six letters or digits, which is synced and then renamed
// over the file. A file reached through symbolic links is replaced where the links lead, and
// keeps its mode, owner and group (refused when the writer may not give it them). Returns false
// with the reason (the system's own words) on failure; the old file is then unchanged and the
// temporary file gone. written, when given, receives the new file's stamp.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, std::string* error,
                         FileStamp* written = nullptr);

// Whether name, a file name without its folder, is the name of one of the temporary files
// that WriteFileAtomically makes for a file named fileName: fileName, ".saving-", then six
// characters of the set it draws them from. Compared byte for byte, never as a pattern.
bool IsTemporaryFileOf(std::string_view name, std::string_view fileName);

// Removes what writes of path that were killed before their rename left beside it: regular
// files (never links) whose names IsTemporaryFileOf gives. Only the data file's saves call
// it, under the data file's lock, so no save is in progress. keep is never removed: a file
// being read that happens to carry such a name.
void RemoveLeftoversOf(const QString& path, const QString& keep = {});

// The file at path as it is now (links followed); exists false when there is no file.
FileStamp StampOf(const QString& path);
// The file open as fd.
FileStamp StampOfOpenFile(int fd);

}  // namespace keno
