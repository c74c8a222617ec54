// The keys of the screens that take a click on their picture: each key sequence ends where
// the click it stands for ends, on the Conjunction Analyzer's bars, the Patterns rows and
// the calendars' days.
#include <gtest/gtest.h>

#include <vector>

#include "data/Calendar.h"
#include "framework/core/Ids.h"
#include "framework/core/NumberGridKeys.h"
#include "screens/ScreenRegistry.h"
#include "screens/analyses/conjunction/ConjunctionAnalyzer.h"
#include "screens/analyses/patterns/Patterns.h"
#include "screens/dates/selection/DateSelection.h"
#include "tests/TestHistory.h"
#include "tests/framework/core/FakeScreenHandle.h"

namespace keno {
namespace {

KeyPress K(Key key, int digit = 0) {
    return {key, digit};
}

// One screen of the catalog open over the main window, on a history of 400 random draws,
// as its launch button opens it.
struct OpenScreen {
    AppState state;
    test::FakeScreenHandle window{nullptr, &state.navigation, 1};
    const ScreenDefinition& screen;

    explicit OpenScreen(WindowCode code, int tested = 17)
        : screen(*Screens().FindDefinition(code)) {
        state.history.store = test::MakeStore(400, 4);
        state.selection.TestedNumber = tested;
        state.navigation.Push(code);
        window.shared = &Screens().SharedResponses();
        if (screen.onOpen) {
            screen.onOpen(state);
        }
    }
    void Keys(const std::vector<KeyPress>& keys) {
        for (const KeyPress& key : keys) {
            EXPECT_TRUE(screen.onKey(state, window, key));
        }
    }
    void Click(int x, int y) {
        ASSERT_TRUE(
            Dispatch(&screen.ownEntries, state, window, Event{EventKind::LeftButtonDown, 0, x, y}));
    }
    void Press(int id) {
        ASSERT_TRUE(Dispatch(&screen.ownEntries, state, window, Event{EventKind::Button, id}));
    }
};

struct NumberCase {
    std::vector<KeyPress> keys;
    int cursor;  // where the cursor stands after them
    bool chose;  // the last key was a click on it
};

// From tested number 17: the first key shows the cursor (on 17 unless it names another),
// the next ones move it, and Space or Enter clicks the number under it.
const std::vector<NumberCase> NumberCases{
    {{K(Key::Right)}, 17, false},
    {{K(Key::Enter)}, 17, false},
    {{K(Key::Right), K(Key::Right), K(Key::Space)}, 18, true},
    {{K(Key::Down), K(Key::Up), K(Key::Up), K(Key::Enter)}, 15, true},
    {{K(Key::Left), K(Key::Left), K(Key::Enter)}, 16, true},
    {{K(Key::Home), K(Key::Left), K(Key::Enter)}, 1, true},
    {{K(Key::End), K(Key::Right), K(Key::Space)}, 70, true},
    {{K(Key::Digit, 4), K(Key::Digit, 2), K(Key::Enter)}, 42, true},
    {{K(Key::Digit, 7), K(Key::Digit, 1), K(Key::Enter)}, 1, true},  // 71 is no number
    {{K(Key::Digit, 6), K(Key::Right), K(Key::Enter)}, 7, true},
};

TEST(ScreenKeysTest, ConjunctionKeysChooseAsAClickOnTheBarDoes) {
    for (const NumberCase& c : NumberCases) {
        SCOPED_TRACE(c.cursor);
        OpenScreen keyed(conjunction::Code);
        keyed.Keys(c.keys);
        EXPECT_EQ(conjunction::Own(keyed.state).cursor.number, c.cursor);

        OpenScreen clicked(conjunction::Code);
        if (c.chose) {
            clicked.Click(8 * c.cursor + 38, 100);  // anywhere on the number's column
        }
        EXPECT_EQ(keyed.state.selection.TestedNumber, clicked.state.selection.TestedNumber);
        EXPECT_EQ(conjunction::ConjunctionTestedNumber(keyed.state),
                  conjunction::ConjunctionTestedNumber(clicked.state));
        EXPECT_EQ(keyed.window.invalidations, clicked.window.invalidations);
        // The frame the keys show is the column a click takes.
        const ClientRect column = conjunction::ConjunctionColumn(c.cursor);
        EXPECT_EQ(keyed.screen.keyMark(keyed.state), column);
        EXPECT_EQ(conjunction::ConjunctionNumberAt(column.left + 1), c.cursor);
        EXPECT_EQ(conjunction::ConjunctionNumberAt(column.right - 1), c.cursor);
    }
}

TEST(ScreenKeysTest, PatternsKeysChooseAsAClickOnTheRowDoes) {
    for (const NumberCase& c : NumberCases) {
        SCOPED_TRACE(c.cursor);
        OpenScreen keyed(patterns::Code);
        keyed.Keys(c.keys);
        OpenScreen clicked(patterns::Code);
        if (c.chose) {
            clicked.Click(20, 5 * c.cursor + 14);  // the row's first tick, left of the grid
        }
        EXPECT_EQ(keyed.state.selection.TestedNumber, clicked.state.selection.TestedNumber);
        EXPECT_EQ(keyed.window.redrawRequests, clicked.window.redrawRequests);
        const ClientRect row = patterns::PatternsRow(c.cursor);
        EXPECT_EQ(keyed.screen.keyMark(keyed.state), row);
        EXPECT_EQ(patterns::PatternsNumberAt(row.top + 1), c.cursor);
        EXPECT_EQ(patterns::PatternsNumberAt(row.bottom - 2), c.cursor);
    }
}

TEST(ScreenKeysTest, TheKeysAreTakenWithoutACursorOnlyWhereTheyShowIt) {
    OpenScreen conjunction(conjunction::Code);
    EXPECT_FALSE(conjunction.screen.keyMark(conjunction.state).has_value());
    conjunction.Click(8 * 30 + 40, 200);
    EXPECT_FALSE(conjunction.screen.keyMark(conjunction.state).has_value());
    conjunction.Keys({K(Key::Left)});  // the cursor starts on the number clicked
    EXPECT_EQ(conjunction::Own(conjunction.state).cursor.number, 30);
}

// The middle of the grid cell of a day of the month shown.
struct Point {
    int x;
    int y;
};
Point DayCell(const AppState& state, int day) {
    const CalendarDate date = DateOfDraw(state.selection.SelectedDraw);
    const MonthGrid grid = MonthGridOf(date.month, date.year);
    const int cell = grid.CellOfDay(day);
    return {40 + 40 * (cell % GridColumns), 104 + 36 * (cell / GridColumns)};
}

TEST(ScreenKeysTest, CalendarKeysMoveTheDayAsAClickOnItDoes) {
    struct DayCase {
        WindowCode code;
        int from;  // SelectedDraw
        Key key;
        int to;
    };
    using date_selection::DataEntrySelection;
    using date_selection::FrequencyChartSelection;
    using date_selection::TrendGraphSelection;
    // Draw 100 is Wednesday August 7, 1996; 399 the last of the 400.
    const std::vector<DayCase> cases{
        {FrequencyChartSelection, 100, Key::Right, 101},
        {FrequencyChartSelection, 100, Key::Left, 99},
        {FrequencyChartSelection, 100, Key::Down, 107},
        {FrequencyChartSelection, 100, Key::Up, 93},
        {TrendGraphSelection, 100, Key::Up, 93},
        {TrendGraphSelection, 3, Key::Up, 0},
        {TrendGraphSelection, 396, Key::Down, 399},
        {TrendGraphSelection, 399, Key::Right, 399},
        {TrendGraphSelection, 0, Key::Left, 0},
        {FrequencyChartSelection, 100, Key::Home, 0},
        {FrequencyChartSelection, 100, Key::End, 399},
        {DataEntrySelection, 398, Key::Right, 399},
        {DataEntrySelection, 399, Key::Right, 400},
        {DataEntrySelection, 400, Key::Right, 400},
        {DataEntrySelection, 300, Key::Home, 218},
        {DataEntrySelection, 225, Key::Up, 218},
        {DataEntrySelection, 300, Key::End, 399},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE("screen " + std::to_string(c.code) + " from " + std::to_string(c.from));
        OpenScreen keyed(c.code);
        date_selection::SelectDraw(keyed.state, c.from);
        keyed.Keys({K(c.key)});
        EXPECT_EQ(keyed.state.selection.SelectedDraw, c.to);
        EXPECT_EQ(keyed.window.redrawRequests, std::vector<int>{ids::RedrawCalendar});
        if (c.code == DataEntrySelection) {
            EXPECT_EQ(keyed.state.selection.RecentPosition,
                      c.to - keyed.state.history.store.DrawIndexOfPosition(0));
        }
        // The day the key went to, clicked where the month shows it, is the same day.
        OpenScreen clicked(c.code);
        date_selection::SelectDraw(clicked.state, c.from);
        const CalendarDate from = DateOfDraw(c.from);
        const CalendarDate to = DateOfDraw(c.to);
        if (from.month == to.month && from.year == to.year) {
            const Point p = DayCell(clicked.state, to.day);
            clicked.Click(p.x, p.y);
            EXPECT_EQ(clicked.state.selection.SelectedDraw, c.to);
            EXPECT_EQ(clicked.state.selection.RecentPosition, keyed.state.selection.RecentPosition);
        }
    }
}

TEST(ScreenKeysTest, LeftAndRightAreTheOneDrawButtonsAndEnterTheSecondStage) {
    for (const WindowCode code : {5, 7, 8}) {
        SCOPED_TRACE(code);
        for (const auto& [key, button] : {std::pair{Key::Left, date_selection::OneDrawBack},
                                          std::pair{Key::Right, date_selection::OneDrawAhead},
                                          std::pair{Key::End, date_selection::LastEnteredDraw}}) {
            OpenScreen keyed(code);
            OpenScreen pressed(code);
            date_selection::SelectDraw(keyed.state, 300);
            date_selection::SelectDraw(pressed.state, 300);
            keyed.Keys({K(key)});
            pressed.Press(button);
            EXPECT_EQ(keyed.state.selection.SelectedDraw, pressed.state.selection.SelectedDraw);
            EXPECT_EQ(keyed.state.selection.RecentPosition, pressed.state.selection.RecentPosition);
        }
        OpenScreen keyed(code);
        keyed.Keys({K(Key::Enter)});
        OpenScreen pressed(code);
        pressed.Press(ids::OpenSecondStageButton);
        EXPECT_EQ(keyed.window.opened, pressed.window.opened);
        EXPECT_EQ(keyed.window.opened.size(), 1U);
    }
}

TEST(ScreenKeysTest, ADayOffTheMonthOrOutOfReachIsNoClick) {
    OpenScreen calendar(date_selection::DataEntrySelection);
    date_selection::SelectDraw(calendar.state, 220);  // early in the reach of data entry
    const int before = calendar.state.selection.SelectedDraw;
    for (const Point p : {Point{19, 120}, Point{300, 120}, Point{100, 85}, Point{100, 302},
                          DayCell(calendar.state, 1)}) {
        calendar.Click(p.x, p.y);
        EXPECT_EQ(calendar.state.selection.SelectedDraw, before);
    }
    EXPECT_TRUE(calendar.window.redrawRequests.empty());
    // While a second stage is open over it, neither keys nor clicks move it.
    calendar.state.navigation.Push(13);
    EXPECT_FALSE(calendar.screen.onKey(calendar.state, calendar.window, K(Key::Right)));
    const Point next = DayCell(calendar.state, DateOfDraw(before).day + 1);
    calendar.Click(next.x, next.y);
    EXPECT_EQ(calendar.state.selection.SelectedDraw, before);
}

}  // namespace
}  // namespace keno
