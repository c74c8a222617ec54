/*
 * Checks the calendar functions against std::chrono, so that the expected dates do not come from
 * the code under test. Two helpers link the two sides: one turns a draw index into a civil date,
 * the other a civil date into an index. Fixed cases pin the telling days, and loops compare each
 * index from 0 to MaxDatedIndex and each month those indexes reach. The month grid and text tests
 * use literal layouts instead, often for dates obtained from DateOfDraw. The tests share constants
 * and helpers but no changing state, so their order does not matter.
 */
#include "data/Calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <utility>

namespace keno {
namespace {

namespace chr = std::chrono;

// Index 0, a Monday. Both helpers count from here, so moving it shifts every expected date.
constexpr chr::sys_days FirstDrawDay = chr::year{1996} / chr::April / 29;

// The date i days after the first draw, by the standard library's civil calendar.
CalendarDate ReferenceDate(int i) {
    const chr::sys_days day = FirstDrawDay + chr::days{i};
    const chr::year_month_day ymd{day};
    // c_encoding counts from Sunday as 0, the numbering CalendarDate must share. Day and month
    // convert explicitly to unsigned only, hence the double casts.
    return CalendarDate{static_cast<int>(chr::weekday{day}.c_encoding()),
                        static_cast<int>(static_cast<unsigned>(ymd.day())),
                        static_cast<int>(static_cast<unsigned>(ymd.month())),
                        static_cast<int>(ymd.year())};
}

// The inverse of ReferenceDate: April 29, 1996 gives 0, and earlier days give negative numbers.
int IndexOf(chr::year_month_day ymd) {
    return static_cast<int>((chr::sys_days{ymd} - FirstDrawDay).count());
}

TEST(DateOfDraw, TellingIndexesMatchTheCivilCalendar) {
    // This comes to 1401, which is 200 weeks and one day after a Monday, hence the Tuesday below.
    const int leapDay2000 = IndexOf(chr::year{2000} / chr::February / 29);
    ASSERT_EQ(MaxDatedIndex, 32738);
    // Dates are written weekday, day, month, year. A null text leaves the wording unchecked for
    // that row.
    const struct {
        int index;
        CalendarDate date;
        const char* text;
    } cases[] = {
        {0, {1, 29, 4, 1996}, "Monday April 29, 1996"},
        {7, {1, 6, 5, 1996}, "Monday May  6, 1996"},
        {246, {2, 31, 12, 1996}, "Tuesday December 31, 1996"},
        {247, {3, 1, 1, 1997}, "Wednesday January  1, 1997"},
        {305, {5, 28, 2, 1997}, "Friday February 28, 1997"},
        {306, {6, 1, 3, 1997}, "Saturday March  1, 1997"},
        {leapDay2000, {2, 29, 2, 2000}, "Tuesday February 29, 2000"},
        {leapDay2000 + 1, {3, 1, 3, 2000}, "Wednesday March  1, 2000"},
        {MaxDatedIndex, ReferenceDate(MaxDatedIndex), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const CalendarDate date = DateOfDraw(c.index);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(date, ReferenceDate(c.index));
        if (c.text != nullptr) {
            EXPECT_EQ(LongDateText(date), c.text);
        }
    }
    EXPECT_EQ(DateOfDraw(MaxDatedIndex).year, 2085);
}

TEST(DateOfDraw, EveryDatedIndexMatchesTheCivilCalendar) {
    for (int i = 0; i <= MaxDatedIndex; ++i) {
        const CalendarDate date = DateOfDraw(i);
        const CalendarDate expected = ReferenceDate(i);
        if (date != expected) {
            ADD_FAILURE() << "index " << i << ": " << LongDateText(date) << " instead of "
                          << LongDateText(expected);
            // One wrong month length would shift the dates after it too, so the first mismatch is
            // enough.
            break;
        }
    }
}

// Index -1 gives April 29, 1996, and 32739 gives the same day as 32738, December 16, 2085.
TEST(DateOfDraw, IndexesOutsideTheDatedRangeTakeTheNearestEnd) {
    EXPECT_EQ(DateOfDraw(-1), DateOfDraw(0));
    EXPECT_EQ(DateOfDraw(MaxDatedIndex + 1), DateOfDraw(MaxDatedIndex));
}

TEST(FebruaryRules, AgreeOnEveryDatedYearAndDifferAt2100) {
    for (int year = 1996; year <= DateOfDraw(MaxDatedIndex).year; ++year) {
        const int civil = chr::year{year}.is_leap() ? 29 : 28;
        EXPECT_EQ(WalkFebruaryLength(year), civil) << year;
        EXPECT_EQ(GridFebruaryLength(year), civil) << year;
    }
    // 2100 divides by 4 but is not a leap year. The two rules part only here, beyond the last
    // dated year, 2085.
    EXPECT_EQ(WalkFebruaryLength(2100), 29);
    EXPECT_EQ(GridFebruaryLength(2100), 28);
}

TEST(FirstWeekday, EveryMonthTheDatedIndexesReach) {
    std::set<std::pair<int, int>> months;
    for (int i = 0; i <= MaxDatedIndex; ++i) {
        const CalendarDate date = DateOfDraw(i);
        months.insert({date.year, date.month});
    }
    // The set sorts by year, then month. April 1996 comes first although its 1st lies before draw
    // 0, so FirstWeekday must also work for a day that has no index.
    ASSERT_EQ(months.begin()->first, 1996);
    ASSERT_EQ(months.begin()->second, 4);
    for (const auto& [year, month] : months) {
        const chr::sys_days first{chr::year{year} / chr::month{static_cast<unsigned>(month)} / 1};
        EXPECT_EQ(FirstWeekday(month, year), static_cast<int>(chr::weekday{first}.c_encoding()))
            << MonthNames[static_cast<std::size_t>(month)] << " " << year;
    }
}

// A 30-day month starting on Saturday fills cells 6 to 35, one past the five rows that end at cell
// 34.
TEST(MonthGrid, June1996NeedsAllSixRows) {
    const MonthGrid grid = MonthGridOf(6, 1996);
    EXPECT_EQ(grid.firstWeekday, 6);
    EXPECT_EQ(grid.length, 30);
    const std::array<int, GridCells> expected{
        0,  0,  0,  0,  0,  0,  1,   //
        2,  3,  4,  5,  6,  7,  8,   //
        9,  10, 11, 12, 13, 14, 15,  //
        16, 17, 18, 19, 20, 21, 22,  //
        23, 24, 25, 26, 27, 28, 29,  //
        30, 0,  0,  0,  0,  0,  0,   //
    };
    EXPECT_EQ(grid.cells, expected);
    EXPECT_EQ(grid.CellOfDay(30), 35);  // row 6, Sunday column
}

TEST(MonthGrid, February2000Has29DaysAndFebruary1997Has28) {
    const MonthGrid leap = MonthGridOf(2, 2000);
    EXPECT_EQ(leap.firstWeekday, 2);  // Tuesday February 1, 2000
    EXPECT_EQ(leap.length, 29);
    const std::array<int, GridCells> expected{
        0,  0,  1,  2,  3,  4,  5,   //
        6,  7,  8,  9,  10, 11, 12,  //
        13, 14, 15, 16, 17, 18, 19,  //
        20, 21, 22, 23, 24, 25, 26,  //
        27, 28, 29, 0,  0,  0,  0,   //
        0,  0,  0,  0,  0,  0,  0,   //
    };
    EXPECT_EQ(leap.cells, expected);

    const MonthGrid plain = MonthGridOf(2, 1997);
    // February 1997 starts on a Saturday, so day 28 is in cell 33 and day 29 would fall in cell
    // 34, which must stay 0.
    EXPECT_EQ(plain.length, 28);
    EXPECT_EQ(plain.cells[static_cast<std::size_t>(plain.CellOfDay(28))], 28);
    EXPECT_EQ(plain.cells[static_cast<std::size_t>(plain.CellOfDay(29))], 0);
}

TEST(MonthGrid, April1996MarksDraw0InRow5MondayColumn) {
    const CalendarDate date = DateOfDraw(0);
    const MonthGrid grid = MonthGridOf(date.month, date.year);
    EXPECT_EQ(grid.firstWeekday, 1);
    // Cells count from 0: the 29th is at 1 + 28 = 29, the second column of the fifth row.
    EXPECT_EQ(grid.CellOfDay(date.day), 4 * GridColumns + 1);
}

// The count is the index plus one, with the singular for 1. The date is padded so that the bracket
// starts after 30 characters: 21 + 9, 26 + 4 and 22 + 8 here.
TEST(DateDrawsText, FirstAndLastBuiltInDraws) {
    EXPECT_EQ(DateDrawsText(LongDateText(DateOfDraw(0)), 0),
              "Monday April 29, 1996         (1 Draw)");
    EXPECT_EQ(DateDrawsText(LongDateText(DateOfDraw(247)), 247),
              "Wednesday January  1, 1997    (248 Draws)");
    EXPECT_EQ(DateDrawsText(LongDateText(DateOfDraw(1)), 1),
              "Tuesday April 30, 1996        (2 Draws)");
}

TEST(DateDrawsText, ADateOf29CharactersOrMoreIsNotCut) {
    const std::string wide = "Wednesday September 30, 2026";  // 28 characters
    EXPECT_EQ(DateDrawsText(wide, 10), wide + "  (11 Draws)");
    // At 30 characters no padding is left, yet one space still parts the date from the bracket.
    const std::string wider = wide + "xx";
    EXPECT_EQ(DateDrawsText(wider, 10), wider + " (11 Draws)");
}

TEST(LongDateText, TwoSpacesAfterTheWeekdayForTheTrendEnd) {
    EXPECT_EQ(LongDateText(DateOfDraw(247), 2), "Wednesday  January  1, 1997");
}

}  // namespace
}  // namespace keno
