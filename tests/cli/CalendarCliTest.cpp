/*
 * Drives the calendar screens through the program's command line and checks the JSON that "report
 * calendar" prints. Calendar hands back just the report, for runs meant to succeed, while
 * RunCalendar keeps the exit status and output for runs meant to fail. Options act in the order
 * given, so a case first sets a selection and then presses buttons on it. The cases follow a
 * selection from its opening value, through moves, into the second stage that code 1023 opens, and
 * back out. The expected values rest on a history of 248 draws, numbered 0 to 247.
 */
#include <gtest/gtest.h>

#include "tests/cli/ProgramRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using namespace keno::test;

QJsonObject Calendar(const QStringList& args) {
    return ReportJson(QStringList{"report", "calendar"} + args);
}

ProgramRun RunCalendar(const QStringList& args) {
    return RunProgram(QStringList{"report", "calendar"} + args);
}

// Screens 5 and 7 open on the newest draw, 247, and screen 8 on the oldest, 0. Only screen 7 also
// counts by RecentPosition, so that key must be absent on screen 5.
TEST(CalendarCli, EachSelectionOpensOnItsStartValue) {
    const QJsonObject chart = Calendar({"--screen", "5"});
    EXPECT_EQ(chart["ScreenCode"].toInt(), 5);
    EXPECT_EQ(chart["SelectedDraw"].toInt(), 247);
    EXPECT_FALSE(chart.contains("RecentPosition"));
    EXPECT_EQ(chart["DateText"].toString().toStdString(), "Wednesday January  1, 1997");
    // The count is the draw's index plus one: draw 247 gives 248 and draw 0 gives 1. Blanks after
    // the date put the count at column 30 whatever the date's length, so the spaces in these
    // strings matter.
    EXPECT_EQ(chart["DateDrawsText"].toString().toStdString(),
              "Wednesday January  1, 1997    (248 Draws)");
    EXPECT_EQ(chart["month"].toInt(), 1);
    EXPECT_EQ(chart["year"].toInt(), 1997);
    EXPECT_EQ(chart["first_weekday"].toInt(), 3);
    // The marked cell is first_weekday + day - 1, with Sunday as 0: January 1 gives 3 + 1 - 1 = 3,
    // and April 29 in a month starting on Monday gives 1 + 29 - 1 = 29.
    EXPECT_EQ(chart["marked_cell"].toInt(), 3);
    EXPECT_EQ(Ints(chart["numbers"]), (std::vector<int>{3,  6,  14, 15, 18, 23, 26, 27, 34, 35,
                                                        42, 48, 51, 54, 56, 61, 62, 66, 67, 68}));

    const QJsonObject graph = Calendar({"--screen", "8"});
    EXPECT_EQ(graph["ScreenCode"].toInt(), 8);
    EXPECT_EQ(graph["SelectedDraw"].toInt(), 0);
    EXPECT_EQ(graph["DateDrawsText"].toString().toStdString(),
              "Monday April 29, 1996         (1 Draw)");
    EXPECT_EQ(graph["marked_cell"].toInt(), 29);

    const QJsonObject entry = Calendar({"--screen", "7"});
    EXPECT_EQ(entry["ScreenCode"].toInt(), 7);
    EXPECT_EQ(entry["SelectedDraw"].toInt(), 247);
    // On this screen the draw index is the position plus 65, so 182 stands for draw 247 and 183
    // for the blank entry after it.
    EXPECT_EQ(entry["RecentPosition"].toInt(), 182);
    EXPECT_EQ(entry["numbers"], chart["numbers"]);
}

TEST(CalendarCli, SettingsAndPressesMoveTheSelection) {
    // The press acts on the draw set just before it and takes it back by 8, from 200 to 192. Code
    // 303 then goes to draw 0, and 404 goes from 0 to the last draw.
    const QJsonObject moved = Calendar({"--screen", "5", "--draw", "200", "--press", "1026"});
    EXPECT_EQ(moved["SelectedDraw"].toInt(), 192);
    EXPECT_EQ(Calendar({"--screen", "5", "--draw", "200", "--press", "1026", "--press",
                        "303"})["SelectedDraw"]
                  .toInt(),
              0);
    EXPECT_EQ(Calendar({"--screen", "8", "--press", "404"})["SelectedDraw"].toInt(), 247);

    // June 1996 needs its sixth row: Sunday June 30 is draw 62.
    const QJsonObject june = Calendar({"--screen", "8", "--draw", "62"});
    EXPECT_EQ(june["DateText"].toString().toStdString(), "Sunday June 30, 1996");
    EXPECT_EQ(june["first_weekday"].toInt(), 6);
    EXPECT_EQ(june["marked_cell"].toInt(), 35);
    const std::vector<int> cells = Ints(june["cells"]);
    // Six rows of seven cells. The size must hold before the cells are indexed; a 0 is a cell with
    // no day in it.
    ASSERT_EQ(cells.size(), 42u);
    EXPECT_EQ(cells[6], 1);
    EXPECT_EQ(cells[35], 30);
    EXPECT_EQ(cells[36], 0);

    // One step forward from 182 reaches the last position, which has a date but no stored draw, so
    // its twenty numbers are all 0.
    const QJsonObject next = Calendar({"--screen", "7", "--press", "1025"});
    EXPECT_EQ(next["RecentPosition"].toInt(), 183);
    EXPECT_EQ(next["SelectedDraw"].toInt(), 248);
    EXPECT_EQ(next["DateText"].toString().toStdString(), "Thursday January  2, 1997");
    EXPECT_EQ(Ints(next["numbers"]), std::vector<int>(20, 0));

    const QJsonObject first = Calendar({"--screen", "7", "--position", "1"});
    EXPECT_EQ(first["SelectedDraw"].toInt(), 66);
    EXPECT_EQ(first["DateText"].toString().toStdString(), "Thursday July  4, 1996");
    // A step back of 8 from position 5 would give -3, so the selection stops at 1.
    EXPECT_EQ(
        Calendar({"--screen", "7", "--position", "5", "--press", "1026"})["RecentPosition"].toInt(),
        1);
}

// Code 1023 turns screens 5, 8 and 7 into 11, 12 and 13, and each must keep the selection made on
// the calendar.
TEST(CalendarCli, TheSecondStageReportsItsOwnFiguresOnTheSelectedDraw) {
    const QJsonObject chart = Calendar({"--screen", "5", "--draw", "100", "--press", "1023"});
    EXPECT_EQ(chart["ScreenCode"].toInt(), 11);
    EXPECT_EQ(chart["SelectedDraw"].toInt(), 100);
    EXPECT_TRUE(chart["DateDrawsText"].toString().startsWith("Wednesday August  7, 1996"));
    EXPECT_TRUE(chart.contains("bars"));

    const QJsonObject graph = Calendar({"--screen", "8", "--press", "1023"});
    EXPECT_EQ(graph["ScreenCode"].toInt(), 12);
    EXPECT_EQ(graph["SelectedDraw"].toInt(), 0);
    EXPECT_TRUE(graph.contains("points"));

    const QJsonObject entry = Calendar({"--screen", "7", "--position", "183", "--press", "1023"});
    EXPECT_EQ(entry["ScreenCode"].toInt(), 13);
    EXPECT_EQ(entry["RecentPosition"].toInt(), 183);
    EXPECT_EQ(entry["SelectedDraw"].toInt(), 248);
    EXPECT_EQ(Ints(entry["EditSlots"]), std::vector<int>(20, 0));

    // Like the navigation behind it, a selection given once the second stage is open is inert.
    const QJsonObject late = Calendar({"--screen", "5", "--press", "1023", "--draw", "3"});
    EXPECT_EQ(late["SelectedDraw"].toInt(), 247);
    EXPECT_TRUE(late["DateDrawsText"].toString().startsWith("Wednesday January  1, 1997"));
    // And its Exit brings the selection back.
    EXPECT_EQ(
        Calendar({"--screen", "8", "--press", "1023", "--press", "1012"})["ScreenCode"].toInt(), 8);
}

TEST(CalendarCli, WrongOptionsAndValuesExitWith2) {
    // Draws run from 0 to 247 on screens 5 and 8, and positions from 1 to 183 on screen 7; the
    // values just outside are tried, as is each option on the wrong kind of screen. The empty list
    // shows that a screen has to be given.
    const QStringList cases[] = {
        {},
        {"--screen", "6"},
        {"--screen", "7", "--draw", "3"},
        {"--screen", "5", "--position", "3"},
        {"--screen", "8", "--position", "3"},
        {"--screen", "5", "--draw", "248"},
        {"--screen", "8", "--draw", "-1"},
        {"--screen", "7", "--position", "0"},
        {"--screen", "7", "--position", "184"},
        {"--screen", "7", "--press", "1028"},
        {"--screen", "7", "--press", "301"},
        {"--screen", "5", "--press", "1023", "--press", "1024"},
    };
    for (const QStringList& args : cases) {
        const ProgramRun run = RunCalendar(args);
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        // A refused run must print nothing on standard output, so that a caller never reads a
        // partial report.
        EXPECT_TRUE(run.out.isEmpty()) << args.join(' ').toStdString();
    }
}

}  // namespace
