#include "data/DataFileLock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/DataFile.h"
#include "data/DataFileWriter.h"
#include "tests/TestHistory.h"

namespace keno {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Another process that takes the lock of a data file and holds it until it is told to let
// go, or is killed. What it got, and its message, come back through a pipe.
class OtherProcess {
  public:
    OtherProcess(const QString& data, DataFileLock::Holder holder, const char* name) {
        int toChild[2];
        int fromChild[2];
        EXPECT_EQ(pipe(toChild), 0);
        EXPECT_EQ(pipe(fromChild), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            alarm(20);  // never outlives a test that failed to end it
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

}  // namespace
}  // namespace keno
