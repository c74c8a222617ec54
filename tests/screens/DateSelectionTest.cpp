/*
 * Drives the three date selection screens without a real window and checks which draw ends up
 * selected. A test opens a screen on a fresh state, sends control ids through the screen's
 * response table into a fake window, then compares the selection and the redraw requests with
 * expected values. The chart and graph screens select by SelectedDraw alone, while data entry also
 * keeps RecentPosition, and the two must move together. Drawing is checked through a recording
 * device context, whose texts carry their coordinates.
 */
#include "screens/dates/selection/DateSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "framework/core/RecordingDeviceContext.h"
#include "screens/ScreenRegistry.h"
#include "tests/TestHistory.h"
#include "tests/framework/core/FakeScreenHandle.h"

using namespace keno::date_selection;

namespace keno {
namespace {

using test::FakeScreenHandle;

// The state after the screen's construction: the screen open, then its start values.
AppState Opened(const ScreenDefinition& screen, DrawStore store = DrawStore::BuiltIn()) {
    AppState state;
    // The store and the screen code go in before onOpen runs. The code has to be on the navigation
    // stack for presses to work at all, since a selection ignores its controls while another
    // screen is on top.
    state.history.store = std::move(store);
    state.navigation.Push(screen.code);
    screen.onOpen(state);
    return state;
}

// Runs a control through the screen's response tables as the window would.
FakeScreenHandle Press(const ScreenDefinition& screen, AppState& state, int control) {
    // A new window for each press, so its redrawRequests hold what this one press asked for and
    // nothing from earlier ones.
    FakeScreenHandle window;
    // Ids below 1000 go out as menu commands and the rest as buttons: 301 is a Command, 1025 a
    // Button. The rule fits the controls pressed in these tests; the menus also hold 1131 and
    // 1151, which it would send as buttons.
    const EventKind kind = control < 1000 ? EventKind::Command : EventKind::Button;
    Dispatch(&screen.ownEntries, state, window, Event{kind, control, 0, 0});
    return window;
}

// The three selections share their navigation; data entry's, which picks among the last
// 182 draws and the next one, has neither "First Entered Draw" nor the Go menus.
TEST(DateSelectionScreens, DataEntryLacksTheFirstDrawAndTheGoMenus) {
    const auto ids = [](const ScreenDefinition& s) {
        std::vector<int> out;
        for (const ButtonDef& b : s.buttons) {
            out.push_back(b.id);
        }
        // Sorted, so the order in which a screen lists its buttons does not matter. The menu items
        // below are compared in the order they are visited.
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto commands = [](const ScreenDefinition& s) {
        std::vector<int> out;
        ForEachMenuItem(s.menu, [&](const MenuItem& item) { out.push_back(item.id); });
        return out;
    };
    // As the catalog completes them, with their help.
    const ScreenDefinition& chart = *Screens().FindDefinition(FrequencyChartSelection);
    const ScreenDefinition& graph = *Screens().FindDefinition(TrendGraphSelection);
    const ScreenDefinition& entry = *Screens().FindDefinition(DataEntrySelection);
    EXPECT_EQ(ids(chart), (std::vector<int>{1013, 1023, 1024, 1025, 1026, 1027, 1028, 1029}));
    EXPECT_EQ(ids(graph), ids(chart));
    EXPECT_EQ(ids(entry), (std::vector<int>{1013, 1023, 1024, 1025, 1026, 1027, 1029}));
    EXPECT_EQ(commands(chart), (std::vector<int>{301, 302, 303, 304, 401, 402, 403, 404, 1131}));
    EXPECT_EQ(commands(entry), std::vector<int>{1151});
    // One button and one item from each end of the Go menus. The response table is checked as well
    // as the visible controls, because a leftover entry would still answer the event.
    for (int control : {1028, 301, 404}) {
        const Event event{control < 1000 ? EventKind::Command : EventKind::Button, control, 0, 0};
        EXPECT_NE(chart.ownEntries.Find(event), nullptr) << control;
        EXPECT_EQ(entry.ownEntries.Find(event), nullptr) << control;
    }
}

// Draws are numbered from 0 and dated one day apart from Monday April 29, 1996, so draw 247 falls
// on January 1, 1997 and counts as 248 draws. DateDrawsText pads the date to 30 characters before
// the count, and a single draw reads "1 Draw".
TEST(DateSelectionScreens, StartValuesAndDateTexts) {
    AppState chart = Opened(FrequencyChartSelectionWindow());
    EXPECT_EQ(chart.selection.SelectedDraw, 247);
    EXPECT_EQ(chart.selection.DateText(), "Wednesday January  1, 1997");
    EXPECT_EQ(chart.selection.DateDrawsText(), "Wednesday January  1, 1997    (248 Draws)");

    AppState entry = Opened(DataEntrySelectionWindow());
    EXPECT_EQ(entry.selection.SelectedDraw, 247);
    // Position and draw agree through SelectedDraw = DrawCount - 183 + RecentPosition: 248 - 183 +
    // 182 = 247.
    EXPECT_EQ(entry.selection.RecentPosition, 182);
    EXPECT_EQ(entry.selection.DateText(), "Wednesday January  1, 1997");

    AppState graph = Opened(TrendGraphSelectionWindow());
    EXPECT_EQ(graph.selection.SelectedDraw, 0);
    EXPECT_EQ(graph.selection.DateText(), "Monday April 29, 1996");
    EXPECT_EQ(graph.selection.DateDrawsText(), "Monday April 29, 1996         (1 Draw)");

    // The start values are set again at every opening.
    graph.selection.SelectedDraw = 100;
    TrendGraphSelectionWindow().onOpen(graph);
    EXPECT_EQ(graph.selection.SelectedDraw, 0);
}

// One press and its outcome: SelectedDraw is set to from, control is pressed, and SelectedDraw
// must then be to.
struct DrawMove {
    int from;
    int control;
    int to;
};

void ExpectDrawMoves(const ScreenDefinition& screen, const DrawStore& store,
                     const std::vector<DrawMove>& moves) {
    AppState state = Opened(screen, store);
    for (const DrawMove& m : moves) {
        // Overwrites what the previous row left, so rows are independent and can be added or
        // reordered freely.
        state.selection.SelectedDraw = m.from;
        const FakeScreenHandle window = Press(screen, state, m.control);
        EXPECT_EQ(state.selection.SelectedDraw, m.to)
            << "control " << m.control << " from " << m.from;
        // Exactly one calendar redraw is expected, even when the move is stopped at an end and the
        // draw stays the same.
        EXPECT_EQ(window.redrawRequests, std::vector<int>{11115})
            << "control " << m.control << " from " << m.from;
    }
}

// With the 248 built-in draws, for screens 5 and 8 alike.
const std::vector<DrawMove> BuiltInDrawMoves{
    {247, 1025, 247},  // already on the last draw: unchanged, still redrawn
    {246, 1025, 247}, {0, 1024, 0},     {1, 1024, 0},    {100, 1024, 99},  {0, 1026, 0},
    {7, 1026, 0},     {8, 1026, 0},     {9, 1026, 1},    {240, 1027, 247}, {243, 1027, 247},
    {239, 1027, 247}, {238, 1027, 246}, {120, 1028, 0},  {120, 1029, 247}, {0, 301, 0},
    {100, 301, 0},    {150, 302, 0},    {240, 302, 40},  {247, 303, 0},    {247, 304, 0},
    {0, 404, 247},    {0, 401, 100},    {147, 401, 247}, {148, 401, 247},  {47, 402, 247},
    {46, 402, 246},   {0, 403, 247},
};

// A move that would pass an end stops on it. Control 302 goes back 200, so 240 gives 40 but 150
// gives 0; control 402 goes ahead 200, so 46 gives 246, 47 lands exactly on the last draw, 247,
// and anything higher would stop there.
TEST(DateSelectionNavigation, FrequencyChartSelectionStaysWithinTheStoredDraws) {
    ExpectDrawMoves(FrequencyChartSelectionWindow(), DrawStore::BuiltIn(), BuiltInDrawMoves);
}

TEST(DateSelectionNavigation, TrendGraphSelectionStaysWithinTheStoredDraws) {
    ExpectDrawMoves(TrendGraphSelectionWindow(), DrawStore::BuiltIn(), BuiltInDrawMoves);
}

TEST(DateSelectionNavigation, LargestStoreSumsPastSixteenBits) {
    const DrawStore store = test::MakeStore(MaxDrawCount);
    // Control 404 goes ahead 1000. From 32000 the sum is 33000, above the signed 16-bit limit of
    // 32767; wrapped, it would be -32536, which a check against the last draw, 32737, would let
    // through. The rows from 31737 and 31736 sit on either side of the point where the stop takes
    // effect.
    ExpectDrawMoves(FrequencyChartSelectionWindow(), store,
                    {
                        {32000, 404, 32737},  // 33000 would wrap a 16-bit sum
                        {31737, 404, 32737},
                        {31736, 404, 32736},
                        {32737, 1027, 32737},
                        {32729, 1027, 32737},
                        {32000, 1029, 32737},
                        {32737, 1025, 32737},
                        {32737, 304, 31737},
                    });
}

// Like DrawMove, but from and to are positions from 1 to 183, where 183 is the new draw that has
// not been entered yet.
struct PositionMove {
    int from;
    int control;
    int to;
};

void ExpectPositionMoves(const DrawStore& store, const std::vector<PositionMove>& moves) {
    const ScreenDefinition screen = DataEntrySelectionWindow();
    AppState state = Opened(screen, store);
    const int n = store.DrawCount();
    for (const PositionMove& m : moves) {
        state.selection.RecentPosition = m.from;
        // Both fields must agree before the press, or the check after it would prove nothing. With
        // 248 draws, position 1 is draw 66, 182 is draw 247, and 183 is draw 248, one past the
        // last stored.
        state.selection.SelectedDraw = n - 183 + m.from;
        const FakeScreenHandle window = Press(screen, state, m.control);
        EXPECT_EQ(state.selection.RecentPosition, m.to)
            << "control " << m.control << " from " << m.from;
        EXPECT_EQ(state.selection.SelectedDraw, n - 183 + m.to)
            << "control " << m.control << " from " << m.from;
        EXPECT_EQ(window.redrawRequests, std::vector<int>{11115});
    }
}

// Steps of eight stop at 1 and 183: 10 goes back to 2, 9 to 1, and 5 also to 1. Control 1029 goes
// to the last entered draw, position 182, so from 183 it moves back by one.
TEST(DateSelectionNavigation, DataEntrySelectionMovesPositionAndDrawTogether) {
    ExpectPositionMoves(DrawStore::BuiltIn(), {
                                                  {182, 1025, 183},
                                                  {183, 1025, 183},
                                                  {1, 1024, 1},
                                                  {2, 1024, 1},
                                                  {183, 1024, 182},
                                                  {5, 1026, 1},
                                                  {8, 1026, 1},
                                                  {9, 1026, 1},
                                                  {10, 1026, 2},
                                                  {175, 1027, 183},
                                                  {176, 1027, 183},
                                                  {174, 1027, 182},
                                                  {1, 1029, 182},
                                                  {183, 1029, 182},
                                              });
    // The positions behave the same however many draws are stored; only the draw they stand for
    // shifts with the count.
    ExpectPositionMoves(test::MakeStore(MaxDrawCount),
                        {{182, 1025, 183}, {170, 1027, 178}, {5, 1026, 1}});
}

// Here the state carries over from press to press, unlike in the tables above. Two steps back from
// 183 give 167, and the draw falls by the same 16, from 248 to 232.
TEST(DateSelectionNavigation, DataEntryFromTheStartWalksToTheNewDraw) {
    const ScreenDefinition screen = DataEntrySelectionWindow();
    AppState state = Opened(screen);
    Press(screen, state, 1025);
    EXPECT_EQ(state.selection.RecentPosition, 183);
    EXPECT_EQ(state.selection.SelectedDraw, 248);
    Press(screen, state, 1026);
    Press(screen, state, 1026);
    EXPECT_EQ(state.selection.RecentPosition, 167);
    EXPECT_EQ(state.selection.SelectedDraw, 232);
    // From 167, 21 steps of eight reach position 1, so the remaining presses show that it holds
    // there and the draw stays at 248 - 183 + 1 = 66.
    for (int i = 0; i < 30; ++i) {
        Press(screen, state, 1026);
    }
    EXPECT_EQ(state.selection.RecentPosition, 1);
    EXPECT_EQ(state.selection.SelectedDraw, 66);
}

TEST(DateSelectionNavigation, DataEntryHasNoFirstDrawOrGoBackForward) {
    const ScreenDefinition screen = DataEntrySelectionWindow();
    AppState state = Opened(screen);
    for (int control : {1028, 301, 304, 401, 404}) {
        const FakeScreenHandle window = Press(screen, state, control);
        EXPECT_TRUE(window.redrawRequests.empty()) << control;
        // Calls the move directly, past the response table, so the refusal does not depend on the
        // table lacking an entry.
        EXPECT_FALSE(MoveSelection(state, control)) << control;
        EXPECT_EQ(state.selection.RecentPosition, 182);
        EXPECT_EQ(state.selection.SelectedDraw, 247);
    }
}

// The controls are still in the response tables here; what stops them is that the top of the
// navigation stack is no longer the selection's own code.
TEST(DateSelectionNavigation, InertWhileTheSecondStageIsOpen) {
    const struct {
        ScreenDefinition screen;
        int secondStage;
        std::vector<int> controls;
    } cases[] = {
        {FrequencyChartSelectionWindow(),
         11,
         {1024, 1025, 1026, 1027, 1028, 1029, 301, 302, 303, 304, 401, 402, 403, 404}},
        {TrendGraphSelectionWindow(),
         12,
         {1024, 1025, 1026, 1027, 1028, 1029, 301, 302, 303, 304, 401, 402, 403, 404}},
        {DataEntrySelectionWindow(), 13, {1024, 1025, 1026, 1027, 1029}},
    };
    for (const auto& c : cases) {
        AppState state = Opened(c.screen);
        state.selection.SelectedDraw = c.screen.code == 7 ? 200 : 100;  // room to move both ways
        // For data entry, 135 matches draw 200 (248 - 183 + 135). The other two screens get 0,
        // which must come through unchanged.
        state.selection.RecentPosition = c.screen.code == 7 ? 135 : 0;
        state.navigation.Push(c.secondStage);
        for (int control : c.controls) {
            const FakeScreenHandle window = Press(c.screen, state, control);
            EXPECT_TRUE(window.redrawRequests.empty()) << c.secondStage << " " << control;
            EXPECT_EQ(state.selection.SelectedDraw, c.screen.code == 7 ? 200 : 100);
            EXPECT_EQ(state.selection.RecentPosition, c.screen.code == 7 ? 135 : 0);
            EXPECT_EQ(state.navigation.ScreenCode(), c.secondStage);
        }
    }
}

TEST(DateSelectionRedraw, AnswersOnlyTheCalendarCommand) {
    const ScreenDefinition screen = FrequencyChartSelectionWindow();
    AppState state = Opened(screen);
    state.selection.SelectedDraw = 7;
    RecordingDeviceContext ignored;
    screen.redraw(state, ignored, 11116);
    EXPECT_TRUE(ignored.Calls().empty());

    // The redraw only draws, the date of the draw selected now.
    RecordingDeviceContext dc;
    screen.redraw(state, dc, 11115);
    EXPECT_EQ(state.selection.SelectedDraw, 7);
    EXPECT_FALSE(dc.Calls().empty());
    const std::vector<std::string> texts = dc.Texts();
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const std::string& t) {
                               // A search within the text, because recorded texts begin with their
                               // coordinates. Draw 7 is seven days after April 29, hence May 6.
                               return t.find("Monday May  6, 1996") != std::string::npos;
                           }),
              texts.end());
    RecordingDeviceContext expected;
    // The redraw must write the same texts at the same places as painting the computed calendar
    // directly.
    PaintCalendarSelection(ComputeCalendar(state, CalendarKind::FrequencyChart), expected);
    EXPECT_EQ(dc.Texts(), expected.Texts());

    const FakeScreenHandle window = Press(screen, state, OneDrawAhead);
    EXPECT_EQ(state.selection.SelectedDraw, 8);
    EXPECT_EQ(state.selection.DateText(), "Tuesday May  7, 1996");
    EXPECT_EQ(state.selection.DateDrawsText(), "Tuesday May  7, 1996          (9 Draws)");
    EXPECT_EQ(window.redrawRequests, std::vector<int>{11115});
}

TEST(DateSelectionRedraw, PaintDrawsTheWholePanelForTheSelection) {
    const ScreenDefinition screen = DataEntrySelectionWindow();
    AppState state = Opened(screen);
    // Position 183 with draw 248 is the draw still to be entered. It has no numbers yet, so its 20
    // places show 0.
    state.selection.RecentPosition = 183;
    state.selection.SelectedDraw = 248;
    RecordingDeviceContext dc;
    screen.paint(state, dc);
    const std::vector<std::string> texts = dc.Texts();
    EXPECT_NE(
        std::find(texts.begin(), texts.end(), "350,290:Please use Calendar to Select the Date"),
        texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "381,136:  0 "), texts.end());
    // Matches on the ending, so the coordinates are ignored and the count must come to exactly 20.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.ends_with(":  0 "); }),
              20);
}

}  // namespace
}  // namespace keno
