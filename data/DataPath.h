// What a file path names, the default data file, and paths kept in the system's bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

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

// A path is the system's bytes, whatever they are; the program carries it as text that
// gives back the same bytes. Valid UTF-8 is read as such; any other byte b stands as the
// lone surrogate U+DC00 + b, which no UTF-8 text can hold. Every system call and every
// file the program opens takes NativePathBytes of a path, never Qt's own encoding, which
// would put U+FFFD in place of such bytes and so name another file.
QString PathFromNative(std::string_view bytes);
QByteArray NativePathBytes(const QString& path);

// The command-line arguments as text, each giving back its own bytes.
QStringList DecodeArguments(int argc, char** argv);

// A path that a file dialog gives back: Qt shows a name that is not UTF-8 with U+FFFD in
// place of its odd bytes. Each such part of the path is found again among the entries of
// its folder, by the name Qt would show; a part that none, or more than one, could be
// stays as it is.
QString PathFromDialog(const QString& shown);

// Makes the folders on the way to file, as its first save needs; false with the reason.
bool MakeFoldersFor(const QString& file, std::string* error);

// Checks a data file path without opening, creating or changing anything: anything but a
// regular file or a plainly missing entry is an error "<path>: <reason>".
std::optional<DataPathKind> CheckDataPath(const QString& path, StoreError* error);

// The same checks for another file the program writes (render's picture); the messages
// say "not a regular file".
std::optional<DataPathKind> CheckFilePath(const QString& path, StoreError* error);

// Where writing to path ends up, as an absolute path: every link on the way followed (also
// a link at the end to a file not made yet).
QString CanonicalFilePath(const QString& path);

// The same for a write that is to happen: a link that another user owns, in a folder that
// every user may write and whose sticky bit is set (/tmp), is followed only by the owner of
// the link or of that folder, as the kernel follows it for opening. Otherwise nullopt, and
// refusal names the link and its owner.
std::optional<QString> WriteTargetOf(const QString& path, std::string* refusal);

// Whether writing to path a would write the file named b: the same file under another
// spelling, through links (also a link to a file not made yet), or a hard link.
bool IsSameFile(const QString& a, const QString& b);

}  // namespace keno
