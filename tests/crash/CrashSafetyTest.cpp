#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "data/DataFile.h"
#include "data/DataFileWriter.h"
#include "data/Tickets.h"
#include "tests/TestHistory.h"
#include "tests/crash/SaveSequence.h"

// A child saves draws in a loop (new ones and changed ones) and is killed with SIGKILL at
// a random moment, again and again. After every kill the data file must load and hold
// exactly the history before the save in progress or after it, and the folder must hold
// nothing but the data file, the lock file of the killed writer and at most the temporary
// file of its save.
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

// What a killed writer may leave beside the data file: its lock file (which binds no one
// once its holder is gone) and the temporary file of the save it was making.
bool OnlyLeftoversOfAKill(const QStringList& left) {
    return !left.isEmpty() && left.at(0) == "draws.bin" && left.size() <= 3 &&
           std::all_of(left.begin() + 1, left.end(),
                       [](const QString& name) {
                           return name == "draws.bin.lock" || IsTemporaryName(name);
                       }) &&
           left.count("draws.bin.lock") <= 1;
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
        // Kill only once the first save is committed, so that the child is saving from then
        // on however slow the disk is; then at a random moment.
        while (LastReportedSave(output) < 1 && child.waitForReadyRead(10000)) {
            output += child.readAllStandardOutput();
        }
        ASSERT_GE(LastReportedSave(output), 1) << child.readAllStandardError().toStdString();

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

        const QStringList left = FolderEntries(dir.path());
        ASSERT_TRUE(OnlyLeftoversOfAKill(left))
            << "round " << round << ": " << left.join(", ").toStdString();
        leftovers += static_cast<int>(std::count_if(left.begin(), left.end(), IsTemporaryName));
    }
    // The next save clears what a killed one left, and takes the lock it left at once.
    const auto [position, numbers] = keno::test::NthSave(0, 1);
    ASSERT_TRUE(keno::CommitDraw(current, name, position, numbers, &error)) << error.message;
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"draws.bin"});
    // Some kills must have landed inside a save: a temporary file left, or the next save
    // already whole on disk before the child could report it.
    EXPECT_GT(caughtAfter + leftovers, 0);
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
    env.insert("XDG_RUNTIME_DIR", runtime.path());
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
        ASSERT_TRUE(OnlyLeftoversOfAKill(left))
            << "round " << round << ": " << left.join(", ").toStdString();
    }
    EXPECT_EQ(killedMidRun, Kills);
    std::printf("%d kills of a running add\n", killedMidRun);
}

// `tarlowen-keno tickets add` killed at random moments of its run: the tickets file reads,
// and holds the tickets before that add or after it, never a part; beside it only what a
// killed writer may leave (its lock file, its save's temporary file).
TEST(CrashSafety, KilledTicketsAddLeavesTheTicketsBeforeOrAfterItsTicket) {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    QTemporaryDir runtime;
    ASSERT_TRUE(dir.isValid() && elsewhere.isValid() && runtime.isValid());
    const QString data = dir.path() + "/draws.bin";
    const QString tickets = dir.path() + "/tickets.json";
    WriteAll(data, keno::test::MakeBlock(300));
    const QString pays = elsewhere.path() + "/pays.csv";
    WriteAll(pays, {'5', ',', '5', ',', '9', '\n'});
    // A few thousand tickets, so that a save takes long enough to be caught in the middle.
    keno::TicketBook book;
    {
        keno::Ticket ticket;
        ticket.numbers = {1, 2, 3, 4, 5};
        ticket.stakeCents = 100;
        ticket.paytable.pays[5][5] = 9;
        ticket.paytable.hasSpots[5] = true;
        for (int i = 0; i < 3000; ++i) {
            ticket.id = book.nextId++;
            book.tickets.push_back(ticket);
        }
        keno::DataFileWriter holder(data, keno::DataFileLock::Holder::Command, "a test");
        ASSERT_FALSE(holder.TakeLock());
        std::string error;
        ASSERT_TRUE(keno::WriteTicketsFile(tickets, book, holder, &error)) << error;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    const auto add = [&](QProcess& process, int round) {
        process.setProcessEnvironment(env);
        process.start(KENO_BINARY, {"tickets", "add", "1", "2", "3", "4", "5", "--stake", "1",
                                    "--from", "1997-01-01", "--paytable", pays, "--name",
                                    QString("round %1").arg(round), "--data", data});
    };
    QElapsedTimer clock;
    clock.start();
    {
        QProcess first;
        add(first, -1);
        ASSERT_TRUE(first.waitForFinished(30000));
        ASSERT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    }
    double window = std::max<double>(static_cast<double>(clock.nsecsElapsed()) / 1000.0, 1000.0);
    std::size_t count = book.tickets.size() + 1;
    constexpr int Kills = 60;
    std::mt19937 random(33);
    int killedMidRun = 0;
    int inSave = 0;  // killed with its save under way or just done
    // The save is the last few milliseconds of a run: every other kill falls in the run's
    // last third, and the kills go on until a few have caught a save (a loaded machine
    // stretches the start more than the save).
    for (int round = 0; (killedMidRun < Kills || inSave < 3) && round < 20 * Kills; ++round) {
        QProcess process;
        add(process, round);
        ASSERT_TRUE(process.waitForStarted());
        const double from = round % 2 == 0 ? 0.0 : window * 2 / 3;
        std::this_thread::sleep_for(std::chrono::microseconds(
            static_cast<long>(std::uniform_real_distribution<double>(from, window)(random))));
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        ASSERT_TRUE(process.waitForFinished(30000));
        const bool finished = process.exitStatus() == QProcess::NormalExit;
        window *= finished ? 0.85 : 1.03;
        killedMidRun += finished ? 0 : 1;

        std::string error;
        const std::optional<keno::TicketBook> read = keno::ReadTicketsFile(tickets, &error);
        ASSERT_TRUE(read.has_value()) << "round " << round << ": " << error;
        const bool after = read->tickets.size() == count + 1 &&
                           read->tickets.back().name == "round " + std::to_string(round);
        ASSERT_TRUE(after || (read->tickets.size() == count && !finished))
            << "round " << round << ": " << read->tickets.size() << " tickets, " << count
            << " before the add";
        count = read->tickets.size();
        inSave += !finished && after ? 1 : 0;
        for (const QString& name : FolderEntries(dir.path())) {
            inSave += !finished && name.startsWith("tickets.json.saving-") ? 1 : 0;
            ASSERT_TRUE(name == "draws.bin" || name == "tickets.json" || name == "draws.bin.lock" ||
                        (name.startsWith("tickets.json.saving-") &&
                         name.size() == int(sizeof "tickets.json.saving-XXXXXX") - 1))
                << "round " << round << ": " << name.toStdString();
        }
    }
    EXPECT_GE(killedMidRun, Kills);
    EXPECT_GT(inSave, 0);
    std::printf("%d kills of a running tickets add, %d of them in or just after its save\n",
                killedMidRun, inSave);
}

// A save removes only its own kind of leftover, by its exact name: files of the user's
// beside the data file, even ones named like other programs' temporary files or that a
// pattern would match, stay as they are; so do links.
TEST(CrashSafety, SaveRemovesOnlyItsOwnTemporaryFiles) {
    const struct {
        const char* dataFile;
        QStringList users;
        QStringList leftovers;  // names a killed save of dataFile makes
    } cases[] = {
        {"draws.bin",
         {"draws.bin.backup", "draws.bin.AbC123", "draws.bin.saving", "draws.bin.saving-12345",
          "draws.bin.saving-bak1234", "draws.bin.saving-ab-12c", "draws.bin.saving-Ab12C_",
          "Draws.bin.saving-ABCDEF", "draws.bin.SAVING-abcdef", "other.bin.saving-ABCDEF",
          "xdraws.bin.saving-ABCDEF"},
         {"draws.bin.saving-Xy12Zw", "draws.bin.saving-000000"}},
        // Names that are patterns: compared as they are written.
        {"d[1]*.bin",
         {"d1x.bin.saving-Xy12Zw", "d[1].bin.saving-Xy12Zw", "d[1]*.bin.saving-??????"},
         {"d[1]*.bin.saving-Xy12Zw"}},
        {"*", {"a.saving-Xy12Zw", "draws.bin.saving-Xy12Zw"}, {"*.saving-Xy12Zw"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataFile);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString name = dir.path() + "/" + c.dataFile;
        WriteAll(name, keno::test::MakeBlock(200));
        for (const QString& file : c.users) {
            WriteAll(dir.path() + "/" + file, {1, 2, 3});
        }
        for (const QString& file : c.leftovers) {
            WriteAll(dir.path() + "/" + file, {4, 5, 6});
        }
        // A link named like a leftover is not a leftover; what it names stays too.
        const QString link = name + ".saving-Lnk123";
        ASSERT_TRUE(QFile::link(dir.path() + "/" + c.users.at(0), link));
        keno::StoreError error;
        std::optional<keno::LoadedStore> loaded =
            keno::LoadDataFile(name, keno::MissingDataFile::Refuse, &error);
        ASSERT_TRUE(loaded.has_value()) << error.message;
        const auto [position, numbers] = keno::test::NthSave(7, 1);
        ASSERT_TRUE(keno::CommitDraw(loaded->store, name, position, numbers, &error))
            << error.message;
        QStringList expected = c.users;
        expected << c.dataFile << QFileInfo(link).fileName();
        expected.sort();
        EXPECT_EQ(FolderEntries(dir.path()), expected);
        for (const QString& file : c.users) {
            EXPECT_EQ(ReadAll(dir.path() + "/" + file), (std::vector<std::uint8_t>{1, 2, 3}))
                << file.toStdString();
        }
    }
}

}  // namespace
