/*
 * Checks the entry screen and the random number screen through their command-line reports. The
 * entry cases pick a position, click numbers into its twenty slots and make sure that Save never
 * reaches the data file. The random cases depend on --seed, which makes a pick repeatable and so
 * testable. Report keeps the exit status beside the parsed figures, since both good and refused
 * runs are made here.
 */
#include <gtest/gtest.h>

#include "tests/cli/ProgramRun.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <set>

#include "data/DataFile.h"

namespace {

using namespace keno::test;

ProgramRun Report(const QStringList& args) {
    return RunProgram(QStringList{"report"} + args);
}

TEST(EntryCli, OpensOverTheDateSelectionAtThePositionGiven) {
    // Position 183 is the blank one after the last stored draw, so the slots start empty and hold
    // only what the two clicks put there.
    ProgramRun run =
        Report({"entry", "--position", "183", "--click", "60,60", "--click", "316,411"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.report["ScreenCode"].toInt(), 13);
    EXPECT_EQ(run.report["RecentPosition"].toInt(), 183);
    EXPECT_EQ(run.report["SelectedDraw"].toInt(), 248);
    EXPECT_EQ(run.report["DateText"].toString(), "Thursday January  2, 1997");
    // The numbers picked are kept in ascending order at the end of the slots with the zeros in
    // front: two picks fill indexes 18 and 19. Two out of twenty is not a complete draw, so
    // DataValid is false.
    std::vector<int> expected(20, 0);
    expected[18] = 1;
    expected[19] = 70;
    EXPECT_EQ(Ints(run.report["EditSlots"]), expected);
    EXPECT_FALSE(run.report["DataValid"].toBool());

    // With no position given, the last stored draw is opened, and its twenty numbers make the data
    // valid.
    run = Report({"entry"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.report["RecentPosition"].toInt(), 182);
    EXPECT_EQ(run.report["SelectedDraw"].toInt(), 247);
    EXPECT_EQ(Ints(run.report["EditSlots"]),
              (std::vector<int>{3,  6,  14, 15, 18, 23, 26, 27, 34, 35,
                                42, 48, 51, 54, 56, 61, 62, 66, 67, 68}));
    EXPECT_TRUE(run.report["DataValid"].toBool());

    EXPECT_EQ(Report({"entry", "--position", "0"}).status, 2);
    EXPECT_EQ(Report({"entry", "--position", "184"}).status, 2);
}

TEST(EntryCli, TheSaveButtonIsRefusedAndTheFileIsLeftAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("draws.bin");
    // A real store is written first, so that there is a file the press could overwrite.
    ASSERT_TRUE(keno::SaveDataFile(path, keno::DrawStore::BuiltIn(), nullptr));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The time is kept as well as the bytes, because saving an unchanged draw could write the same
    // content again.
    const QDateTime written = QFileInfo(path).lastModified();

    // A complete draw is on the screen, so only the refusal keeps it from being saved.
    const ProgramRun run = Report({"entry", "--data", path, "--press", "1000"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.indexOf("--press 1000"), -1) << run.err.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QFileInfo(path).lastModified(), written);
    // No temporary or backup file may be left beside the data file either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"draws.bin"});
}

TEST(RandomCli, CountAndSeedMakeARepeatableSortedSet) {
    // Covers each count the screen accepts; 1 and 11, just outside, are refused at the end.
    for (int count = 2; count <= 10; ++count) {
        const QStringList args{"random", "--seed", "99", "--count", QString::number(count)};
        const ProgramRun run = Report(args);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.report["ScreenCode"].toInt(), 10);
        // This is the index of the last number shown and not the count, so a count of 10 gives 9.
        EXPECT_EQ(run.report["RandomLastIndex"].toInt(), count - 1);
        const std::vector<int> shown = Ints(run.report["shown"]);
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(count));
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        // A set drops duplicates, so equal sizes mean that no number was picked twice.
        EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), shown.size());
        const std::vector<int> set = Ints(run.report["RandomSet"]);
        // The stored set has ten places whatever the count, and the numbers shown are its first
        // ones.
        ASSERT_EQ(set.size(), 10u);
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), set.begin()));
        EXPECT_EQ(Report(args).report, run.report);  // the same seed, the same pick
    }
    // A press while nothing is pending makes a new set of the current count.
    const ProgramRun pressed =
        Report({"random", "--seed", "5", "--press", "204", "--press", "1022"});
    ASSERT_EQ(pressed.status, 0) << pressed.err.toStdString();
    EXPECT_EQ(pressed.report["RandomLastIndex"].toInt(), 4);
    EXPECT_EQ(Ints(pressed.report["shown"]).size(), 5u);

    EXPECT_EQ(Report({"random", "--count", "1"}).status, 2);
    EXPECT_EQ(Report({"random", "--count", "11"}).status, 2);
}

}  // namespace
