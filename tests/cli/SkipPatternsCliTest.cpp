// The command line on the Skipping Habit Table and the Patterns screen: their report keys,
// the sixth period, and presses and clicks applied as in the window.

#include <gtest/gtest.h>

#include "tests/cli/ProgramRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "data/DrawStore.h"
#include "screens/analyses/skipping/SkippingHabitTable.h"

using namespace keno::skipping;

namespace keno {
namespace {

using namespace keno::test;

// Runs the `report` command in a child process and checks its exit status and the parsed JSON it
// prints. Expected values are computed in this process from the built-in draws, which are also
// what the child uses because its data folder holds no data file. A run starts a new process, so
// selections do not carry over between calls and a test must pass all its options, presses or
// clicks together.
ProgramRun Report(const QStringList& args) {
    return RunProgram(QStringList{"report"} + args);
}

TEST(SkippingCli, ReportsTheTallyOfTheOpenPeriod) {
    ProgramRun run = Report({"skipping", "--number", "5"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.report["ScreenCode"].toInt(), 9);
    EXPECT_EQ(run.report["TestedNumber"].toInt(), 5);
    EXPECT_EQ(run.report["SelectedPeriod"].toInt(), 1);
    EXPECT_EQ(run.report["label"].toString(), "  Past 6 Months - 182 Draws");
    // The report must agree with the table's own calculation for the same number and period, so no
    // counts are written down here.
    const auto expected = ComputeSkipping(DrawStore::BuiltIn(), 5, 1).counters;
    EXPECT_EQ(Ints(run.report["counters"]), std::vector<int>(expected.begin(), expected.end()));

    run = Report({"skipping", "--number", "5", "--period", "6"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.report["SelectedPeriod"].toInt(), 6);
    EXPECT_EQ(run.report["label"].toString(), "  Draws since April 29, 1996");
    const auto all = ComputeSkipping(DrawStore::BuiltIn(), 5, 6).counters;
    EXPECT_EQ(Ints(run.report["counters"]), std::vector<int>(all.begin(), all.end()));
}

// Periods 0 and 7 lie just outside the accepted range, and 6 is refused for another screen. Each
// refusal shows as exit status 2.
TEST(SkippingCli, SixthPeriodOnlyHere) {
    EXPECT_EQ(Report({"skipping", "--period", "7"}).status, 2);
    EXPECT_EQ(Report({"skipping", "--period", "0"}).status, 2);
    EXPECT_EQ(Report({"frequency", "--period", "6"}).status, 2);
}

// The menu and the number buttons, pressed as in the window.
TEST(SkippingCli, PressesChangeTheSelections) {
    // All three presses act within one run: 106 leaves period 6 selected, and the two presses of
    // 1015 end on number 69.
    const ProgramRun run =
        Report({"skipping", "--press", "106", "--press", "1015", "--press", "1015"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.report["SelectedPeriod"].toInt(), 6);
    EXPECT_EQ(run.report["TestedNumber"].toInt(), 69);
    EXPECT_EQ(Report({"skipping", "--press", "1017"}).status, 2);  // no period buttons here
}

TEST(PatternsCli, TicksAreTheLastDrawsInStoredOrder) {
    const ProgramRun run = Report({"patterns"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.report["ScreenCode"].toInt(), 6);
    const QJsonArray ticks = run.report["ticks"].toArray();
    ASSERT_EQ(ticks.size(), RingSlots);
    const DrawStore& store = DrawStore::BuiltIn();
    // Recent counts from 1 and the JSON array from 0, so column p is compared with ticks[p - 1].
    // The size is asserted first to keep that index in range.
    for (int p = 1; p <= RingSlots; ++p) {
        const DrawRecord& draw = store.Recent(p);
        EXPECT_EQ(Ints(ticks[p - 1]), std::vector<int>(draw.begin(), draw.end())) << "column " << p;
    }
    // Draw 215, stored out of order, is column 150: 47 stands before 40.
    const std::vector<int> column150 = Ints(ticks[149]);
    // Stops before the index below if the draw does not hold its 20 numbers.
    ASSERT_EQ(column150.size(), 20u);
    EXPECT_EQ(column150[10], 47);
}

TEST(PatternsCli, ClicksOnRowsSelectTheNumber) {
    // Each run starts on number 9, so a result of 9 means the click selected nothing. The cases
    // fit 70 rows of five pixels from y 19 to 367: for y 215, (215 - 19) / 5 is 39, which is the
    // row of number 40. The clicks at 18 and 368 fall just outside.
    const struct {
        const char* click;
        int number;
    } cases[] = {{"300,215", 40}, {"0,19", 1},   {"639,367", 70},
                 {"300,17", 9},   {"300,18", 9}, {"300,368", 9}};
    for (const auto& c : cases) {
        const ProgramRun run = Report({"patterns", "--number", "9", "--click", c.click});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.report["TestedNumber"].toInt(), c.number) << c.click;
    }
}

}  // namespace
}  // namespace keno
