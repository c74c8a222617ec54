// The lock every writer of a data file holds.
#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <string>

namespace keno {

class LockFile;

// The lock of one data file: <its canonical path>.lock, beside it, the same for every
// session and environment. Every writer holds it while it writes; the window program for
// its whole run, since its next save would overwrite what another writer put in. The kernel
// releases it when its holder dies. A second DataFileLock of the file, here or in another
// process, waits. The caller checks the data file's path first.
class DataFileLock {
  public:
    enum class Holder {
        WindowProgram,  // holds the draws for its whole run: the others refuse at once
        Command,        // writes and ends: the others wait for it a few seconds
    };
    enum class Result {
        Acquired,
        HeldByWindowProgram,  // Message() names it
        Busy,                 // another command still held it when the wait ran out
        Unusable,             // the lock file cannot be made or used; Message() says why
    };

    // How long a writer waits while another command holds the lock.
    static constexpr std::chrono::milliseconds CommandWait{10000};

    // name: how the messages of others name this holder ("the window program", "add").
    DataFileLock(const QString& dataFilePath, Holder holder, std::string name);
    ~DataFileLock();
    DataFileLock(const DataFileLock&) = delete;
    DataFileLock& operator=(const DataFileLock&) = delete;

    // Takes the lock, waiting up to `wait` while another command holds it; a window
    // program holding it is reported at once.
    Result Acquire(std::chrono::milliseconds wait);
    bool Held() const { return file_ != nullptr; }

    // After a failure: «the window program, pid 1234, holds /home/u/draws.bin», or what is
    // wrong with the lock file.
    const std::string& Message() const { return message_; }
    const QString& LockPath() const { return lockPath_; }

    static QString LockPathOf(const QString& dataFilePath);

  private:
    QString dataFilePath_;
    QString lockPath_;
    Holder holder_;
    std::string name_;
    std::string message_;
    std::unique_ptr<LockFile> file_;
};

}  // namespace keno
