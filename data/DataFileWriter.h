// The one way the data file is written: a writer's lock, what it read and a checked save.
#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "data/DataFile.h"
#include "data/DataFileLock.h"
#include "data/DrawStore.h"
#include "data/FileStamp.h"

namespace keno {

// Why a save wrote nothing: what kind of refusal, the file and the reason in the system's
// words where the system gave one.
struct SaveError {
    enum class Kind {
        Unusable,       // no data file can be at the path, or no path is set
        Locked,         // another writer holds the file's lock
        ReadOnly,       // the user may not write the file
        ChangedOnDisk,  // another program wrote, replaced or removed it since it was read:
                        // read it again (Reload) before saving
        Refused,        // the change itself is not a valid history
        WriteFailed,    // the system refused the write; the old file is whole
    };
    Kind kind = Kind::WriteFailed;
    std::string path;
    std::string reason;
};

// What every interface says about a failed save: "<file>: <reason>. Nothing was written."
std::string SaveErrorText(const SaveError& error);

// One writer of one data file. It takes the file's lock once and keeps it, reads the file,
// and commits each new history through the atomic save, after checking that the file is
// still what it read or last wrote: a file whose stamp changed but whose bytes did not (a
// touch, a copy put back) is saved over; any other change is refused as ChangedOnDisk.
class DataFileWriter {
  public:
    // name: how other writers' messages name this one ("tarlowen-keno add").
    DataFileWriter(QString path, DataFileLock::Holder holder, std::string name);
    ~DataFileWriter();
    DataFileWriter(const DataFileWriter&) = delete;
    DataFileWriter& operator=(const DataFileWriter&) = delete;

    // Checks the path and takes the lock, waiting up to `wait` for a command that holds it.
    // Once held it is kept until the writer ends; a call after a refusal tries again. The
    // data file itself must be writable, unless the lock is taken for the files beside it
    // that it guards too (the tickets).
    enum class LockUse { Draws, FilesBeside };
    std::optional<SaveError> TakeLock(std::chrono::milliseconds wait = DataFileLock::CommandWait,
                                      LockUse use = LockUse::Draws);
    bool HoldsLock() const { return lock_.Held(); }

    // Reads the file (a file not there yet: the built-in draws, or a refusal) and keeps
    // what it read as the file's content. Called again, it reads the file as it is now.
    std::optional<LoadedStore> Load(MissingDataFile missing, StoreError* error);
    // Takes store as what the file holds now and stamp as the file it came from, for a
    // caller that read it some other way (no file: stamp with exists false).
    void Adopt(DrawStore store, FileStamp stamp);

    // Saves store as the new content of the file. Without the lock it is taken first. On
    // success the writer holds store and the new file's stamp.
    std::optional<SaveError> Commit(const DrawStore& store, const QString& keep = {});
    // Sets position p of current (1..182 a stored draw, 183 the next one) and commits it;
    // current changes only when the file was written.
    std::optional<SaveError> CommitDraw(DrawStore& current, int position,
                                        const DrawRecord& numbers);

    const QString& Path() const { return path_; }
    const DrawStore& Store() const { return store_; }
    const FileStamp& Stamp() const { return stamp_; }

    // Called after every save and every read of the file, on the thread that did it, so
    // that what shows the history can follow.
    void SetOnChange(std::function<void()> changed) { onChange_ = std::move(changed); }

  private:
    std::optional<SaveError> CheckPath();
    std::optional<SaveError> StillAsRead() const;
    std::optional<SaveError> ReadOnly() const;
    SaveError Error(SaveError::Kind kind, std::string reason) const;

    QString path_;
    DataFileLock lock_;
    std::optional<DataPathKind> kind_;  // the path as checked, until a read uses it
    DrawStore store_ = DrawStore::BuiltIn();
    FileStamp stamp_;
    std::function<void()> onChange_;
};

}  // namespace keno
