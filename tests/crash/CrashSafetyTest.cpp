#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "data/DataFile.h"
#include "tests/TestHistory.h"
#include "tests/crash/SaveSequence.h"

// A child saves draws in a loop (new ones and changed ones) and is killed with SIGKILL at
// a random moment, again and again. After every kill the data file must load and hold
// exactly the history before the save in progress or after it, and the folder must hold
// nothing but the data file.
namespace {

using keno::DrawStore;

std::vector<std::uint8_t> ReadAll(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

void WriteAll(const QString& name, const std::vector<std::uint8_t>& bytes) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())),
        static_cast<qint64>(bytes.size()));
}

// The store after the first `count` saves of the run with this seed.
DrawStore AfterSaves(const DrawStore& start, std::uint32_t seed, int count) {
    DrawStore store = start;
    for (int n = 1; n <= count; ++n) {
        const auto [position, numbers] = keno::test::NthSave(seed, n);
        keno::StoreError error;
        std::optional<DrawStore> next = store.WithDraw(position, numbers, &error);
        EXPECT_TRUE(next.has_value()) << error.message;
        store = *std::move(next);
    }
    return store;
}

QStringList FolderEntries(const QString& folder) {
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                 QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

// draws.bin.saving-XXXXXX, the temporary file of a save.
bool IsTemporaryName(const QString& name) {
    return name.startsWith("draws.bin.saving-") &&
           name.size() == int(sizeof "draws.bin.saving-XXXXXX") - 1;
}

// The last save number the child reported as committed (0: none).
int LastReportedSave(const QByteArray& output) {
    int last = 0;
    for (const QByteArray& line : output.split('\n')) {
        bool ok = false;
        const int n = line.toInt(&ok);
        if (ok) {
            last = n;
        }
    }
    return last;
}

TEST(CrashSafety, KilledSaverLeavesTheHistoryBeforeOrAfterTheSaveInProgress) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.path() + "/draws.bin";
    // A few thousand draws, so that a save takes long enough to be caught in the middle.
    WriteAll(name, keno::test::MakeBlock(3000));
    keno::StoreError error;
    std::optional<keno::LoadedStore> loaded =
        keno::LoadDataFile(name, keno::MissingDataFile::Refuse, &error);
    ASSERT_TRUE(loaded.has_value()) << error.message;
    DrawStore current = loaded->store;

    constexpr int Kills = 120;
    std::mt19937 random(20261222);
    int savesSeen = 0;
    int caughtAfter = 0;
    int leftovers = 0;  // the file already held the save the child had not reported
    for (int round = 0; round < Kills; ++round) {
        const auto seed = static_cast<std::uint32_t>(round + 1);
        QProcess child;
        child.start(KENO_CRASH_SAVER, {name, QString::number(seed)});
        ASSERT_TRUE(child.waitForStarted()) << child.errorString().toStdString();
        QByteArray output;
        while (!output.contains("ready\n") && child.waitForReadyRead(10000)) {
            output += child.readAllStandardOutput();
        }
        ASSERT_TRUE(output.contains("ready\n")) << child.readAllStandardError().toStdString();

        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(10000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit)
            << "the saver stopped by itself: " << child.readAllStandardError().toStdString();
        output += child.readAllStandardOutput();

        const int reported = LastReportedSave(output);
        const std::vector<std::uint8_t> before = AfterSaves(current, seed, reported).ToBytes();
        const std::vector<std::uint8_t> after = AfterSaves(current, seed, reported + 1).ToBytes();
        const std::vector<std::uint8_t> onDisk = ReadAll(name);
        ASSERT_TRUE(onDisk == before || onDisk == after)
            << "round " << round << ": after save " << reported << " the file holds "
            << onDisk.size() << " bytes, neither the history before nor after the next save";
        caughtAfter += onDisk == after ? 1 : 0;
        savesSeen += reported;

        loaded = keno::LoadDataFile(name, keno::MissingDataFile::Refuse, &error);
        ASSERT_TRUE(loaded.has_value()) << "round " << round << ": " << error.message;
        ASSERT_TRUE(loaded->fromFile);
        current = loaded->store;

        // Besides the data file, at most the temporary file of the save that was killed.
        const QStringList left = FolderEntries(dir.path());
        ASSERT_TRUE(left.size() == 1 || (left.size() == 2 && IsTemporaryName(left.at(1))))
            << "round " << round << ": " << left.join(", ").toStdString();
        ASSERT_EQ(left.at(0), "draws.bin");
        leftovers += static_cast<int>(left.size()) - 1;
    }
    // The next save clears what a killed one left.
    const auto [position, numbers] = keno::test::NthSave(0, 1);
    ASSERT_TRUE(keno::CommitDraw(current, name, position, numbers, &error)) << error.message;
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"draws.bin"});
    // The kills must have hit a saver at work, not only ones that had not begun.
    EXPECT_GT(savesSeen, Kills);
    std::printf(
        "%d kills, %d saves committed, %d times the unreported save was already whole, "
        "%d temporary files left by a kill\n",
        Kills, savesSeen, caughtAfter, leftovers);
}

// The same with the program itself: `tarlowen-keno add` appends one draw and is killed at
// a random moment of its run (before, during or after its save), again and again.
TEST(CrashSafety, KilledAddLeavesTheHistoryBeforeOrAfterItsDraw) {
    QTemporaryDir dir;
    QTemporaryDir runtime;
    ASSERT_TRUE(dir.isValid() && runtime.isValid());
    const QString name = dir.path() + "/draws.bin";
    WriteAll(name, keno::test::MakeBlock(3000));
    keno::StoreError error;
    std::optional<keno::LoadedStore> loaded =
        keno::LoadDataFile(name, keno::MissingDataFile::Refuse, &error);
    ASSERT_TRUE(loaded.has_value()) << error.message;
    DrawStore current = loaded->store;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());  // its lock, left behind by every kill
    env.insert("QT_QPA_PLATFORM", "offscreen");

    // How long one add takes here, so that the kills spread over its whole run.
    QElapsedTimer clock;
    clock.start();
    {
        const auto [position, numbers] = keno::test::NthSave(1000, 1);
        QStringList args{"add", "--data", name};
        for (std::uint8_t n : numbers) {
            args << QString::number(n);
        }
        QProcess add;
        add.setProcessEnvironment(env);
        add.start(KENO_BINARY, args);
        ASSERT_TRUE(add.waitForFinished(30000));
        ASSERT_EQ(add.exitCode(), 0) << add.readAllStandardError().toStdString();
        ASSERT_TRUE(current.WithDraw(keno::NewDrawPosition, numbers, &error).has_value());
        current = *current.WithDraw(keno::NewDrawPosition, numbers, &error);
    }
    // The kills land at random within the time add has been taking; the window adapts as
    // the machine gets busier or quieter.
    double window = std::max<double>(static_cast<double>(clock.nsecsElapsed()) / 1000.0, 1000.0);
    constexpr int Kills = 100;  // kills that catch add at work
    std::mt19937 random(7);
    int killedMidRun = 0;
    for (int round = 0; killedMidRun < Kills && round < 6 * Kills; ++round) {
        const auto [position, numbers] =
            keno::test::NthSave(2000 + static_cast<std::uint32_t>(round), 1);
        QStringList args{"add", "--data", name};
        for (std::uint8_t n : numbers) {
            args << QString::number(n);
        }
        QProcess add;
        add.setProcessEnvironment(env);
        add.start(KENO_BINARY, args);
        ASSERT_TRUE(add.waitForStarted());
        std::this_thread::sleep_for(std::chrono::microseconds(
            static_cast<long>(std::uniform_real_distribution<double>(0.0, window)(random))));
        ::kill(static_cast<pid_t>(add.processId()), SIGKILL);
        ASSERT_TRUE(add.waitForFinished(30000));
        const bool finished = add.exitStatus() == QProcess::NormalExit;
        window *= finished ? 0.85 : 1.03;
        if (finished) {
            ASSERT_EQ(add.exitCode(), 0)
                << "round " << round << ": " << add.readAllStandardError().toStdString();
        } else {
            ++killedMidRun;
        }

        const std::optional<DrawStore> next =
            current.WithDraw(keno::NewDrawPosition, numbers, &error);
        ASSERT_TRUE(next.has_value()) << error.message;
        const std::vector<std::uint8_t> onDisk = ReadAll(name);
        const bool before = onDisk == current.ToBytes();
        const bool after = onDisk == next->ToBytes();
        ASSERT_TRUE(after || (before && !finished))
            << "round " << round << ": the file holds " << onDisk.size()
            << " bytes, neither the history before nor after the draw being added";
        if (after) {
            current = *next;
        }
        const QStringList left = FolderEntries(dir.path());
        ASSERT_TRUE(left.size() == 1 || (left.size() == 2 && IsTemporaryName(left.at(1))))
            << "round " << round << ": " << left.join(", ").toStdString();
    }
    EXPECT_EQ(killedMidRun, Kills);
    std::printf("%d kills of a running add\n", killedMidRun);
}

// A save removes only its own kind of leftover: files of the user's beside the data file,
// even ones named like other programs' temporary files, stay as they are.
TEST(CrashSafety, SaveRemovesOnlyItsOwnTemporaryFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.path() + "/draws.bin";
    WriteAll(name, keno::test::MakeBlock(200));
    const QStringList users{"draws.bin.backup",        "draws.bin.AbC123",
                            "draws.bin.saving",        "draws.bin.saving-12345",
                            "Draws.bin.saving-ABCDEF", "draws.bin.SAVING-abcdef",
                            "other.bin.saving-ABCDEF"};
    for (const QString& file : users) {
        WriteAll(dir.path() + "/" + file, {1, 2, 3});
    }
    WriteAll(dir.path() + "/draws.bin.saving-Xy12Zw", {4, 5, 6});  // a killed save's
    keno::StoreError error;
    std::optional<keno::LoadedStore> loaded =
        keno::LoadDataFile(name, keno::MissingDataFile::Refuse, &error);
    ASSERT_TRUE(loaded.has_value()) << error.message;
    const auto [position, numbers] = keno::test::NthSave(7, 1);
    ASSERT_TRUE(keno::CommitDraw(loaded->store, name, position, numbers, &error)) << error.message;
    QStringList expected = users;
    expected << "draws.bin";
    expected.sort();
    EXPECT_EQ(FolderEntries(dir.path()), expected);
    for (const QString& file : users) {
        EXPECT_EQ(ReadAll(dir.path() + "/" + file), (std::vector<std::uint8_t>{1, 2, 3}))
            << file.toStdString();
    }
}

}  // namespace
