// What a file path names, the default data file, and arguments decoded as paths.
#include "data/DataPath.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

namespace keno {

namespace {

namespace fs = std::filesystem;

// The path in the bytes the system's calls take (QFile's own encoding of file names).
fs::path NativePath(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return fs::path(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The reverse of NativePath, for showing a path in a message.
std::string Text(const fs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native())).toStdString();
}

// Puts the common lookup failures in plain words. For "/a/notes.txt/draws.bin", where notes.txt is
// a regular file, the system reports not_a_directory.
std::string Reason(const std::error_code& code) {
    if (code == std::errc::not_a_directory) {
        return "a part of the path is a file, not a folder";
    }
    if (code == std::errc::too_many_symbolic_link_levels) {
        return "its symbolic links form a loop";
    }
    if (code == std::errc::filename_too_long) {
        return "the name is too long";
    }
    if (code == std::errc::permission_denied) {
        return "a folder on the way cannot be entered (permission denied)";
    }
    return "cannot be looked up (" + code.message() + ")";
}

// Returns the empty result itself, so a check can report and leave in one statement.
std::optional<DataPathKind> Fail(StoreError* error, const QString& path,
                                 const std::string& message) {
    if (error != nullptr) {
        error->message = path.toStdString() + ": " + message;
    }
    return std::nullopt;
}

// Nothing at path: plainly missing only if the nearest folder on the way that exists is
// a real folder, not a link to nothing.
std::optional<DataPathKind> CheckMissing(const fs::path& path, const QString& name,
                                         StoreError* error) {
    // Climbs from the parent until a folder exists. For "/data/new/sub/draws.bin" with only
    // "/data" there, it passes "sub" and "new" and stops at "/data": NoFileYet. A bare "draws.bin"
    // has an empty parent, so the loop does not run.
    for (fs::path folder = path.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        std::error_code code;
        const fs::file_status own = fs::symlink_status(folder, code);
        if (!code) {
            // symlink_status sees the link itself and status what it leads to. A link to nothing
            // must be refused, since no folder can be made under it.
            if (own.type() == fs::file_type::symlink && !fs::exists(fs::status(folder, code))) {
                return Fail(error, name,
                            "the folder " + Text(folder) + " is a symbolic link to nothing");
            }
            return DataPathKind::NoFileYet;
        }
        // Only a missing folder lets the climb go on; any other error means the path could not be
        // used even after creating folders.
        if (code != std::errc::no_such_file_or_directory) {
            return Fail(error, name, Reason(code));
        }
        // The root is its own parent, so the loop's test for an empty path would never end an
        // absolute path.
        if (folder == folder.parent_path()) {
            break;
        }
    }
    return DataPathKind::NoFileYet;
}

}  // namespace

void SetProgramNames() {
    QCoreApplication::setOrganizationName("Tarlowen");
    QCoreApplication::setApplicationName("tarlowen-keno");
}

QString DefaultDataFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/draws.bin";
}

// The program name in argv[0] is kept, so positions in the list match those in argv.
std::optional<QStringList> DecodeArguments(int argc, char** argv, QString* error) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        const QString text = QString::fromLocal8Bit(bytes);
        // Bytes that cannot be decoded turn into replacement characters, which encode back to
        // different bytes. Comparing the round trip with the original finds them.
        if (text.toLocal8Bit() != bytes) {
            if (error != nullptr) {
                *error = "the argument '" + text +
                         "' is not valid text in the system's encoding (UTF-8), so it cannot "
                         "name a file";
            }
            return std::nullopt;
        }
        arguments << text;
    }
    return arguments;
}

namespace {

// what: the kind of file the path must name, as the messages say it ("a data file").
std::optional<DataPathKind> CheckPath(const QString& path, const std::string& what,
                                      const std::string& emptyName, StoreError* error) {
    // There is no path to put before the reason here, so this message is the bare text, unlike
    // those made by Fail.
    if (path.isEmpty()) {
        if (error != nullptr) {
            error->message = emptyName;
        }
        return std::nullopt;
    }
    const fs::path native = NativePath(path);
    std::error_code code;
    // The link is not followed at first; a following lookup would report a link to nothing and a
    // missing entry alike, and the link would pass as NoFileYet.
    fs::file_status status = fs::symlink_status(native, code);
    if (code == std::errc::no_such_file_or_directory) {
        return CheckMissing(native, path, error);
    }
    if (code) {
        return Fail(error, path, Reason(code));
    }
    if (status.type() == fs::file_type::symlink) {
        // From here the type is that of the link's final target, so a link to a folder or device
        // is refused just as the thing itself is.
        status = fs::status(native, code);
        if (code == std::errc::no_such_file_or_directory) {
            return Fail(error, path, "is a symbolic link to nothing");
        }
        if (code) {
            return Fail(error, path, Reason(code));
        }
    }
    switch (status.type()) {
        case fs::file_type::regular:
            return DataPathKind::RegularFile;
        case fs::file_type::directory:
            return Fail(error, path, "is a folder, not " + what);
        case fs::file_type::fifo:
            return Fail(error, path, "is a FIFO (named pipe), not " + what);
        case fs::file_type::character:
        case fs::file_type::block:
            return Fail(error, path, "is a device, not " + what);
        case fs::file_type::socket:
            return Fail(error, path, "is a socket, not " + what);
        default:
            return Fail(error, path, "is not " + what);
    }
}

}  // namespace

std::optional<DataPathKind> CheckDataPath(const QString& path, StoreError* error) {
    return CheckPath(path, "a data file", "the data file name is empty", error);
}

std::optional<DataPathKind> CheckFilePath(const QString& path, StoreError* error) {
    return CheckPath(path, "a regular file", "the file name is empty", error);
}

namespace {

// Where writing to path ends up: the links at its end followed (a link may name a file
// not made yet), then the folders' links resolved.
fs::path WriteTarget(const QString& name) {
    fs::path path = NativePath(name);
    // The bound ends the walk when links form a loop. A missing entry, a lookup error or anything
    // that is not a link ends it sooner, with path as the result so far.
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code code;
        if (fs::symlink_status(path, code).type() != fs::file_type::symlink || code) {
            break;
        }
        const fs::path target = fs::read_symlink(path, code);
        if (code) {
            break;
        }
        // A relative link counts from the folder that holds it: "/a/draws.bin" linking to
        // "../b/d.bin" gives "/a/../b/d.bin", which becomes "/b/d.bin" below if "/a" is a real
        // folder.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    std::error_code code;
    const fs::path absolute = fs::absolute(path, code);
    if (code) {
        return path.lexically_normal();
    }
    // weakly_canonical resolves the part that exists and appends the rest, so a file not made yet
    // still gets a path. It may leave a relative path relative, hence the absolute step before it.
    // On failure the path is only tidied as text.
    const fs::path canonical = fs::weakly_canonical(absolute, code);
    return code ? absolute.lexically_normal() : canonical;
}

}  // namespace

QString CanonicalFilePath(const QString& path) {
    return QFile::decodeName(QByteArray::fromStdString(WriteTarget(path).native()));
}

bool IsSameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) {
        return false;
    }
    const fs::path first = WriteTarget(a);
    const fs::path second = WriteTarget(b);
    std::error_code code;
    // Compares the identity of existing files, which is how hard links are found. When it gives
    // false or fails, as for two files not made yet, the resolved paths are compared as text
    // instead.
    if (fs::equivalent(first, second, code)) {
        return true;  // also two hard links of one file
    }
    return first == second;
}

}  // namespace keno
