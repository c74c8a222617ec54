// The lock every writer of a data file holds.
#include "data/DataFileLock.h"

#include <QCoreApplication>
#include <mutex>
#include <set>
#include <thread>

#include <pthread.h>
#include <sys/stat.h>

#include "data/DataPath.h"
#include "data/LockFile.h"

namespace keno {

namespace {

// Every writer locks byte 0; the window program also byte 1, which tells the others that
// waiting is no use.
constexpr int WindowByte = 1;

// The lock files this process holds. A child made by fork shares the parent's open files,
// so it would pass for a holder; the lock stays the parent's alone, and the child's copies
// are closed. The list is locked across the fork, so the child never finds it half changed.
std::mutex& HeldMutex() {
    static std::mutex mutex;
    return mutex;
}
std::set<LockFile*>& HeldFiles() {
    static std::set<LockFile*> held;
    return held;
}

void ForgetInForkedChild() {
    for (LockFile* file : HeldFiles()) {
        file->Forget();
    }
    HeldFiles().clear();
    HeldMutex().unlock();  // locked by this thread before the fork
}

void WatchForks() {
    static const bool watching = [] {
        pthread_atfork([] { HeldMutex().lock(); }, [] { HeldMutex().unlock(); },
                       ForgetInForkedChild);
        return true;
    }();
    static_cast<void>(watching);
}

// The lock file is read and written by its user alone, or also by the group when the group
// may write the data file (a history several people keep), whose group it then takes. Never
// by others, who could otherwise hold it and keep every writer out.
struct LockMode {
    unsigned mode = 0600;
    int group = -1;
};
LockMode LockModeFor(const QString& lockPath) {
    QString data = lockPath;
    data.chop(5);  // ".lock"
    struct stat status {};
    if (::stat(NativePathBytes(data).constData(), &status) != 0 ||
        (status.st_mode & S_IWGRP) == 0) {
        return {};
    }
    return {0660, static_cast<int>(status.st_gid)};
}

// Who holds the lock, as its file and the system tell: «the window program, pid 1234,
// holds /home/u/draws.bin»; another user's holder by name.
std::string Holding(const LockFile& file, const QString& dataFilePath) {
    const std::string named = file.Detail().empty() ? "another program" : file.Detail();
    if (!file.HoldingUser().empty()) {
        return dataFilePath.toStdString() + " is held by user " + file.HoldingUser() + " (" +
               named + ")";
    }
    return named + ", holds " + dataFilePath.toStdString();
}

}  // namespace

QString DataFileLock::LockPathOf(const QString& dataFilePath) {
    return CanonicalFilePath(dataFilePath) + ".lock";
}

DataFileLock::DataFileLock(const QString& dataFilePath, Holder holder, std::string name)
    : dataFilePath_(dataFilePath),
      lockPath_(LockPathOf(dataFilePath)),
      holder_(holder),
      name_(std::move(name)) {}

DataFileLock::~DataFileLock() {
    if (!file_) {
        return;
    }
    const std::lock_guard<std::mutex> guard(HeldMutex());
    HeldFiles().erase(file_.get());
    file_.reset();  // lets go of the lock
}

DataFileLock::Result DataFileLock::Acquire(std::chrono::milliseconds wait) {
    if (file_) {
        return Result::Acquired;
    }
    message_.clear();
    // The data file's folder may not be there before the first save; the lock needs it.
    if (std::string why; !MakeFoldersFor(lockPath_, &why)) {
        message_ = why;
        return Result::Unusable;
    }

    const LockMode mode = LockModeFor(lockPath_);
    auto file = std::make_unique<LockFile>(lockPath_, mode.mode, mode.group);
    const std::string text = name_ + ", pid " + std::to_string(QCoreApplication::applicationPid());
    const int bytes = holder_ == Holder::WindowProgram ? WindowByte + 1 : 1;
    const auto start = std::chrono::steady_clock::now();
    // A holder names itself a moment after it takes the lock; until then the file may
    // still name the one before it, which has ended. Only a name that stays says that
    // someone else holds it.
    const auto named = start + std::chrono::milliseconds(200);
    const auto deadline = start + wait;
    auto pause = std::chrono::milliseconds(1);
    while (true) {
        switch (file->TryLock(bytes, text)) {
            case LockFile::Result::Acquired: {
                WatchForks();
                const std::lock_guard<std::mutex> guard(HeldMutex());
                file_ = std::move(file);
                HeldFiles().insert(file_.get());
                return Result::Acquired;
            }
            case LockFile::Result::NotOurs:
                message_ = lockPath_.toStdString() + " is not this program's lock file (" +
                           file->Detail() + "): move it away";
                return Result::Unusable;
            case LockFile::Result::Unusable:
                message_ = "the lock file " + lockPath_.toStdString() + " " + file->Detail();
                return Result::Unusable;
            case LockFile::Result::Held:
                break;
        }
        const auto now = std::chrono::steady_clock::now();
        if (file->NamedHolderGone() && now >= named) {
            // Not what a holder of this program leaves: someone who opened the file holds it.
            message_ = dataFilePath_.toStdString() + " is held by a program other than " +
                       file->Detail() +
                       ", which its lock file names and which has ended; end the program that "
                       "holds " +
                       lockPath_.toStdString() +
                       " open, or move that file away while no copy of this program runs";
            return Result::Unusable;
        }
        if (!file->NamedHolderGone()) {
            if (file->OtherHoldsByte(WindowByte)) {
                message_ = Holding(*file, dataFilePath_);
                return Result::HeldByWindowProgram;
            }
            if (now >= deadline) {
                message_ = Holding(*file, dataFilePath_);
                return Result::Busy;
            }
        }
        const auto until = file->NamedHolderGone() ? std::max(deadline, named) : deadline;
        std::this_thread::sleep_for(
            std::min(pause, std::chrono::duration_cast<std::chrono::milliseconds>(until - now)));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

}  // namespace keno
