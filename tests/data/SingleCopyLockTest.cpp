#include "data/SingleCopyLock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

namespace keno {
namespace {

class SingleCopyLockTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString LockPath() const { return dir_.filePath("tarlowen-keno.lock"); }

    // A lock file as another copy, or a crash, would leave it.
    void WriteLock(const QByteArray& content) const {
        QFile file(LockPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }

    QTemporaryDir dir_;
};

TEST_F(SingleCopyLockTest, ASecondLockWhileTheFirstIsHeldIsRefused) {
    auto first = std::make_unique<SingleCopyLock>(LockPath());
    ASSERT_EQ(first->TryAcquire(), SingleCopyLock::Result::Acquired);
    EXPECT_EQ(first->TryAcquire(), SingleCopyLock::Result::Acquired);  // already ours

    SingleCopyLock second(LockPath());
    EXPECT_EQ(second.TryAcquire(), SingleCopyLock::Result::HeldByRunningCopy);
    EXPECT_EQ(second.Detail(), QString("process %1").arg(QCoreApplication::applicationPid()));

    first.reset();  // released when the holder goes
    EXPECT_FALSE(QFile::exists(LockPath()));
    EXPECT_EQ(second.TryAcquire(), SingleCopyLock::Result::Acquired);
}

// Locks whose owner cannot be shown to be alive are taken over; the lock file then names
// this process.
TEST_F(SingleCopyLockTest, StaleLocksAreTakenOver) {
    QProcess finished;
    finished.start("true");
    ASSERT_TRUE(finished.waitForStarted());
    const QByteArray gonePid = QByteArray::number(finished.processId());  // 0 once it ended
    ASSERT_TRUE(finished.waitForFinished());
    const QByteArray livePid = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray app = QCoreApplication::applicationName().toUtf8();

    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"empty, as a crash while it was written leaves it", ""},
        {"not a lock at all", "garbage"},
        {"the pid line cut short", "12"},
        {"a live process on another host", livePid + "\n" + app + "\nsome-other-host\n"},
        {"a process of this host that is gone", gonePid + "\n" + app + "\n" + host + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLock(c.content);
        SingleCopyLock lock(LockPath());
        EXPECT_EQ(lock.TryAcquire(), SingleCopyLock::Result::Acquired)
            << lock.Detail().toStdString();

        SingleCopyLock other(LockPath());
        EXPECT_EQ(other.TryAcquire(), SingleCopyLock::Result::HeldByRunningCopy);
    }
}

// A copy killed while it removed a stale lock leaves QLockFile's own empty guard file
// beside it; the lock of the dead owner is still taken over at once.
TEST_F(SingleCopyLockTest, AGuardLeftByACopyKilledWhileTakingOverDoesNotBlock) {
    QProcess finished;
    finished.start("true");
    ASSERT_TRUE(finished.waitForStarted());
    const qint64 gonePid = finished.processId();
    ASSERT_TRUE(finished.waitForFinished());
    // A lock exactly as QLockFile writes it, naming the gone process.
    QByteArray content;
    {
        QLockFile real(LockPath());
        ASSERT_TRUE(real.tryLock(0));
        QFile file(LockPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        content = file.readAll();
    }
    content = QByteArray::number(gonePid) + content.mid(content.indexOf('\n'));
    WriteLock(content);
    QFile guard(LockPath() + ".rmlock");
    ASSERT_TRUE(guard.open(QIODevice::WriteOnly));
    guard.close();

    SingleCopyLock lock(LockPath());
    EXPECT_EQ(lock.TryAcquire(), SingleCopyLock::Result::Acquired) << lock.Detail().toStdString();
}

TEST_F(SingleCopyLockTest, ALockThatCannotBeMadeIsUnavailable) {
    QFile blocker(dir_.filePath("plain"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SingleCopyLock lock(dir_.filePath("plain/tarlowen-keno.lock"));
    EXPECT_EQ(lock.TryAcquire(), SingleCopyLock::Result::Unavailable);
    EXPECT_FALSE(lock.Detail().isEmpty());
}

}  // namespace
}  // namespace keno
