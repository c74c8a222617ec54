// Keeps one window program per user: a second start finds it held and hands over to the
// first. A kernel lock in the user's private runtime folder, freed however a copy dies; the
// data file has its own lock (DataFileLock).
#pragma once

#include <QString>
#include <memory>

namespace keno {

class LockFile;

// The guard that keeps one window program a user: the first copy holds it for its whole
// run, a second start finds it held and hands over to the first. It lives in the user's own
// runtime folder, never in one that others can write, and has nothing to do with the data
// file, which has a lock of its own (DataFileLock). A kernel lock: a copy that dies, however
// it dies, frees it.
class SingleCopyLock {
  public:
    enum class Result {
        Acquired,           // this copy holds the guard now
        HeldByRunningCopy,  // another copy of the program is running and holds it
        Unavailable,        // no guard can be had (Detail says why)
    };

    SingleCopyLock();  // the guard in the user's runtime folder
    explicit SingleCopyLock(const QString& path);
    ~SingleCopyLock();

    // Takes the guard without waiting.
    Result TryAcquire();

    QString Path() const { return path_; }
    // After HeldByRunningCopy: which process holds the guard; after Unavailable: why.
    QString Detail() const { return detail_; }

    // <runtime folder>/tarlowen-keno.lock when the user has a runtime folder that is a
    // real folder of their own that no one else can write; else empty, with why.
    static QString DefaultPath(QString* why = nullptr);

    // Asks Qt for the runtime folder once, before anything else, and keeps it in
    // XDG_RUNTIME_DIR. Qt's notes about an unusable one come back as one line saying what is
    // done (empty when none), and later notes of the kind are dropped.
    static QString SettleRuntimeFolder();

  private:
    QString path_;
    QString detail_;
    std::unique_ptr<LockFile> lock_;
};

}  // namespace keno
