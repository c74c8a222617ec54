/*
 * Checks a grid that plots 182 draws as columns and the numbers 1 to 70 as rows five pixels apart,
 * with the tested number's row in yellow. Some tests pass seeded windows to ComputePatterns and
 * compare the resulting ticks, directly or once painted. Others go through the registered screen,
 * where a press changes TestedNumber in the AppState and requests redraw command 11116, which then
 * draws from that same state. Drawing lands in a RecordingDeviceContext, so positions, colours and
 * order can be compared as data.
 */
#include "screens/analyses/patterns/Patterns.h"

#include <gtest/gtest.h>

#include "screens/ScreenRegistry.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "framework/core/RecordingDeviceContext.h"
#include "framework/core/ResponseTable.h"
#include "tests/framework/core/FakeScreenHandle.h"

using namespace keno::patterns;

namespace keno {
namespace {

using Op = RecordingDeviceContext::Op;

// A full window of valid draws in random stored order (not ascending), so that stored
// order shows.
DrawStore::Window RandomWindow(unsigned seed) {
    // The seed alone decides the window, so a test can compare figures against the same window it
    // passed in.
    std::mt19937 random(seed);
    std::array<std::uint8_t, HighestNumber> numbers{};
    std::iota(numbers.begin(), numbers.end(), std::uint8_t{1});
    DrawStore::Window window{};
    for (auto& draw : window) {
        // Shuffling all the numbers and taking the first NumbersPerDraw keeps a number from
        // appearing twice in one draw. The array is not reset between draws; any permutation is an
        // equally good start for the next shuffle.
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::copy_n(numbers.begin(), NumbersPerDraw, draw.begin());
    }
    return window;
}

// Counts over positions 1 to RingSlots only, the same range the grid plots. The window has a
// further slot after these, which RandomWindow also fills; counting it would give more hits than
// there are ticks.
int Occurrences(const DrawStore::Window& window, int number) {
    int k = 0;
    for (int p = 1; p <= RingSlots; ++p) {
        const DrawRecord& draw = window[static_cast<std::size_t>(p - 1)];
        k += static_cast<int>(std::count(draw.begin(), draw.end(), number));
    }
    return k;
}

// A left-button press at (x, y) answered as the window would: the screen's own entry,
// then the redraw command it requests, if any. Returns what was requested.
std::vector<int> Press(const ScreenDefinition& screen, AppState& state, int x, int y) {
    test::FakeScreenHandle window;
    // The fake window only records redraw requests, so the state change happens here and the
    // drawing is left to the loop below, which sees the new TestedNumber.
    Dispatch(&screen.ownEntries, state, window, Event{EventKind::LeftButtonDown, 0, x, y});
    for (int command : window.redrawRequests) {
        RecordingDeviceContext dc;
        screen.redraw(state, dc, command);
    }
    return window.redrawRequests;
}

TEST(PatternsTest, PressBands) {
    const ScreenDefinition& screen = *Screens().FindDefinition(patterns::Code);
    struct Case {
        int y;
        bool kept;   // the press is taken and the grid redrawn
        int number;  // TestedNumber afterwards (starting from 40)
    };
    // Row n answers y 5n+13 to 5n+17, so 362 is the last pixel of row 69 (345+17) and 363 the
    // first of row 70 (350+13). The cases sit on both sides of such edges. No row here selects 40,
    // so a 40 afterwards means that the press changed nothing.
    const Case cases[] = {
        {17, false, 40}, {18, true, 40},   {19, true, 1},    {22, true, 1},   {23, true, 2},
        {24, true, 2},   {27, true, 2},    {28, true, 3},    {362, true, 69}, {363, true, 70},
        {367, true, 70}, {368, false, 40}, {400, false, 40}, {0, false, 40},
    };
    for (const Case& c : cases) {
        for (int x : {0, 300, 639}) {  // the x of a press plays no part
            // A fresh state for each press keeps the number chosen by one case from leaking into
            // the next.
            AppState state;
            screen.onOpen(state);
            state.selection.TestedNumber = 40;
            // At y 18 the redraw is still requested although the number stays, so taking a press
            // and selecting a number are separate questions.
            const std::vector<int> requested = Press(screen, state, x, c.y);
            EXPECT_EQ(requested, c.kept ? std::vector<int>{11116} : std::vector<int>{})
                << "y " << c.y;
            EXPECT_EQ(state.selection.TestedNumber, c.number) << "y " << c.y << " x " << x;
        }
    }
}

TEST(PatternsTest, EveryRowAnswersItsFivePixelBand) {
    // Row 1's band is one pixel short: y 18 selects nothing.
    for (int n = 1; n <= HighestNumber; ++n) {
        // The lower limit of 19 matters for row 1 alone, where 5n+13 is 18; row 2 already starts
        // at 23.
        for (int y = std::max(5 * n + 13, 19); y <= 5 * n + 17; ++y) {
            EXPECT_EQ(PatternsNumberAt(y), n) << "y " << y;
        }
    }
    // 0 stands for "no row", which is why y 18 can be inside the clickable area and still select
    // nothing.
    EXPECT_EQ(PatternsNumberAt(18), 0);
    EXPECT_EQ(PatternsNumberAt(-1), 0);
    EXPECT_FALSE(PatternsTakesClick(17));
    EXPECT_TRUE(PatternsTakesClick(18));
    EXPECT_TRUE(PatternsTakesClick(367));
    EXPECT_FALSE(PatternsTakesClick(368));
}

// A press at y 18 is taken but selects nothing; the next press in the grid still works.
TEST(PatternsTest, PressAtEighteenLeavesTheNumberAndLaterPressesWork) {
    const ScreenDefinition& screen = *Screens().FindDefinition(patterns::Code);
    AppState state;
    screen.onOpen(state);
    state.selection.TestedNumber = 9;
    Press(screen, state, 100, 18);
    RecordingDeviceContext painted;
    screen.paint(state, painted);
    EXPECT_EQ(state.selection.TestedNumber, 9);
    EXPECT_EQ(painted.Texts().back(), "604,3: 9 ");
    // 48 is 5 * 7 + 13, the first pixel of row 7's band.
    Press(screen, state, 100, 48);
    EXPECT_EQ(state.selection.TestedNumber, 7);
}

TEST(PatternsTest, TwentyTicksPerColumnInStoredOrder) {
    const DrawStore::Window window = RandomWindow(3);
    const PatternsFigures f = ComputePatterns(window, 12);
    ASSERT_EQ(f.ticks.size(), static_cast<std::size_t>(RingSlots * NumbersPerDraw));
    for (int i = 1; i <= RingSlots; ++i) {
        for (int j = 0; j < NumbersPerDraw; ++j) {
            // Ticks lie in one flat list, 20 per position: the first tick of position 2 is at
            // index 20, the last of position 182 at 3639. The size assertion above must stop the
            // test first, or a short list would be read past its end.
            const PatternsTick& tick = f.ticks[static_cast<std::size_t>((i - 1) * 20 + j)];
            const int b = window[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j)];
            EXPECT_EQ(tick.position, i);
            EXPECT_EQ(tick.number, b);
            EXPECT_EQ(tick.x, 3 * i + 45);
            EXPECT_EQ(tick.y1, 5 * b + 14);
            EXPECT_EQ(tick.y2, 5 * b + 18);
        }
    }
    EXPECT_EQ(f.ticks.front().x, 48);
    EXPECT_EQ(f.ticks.back().x, 591);
}

TEST(PatternsTest, YellowTicksOnlyInTheTestedRow) {
    const DrawStore::Window window = RandomWindow(5);
    // The first row, a middle one and the last.
    for (int tested : {1, 36, 70}) {
        RecordingDeviceContext dc;
        PaintPatternsGrid(ComputePatterns(window, tested), dc);
        int yellow = 0;
        int purple = 0;
        for (const auto& line : dc.CallsOf(Op::Line)) {
            EXPECT_EQ(line.penWidth, 1);
            EXPECT_EQ(line.penStyle, PenSolid);
            EXPECT_EQ(line.a, line.c);
            EXPECT_EQ(line.d - line.b, 4);
            if (line.colour == colour::Yellow) {
                ++yellow;
                // The top of a tick identifies its row, since rows are five pixels apart: number
                // 36 starts at 194 and number 37 at 199.
                EXPECT_EQ(line.b, 5 * tested + 14);
            } else {
                ++purple;
                EXPECT_EQ(line.colour, colour::Purple);
                EXPECT_NE(line.b, 5 * tested + 14);
            }
        }
        EXPECT_EQ(yellow, Occurrences(window, tested)) << "number " << tested;
        // The total of 182 * 20 = 3640 shows that the yellow ticks replace purple ones and are not
        // drawn as extras on top.
        EXPECT_EQ(yellow + purple, RingSlots * NumbersPerDraw);
    }
}

// The redraw after a press draws the display and every tick over what is there: nothing
// is cleared, and the ticks of the old number turn purple, those of the new one yellow.
TEST(PatternsTest, RedrawRecoloursWithoutClearing) {
    const ScreenDefinition& screen = *Screens().FindDefinition(patterns::Code);
    AppState state;
    screen.onOpen(state);
    state.selection.TestedNumber = 5;
    test::FakeScreenHandle window;
    // Dispatched directly instead of through Press, because Press discards what the redraw
    // recorded and this test examines it. The y of 165 is the middle of row 30's band, 163 to 167.
    Dispatch(&screen.ownEntries, state, window, Event{EventKind::LeftButtonDown, 0, 100, 165});
    EXPECT_EQ(state.selection.TestedNumber, 30);  // row 30
    EXPECT_EQ(window.redrawRequests, std::vector<int>{11116});

    RecordingDeviceContext dc;
    screen.redraw(state, dc, 11116);
    EXPECT_TRUE(dc.CallsOf(Op::FilledBox).empty());
    EXPECT_TRUE(dc.CallsOf(Op::BoxOutline).empty());
    EXPECT_EQ(dc.Texts(), std::vector<std::string>{"604,3:30 "});
    // The background colour has to be set before the text is written, as text output uses whatever
    // colour is current at that moment.
    EXPECT_EQ(dc.Calls().front().op, Op::SetBkColor);
    EXPECT_EQ(dc.Calls().front().colour, colour::LightGrey);

    const auto lines = dc.CallsOf(Op::Line);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(RingSlots * NumbersPerDraw));
    for (const auto& line : lines) {
        const bool row30 = line.b == 5 * 30 + 14;
        EXPECT_EQ(line.colour, row30 ? colour::Yellow : colour::Purple);
    }

    // Other redraw commands are not this screen's.
    for (int command : {11115, 11117, 11118}) {
        RecordingDeviceContext other;
        screen.redraw(state, other, command);
        EXPECT_TRUE(other.Calls().empty()) << command;
    }
}

TEST(PatternsTest, NumberDisplayIsThreeCharacters) {
    const DrawStore::Window window = RandomWindow(1);
    // The number is padded on the left to two places and followed by a space, so one and two
    // digits take the same three characters.
    EXPECT_EQ(ComputePatterns(window, 7).numberText, " 7 ");
    EXPECT_EQ(ComputePatterns(window, 17).numberText, "17 ");
    EXPECT_EQ(ComputePatterns(window, 70).numberText, "70 ");
}

// An empty record (zeros) belongs to no row: its ticks land purple above row 1.
TEST(PatternsTest, EmptyRecordTicksAboveTheFirstRow) {
    DrawStore::Window window = RandomWindow(2);
    // Index 9 is position 10, so its ticks start at 9 * 20 in the flat list. Number 0 gives y 14
    // to 18, just above row 1, which starts at 19.
    window[9] = DrawRecord{};
    const PatternsFigures f = ComputePatterns(window, 1);
    for (int j = 0; j < NumbersPerDraw; ++j) {
        const PatternsTick& tick = f.ticks[static_cast<std::size_t>(9 * 20 + j)];
        EXPECT_EQ(std::tie(tick.number, tick.y1, tick.y2, tick.tested),
                  std::make_tuple(0, 14, 18, false));
    }
}

TEST(PatternsTest, PaintDrawsFrameRulerCaptionsThenTheGrid) {
    const ScreenDefinition& screen = *Screens().FindDefinition(patterns::Code);
    AppState state;
    state.selection.TestedNumber = 8;
    RecordingDeviceContext dc;
    screen.paint(state, dc);

    const auto outlines = dc.CallsOf(Op::BoxOutline);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(std::tie(outlines[0].a, outlines[0].b, outlines[0].c, outlines[0].d),
              std::make_tuple(1, 1, 636, 438));
    EXPECT_EQ(outlines[0].penWidth, 3);
    EXPECT_EQ(outlines[0].colour, colour::Violet);
    EXPECT_TRUE(dc.CallsOf(Op::FilledBox).empty());

    EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"47,376:<-6 Months Back", "531,376:Present->",
                                                    "270,376:6 Month Draws",
                                                    "480,3:Indicated Number:", "604,3: 8 "}));
    std::vector<Rgb> textColours;
    for (const auto& call : dc.CallsOf(Op::TextOut)) {
        textColours.push_back(call.textColour);
        EXPECT_EQ(call.bkColour, colour::LightGrey);
    }
    // In the order of the texts above: the two end captions, the middle caption, the label and the
    // number itself, which shares the yellow of its ticks.
    EXPECT_EQ(textColours, (std::vector<Rgb>{colour::DarkBlue, colour::DarkBlue, colour::Blue,
                                             colour::DarkRed, colour::Yellow}));

    const auto lines = dc.CallsOf(Op::Line);
    // 182 ruler marks and 3640 grid ticks, 3822 lines in all. The ruler must come first, because
    // the checks below split the list at RingSlots.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(RingSlots + RingSlots * NumbersPerDraw));
    for (int i = 1; i <= RingSlots; ++i) {
        const auto& tick = lines[static_cast<std::size_t>(i - 1)];
        // Each ruler mark shares its x with the column of the same position. The lowest grid tick
        // ends at 5 * 70 + 18 = 368, so the marks from 370 stay clear of it.
        EXPECT_EQ(std::tie(tick.a, tick.b, tick.c, tick.d),
                  std::make_tuple(3 * i + 45, 370, 3 * i + 45, 375));
        EXPECT_EQ(tick.penWidth, 1);
        EXPECT_EQ(tick.colour, colour::DarkRed);
    }
    // The grid follows exactly as the redraw draws it.
    RecordingDeviceContext grid;
    // Built from the window the screen itself reads, with the same number 8, so the two lists of
    // lines can be matched one to one.
    PaintPatternsGrid(ComputePatterns(state.history.store.RecentWindow(), 8), grid);
    const auto gridLines = grid.CallsOf(Op::Line);
    for (std::size_t k = 0; k < gridLines.size(); ++k) {
        const auto& a = lines[static_cast<std::size_t>(RingSlots) + k];
        EXPECT_EQ(std::tie(a.a, a.b, a.c, a.d),
                  std::tie(gridLines[k].a, gridLines[k].b, gridLines[k].c, gridLines[k].d));
        EXPECT_EQ(a.colour, gridLines[k].colour);
    }
}

TEST(PatternsTest, ScreenDefinition) {
    const ScreenDefinition& screen = *Screens().FindDefinition(patterns::Code);

    AppState state;
    // Opening puts the period back to 1 but keeps the tested number, so both start from values
    // that would reveal a change: 4 must become 1 and 61 must survive.
    state.selection.SelectedPeriod = 4;
    state.selection.TestedNumber = 61;
    screen.onOpen(state);
    EXPECT_EQ(state.selection.SelectedPeriod, 1);
    EXPECT_EQ(state.selection.TestedNumber, 61);
    EXPECT_NE(screen.ownEntries.Find(Event{EventKind::LeftButtonDown, 0, 1, 100}), nullptr);
}

}  // namespace
}  // namespace keno
