// The guard that keeps one window program per user.
#include "data/SingleCopyLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

#include "data/DataPath.h"
#include "data/LockFile.h"

namespace keno {

namespace {

QtMessageHandler formerHandler = nullptr;
QStringList* caught = nullptr;  // while settling: Qt's notes about the runtime folder

bool IsRuntimeNote(const QString& message) {
    return message.startsWith("QStandardPaths:") &&
           (message.contains("XDG_RUNTIME_DIR") || message.contains("runtime directory"));
}

void FilterRuntimeNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg && IsRuntimeNote(message)) {
        if (caught != nullptr) {
            caught->append(message);
        }
        return;  // said once already
    }
    if (formerHandler != nullptr) {
        formerHandler(type, context, message);
    } else {
        qt_message_output(type, context, message);
    }
}

}  // namespace

QString SingleCopyLock::SettleRuntimeFolder() {
    QStringList notes;
    caught = &notes;
    if (formerHandler == nullptr) {
        formerHandler = qInstallMessageHandler(FilterRuntimeNotes);
    }
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    caught = nullptr;
    if (!dir.isEmpty()) {
        qputenv("XDG_RUNTIME_DIR", NativePathBytes(dir));
    }
    if (notes.isEmpty()) {
        return {};
    }
    // Without a folder the guard's own message says what is done.
    return notes.join("; ") +
           (dir.isEmpty() ? QString() : "; the single-copy guard is kept in " + dir);
}

SingleCopyLock::SingleCopyLock() {
    path_ = DefaultPath(&detail_);
}

SingleCopyLock::SingleCopyLock(const QString& path) : path_(path) {}

SingleCopyLock::~SingleCopyLock() = default;

QString SingleCopyLock::DefaultPath(QString* why) {
    // Qt finds the runtime folder (XDG_RUNTIME_DIR, or one it makes for this user alone)
    // and refuses one that is not private; it is checked here once more all the same.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QString fault;
    struct stat status {};
    if (dir.isEmpty()) {
        fault = "there is no runtime folder of this user's own";
    } else if (::lstat(NativePathBytes(dir).constData(), &status) != 0 ||
               !S_ISDIR(status.st_mode)) {
        fault = "the runtime folder " + dir + " is not a folder";
    } else if (status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        fault = "the runtime folder " + dir + " is not this user's alone";
    }
    if (!fault.isEmpty()) {
        if (why != nullptr) {
            *why = fault;
        }
        return {};
    }
    return dir + "/tarlowen-keno.lock";
}

SingleCopyLock::Result SingleCopyLock::TryAcquire() {
    if (path_.isEmpty()) {
        return Result::Unavailable;  // Detail says why since construction
    }
    detail_.clear();
    if (!lock_) {
        lock_ = std::make_unique<LockFile>(path_);
    }
    switch (lock_->TryLock(1, "process " + std::to_string(QCoreApplication::applicationPid()))) {
        case LockFile::Result::Acquired:
            return Result::Acquired;
        case LockFile::Result::Held:
            // Empty only in the moment between the other copy's lock and its note.
            detail_ = lock_->Detail().empty() ? QString("a process that is starting")
                                              : QString::fromStdString(lock_->Detail());
            return Result::HeldByRunningCopy;
        case LockFile::Result::NotOurs:
            detail_ = path_ + " is not this program's lock file (" +
                      QString::fromStdString(lock_->Detail()) + "): move it away";
            return Result::Unavailable;
        case LockFile::Result::Unusable:
            break;
    }
    detail_ = path_ + " " + QString::fromStdString(lock_->Detail());
    return Result::Unavailable;
}

}  // namespace keno
