#include "data/DataFileLock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/DataFile.h"
#include "data/DataFileWriter.h"
#include "tests/TestHistory.h"
#include "tests/data/FileBytes.h"

namespace keno {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Another process that takes the lock of a data file and holds it until it is told to let
// go, or is killed. What it got, and its message, come back through a pipe.
class OtherProcess {
  public:
    // asUser: the user the process becomes first (root can be another user), or -1.
    OtherProcess(const QString& data, DataFileLock::Holder holder, const char* name,
                 int asUser = -1) {
        int toChild[2];
        int fromChild[2];
        EXPECT_EQ(pipe(toChild), 0);
        EXPECT_EQ(pipe(fromChild), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            alarm(20);  // never outlives a test that failed to end it
            if (asUser >= 0 && (setgid(static_cast<gid_t>(asUser)) != 0 ||
                                setuid(static_cast<uid_t>(asUser)) != 0)) {
                _exit(3);
            }
            {
                DataFileLock lock(data, holder, name);
                const bool held = lock.Acquire(0ms) == DataFileLock::Result::Acquired;
                const std::string said = (held ? "y" : "n") + lock.Message();
                if (write(fromChild[1], said.data(), said.size()) < 0) {
                    _exit(3);
                }
                close(fromChild[1]);
                char go = 0;
                if (read(toChild[0], &go, 1) < 0) {
                    _exit(3);
                }
            }  // lets go, as a holder that ends normally does
            _exit(0);
        }
        close(toChild[0]);
        close(fromChild[1]);
        toChild_ = toChild[1];
        char buffer[512];
        ssize_t got = 0;
        while ((got = read(fromChild[0], buffer, sizeof buffer)) > 0) {
            said_.append(buffer, static_cast<std::size_t>(got));
        }
        close(fromChild[0]);
    }
    ~OtherProcess() { LetGo(); }

    bool Held() const { return said_.starts_with("y"); }
    std::string Message() const { return said_.substr(1); }
    pid_t Pid() const { return pid_; }

    void LetGo() {
        if (pid_ > 0) {
            EXPECT_EQ(write(toChild_, "x", 1), 1);
            Wait();
        }
    }
    void Kill() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }

  private:
    void Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        close(toChild_);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    int toChild_ = -1;
    std::string said_;
};

constexpr int Nobody = 65534;

// A process of the user nobody that opens path for reading only and holds a shared lock on
// its first bytes, as any user could on a lock file others may read, until it is killed.
class ReadLocker {
  public:
    explicit ReadLocker(const QString& path) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            alarm(20);
            struct flock range {};
            range.l_type = F_RDLCK;
            range.l_whence = SEEK_SET;
            range.l_len = 2;
            const int fd = setgid(Nobody) == 0 && setuid(Nobody) == 0
                               ? open(QFile::encodeName(path).constData(), O_RDONLY)
                               : -1;
            const char held = fd >= 0 && fcntl(fd, F_OFD_SETLK, &range) == 0 ? 'y' : 'n';
            if (write(ready[1], &held, 1) != 1) {
                _exit(3);
            }
            pause();
            _exit(0);
        }
        close(ready[1]);
        char held = 'n';
        EXPECT_EQ(read(ready[0], &held, 1), 1);
        close(ready[0]);
        held_ = held == 'y';
    }
    ~ReadLocker() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool Held() const { return held_; }

  private:
    pid_t pid_ = -1;
    bool held_ = false;
};

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

class DataFileLockTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString PathOf(const QString& name) const { return dir_.filePath(name); }
    QString Data() const { return PathOf("draws.bin"); }

    QTemporaryDir dir_;
};

TEST_F(DataFileLockTest, TheWindowProgramIsRefusedAtOnceACommandIsWaitedFor) {
    {
        OtherProcess window(Data(), DataFileLock::Holder::WindowProgram, "the window program");
        ASSERT_TRUE(window.Held()) << window.Message();
        EXPECT_TRUE(QFile::exists(Data() + ".lock"));
        DataFileLock lock(Data(), DataFileLock::Holder::Command, "add");
        const auto start = Clock::now();
        EXPECT_EQ(lock.Acquire(DataFileLock::CommandWait),
                  DataFileLock::Result::HeldByWindowProgram);
        EXPECT_LT(Clock::now() - start, 2s);
        EXPECT_EQ(lock.Message(), "the window program, pid " + std::to_string(window.Pid()) +
                                      ", holds " + Data().toStdString());
        EXPECT_FALSE(lock.Held());
    }
    // Let go, the lock file goes with it.
    EXPECT_FALSE(QFile::exists(Data() + ".lock"));

    OtherProcess add(Data(), DataFileLock::Holder::Command, "tarlowen-keno add");
    ASSERT_TRUE(add.Held()) << add.Message();
    DataFileLock busy(Data(), DataFileLock::Holder::Command, "import");
    EXPECT_EQ(busy.Acquire(100ms), DataFileLock::Result::Busy);
    EXPECT_EQ(busy.Message(), "tarlowen-keno add, pid " + std::to_string(add.Pid()) + ", holds " +
                                  Data().toStdString());
    // A window program waits for a command as well.
    DataFileLock window(Data(), DataFileLock::Holder::WindowProgram, "the window program");
    EXPECT_EQ(window.Acquire(50ms), DataFileLock::Result::Busy);

    // Once the command is done, the waiting writer goes ahead.
    std::thread finish([&add] {
        std::this_thread::sleep_for(100ms);
        add.LetGo();
    });
    DataFileLock waiting(Data(), DataFileLock::Holder::Command, "import");
    EXPECT_EQ(waiting.Acquire(DataFileLock::CommandWait), DataFileLock::Result::Acquired)
        << waiting.Message();
    finish.join();
    OtherProcess after(Data(), DataFileLock::Holder::Command, "add");
    EXPECT_FALSE(after.Held());
}

// The kernel frees the lock of a holder that dies however it dies: the file it leaves
// binds no one, and no one judges whether it is stale.
TEST_F(DataFileLockTest, AKilledHoldersLockIsFreeAtOnce) {
    OtherProcess window(Data(), DataFileLock::Holder::WindowProgram, "the window program");
    ASSERT_TRUE(window.Held()) << window.Message();
    window.Kill();
    ASSERT_TRUE(QFile::exists(Data() + ".lock"));
    DataFileLock lock(Data(), DataFileLock::Holder::Command, "add");
    EXPECT_EQ(lock.Acquire(0ms), DataFileLock::Result::Acquired) << lock.Message();
}

// A writer takes the lock once and keeps it: its own saves go on under it, any other
// holder, in this process or a child forked from it, is refused while it lives.
TEST_F(DataFileLockTest, AWriterHoldsTheLockAloneUntilItEnds) {
    auto window = std::make_unique<DataFileWriter>(Data(), DataFileLock::Holder::WindowProgram,
                                                   "the window program");
    ASSERT_FALSE(window->TakeLock(0ms));
    StoreError error;
    ASSERT_TRUE(window->Load(MissingDataFile::UseBuiltIn, &error)) << error.message;
    DrawStore store = window->Store();
    EXPECT_FALSE(window->CommitDraw(store, NewDrawPosition, test::Descending(70)));
    EXPECT_FALSE(window->CommitDraw(store, NewDrawPosition, test::Descending(60)));
    {
        DataFileLock second(Data(), DataFileLock::Holder::Command, "a save");
        EXPECT_EQ(second.Acquire(0ms), DataFileLock::Result::HeldByWindowProgram);
    }
    EXPECT_FALSE(SaveDataFile(Data(), DrawStore::BuiltIn(), &error));
    // The child inherits the writer's open lock file but not its hold.
    EXPECT_FALSE(OtherProcess(Data(), DataFileLock::Holder::Command, "add").Held());
    const std::optional<LoadedStore> loaded = LoadDataFile(Data(), MissingDataFile::Refuse, &error);
    ASSERT_TRUE(loaded) << error.message;
    EXPECT_EQ(loaded->store.ToBytes(), store.ToBytes());
    window.reset();
    EXPECT_TRUE(OtherProcess(Data(), DataFileLock::Holder::Command, "add").Held());
}

// A save of another process waits for a command and is refused while a window program has
// the file; nothing is written.
TEST_F(DataFileLockTest, ASaveUnderAnotherHolderIsRefused) {
    StoreError error;
    ASSERT_TRUE(SaveDataFile(Data(), DrawStore::BuiltIn(), &error)) << error.message;
    const std::vector<std::uint8_t> before = DrawStore::BuiltIn().ToBytes();
    const DrawStore other = *DrawStore::FromBytes(test::MakeBlock(300), nullptr);
    OtherProcess window(Data(), DataFileLock::Holder::WindowProgram, "the window program");
    ASSERT_TRUE(window.Held());
    EXPECT_FALSE(SaveDataFile(Data(), other, &error));
    EXPECT_EQ(error.message.find("the window program, pid " + std::to_string(window.Pid()) +
                                 ", holds " + Data().toStdString() + " and keeps its draws"),
              0u)
        << error.message;
    const std::optional<LoadedStore> loaded = LoadDataFile(Data(), MissingDataFile::Refuse, &error);
    ASSERT_TRUE(loaded) << error.message;
    EXPECT_EQ(loaded->store.ToBytes(), before);
}

// One lock per data file whatever the name it is reached by: beside the file itself.
TEST_F(DataFileLockTest, TheLockIsBesideTheFileItself) {
    ASSERT_TRUE(QDir().mkpath(PathOf("real")));
    ASSERT_TRUE(QDir().mkpath(PathOf("sub")));
    ASSERT_TRUE(QFile::link(PathOf("real/draws.bin"), PathOf("link.bin")));
    ASSERT_TRUE(QFile::link(PathOf("real"), PathOf("folder-link")));
    const QString real = QDir(PathOf("real")).canonicalPath() + "/draws.bin.lock";
    StoreError error;
    ASSERT_TRUE(SaveDataFile(PathOf("real/draws.bin"), DrawStore::BuiltIn(), &error));
    for (const QString& name : {PathOf("link.bin"), PathOf("real/draws.bin"),
                                PathOf("sub/../real/draws.bin"), PathOf("folder-link/draws.bin")}) {
        EXPECT_EQ(DataFileLock::LockPathOf(name), real) << name.toStdString();
    }
    OtherProcess window(PathOf("link.bin"), DataFileLock::Holder::WindowProgram,
                        "the window program");
    ASSERT_TRUE(window.Held());
    DataFileLock lock(PathOf("folder-link/draws.bin"), DataFileLock::Holder::Command, "add");
    EXPECT_EQ(lock.Acquire(0ms), DataFileLock::Result::HeldByWindowProgram);
}

// A lock file that is not a regular file is refused with the reason and never blocks: a
// FIFO once hung every writer, a dangling link kept every one out.
TEST_F(DataFileLockTest, ALockFileThatIsNotARegularFileIsRefused) {
    const QString lock = Data() + ".lock";
    const QByteArray native = QFile::encodeName(lock);
    const struct {
        const char* name;
        std::function<bool()> make;
        const char* reason;
    } cases[] = {
        {"FIFO", [&] { return mkfifo(native.constData(), 0600) == 0; },
         "is a FIFO (named pipe), not a lock file"},
        {"dangling link", [&] { return QFile::link(PathOf("nowhere"), lock); },
         "is a symbolic link, not a lock file (Too many levels of symbolic links)"},
        {"link to a FIFO",
         [&] {
             return mkfifo(QFile::encodeName(PathOf("fifo")).constData(), 0600) == 0 &&
                    QFile::link(PathOf("fifo"), lock);
         },
         "is a symbolic link, not a lock file (Too many levels of symbolic links)"},
        {"folder", [&] { return QDir().mkdir(lock); },
         "is a folder, not a lock file (Is a directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make());
        const auto start = Clock::now();
        OtherProcess taker(Data(), DataFileLock::Holder::WindowProgram, "the window program");
        EXPECT_LT(Clock::now() - start, 5s);
        EXPECT_FALSE(taker.Held());
        EXPECT_EQ(taker.Message(), "the lock file " + lock.toStdString() + " " + c.reason);
        QFile::remove(lock);
        QDir().rmdir(lock);
        QFile::remove(PathOf("fifo"));
    }
}

// A file that is there under the lock file's name and that the program did not make is
// never taken over: a second history saved as "draws.bin.lock", a results file, a hard
// link of the data file itself, a link to another file, another user's file. Each is
// refused with the reason and stays byte for byte as it was, through a refused save too.
TEST_F(DataFileLockTest, AFileTheProgramDidNotMakeIsRefusedAndLeftAsItIs) {
    StoreError error;
    ASSERT_TRUE(SaveDataFile(Data(), DrawStore::BuiltIn(), &error)) << error.message;
    const QString lock = Data() + ".lock";
    const QByteArray native = QFile::encodeName(lock);
    const auto write = [&](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const QByteArray history(reinterpret_cast<const char*>(DrawStore::BuiltInBytes().data()),
                             static_cast<qsizetype>(DrawStore::BuiltInBytes().size()));
    const std::string notOurs = lock.toStdString() + " is not this program's lock file (";
    const struct {
        const char* name;
        std::function<bool()> make;
        std::string message;
        bool needsRoot;
    } cases[] = {
        {"a second history", [&] { return write(lock, history); },
         notOurs + "it holds something else than the name of a holder): move it away", false},
        {"a results file", [&] { return write(lock, "date,n1\n1996-04-29,1\n"); },
         notOurs + "it holds something else than the name of a holder): move it away", false},
        {"a line of a holder among others",
         [&] { return write(lock, "the window program, pid 12\nmore\n"); },
         notOurs + "it holds something else than the name of a holder): move it away", false},
        {"a hard link of the data file",
         [&] { return ::link(QFile::encodeName(Data()).constData(), native.constData()) == 0; },
         notOurs + "it is one of 2 hard links to one file): move it away", false},
        {"a link to a file",
         [&] {
             return write(PathOf("other.csv"), "other") && QFile::link(PathOf("other.csv"), lock);
         },
         "the lock file " + lock.toStdString() +
             " is a symbolic link, not a lock file (Too many levels of symbolic links)",
         false},
        {"another user's empty file",
         [&] { return write(lock, "") && chown(native.constData(), Nobody, Nobody) == 0; },
         notOurs + "it is user nobody's): move it away", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && geteuid() != 0) {
            continue;  // only root can give a file to another user
        }
        ASSERT_TRUE(c.make());
        struct stat before {};
        ASSERT_EQ(lstat(native.constData(), &before), 0);
        const std::vector<std::uint8_t> bytes = test::ReadBytes(lock);
        {
            DataFileLock taker(Data(), DataFileLock::Holder::WindowProgram, "the window program");
            EXPECT_EQ(taker.Acquire(0ms), DataFileLock::Result::Unusable);
            EXPECT_EQ(taker.Message(), c.message);
        }
        EXPECT_FALSE(
            SaveDataFile(Data(), *DrawStore::FromBytes(test::MakeBlock(300), nullptr), &error));
        struct stat after {};
        ASSERT_EQ(lstat(native.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(test::ReadBytes(lock), bytes);
        EXPECT_EQ(test::ReadBytes(Data()), DrawStore::BuiltIn().ToBytes());
        ASSERT_TRUE(QFile::remove(lock));
        QFile::remove(PathOf("other.csv"));
    }
    // What a holder of the program leaves is taken, and removed when let go.
    for (const QByteArray& left : {QByteArray(), QByteArray("tarlowen-keno add, pid 4711\n")}) {
        ASSERT_TRUE(write(lock, left));
        {
            DataFileLock taker(Data(), DataFileLock::Holder::Command, "add");
            EXPECT_EQ(taker.Acquire(0ms), DataFileLock::Result::Acquired) << taker.Message();
        }
        EXPECT_FALSE(QFile::exists(lock));
    }
}

// The lock file is read and written by its user alone, so no other user can hold it and
// keep every writer out; by the group too only where the group may write the data file.
TEST_F(DataFileLockTest, TheLockFileIsTheUsersAloneUnlessTheGroupSharesTheHistory) {
    const mode_t umask_ = umask(022);
    const QByteArray data = QFile::encodeName(Data());
    const QByteArray lock = data + ".lock";
    const auto heldMode = [&](bool leftover) -> unsigned {
        if (leftover) {
            QFile old(Data() + ".lock");
            EXPECT_TRUE(old.open(QIODevice::WriteOnly));  // a killed holder's, 0644
            EXPECT_EQ(chmod(lock.constData(), 0644), 0);
        }
        DataFileLock taker(Data(), DataFileLock::Holder::Command, "add");
        EXPECT_EQ(taker.Acquire(0ms), DataFileLock::Result::Acquired) << taker.Message();
        struct stat status {};
        EXPECT_EQ(stat(lock.constData(), &status), 0);
        return status.st_mode & 07777;
    };
    EXPECT_EQ(heldMode(false), 0600u);  // no data file yet
    StoreError error;
    ASSERT_TRUE(SaveDataFile(Data(), DrawStore::BuiltIn(), &error)) << error.message;
    for (const mode_t data_mode : {0644, 0600, 0755, 0640}) {
        ASSERT_EQ(chmod(data.constData(), data_mode), 0);
        EXPECT_EQ(heldMode(false), 0600u) << std::oct << data_mode;
        EXPECT_EQ(heldMode(true), 0600u) << std::oct << data_mode;
    }
    ASSERT_EQ(chmod(data.constData(), 0664), 0);
    EXPECT_EQ(heldMode(false), 0660u);
    umask(umask_);
}

// A holder of another user is named as that user; a lock held by someone other than the
// process the file names (which has ended) is said as such, with how to clear it.
TEST_F(DataFileLockTest, AHolderThatIsNotThisUserIsSaidAsSuch) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to run a holder as another user";
    }
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0777), 0);
    {
        OtherProcess other(Data(), DataFileLock::Holder::Command, "tarlowen-keno add", Nobody);
        ASSERT_TRUE(other.Held()) << other.Message();
        DataFileLock lock(Data(), DataFileLock::Holder::Command, "add");
        EXPECT_EQ(lock.Acquire(0ms), DataFileLock::Result::Busy);
        EXPECT_EQ(lock.Message(), Data().toStdString() +
                                      " is held by user nobody (tarlowen-keno add, pid " +
                                      std::to_string(other.Pid()) + ")");
        other.Kill();  // its file stays, and it is nobody's
        EXPECT_EQ(lock.Acquire(0ms), DataFileLock::Result::Unusable);
        EXPECT_EQ(lock.Message(), (Data() + ".lock").toStdString() +
                                      " is not this program's lock file (it is user nobody's): "
                                      "move it away");
        ASSERT_TRUE(QFile::remove(Data() + ".lock"));
    }

    // A lock file that others could read (as older versions left them) held by a reader.
    const QString lock = Data() + ".lock";
    const pid_t ended = EndedProcess();
    {
        QFile left(lock);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("a save of draws, pid " + QByteArray::number(ended) + "\n");
    }
    ASSERT_EQ(chmod(QFile::encodeName(lock).constData(), 0644), 0);
    ReadLocker reader(lock);
    ASSERT_TRUE(reader.Held());
    DataFileLock taker(Data(), DataFileLock::Holder::Command, "add");
    EXPECT_EQ(taker.Acquire(DataFileLock::CommandWait), DataFileLock::Result::Unusable);
    EXPECT_EQ(taker.Message(),
              Data().toStdString() + " is held by a program other than a save of draws, pid " +
                  std::to_string(ended) +
                  ", which its lock file names and which has ended; end the program that holds " +
                  lock.toStdString() +
                  " open, or move that file away while no copy of this program runs");
}

}  // namespace
}  // namespace keno
