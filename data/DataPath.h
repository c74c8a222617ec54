// What a file path names, the default data file, and arguments decoded as paths.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "data/DrawStore.h"

namespace keno {

// What a data file path names, as far as can be told without opening it. Every part of
// the program that reads or writes the data file asks here first.
enum class DataPathKind {
    RegularFile,  // a regular file (directly or through symbolic links): read it
    NoFileYet,    // plainly nothing there: no entry, not even a link, every folder on the
                  // way that exists can be entered; the first save creates the file
};

// Names the program for Qt (organisation and application); the default place of the data
// file, and of the single-copy lock, follow from them. Call before DefaultDataFilePath.
void SetProgramNames();

// The default place: <application data directory>/draws.bin.
QString DefaultDataFilePath();

// The command-line arguments as text. An argument whose bytes do not survive decoding
// (a file name that is not valid UTF-8) would name another file than the one meant, so it
// is refused: nullopt, with the error naming the argument.
std::optional<QStringList> DecodeArguments(int argc, char** argv, QString* error);

// Checks a data file path without opening, creating or changing anything: anything but a
// regular file or a plainly missing entry is an error "<path>: <reason>".
std::optional<DataPathKind> CheckDataPath(const QString& path, StoreError* error);

// The same checks for another file the program writes (render's picture); the messages
// say "not a regular file".
std::optional<DataPathKind> CheckFilePath(const QString& path, StoreError* error);

// Where writing to path ends up, as an absolute path: the links at its end followed (also
// a link to a file not made yet), then the folders' links resolved.
QString CanonicalFilePath(const QString& path);

// Whether writing to path a would write the file named b: the same file under another
// spelling, through links (also a link to a file not made yet), or a hard link.
bool IsSameFile(const QString& a, const QString& b);

}  // namespace keno
