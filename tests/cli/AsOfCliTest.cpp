// `render` and `report` as of a past draw: every screen of the registry shows what it
// shows on a data file that holds only the draws up to that one; the bounds are refused.

#include <gtest/gtest.h>

#include "tests/cli/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/DataFile.h"
#include "data/DrawDays.h"
#include "screens/ScreenRegistry.h"
#include "tests/TestHistory.h"

namespace {

using namespace keno;
using namespace keno::test;

// Checks that showing a long history as of an earlier draw gives the same output as a file that
// ends at that draw. The suite generates one history once; the comparing tests run the program on
// it with an as-of option and again on a shorter file cut from the same draws. Reports are
// compared as text and pictures byte for byte. The refusal tests check status, message and
// unchanged bytes instead. All the tests share one folder and the full data file, so none may
// alter that file. Draws are counted from 0, so the last one here is 2999.
constexpr int Draws = 3000;

// A failed open is recorded as a test failure and yields empty bytes, so two unreadable files
// compare equal but the test still fails.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A generated history in its own data file, and files holding only its first draws.
class AsOfCli : public ::testing::Test {
  protected:
    // Runs once before the first test. The folder has to exist before Full() can name a file in
    // it.
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        draws_ = RandomDraws(Draws, 18);
        Write(Full(), draws_);
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    // Returns void because ASSERT_TRUE leaves the function with a plain return. A failed save
    // therefore ends this helper but not the function that called it.
    static void Write(const QString& path, const std::vector<DrawRecord>& draws) {
        StoreError error;
        ASSERT_TRUE(SaveDataFile(path, StoreOf(draws), &error)) << error.message;
    }
    static QString Full() { return dir_->filePath("full.bin"); }
    // The data file of draws 0..last alone, built from them as saving each in turn would.
    static QString FirstDraws(int last) {
        const QString path = dir_->filePath(QString("first-%1.bin").arg(last));
        // The name depends on `last` alone, which is enough because draws_ stays the same after
        // the suite's setup; a second request for the same draw reuses the file.
        if (!QFile::exists(path)) {
            // The end of the range is exclusive, hence the + 1: 181 copies draws 0..181, which is
            // 182 records. `last` must stay below draws_.size().
            Write(path, {draws_.begin(), draws_.begin() + last + 1});
        }
        return path;
    }

    // How report and render reach each named screen: --screen where several share the
    // name, and a fixed seed so the random sets repeat.
    static std::vector<std::pair<std::string, QStringList>> ScreenRows() {
        std::vector<std::pair<std::string, QStringList>> rows;
        for (const ScreenEntry& entry : Screens().Entries()) {
            // An entry with no command-line name cannot be asked for by one, so it gets no row.
            if (entry.cliName.empty()) {
                continue;
            }
            const QString name = QString::fromStdString(entry.cliName);
            QStringList args{name, "--seed", "7"};
            // A shared name does not say which screen is meant, so each screen behind it gets its
            // own row with its code.
            if (Screens().Named(entry.cliName).size() > 1) {
                args << "--screen" << QString::number(entry.definition.code);
            }
            rows.emplace_back(
                entry.cliName + " (screen " + std::to_string(entry.definition.code) + ")", args);
        }
        rows.emplace_back("store", QStringList{"store"});
        return rows;
    }

    // Every screen's report as of draw `last` (named by asOf) against its report on the
    // file of the first draws.
    static void EveryReportMatchesTheFirstDraws(int last, const QStringList& asOf) {
        const QString first = FirstDraws(last);
        const QByteArray before = FileBytes(Full());
        for (const auto& [name, args] : ScreenRows()) {
            SCOPED_TRACE(name + " as of draw " + std::to_string(last));
            // Both runs get the same arguments, seed included. Only the data file and the as-of
            // options differ, so a difference in output comes from those.
            const ProgramRun asOfRun =
                RunProgram(QStringList{"report"} + args + QStringList{"--data", Full()} + asOf);
            const ProgramRun firstRun =
                RunProgram(QStringList{"report"} + args + QStringList{"--data", first});
            // A failed run ends the helper here and leaves the remaining screens unchecked, while
            // a mere difference in output is recorded and the loop goes on.
            ASSERT_EQ(asOfRun.status, 0) << asOfRun.err.toStdString();
            ASSERT_EQ(firstRun.status, 0) << firstRun.err.toStdString();
            // Two empty outputs would be equal, so the comparison below proves something only if
            // there is a report.
            EXPECT_FALSE(asOfRun.report.isEmpty());
            EXPECT_EQ(asOfRun.out.toStdString(), firstRun.out.toStdString());
        }
        EXPECT_EQ(FileBytes(Full()), before);
    }

    // Static because the suite's setup is static and gtest makes a new fixture object for each
    // test.
    static QTemporaryDir* dir_;
    static std::vector<DrawRecord> draws_;
};

QTemporaryDir* AsOfCli::dir_ = nullptr;
std::vector<DrawRecord> AsOfCli::draws_;

// Draw 181 is the earliest one accepted: draws 0..181 fill a window of 182, while draw 180 is
// refused in the bounds test below.
TEST_F(AsOfCli, EveryScreenReportsAsOfTheFirstFullWindow) {
    EveryReportMatchesTheFirstDraws(181, {"--as-of-draw", "181"});
}

TEST_F(AsOfCli, EveryScreenReportsAsOfAMiddleDay) {
    // The day form names the same draw.
    EveryReportMatchesTheFirstDraws(1234, {"--as-of", QString::fromStdString(IsoDateOfDraw(1234))});
}

// At the upper bound the cut file holds all 3000 draws, so naming the last draw must not drop any
// of them.
TEST_F(AsOfCli, EveryScreenReportsAsOfTheLastDraw) {
    EveryReportMatchesTheFirstDraws(Draws - 1, {"--as-of-draw", QString::number(Draws - 1)});
}

// The whole history is not what the as-of runs show (else the rows above prove little).
TEST_F(AsOfCli, AnEarlierDayShowsOtherFigures) {
    const QStringList args{"report", "frequency", "--data", Full()};
    const QJsonObject whole = ReportJson(args);
    const QJsonObject asOf = ReportJson(args + QStringList{"--as-of-draw", "700"});
    EXPECT_NE(whole, asOf);
    const QJsonObject calendar = ReportJson(
        {"report", "calendar", "--screen", "5", "--data", Full(), "--as-of-draw", "700"});
    // Draw 0 falls on 1996-04-29 with one draw a day. 730 days later is 1998-04-29, and 30 fewer
    // give March 30 for draw 700.
    EXPECT_EQ(calendar["SelectedDraw"].toInt(), 700);
    EXPECT_EQ(calendar["DateText"].toString().toStdString(), "Monday March 30, 1998");
}

TEST_F(AsOfCli, PicturesAsOfADayMatchTheFirstDraws) {
    const int last = 950;
    const QString first = FirstDraws(last);
    const struct {
        const char* name;
        QStringList args;
    } pictures[] = {
        {"frequency chart", {"frequency-chart"}},
        {"entry date selection", {"calendar", "--screen", "7", "--press", "1024"}},
        {"trend graph", {"trend", "--draw", "700", "--number", "12"}},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const QString asOfOut = dir_->filePath("as-of.png");
        const QString firstOut = dir_->filePath("first.png");
        const ProgramRun asOfRun = RunProgram(
            QStringList{"render"} + picture.args +
            QStringList{"--data", Full(), "--as-of-draw", QString::number(last), "--out", asOfOut});
        const ProgramRun firstRun = RunProgram(QStringList{"render"} + picture.args +
                                               QStringList{"--data", first, "--out", firstOut});
        // Both picture files are written anew on each pass under the same names, so after a failed
        // run the previous pair could be compared by mistake. The status has to be checked first.
        ASSERT_EQ(asOfRun.status, 0) << asOfRun.err.toStdString();
        ASSERT_EQ(firstRun.status, 0) << firstRun.err.toStdString();
        EXPECT_EQ(FileBytes(asOfOut), FileBytes(firstOut));
    }
}

TEST_F(AsOfCli, BoundsAndBadValuesExitTwoNamingTheOption) {
    // Indices end at Draws - 1, so index 3000 gives the day just after the last stored draw.
    const QString afterLast = QString::fromStdString(IsoDateOfDraw(Draws));
    const struct {
        const char* name;
        QStringList options;
        const char* named;  // what the message must say
    } rows[] = {
        {"draw 180, a window short",
         {"--as-of-draw", "180"},
         "--as-of-draw 180: draw 180 is before"},
        {"after the last draw",
         {"--as-of-draw", "3000"},
         "--as-of-draw 3000: draw 3000 is not stored"},
        {"a negative draw", {"--as-of-draw", "-1"}, "--as-of-draw must be a whole number"},
        {"not a number", {"--as-of-draw", "12x"}, "--as-of-draw must be a whole number"},
        {"the day of draw 180", {"--as-of", "1996-10-26"}, "--as-of 1996-10-26: draw 180"},
        {"before the first draw", {"--as-of", "1990-01-01"}, "--as-of 1990-01-01"},
        {"the day after the last", {"--as-of", afterLast}, "is not stored"},
        {"no such day", {"--as-of", "1997-02-29"}, "--as-of must be a day written YYYY-MM-DD"},
        {"not a date", {"--as-of", "yesterday"}, "--as-of must be a day written YYYY-MM-DD"},
        {"both options",
         {"--as-of", "1997-01-01", "--as-of-draw", "300"},
         "--as-of and --as-of-draw cannot both be given"},
    };
    const QByteArray before = FileBytes(Full());
    for (const auto& row : rows) {
        for (const QString subcommand : {"report", "render"}) {
            SCOPED_TRACE(std::string(row.name) + ", " + subcommand.toStdString());
            const QString out = dir_->filePath("refused.png");
            QStringList args{subcommand, "frequency", "--data", Full()};
            // `report` is given no picture file, so the check below that none exists bears on
            // `render` alone.
            if (subcommand == "render") {
                args << "--out" << out;
            }
            const ProgramRun run = RunProgram(args + row.options);
            EXPECT_EQ(run.status, 2);
            EXPECT_TRUE(run.err.contains(row.named)) << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty());
            EXPECT_FALSE(QFile::exists(out));
        }
    }
    // The window program refuses the same way, before it shows anything.
    const ProgramRun badDay = RunProgram({"--as-of", "yesterday", "--data", Full()});
    EXPECT_EQ(badDay.status, 2);
    EXPECT_TRUE(badDay.err.contains("--as-of must be a day written YYYY-MM-DD"))
        << badDay.err.toStdString();
    const ProgramRun early = RunProgram({"--as-of", "1996-10-26", "--data", Full()});
    EXPECT_EQ(early.status, 2);
    EXPECT_TRUE(early.err.contains("--as-of 1996-10-26: draw 180 is before"))
        << early.err.toStdString();
    EXPECT_EQ(FileBytes(Full()), before);
    // Looks for extra files left beside full.bin under a related name, hidden ones included. The
    // filter drops the first-N files and pictures that other tests leave in the same folder.
    EXPECT_EQ(
        QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter("full"),
        QStringList{"full.bin"});
}

// The command line never saves, as of a past day too: a save of 20 numbers is refused.
TEST_F(AsOfCli, TheEntrySaveStaysRefused) {
    const QByteArray before = FileBytes(Full());
    const ProgramRun run = RunProgram({"report", "entry", "--data", Full(), "--as-of-draw", "500",
                                       "--position", "100", "--press", "1000"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("--press 1000: pressing 1000 would write the data file"))
        << run.err.toStdString();
    EXPECT_EQ(FileBytes(Full()), before);
}

}  // namespace
