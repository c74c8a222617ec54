// Lock files held by a kernel lock, never stale.
#pragma once

#include <QString>
#include <string>

namespace keno {

// A lock file held by a kernel lock on an open file description, dropped however its holder
// ends, so no lock is ever stale. Its text only names the holder. The file is the program's
// own or it is left alone: it is made new, or an existing one is used only when it is
// plainly one the program made (a regular file of this user's with no other name, empty
// or holding one holder's line); anything else is refused and never changed or removed.
// It is never opened in a way that can block, and removed only by the holder that made
// or took it, while it still holds it.
class LockFile {
  public:
    enum class Result {
        Acquired,  // held by this object now
        Held,      // another holder has it; Detail() names the holder as its file says
        NotOurs,   // a file is there that this program did not make; Detail() says why
        Unusable,  // the lock file cannot be made or used; Detail() says why
    };

    // mode: the permissions the file gets (group: its group, or -1 to leave it).
    explicit LockFile(QString path, unsigned mode = 0600, int group = -1);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Tries once, without waiting, to lock the first `bytes` bytes (1 or 2) for this holder,
    // whose description goes into the file. Two holders conflict when their bytes overlap.
    Result TryLock(int bytes, const std::string& holder);
    // After Held: whether another holder has byte `at` locked.
    bool OtherHoldsByte(int at) const;
    // After Held: the user whose process holds it when that is not this user; else empty.
    const std::string& HoldingUser() const { return holdingUser_; }
    // After Held: the process the file names has ended, so someone else holds the lock.
    bool NamedHolderGone() const { return namedHolderGone_; }
    void Release();
    // Closes the file without letting go of the lock or removing the file: what a child
    // made by fork does with the parent's lock, which stays the parent's.
    void Forget();

    bool Held() const { return held_; }
    const QString& Path() const { return path_; }
    const std::string& Detail() const { return detail_; }

  private:
    void Close();
    Result OpenExisting(const QByteArray& name);
    void DescribeHolder(unsigned fileOwner);

    QString path_;
    unsigned mode_;
    int group_;
    int fd_ = -1;
    bool held_ = false;
    std::string detail_;
    std::string holdingUser_;
    bool namedHolderGone_ = false;
};

}  // namespace keno
