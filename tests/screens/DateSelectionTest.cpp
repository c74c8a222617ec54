#include "screens/dates/selection/DateSelection.h"

#include <gtest/gtest.h>

#include <tuple>

#include "framework/RecordingDeviceContext.h"
#include "tests/TestHistory.h"
#include "tests/framework/FakeScreenHandle.h"

namespace keno {
namespace {

using test::FakeScreenHandle;

// The state after the screen's construction: ScreenCode set, then its start values.
AppState Opened(const ScreenDefinition& screen, DrawStore store = DrawStore::BuiltIn()) {
    AppState state;
    state.store = std::move(store);
    state.ScreenCode = screen.code;
    screen.onOpen(state);
    return state;
}

// Runs a control through the screen's response tables as the window would.
FakeScreenHandle Press(const ScreenDefinition& screen, AppState& state, int control) {
    FakeScreenHandle window;
    const EventKind kind = control < 1000 ? EventKind::Command : EventKind::Button;
    Dispatch(&screen.ownEntries, state, window, Event{kind, control, 0, 0});
    return window;
}

TEST(DateSelectionScreens, TitlesMenusAndButtons) {
    using Row = std::tuple<int, std::string, int, int, int, int>;
    const auto rows = [](const ScreenDefinition& s) {
        std::vector<Row> out;
        for (const ButtonDef& b : s.buttons) {
            out.emplace_back(b.id, b.caption, b.x, b.y, b.width, b.height);
        }
        return out;
    };
    const ScreenDefinition chart = FrequencyChartDateScreen();
    EXPECT_EQ(chart.code, 5);
    EXPECT_EQ(chart.title, "Frequency Chart - Select Date");
    EXPECT_EQ(chart.menu, "menu5");
    EXPECT_EQ(rows(chart), (std::vector<Row>{
                               {1023, "View Chart", 318, 310, 310, 60},
                               {1013, "Exit", 318, 370, 310, 60},
                               {1024, "1 Draw Back", 10, 310, 150, 40},
                               {1026, "8 Draws Back", 10, 350, 150, 40},
                               {1028, "First Entered Draw", 10, 390, 150, 40},
                               {1025, "1 Draw Ahead", 160, 310, 150, 40},
                               {1027, "8 Draws Ahead", 160, 350, 150, 40},
                               {1029, "Last Entered Draw", 160, 390, 150, 40},
                           }));

    const ScreenDefinition graph = TrendGraphDateScreen();
    EXPECT_EQ(graph.code, 8);
    EXPECT_EQ(graph.title, "Archives - Trend Graph Select Date");
    EXPECT_EQ(graph.menu, "menu8");
    std::vector<Row> graphRows = rows(chart);
    std::get<1>(graphRows[0]) = "View Graph";
    EXPECT_EQ(rows(graph), graphRows);

    const ScreenDefinition entry = DataEntryDateScreen();
    EXPECT_EQ(entry.code, 7);
    EXPECT_EQ(entry.title, "Enter New or Change Old Data - Select Date");
    EXPECT_EQ(entry.menu, "menu7");
    EXPECT_EQ(rows(entry), (std::vector<Row>{
                               {1023, "Enter/Change Data", 318, 310, 310, 60},
                               {1013, "Exit", 318, 370, 310, 60},
                               {1024, "1 Draw Back", 10, 310, 150, 40},
                               {1026, "8 Draws Back", 10, 350, 150, 40},
                               {1025, "1 Draw Ahead", 160, 310, 150, 40},
                               {1027, "8 Draws Ahead", 160, 350, 150, 40},
                               {1029, "Last Entered Draw", 10, 390, 300, 40},
                           }));
}

TEST(DateSelectionScreens, StartValuesAndDateTexts) {
    AppState chart = Opened(FrequencyChartDateScreen());
    EXPECT_EQ(chart.SelectedDraw, 247);
    EXPECT_EQ(chart.DateText, "Wednesday January  1, 1997");
    EXPECT_EQ(chart.DateDrawsText, "Wednesday January  1, 1997    (248 Draws)");

    AppState entry = Opened(DataEntryDateScreen());
    EXPECT_EQ(entry.SelectedDraw, 247);
    EXPECT_EQ(entry.RecentPosition, 182);
    EXPECT_EQ(entry.DateText, "Wednesday January  1, 1997");

    AppState graph = Opened(TrendGraphDateScreen());
    EXPECT_EQ(graph.SelectedDraw, 0);
    EXPECT_EQ(graph.DateText, "Monday April 29, 1996");
    EXPECT_EQ(graph.DateDrawsText, "Monday April 29, 1996         (1 Draw)");

    // The start values are set again at every opening.
    graph.SelectedDraw = 100;
    TrendGraphDateScreen().onOpen(graph);
    EXPECT_EQ(graph.SelectedDraw, 0);
}

struct DrawMove {
    int from;
    int control;
    int to;
};

void ExpectDrawMoves(const ScreenDefinition& screen, const DrawStore& store,
                     const std::vector<DrawMove>& moves) {
    AppState state = Opened(screen, store);
    for (const DrawMove& m : moves) {
        state.SelectedDraw = m.from;
        const FakeScreenHandle window = Press(screen, state, m.control);
        EXPECT_EQ(state.SelectedDraw, m.to) << "control " << m.control << " from " << m.from;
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

TEST(DateSelectionNavigation, FrequencyChartSelectionStaysWithinTheStoredDraws) {
    ExpectDrawMoves(FrequencyChartDateScreen(), DrawStore::BuiltIn(), BuiltInDrawMoves);
}

TEST(DateSelectionNavigation, TrendGraphSelectionStaysWithinTheStoredDraws) {
    ExpectDrawMoves(TrendGraphDateScreen(), DrawStore::BuiltIn(), BuiltInDrawMoves);
}

TEST(DateSelectionNavigation, LargestStoreSumsPastSixteenBits) {
    const DrawStore store = test::MakeStore(MaxDrawCount);
    ExpectDrawMoves(FrequencyChartDateScreen(), store,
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

struct PositionMove {
    int from;
    int control;
    int to;
};

void ExpectPositionMoves(const DrawStore& store, const std::vector<PositionMove>& moves) {
    const ScreenDefinition screen = DataEntryDateScreen();
    AppState state = Opened(screen, store);
    const int n = store.DrawCount();
    for (const PositionMove& m : moves) {
        state.RecentPosition = m.from;
        state.SelectedDraw = n - 183 + m.from;
        const FakeScreenHandle window = Press(screen, state, m.control);
        EXPECT_EQ(state.RecentPosition, m.to) << "control " << m.control << " from " << m.from;
        EXPECT_EQ(state.SelectedDraw, n - 183 + m.to)
            << "control " << m.control << " from " << m.from;
        EXPECT_EQ(window.redrawRequests, std::vector<int>{11115});
    }
}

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
    ExpectPositionMoves(test::MakeStore(MaxDrawCount),
                        {{182, 1025, 183}, {170, 1027, 178}, {5, 1026, 1}});
}

TEST(DateSelectionNavigation, DataEntryFromTheStartWalksToTheNewDraw) {
    const ScreenDefinition screen = DataEntryDateScreen();
    AppState state = Opened(screen);
    Press(screen, state, 1025);
    EXPECT_EQ(state.RecentPosition, 183);
    EXPECT_EQ(state.SelectedDraw, 248);
    Press(screen, state, 1026);
    Press(screen, state, 1026);
    EXPECT_EQ(state.RecentPosition, 167);
    EXPECT_EQ(state.SelectedDraw, 232);
    for (int i = 0; i < 30; ++i) {
        Press(screen, state, 1026);
    }
    EXPECT_EQ(state.RecentPosition, 1);
    EXPECT_EQ(state.SelectedDraw, 66);
}

TEST(DateSelectionNavigation, DataEntryHasNoFirstDrawOrGoBackForward) {
    const ScreenDefinition screen = DataEntryDateScreen();
    AppState state = Opened(screen);
    for (int control : {1028, 301, 304, 401, 404}) {
        const FakeScreenHandle window = Press(screen, state, control);
        EXPECT_TRUE(window.redrawRequests.empty()) << control;
        EXPECT_FALSE(MoveSelection(state, control)) << control;
        EXPECT_EQ(state.RecentPosition, 182);
        EXPECT_EQ(state.SelectedDraw, 247);
    }
}

TEST(DateSelectionNavigation, InertWhileTheSecondStageIsOpen) {
    const struct {
        ScreenDefinition screen;
        int secondStage;
        std::vector<int> controls;
    } cases[] = {
        {FrequencyChartDateScreen(),
         11,
         {1024, 1025, 1026, 1027, 1028, 1029, 301, 302, 303, 304, 401, 402, 403, 404}},
        {TrendGraphDateScreen(),
         12,
         {1024, 1025, 1026, 1027, 1028, 1029, 301, 302, 303, 304, 401, 402, 403, 404}},
        {DataEntryDateScreen(), 13, {1024, 1025, 1026, 1027, 1029}},
    };
    for (const auto& c : cases) {
        AppState state = Opened(c.screen);
        state.SelectedDraw = c.screen.code == 7 ? 200 : 100;  // room to move both ways
        state.RecentPosition = c.screen.code == 7 ? 135 : 0;
        state.ScreenCode = c.secondStage;
        for (int control : c.controls) {
            const FakeScreenHandle window = Press(c.screen, state, control);
            EXPECT_TRUE(window.redrawRequests.empty()) << c.secondStage << " " << control;
            EXPECT_EQ(state.SelectedDraw, c.screen.code == 7 ? 200 : 100);
            EXPECT_EQ(state.RecentPosition, c.screen.code == 7 ? 135 : 0);
            EXPECT_EQ(state.ScreenCode, c.secondStage);
        }
    }
}

TEST(DateSelectionRedraw, AnswersOnlyTheCalendarCommand) {
    const ScreenDefinition screen = FrequencyChartDateScreen();
    AppState state = Opened(screen);
    state.SelectedDraw = 7;
    RecordingDeviceContext ignored;
    screen.redraw(state, ignored, 11116);
    EXPECT_TRUE(ignored.Calls().empty());
    EXPECT_EQ(state.DateText, "Wednesday January  1, 1997");

    RecordingDeviceContext dc;
    screen.redraw(state, dc, 11115);
    EXPECT_EQ(state.DateText, "Monday May  6, 1996");
    EXPECT_EQ(state.DateDrawsText, "Monday May  6, 1996           (8 Draws)");
    EXPECT_FALSE(dc.Calls().empty());
}

TEST(DateSelectionRedraw, PaintDrawsTheWholePanelForTheSelection) {
    const ScreenDefinition screen = DataEntryDateScreen();
    AppState state = Opened(screen);
    state.RecentPosition = 183;
    state.SelectedDraw = 248;
    RecordingDeviceContext dc;
    screen.paint(state, dc);
    const std::vector<std::string> texts = dc.Texts();
    EXPECT_NE(
        std::find(texts.begin(), texts.end(), "350,290:Please use Calendar to Select the Date"),
        texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "381,136:  0 "), texts.end());
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.ends_with(":  0 "); }),
              20);
}

}  // namespace
}  // namespace keno
