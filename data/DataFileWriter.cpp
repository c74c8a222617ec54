// The data file's one write path: lock once, read, check, save atomically.
#include "data/DataFileWriter.h"

#include <QByteArray>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "data/AtomicFile.h"
#include "data/DataPath.h"
#include "data/Text.h"

namespace keno {

namespace {

// "<file>: <reason>", or the reason alone when no file is set.
std::string Named(const SaveError& error) {
    // CheckPath leaves the path empty when no data file is set, and that case must not print a
    // leading ": ".
    return error.path.empty() ? error.reason : error.path + ": " + error.reason;
}

}  // namespace

std::string SaveErrorText(const SaveError& error) {
    std::string text;
    switch (error.kind) {
        case SaveError::Kind::Locked:
            // The reason names the holder and the file.
            text = error.reason;
            break;
        default:
            text = Named(error);
            break;
    }
    // The full stop is added here, so a reason must come without one: path "/a/b" with reason "is
    // a folder, not a data file" gives "/a/b: is a folder, not a data file. Nothing was written."
    return text + ". Nothing was written.";
}

// lock_ is built from path_, not from the moved-from parameter. This relies on path_ being
// declared before lock_ in the class, since members are initialized in that order.
DataFileWriter::DataFileWriter(QString path, DataFileLock::Holder holder, std::string name)
    : path_(std::move(path)), lock_(path_, holder, std::move(name)) {}

DataFileWriter::~DataFileWriter() = default;

SaveError DataFileWriter::Error(SaveError::Kind kind, std::string reason) const {
    return SaveError{kind, path_.toStdString(), std::move(reason)};
}

// Keeps a successful result in kind_, so TakeLock followed by Load checks the path once. A failed
// check leaves kind_ empty, and the next call looks again.
std::optional<SaveError> DataFileWriter::CheckPath() {
    if (path_.isEmpty()) {
        return SaveError{SaveError::Kind::Unusable, "", "no data file is set"};
    }
    if (!kind_) {
        StoreError error;
        kind_ = CheckDataPath(path_, &error);
        if (!kind_) {
            // The message starts with the file's name.
            const std::string named = path_.toStdString() + ": ";
            // Named puts the path in front again, so it is cut off here; otherwise the user would
            // read "/a/b: /a/b: is a folder".
            return Error(SaveError::Kind::Unusable, error.message.starts_with(named)
                                                        ? error.message.substr(named.size())
                                                        : error.message);
        }
    }
    return std::nullopt;
}

std::optional<SaveError> DataFileWriter::TakeLock(std::chrono::milliseconds wait, LockUse use) {
    // With the lock held, neither the path nor write access is checked again; Commit gets its
    // write check from StillAsRead instead.
    if (lock_.Held()) {
        return std::nullopt;
    }
    // Past this point kind_ is set, which the dereference below depends on.
    if (std::optional<SaveError> bad = CheckPath()) {
        return bad;
    }
    // Before a lock file is made beside it, which a read-only mount would refuse too.
    if (use == LockUse::Draws && *kind_ == DataPathKind::RegularFile) {
        if (std::optional<SaveError> readOnly = ReadOnly()) {
            return readOnly;
        }
    }
    switch (lock_.Acquire(wait)) {
        case DataFileLock::Result::Acquired:
            return std::nullopt;
        case DataFileLock::Result::HeldByWindowProgram:
            // The text continues the lock's message as one sentence, so that message has to end
            // with the holder and the file.
            return Error(SaveError::Kind::Locked,
                         lock_.Message() +
                             " and keeps its draws in memory, so it would overwrite what is "
                             "written now; close it and try again");
        case DataFileLock::Result::Busy:
            return Error(SaveError::Kind::Locked,
                         lock_.Message() + " and has not finished within " +
                             std::to_string(DataFileLock::CommandWait.count() / 1000) +
                             " seconds; try again later");
        case DataFileLock::Result::Unusable:
            break;
    }
    // Reported as Locked although nobody may hold the lock: the message already names the lock
    // file, and this kind keeps SaveErrorText from putting the data file's name before it.
    return Error(SaveError::Kind::Locked, lock_.Message());
}

std::optional<LoadedStore> DataFileWriter::Load(MissingDataFile missing, StoreError* error) {
    if (std::optional<SaveError> bad = CheckPath()) {
        if (error != nullptr) {
            error->message = Named(*bad);
        }
        return std::nullopt;
    }
    // The check is used once: a later read (a reload) looks at the path as it is then.
    const DataPathKind kind = *std::exchange(kind_, std::nullopt);
    std::optional<LoadedStore> loaded = ReadDataFile(path_, kind, missing, error);
    // A failed read leaves store_ and stamp_ as they were, so later saves are still compared with
    // the last content that was read or written.
    if (loaded) {
        // Adopted before the callback runs, so that a callback asking for Store() or Stamp() gets
        // the new content.
        Adopt(loaded->store, loaded->stamp);
        if (onChange_) {
            onChange_();
        }
    }
    return loaded;
}

// Sets the baseline that StillAsRead compares the disk with. It does not call onChange_; Load and
// Commit do that themselves.
void DataFileWriter::Adopt(DrawStore store, FileStamp stamp) {
    store_ = std::move(store);
    stamp_ = stamp;
}

std::optional<SaveError> DataFileWriter::StillAsRead() const {
    const FileStamp now = StampOf(path_);
    if (now != stamp_) {
        // Another stamp with the same bytes (a touch, a copy put back) is no change.
        StoreError unreadable;
        const std::optional<LoadedStore> there =
            now.exists ? ReadDataFile(path_, DataPathKind::RegularFile, MissingDataFile::Refuse,
                                      &unreadable)
                       : std::nullopt;
        // A file that is gone or fails to load leaves there empty and counts as changed; the read
        // error itself is dropped in favour of the message below.
        if (!there || there->store.ToBytes() != store_.ToBytes()) {
            return Error(SaveError::Kind::ChangedOnDisk,
                         "the file changed on disk after it was read (another program wrote, "
                         "replaced or removed it), so saving would overwrite what is there now; "
                         "reload the history to see what it holds, then save again");
        }
    }
    // Asked only of an existing file: faccessat also fails for a missing one, which would make a
    // first save look read only.
    if (now.exists) {
        return ReadOnly();
    }
    return std::nullopt;
}

std::optional<SaveError> DataFileWriter::ReadOnly() const {
    // A new file renamed over it would be allowed by its folder; the file itself says no.
    if (::faccessat(AT_FDCWD, NativePathBytes(path_).constData(), W_OK, AT_EACCESS) != 0) {
        return Error(SaveError::Kind::ReadOnly, "is read only (" + SystemReason(errno) + ")");
    }
    return std::nullopt;
}

// The lock comes before the comparison with the disk, so no other writer that honours the lock can
// save between that check and the write. Each refusal returns before Adopt, leaving the writer's
// store and stamp unchanged.
std::optional<SaveError> DataFileWriter::Commit(const DrawStore& store, const QString& keep) {
    if (std::optional<SaveError> locked = TakeLock()) {
        return locked;
    }
    if (std::optional<SaveError> changed = StillAsRead()) {
        return changed;
    }
    // A data file reached through symbolic links is replaced where it is; the links stay.
    std::string refused;
    const std::optional<QString> target = WriteTargetOf(path_, &refused);
    if (!target) {
        return Error(SaveError::Kind::Unusable, refused);
    }
    if (std::string why; !MakeFoldersFor(*target, &why)) {
        return Error(SaveError::Kind::WriteFailed, why);
    }
    // Placed after the checks, so a save refused by them removes nothing.
    RemoveLeftoversOf(*target, keep);
    const std::vector<std::uint8_t> bytes = store.ToBytes();
    std::string reason;
    FileStamp written;
    if (!WriteFileAtomically(*target,
                             QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<qsizetype>(bytes.size())),
                             &reason, &written)) {
        return Error(SaveError::Kind::WriteFailed, reason);
    }
    // Takes the stamp of the file just written; with the old one, the next save would find a
    // different stamp and have to read the file back to compare bytes.
    Adopt(store, written);
    if (onChange_) {
        onChange_();
    }
    return std::nullopt;
}

// The draw is set in a copy, so an invalid draw or a failed save leaves current untouched. The
// onChange_ callback runs inside Commit, before current is replaced, so at that moment Store() has
// the new draw and current does not.
std::optional<SaveError> DataFileWriter::CommitDraw(DrawStore& current, int position,
                                                    const DrawRecord& numbers) {
    StoreError invalid;
    std::optional<DrawStore> changed = current.WithDraw(position, numbers, &invalid);
    if (!changed) {
        return Error(SaveError::Kind::Refused, invalid.message);
    }
    if (std::optional<SaveError> failed = Commit(*changed)) {
        return failed;
    }
    current = std::move(*changed);
    return std::nullopt;
}

}  // namespace keno
