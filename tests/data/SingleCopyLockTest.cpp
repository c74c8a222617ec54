#include "data/SingleCopyLock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keno {
namespace {

class SingleCopyLockTest : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a path without
    // a folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString LockPath() const { return dir_.filePath("tarlowen-keno.lock"); }

    QTemporaryDir dir_;
};

TEST_F(SingleCopyLockTest, ASecondLockWhileTheFirstIsHeldIsRefused) {
    // Held by pointer so that the test can end the holder's life while the second lock lives on.
    auto first = std::make_unique<SingleCopyLock>(LockPath());
    ASSERT_EQ(first->TryAcquire(), SingleCopyLock::Result::Acquired);
    EXPECT_EQ(first->TryAcquire(), SingleCopyLock::Result::Acquired);  // already ours

    // Both locks live in one process, so the refusal cannot depend on the holder being a different
    // process, and the detail names this test's own process id.
    SingleCopyLock second(LockPath());
    EXPECT_EQ(second.TryAcquire(), SingleCopyLock::Result::HeldByRunningCopy);
    EXPECT_EQ(second.Detail(), QString("process %1").arg(QCoreApplication::applicationPid()));

    first.reset();  // released when the holder goes, and its file with it
    EXPECT_FALSE(QFile::exists(LockPath()));
    // A refused object is not spent: the same one succeeds once the holder is gone.
    EXPECT_EQ(second.TryAcquire(), SingleCopyLock::Result::Acquired);
}

// What a copy of the program leaves behind, however it ended, binds no one: only a live
// holder's kernel lock counts, nothing is judged stale. Anything else is not the program's
// and is left as it is.
TEST_F(SingleCopyLockTest, ALockFileLeftBehindBindsNoOneAndAnyOtherIsLeftAlone) {
    const QByteArray livePid = QByteArray::number(QCoreApplication::applicationPid());
    const struct {
        QByteArray content;
        bool ours;
    } cases[] = {
        {QByteArray(), true},  // killed before it named itself
        {"process " + livePid + "\n", true},
        {"process 8888", true},
        {"garbage", false},
        {livePid + "\ntarlowen-keno\nsome-other-host\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        {
            QFile file(LockPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.content), c.content.size());
        }
        SingleCopyLock lock(LockPath());
        if (!c.ours) {
            EXPECT_EQ(lock.TryAcquire(), SingleCopyLock::Result::Unavailable);
            EXPECT_EQ(lock.Detail(), LockPath() +
                                         " is not this program's lock file (it holds something "
                                         "else than the name of a holder): move it away");
            QFile file(LockPath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), c.content);
            continue;
        }
        EXPECT_EQ(lock.TryAcquire(), SingleCopyLock::Result::Acquired)
            << lock.Detail().toStdString();
        SingleCopyLock other(LockPath());
        EXPECT_EQ(other.TryAcquire(), SingleCopyLock::Result::HeldByRunningCopy);
    }
}

TEST_F(SingleCopyLockTest, ALockThatCannotBeMadeOrIsNoFileIsUnavailable) {
    QFile blocker(dir_.filePath("plain"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SingleCopyLock under(dir_.filePath("plain/tarlowen-keno.lock"));
    EXPECT_EQ(under.TryAcquire(), SingleCopyLock::Result::Unavailable);
    EXPECT_TRUE(under.Detail().contains("cannot be made: Not a directory"))
        << under.Detail().toStdString();

    ASSERT_EQ(mkfifo(QFile::encodeName(LockPath()).constData(), 0600), 0);
    SingleCopyLock fifo(LockPath());
    EXPECT_EQ(fifo.TryAcquire(), SingleCopyLock::Result::Unavailable);
    EXPECT_EQ(fifo.Detail(), LockPath() + " is a FIFO (named pipe), not a lock file");
}

// The guard's place is the user's own runtime folder or none: never the shared temporary
// folder, where any user could plant a lock file.
TEST(SingleCopyLockPlace, OnlyAFolderOfTheUsersOwn) {
    // Both folders are made before TMPDIR changes, so neither lies inside the other and the
    // listing below starts from an empty folder.
    QTemporaryDir runtime;
    QTemporaryDir temp;
    ASSERT_TRUE(runtime.isValid() && temp.isValid());
    ASSERT_TRUE(QFile::setPermissions(runtime.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));

    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    EXPECT_EQ(SingleCopyLock::DefaultPath(), runtime.path() + "/tarlowen-keno.lock");

    // Not set, and the folder Qt would make in its place is already something else.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString user = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
    QFile taken(temp.path() + "/runtime-" + user);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    QString why;
    EXPECT_EQ(SingleCopyLock::DefaultPath(&why), QString());
    EXPECT_EQ(why, "there is no runtime folder of this user's own");
    // Made while the environment is still changed, since it has to meet the same lack of a folder
    // as DefaultPath did.
    SingleCopyLock none;
    EXPECT_EQ(none.TryAcquire(), SingleCopyLock::Result::Unavailable);
    EXPECT_EQ(none.Detail(), why);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"runtime-" + user});

    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    // qgetenv gives a null array for an unset variable, but qputenv would leave it set and empty,
    // so only unsetting restores that state.
    if (savedRuntime.isNull()) {
        qunsetenv("XDG_RUNTIME_DIR");
    }
    qputenv("TMPDIR", savedTemp);
    if (savedTemp.isNull()) {
        qunsetenv("TMPDIR");
    }
}

}  // namespace
}  // namespace keno
