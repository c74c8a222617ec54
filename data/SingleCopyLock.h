#pragma once

#include <QLockFile>
#include <QString>

namespace keno {

// The lock that lets one copy of the program at a time work on the draw data: the window
// program holds it for its whole run, a subcommand that writes the data file while it
// writes. It lives in the user's runtime directory and is released when this object goes
// (a copy that dies leaves a lock whose owner is gone, which the next copy takes over).
class SingleCopyLock {
  public:
    enum class Result {
        Acquired,           // this copy holds the lock now
        HeldByRunningCopy,  // another copy of the program is running and holds it
        Unavailable,        // the lock cannot be made at all (Detail says why)
    };

    SingleCopyLock();  // the program's lock in the user's runtime directory
    explicit SingleCopyLock(const QString& path);

    // Takes the lock without waiting for a running copy. A lock whose owner cannot be
    // shown to be alive (an empty or unreadable lock file, as a crash while it was being
    // written leaves it; a lock of another host; a process that is gone) is stale and is
    // taken over.
    Result TryAcquire();

    QString Path() const { return path_; }
    // After HeldByRunningCopy: which process holds the lock; after Unavailable: why.
    QString Detail() const { return detail_; }

    // Where the program's lock lives: <runtime directory>/tarlowen-keno.lock.
    static QString DefaultPath();

  private:
    QString path_;
    QString detail_;
    QLockFile lock_;
};

}  // namespace keno
