// The data file's writer: what a changed, protected or foreign-owned file does to a save.
#include "data/DataFileWriter.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/AtomicFile.h"
#include "tests/TestHistory.h"
#include "tests/data/FileBytes.h"

namespace keno {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::WriteBytes;

// A user who is not root, so that file permissions bind (the tests run as root in CI).
constexpr uid_t Nobody = 65534;

// Runs work in a child process as Nobody when this process is root (as itself otherwise);
// its status is what work returned, 99 when the change of user failed.
int AsAnotherUser(const std::function<int()>& work) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)) {
            _exit(99);
        }
        _exit(work());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

class DataFileWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The other user may make files here, as in a folder of their own.
        ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0777), 0);
        WriteBytes(Data(), test::MakeBlock(300));
    }
    QString Data() const { return dir_.filePath("draws.bin"); }

    QTemporaryDir dir_;
};

// A file whose stamp changed but whose bytes did not is no change: the save goes ahead. A
// real change is refused as ChangedOnDisk with nothing written, until the file is read again.
TEST_F(DataFileWriterTest, AChangedStampIsLookedAtByContent) {
    const struct {
        const char* name;
        std::function<void(const QString&)> change;
    } sameBytes[] = {
        {"touched",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                          QFileDevice::FileModificationTime));
         }},
        {"copied away and back",
         [](const QString& path) {
             const Bytes bytes = ReadBytes(path);
             ASSERT_TRUE(QFile::remove(path));
             WriteBytes(path + ".copy", bytes);
             ASSERT_TRUE(QFile::rename(path + ".copy", path));
         }},
    };
    for (const auto& c : sameBytes) {
        SCOPED_TRACE(c.name);
        DataFileWriter writer(Data(), DataFileLock::Holder::WindowProgram, "the window program");
        StoreError error;
        std::optional<LoadedStore> loaded = writer.Load(MissingDataFile::Refuse, &error);
        ASSERT_TRUE(loaded) << error.message;
        c.change(Data());
        ASSERT_NE(StampOf(Data()), writer.Stamp());
        DrawStore store = loaded->store;
        const std::optional<SaveError> failed =
            writer.CommitDraw(store, NewDrawPosition, test::Descending(70));
        ASSERT_FALSE(failed) << SaveErrorText(*failed);
        EXPECT_EQ(ReadBytes(Data()), store.ToBytes());
        EXPECT_EQ(writer.Stamp(), StampOf(Data()));
    }

    DataFileWriter writer(Data(), DataFileLock::Holder::WindowProgram, "the window program");
    StoreError error;
    std::optional<LoadedStore> loaded = writer.Load(MissingDataFile::Refuse, &error);
    ASSERT_TRUE(loaded) << error.message;
    const Bytes theirs = test::MakeBlock(400);
    WriteBytes(Data(), theirs);
    DrawStore store = loaded->store;
    const Bytes mine = store.ToBytes();
    std::optional<SaveError> failed =
        writer.CommitDraw(store, NewDrawPosition, test::Descending(70));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->kind, SaveError::Kind::ChangedOnDisk);
    EXPECT_EQ(SaveErrorText(*failed).rfind(Data().toStdString() + ": the file changed on disk", 0),
              0u)
        << SaveErrorText(*failed);
    EXPECT_EQ(ReadBytes(Data()), theirs);
    EXPECT_EQ(store.ToBytes(), mine);

    // Read again, the same save goes through on top of what the other program wrote.
    loaded = writer.Load(MissingDataFile::Refuse, &error);
    ASSERT_TRUE(loaded) << error.message;
    store = loaded->store;
    failed = writer.CommitDraw(store, NewDrawPosition, test::Descending(70));
    ASSERT_FALSE(failed) << SaveErrorText(*failed);
    EXPECT_EQ(store.DrawCount(), 401);
    EXPECT_EQ(ReadBytes(Data()), store.ToBytes());
}

// A writer that started with no file reads the one that is there when it reads again,
// not the built-in draws it began with.
TEST_F(DataFileWriterTest, ReadingAgainSeesTheFileAsItIsNow) {
    ASSERT_TRUE(QFile::remove(Data()));
    DataFileWriter writer(Data(), DataFileLock::Holder::WindowProgram, "the window program");
    ASSERT_FALSE(writer.TakeLock());
    StoreError error;
    std::optional<LoadedStore> loaded = writer.Load(MissingDataFile::UseBuiltIn, &error);
    ASSERT_TRUE(loaded) << error.message;
    EXPECT_FALSE(loaded->fromFile);
    const Bytes theirs = test::MakeBlock(300);
    WriteBytes(Data(), theirs);  // another program, or the user, put a file there
    DrawStore store = loaded->store;
    std::optional<SaveError> failed =
        writer.CommitDraw(store, NewDrawPosition, test::Descending(70));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->kind, SaveError::Kind::ChangedOnDisk);
    loaded = writer.Load(MissingDataFile::UseBuiltIn, &error);
    ASSERT_TRUE(loaded) << error.message;
    EXPECT_TRUE(loaded->fromFile);
    EXPECT_EQ(loaded->store.ToBytes(), theirs);
}

// A file the user may not write is refused as read only whatever its folder allows, and a
// file of another owner is replaced only where its owner and group can be kept.
TEST_F(DataFileWriterTest, ProtectedAndForeignFilesAreNotTakenOver) {
    const Bytes before = ReadBytes(Data());
    const QByteArray data = QFile::encodeName(Data());
    const auto saveAsOther = [&] {
        return AsAnotherUser([&] {
            DataFileWriter writer(Data(), DataFileLock::Holder::Command, "tarlowen-keno add");
            StoreError error;
            std::optional<LoadedStore> loaded = writer.Load(MissingDataFile::Refuse, &error);
            if (!loaded) {
                return 2;
            }
            const std::optional<SaveError> failed =
                writer.CommitDraw(loaded->store, NewDrawPosition, test::Descending(70));
            if (!failed) {
                return 0;
            }
            std::fprintf(stderr, "%s\n", SaveErrorText(*failed).c_str());
            if (failed->kind == SaveError::Kind::ReadOnly &&
                SaveErrorText(*failed).find(Data().toStdString() + ": is read only (") == 0) {
                return 10;
            }
            return SaveErrorText(*failed).find("keeping its owner and group") != std::string::npos
                       ? 11
                       : 12;
        });
    };

    ASSERT_EQ(chmod(data.constData(), 0444), 0);
    EXPECT_EQ(saveAsOther(), 10);
    EXPECT_EQ(ReadBytes(Data()), before);
    struct stat status {};
    ASSERT_EQ(stat(data.constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0444u);

    if (geteuid() != 0) {
        GTEST_SKIP() << "a file of another owner needs root to set up";
    }
    // Root's file that others may write: the other user could replace it only by making
    // it theirs, so it is refused.
    ASSERT_EQ(chown(data.constData(), 0, 0), 0);
    ASSERT_EQ(chmod(data.constData(), 0666), 0);
    EXPECT_EQ(saveAsOther(), 11);
    EXPECT_EQ(ReadBytes(Data()), before);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"draws.bin"});

    // Root replacing the other user's file keeps it theirs.
    ASSERT_EQ(chown(data.constData(), Nobody, Nobody), 0);
    ASSERT_EQ(chmod(data.constData(), 0640), 0);
    DataFileWriter writer(Data(), DataFileLock::Holder::Command, "tarlowen-keno add");
    StoreError error;
    std::optional<LoadedStore> loaded = writer.Load(MissingDataFile::Refuse, &error);
    ASSERT_TRUE(loaded) << error.message;
    const std::optional<SaveError> failed =
        writer.CommitDraw(loaded->store, NewDrawPosition, test::Descending(70));
    ASSERT_FALSE(failed) << SaveErrorText(*failed);
    ASSERT_EQ(stat(data.constData(), &status), 0);
    EXPECT_EQ(status.st_uid, Nobody);
    EXPECT_EQ(status.st_gid, Nobody);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(Data()), loaded->store.ToBytes());
}

// Every refusal reads "<file>: <reason>. Nothing was written.", a held lock naming its holder.
TEST(SaveErrorText, NamesTheFileAndTheReason) {
    EXPECT_EQ(SaveErrorText({SaveError::Kind::WriteFailed, "/d/draws.bin",
                             "cannot be written: No space left on device"}),
              "/d/draws.bin: cannot be written: No space left on device. Nothing was written.");
    EXPECT_EQ(SaveErrorText({SaveError::Kind::Unusable, "", "no data file is set"}),
              "no data file is set. Nothing was written.");
    EXPECT_EQ(SaveErrorText({SaveError::Kind::Locked, "/d/draws.bin",
                             "add, pid 7, holds /d/draws.bin and has not finished"}),
              "add, pid 7, holds /d/draws.bin and has not finished. Nothing was written.");
}

}  // namespace
}  // namespace keno
