#include "data/SingleCopyLock.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <signal.h>

#include <cerrno>
#endif

namespace keno {

namespace {

// How long an unreadable lock file may be in the middle of its owner's write before it
// counts as left by a crash. Writing the few bytes of a lock takes microseconds.
constexpr int UnreadableGraceMs = 1000;
constexpr int PollMs = 50;

enum class Owner { Alive, Stale, Unreadable };

// What the existing lock file says about its owner. QLockFile has already found that a
// readable lock of this host names a running copy; everything it cannot show to be alive
// is stale here.
Owner OwnerOf(const QLockFile& lock, QString* detail) {
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app)) {
        return Owner::Unreadable;
    }
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
        return Owner::Stale;  // no way to tell whether a process on another host lives
    }
#ifdef Q_OS_UNIX
    // QLockFile does not always take over a lock whose owner is gone: a copy killed while
    // it removed one leaves QLockFile's own guard file behind, which blocks the removal.
    if (::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH) {
        return Owner::Stale;
    }
#endif
    *detail = QString("process %1").arg(pid);
    return Owner::Alive;
}

}  // namespace

SingleCopyLock::SingleCopyLock() : SingleCopyLock(DefaultPath()) {}

SingleCopyLock::SingleCopyLock(const QString& path) : path_(path), lock_(path) {
    lock_.setStaleLockTime(0);  // the lock lives as long as its owner; only a dead one frees it
}

QString SingleCopyLock::DefaultPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) {
        dir = QDir::tempPath();
    }
    QDir().mkpath(dir);
    return dir + "/tarlowen-keno.lock";
}

SingleCopyLock::Result SingleCopyLock::TryAcquire() {
    detail_.clear();
    if (lock_.isLocked()) {
        return Result::Acquired;
    }
    for (int waited = 0;; waited += PollMs) {
        if (lock_.tryLock(0)) {
            return Result::Acquired;
        }
        if (lock_.error() != QLockFile::LockFailedError) {
            detail_ = lock_.error() == QLockFile::PermissionError
                          ? QString("no permission to create it")
                          : QString("it cannot be created");
            return Result::Unavailable;
        }
        const Owner owner = OwnerOf(lock_, &detail_);
        if (owner == Owner::Alive) {
            return Result::HeldByRunningCopy;
        }
        if (owner == Owner::Unreadable && waited < UnreadableGraceMs) {
            QThread::msleep(PollMs);  // its owner may be writing it right now
            continue;
        }

        // Stale: take it over. Two copies may find the same stale lock; the guard lets
        // one of them look again and remove it, so neither removes a lock just taken.
        QLockFile guard(path_ + ".takeover");
        if (!guard.tryLock(2000)) {
            detail_ = "a stale lock cannot be taken over";
            return Result::Unavailable;
        }
        QString ignored;
        if (QFileInfo::exists(path_) && OwnerOf(lock_, &ignored) != Owner::Alive &&
            !lock_.removeStaleLockFile()) {
            detail_ = "a stale lock cannot be removed";
            return Result::Unavailable;
        }
        if (lock_.tryLock(0)) {
            return Result::Acquired;
        }
        if (lock_.error() == QLockFile::LockFailedError) {
            OwnerOf(lock_, &detail_);
            return Result::HeldByRunningCopy;  // another copy was quicker
        }
        detail_ = "it cannot be created";
        return Result::Unavailable;
    }
}

}  // namespace keno
