// The lock every writer of a data file holds.
#include "data/DataFileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <mutex>
#include <set>
#include <thread>

#include <pthread.h>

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

std::string Holding(const std::string& holder, const QString& dataFilePath) {
    return (holder.empty() ? std::string("another program") : holder) + ", holds " +
           dataFilePath.toStdString();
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
    const QString folder = QFileInfo(lockPath_).absolutePath();
    if (!QDir().mkpath(folder)) {
        message_ = "the folder " + folder.toStdString() + " of the data file cannot be made";
        return Result::Unusable;
    }

    auto file = std::make_unique<LockFile>(lockPath_);
    const std::string text = name_ + ", pid " + std::to_string(QCoreApplication::applicationPid());
    const int bytes = holder_ == Holder::WindowProgram ? WindowByte + 1 : 1;
    const auto deadline = std::chrono::steady_clock::now() + wait;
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
            case LockFile::Result::Unusable:
                message_ = "the lock file " + lockPath_.toStdString() + " " + file->Detail();
                return Result::Unusable;
            case LockFile::Result::Held:
                break;
        }
        if (file->OtherHoldsByte(WindowByte)) {
            message_ = Holding(file->Detail(), dataFilePath_);
            return Result::HeldByWindowProgram;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            message_ = Holding(file->Detail(), dataFilePath_);
            return Result::Busy;
        }
        std::this_thread::sleep_for(
            std::min(pause, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now)));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

}  // namespace keno
