#pragma once

#include <QString>
#include <string>

namespace keno {

// A lock file held with a kernel lock on an open file description, which the kernel drops
// when its holder ends in any way (a crash, a kill): there is never a stale lock to judge or
// take over. The file's text only names the holder, for messages; the holder removes the
// file when it lets go, and a taker checks that the file it locked is still the one named
// by the path. Only a regular file is used: a link, a FIFO, a folder or a device in its
// place is refused, and it is never opened in a way that can block.
class LockFile {
  public:
    enum class Result {
        Acquired,  // held by this object now
        Held,      // another holder has it; Detail() names the holder as its file says
        Unusable,  // the lock file cannot be made or used; Detail() says why
    };

    explicit LockFile(QString path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Tries once, without waiting, to lock the first `bytes` bytes (1 or 2) for this holder,
    // whose description goes into the file. Two holders conflict when their bytes overlap.
    Result TryLock(int bytes, const std::string& holder);
    // After Held: whether another holder has byte `at` locked.
    bool OtherHoldsByte(int at) const;
    void Release();
    // Closes the file without letting go of the lock or removing the file: what a child
    // made by fork does with the parent's lock, which stays the parent's.
    void Forget();

    bool Held() const { return held_; }
    const QString& Path() const { return path_; }
    const std::string& Detail() const { return detail_; }

  private:
    void Close();

    QString path_;
    int fd_ = -1;
    bool held_ = false;
    std::string detail_;
};

}  // namespace keno
