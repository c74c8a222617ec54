// What a file path names, the default data file, and paths kept in the system's bytes.
#include "data/DataPath.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <deque>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "data/Text.h"

namespace keno {

namespace {

namespace fs = std::filesystem;

// The first code unit that stands for a byte that is not UTF-8.
constexpr char16_t EscapeBase = 0xDC00;

// The path in the bytes the system's calls take.
fs::path NativePath(const QString& path) {
    const QByteArray bytes = NativePathBytes(path);
    return fs::path(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString FromNative(const fs::path& path) {
    return PathFromNative(path.native());
}

std::string Text(const fs::path& path) {
    return FromNative(path).toStdString();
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

QString PathFromNative(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    while (!bytes.empty()) {
        const std::size_t length = Utf8Length(bytes, 0);
        if (length == 0) {
            text += QChar(static_cast<char16_t>(EscapeBase + static_cast<unsigned char>(bytes[0])));
            bytes.remove_prefix(1);
            continue;
        }
        text += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(length));
        bytes.remove_prefix(length);
    }
    return text;
}

QByteArray NativePathBytes(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path.at(i).unicode();
        if (unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF) {
            bytes += static_cast<char>(unit - EscapeBase);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < path.size() &&
                   path.at(i + 1).isLowSurrogate()) {
            bytes += path.mid(i, 2).toUtf8();
            ++i;
        } else {
            bytes += QString(QChar(unit)).toUtf8();  // a lone surrogate becomes U+FFFD's bytes
        }
    }
    return bytes;
}

QStringList DecodeArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << PathFromNative(argv[i]);
    }
    return arguments;
}

QString PathFromDialog(const QString& shown) {
    if (!shown.contains(QChar::ReplacementCharacter)) {
        return shown;
    }
    // Qt's own decoding of a name, which the dialog showed.
    const auto qtName = [](const fs::path& name) {
        return QString::fromUtf8(name.native().data(),
                                 static_cast<qsizetype>(name.native().size()));
    };
    fs::path found;
    for (const fs::path& part : NativePath(shown)) {
        const QString text = qtName(part);
        if (!text.contains(QChar::ReplacementCharacter)) {
            found /= part;
            continue;
        }
        std::error_code code;
        fs::path match;
        int matches = 0;
        for (const fs::directory_entry& entry :
             fs::directory_iterator(found.empty() ? fs::path(".") : found, code)) {
            if (qtName(entry.path().filename()) == text) {
                match = entry.path().filename();
                ++matches;
            }
        }
        found /= matches == 1 ? match : part;
    }
    return FromNative(found);
}

bool MakeFoldersFor(const QString& file, std::string* error) {
    std::error_code code;
    const fs::path folder = fs::absolute(NativePath(file), code).parent_path();
    if (!code) {
        fs::create_directories(folder, code);
    }
    if (code) {
        *error = "the folder " + Text(folder) + " cannot be made: " + code.message();
        return false;
    }
    return true;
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

// Notes in refusal, unless a link was noted before, a link `link` (lstat as own) in folder
// that the kernel's rule for shared folders would not let this user follow: a sticky folder
// that every user may write holds links that only their owner, or the folder's, follows.
void NoteLinkNotToFollow(const fs::path& folder, const fs::path& link, const struct stat& own,
                         std::string* refusal) {
    struct stat shared {};
    if (own.st_uid == ::geteuid() || ::stat(folder.c_str(), &shared) != 0 ||
        (shared.st_mode & S_ISVTX) == 0 || (shared.st_mode & S_IWOTH) == 0 ||
        own.st_uid == shared.st_uid) {
        return;
    }
    if (refusal != nullptr && refusal->empty()) {
        *refusal = Text(link) + " is a symbolic link of user " + UserName(own.st_uid) + " in " +
                   Text(folder) +
                   ", a folder every user may write; it is not followed, since another user "
                   "chose where it leads";
    }
}

// Where writing to path ends up, every link followed as the kernel follows them: a link
// that names a file not made yet leads there, and whatever does not exist yet is taken as
// written. refusal: the first link the kernel would not follow for this user.
fs::path WriteTarget(const QString& name, std::string* refusal) {
    const fs::path path = NativePath(name);
    std::error_code code;
    const fs::path absolute = fs::absolute(path, code);
    if (code) {
        return path.lexically_normal();
    }
    std::deque<fs::path> rest(std::next(absolute.begin()), absolute.end());
    fs::path done = absolute.root_path();
    bool missing = false;  // past a part that does not exist, the rest is taken as written
    int links = 0;
    while (!rest.empty()) {
        const fs::path part = rest.front();
        rest.pop_front();
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            done = done.parent_path();  // done holds no link, so its parent is the real one
            continue;
        }
        fs::path next = done / part;
        struct stat own {};
        missing = missing || ::lstat(next.c_str(), &own) != 0;
        if (missing || !S_ISLNK(own.st_mode) || ++links > 40) {
            done = std::move(next);
            continue;
        }
        NoteLinkNotToFollow(done, next, own, refusal);
        const fs::path target = fs::read_symlink(next, code);
        if (code) {
            done = std::move(next);
            continue;
        }
        if (target.is_absolute()) {
            done = target.root_path();
        }
        const std::vector<fs::path> parts(
            target.is_absolute() ? std::next(target.begin()) : target.begin(), target.end());
        rest.insert(rest.begin(), parts.begin(), parts.end());
    }
    return done;
}

}  // namespace

QString CanonicalFilePath(const QString& path) {
    return FromNative(WriteTarget(path, nullptr));
}

std::optional<QString> WriteTargetOf(const QString& path, std::string* refusal) {
    std::string why;
    const fs::path target = WriteTarget(path, &why);
    if (!why.empty()) {
        if (refusal != nullptr) {
            *refusal = why;
        }
        return std::nullopt;
    }
    return FromNative(target);
}

bool IsSameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) {
        return false;
    }
    const fs::path first = WriteTarget(a, nullptr);
    const fs::path second = WriteTarget(b, nullptr);
    std::error_code code;
    if (fs::equivalent(first, second, code)) {
        return true;  // also two hard links of one file
    }
    return first == second;
}

}  // namespace keno
