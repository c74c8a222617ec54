// Writing a file whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "data/FileStamp.h"

namespace keno {

// Replaces the file at path with bytes so that, whenever the writer dies, it holds the old
// content or the new: a temporary <file name>.saving-XXXXXX beside it is synced and renamed
// over it. Links are written through; mode, owner and group are kept (refused where they
// cannot be). On failure: false, the system's reason, the old file unchanged.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, std::string* error,
                         FileStamp* written = nullptr);

// Whether name, a file name without its folder, is the name of one of the temporary files
// that WriteFileAtomically makes for a file named fileName: fileName, ".saving-", then six
// characters of the set it draws them from. Compared byte for byte, never as a pattern.
bool IsTemporaryFileOf(std::string_view name, std::string_view fileName);

// Removes the temporary files (never links) that saves of path killed before their rename
// left. Only the data file's saves call it, under its lock; keep is a file being read.
void RemoveLeftoversOf(const QString& path, const QString& keep = {});

// The file at path as it is now (links followed); exists false when there is no file.
FileStamp StampOf(const QString& path);
// The file open as fd.
FileStamp StampOfOpenFile(int fd);

}  // namespace keno
