// Lock files held by a kernel lock, never stale.
#pragma once

#include <QString>
#include <string>

namespace keno {

// A lock file held by a kernel lock on an open file description, dropped however its holder
// ends, so no lock is ever stale. Its text only names the holder; the holder removes it when
// it lets go. Only a regular file is used, never opened in a way that can block.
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
