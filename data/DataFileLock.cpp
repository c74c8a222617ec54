#include "data/DataFileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <map>
#include <mutex>
#include <thread>

#include <pthread.h>

#include "data/DataPath.h"
#include "data/LockFile.h"

namespace keno {

namespace {

// Every writer locks byte 0; the window program also byte 1, which tells the others that
// waiting is no use.
constexpr int WindowByte = 1;

// The locks this process holds, by lock file, with how many DataFileLocks share each.
struct Shared {
    std::unique_ptr<LockFile> file;
    int holders = 0;
};
std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<QString, Shared>& Registry() {
    static std::map<QString, Shared> held;
    return held;
}

// A child made by fork shares the parent's open files, so it would pass for a holder; the
// lock stays the parent's alone, and the child's copies are closed. The registry is locked
// across the fork, so the child never finds it half changed.
void ForgetInForkedChild() {
    for (auto& [path, shared] : Registry()) {
        shared.file->Forget();
    }
    Registry().clear();
    RegistryMutex().unlock();  // locked by this thread before the fork
}

void WatchForks() {
    static const bool watching = [] {
        pthread_atfork([] { RegistryMutex().lock(); }, [] { RegistryMutex().unlock(); },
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
    if (!held_) {
        return;
    }
    const std::lock_guard<std::mutex> guard(RegistryMutex());
    const auto found = Registry().find(lockPath_);
    if (found != Registry().end() && --found->second.holders == 0) {
        Registry().erase(found);  // lets go of the lock
    }
}

DataFileLock::Result DataFileLock::Acquire(std::chrono::milliseconds wait) {
    if (held_) {
        return Result::Acquired;
    }
    message_.clear();
    // No lock is made beside what cannot be a data file.
    StoreError unusable;
    if (!CheckDataPath(dataFilePath_, &unusable)) {
        message_ = unusable.message;
        return Result::Unusable;
    }
    const std::lock_guard<std::mutex> guard(RegistryMutex());
    if (const auto found = Registry().find(lockPath_); found != Registry().end()) {
        ++found->second.holders;
        held_ = true;
        return Result::Acquired;
    }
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
            case LockFile::Result::Acquired:
                WatchForks();
                Registry()[lockPath_] = Shared{std::move(file), 1};
                held_ = true;
                return Result::Acquired;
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
