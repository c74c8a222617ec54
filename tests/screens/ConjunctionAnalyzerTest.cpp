/*
 * Checks the chart that shows how often each other number was drawn together with a tested one.
 * ComputeConjunction goes through the recent window from the start of a period and returns counts,
 * scale, marks and bars; ConjunctionBarChart places these on the shared bar chart and
 * PaintConjunction draws them. Most windows are built by hand, so the expected counts are known
 * exactly. The later tests go through the registered screen, where a kept click outranks the
 * selected number until it is reset. Positions count from 1 to 183, so position p is window index
 * p - 1, and 183 is the next draw, which must not be counted.
 */
#include "screens/analyses/conjunction/ConjunctionAnalyzer.h"
#include "tests/TestHistory.h"

#include <gtest/gtest.h>

#include "screens/ScreenRegistry.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <random>

#include "framework/core/RecordingDeviceContext.h"
#include "framework/core/TextFormat.h"
#include "tests/framework/core/FakeScreenHandle.h"
#include "tests/screens/ChartPlaces.h"

using namespace keno::conjunction;

namespace keno {
namespace {

// The screen's kept click in this state.
int& ClickOf(AppState& state) {
    // Returns a reference, so a test can set the kept click as well as read it.
    return state.screens.Own<ConjunctionState>().clickX;
}

using Op = RecordingDeviceContext::Op;

// A window in which the tested number is in `drawn` draws from firstPosition on, and
// each number of `counts` in that many of those draws (copies go round robin to
// consecutive draws). The draws after them hold every number but the tested one, so
// they must count for nothing. Slots left over stay 0 (empty).
DrawStore::Window WindowWithCompanions(int tested, int drawn, const std::map<int, int>& counts,
                                       int firstPosition = 1) {
    DrawStore::Window window{};
    // The next free slot of each draw. It starts at 1 in the draws with the tested number, which
    // takes slot 0.
    std::array<int, NewDrawPosition> filled{};
    for (int d = 0; d < drawn; ++d) {
        const auto p = static_cast<std::size_t>(firstPosition - 1 + d);
        window[p][0] = static_cast<std::uint8_t>(tested);
        filled[p] = 1;
    }
    // Runs on from one number to the next instead of starting again at 0, which spreads the
    // companions evenly. With 10 draws and counts of 10 for number 5 and 5 for number 40, number 5
    // takes all ten draws and number 40 the first five.
    int next = 0;
    for (const auto& [number, count] : counts) {
        // More copies than draws would wrap round and put a number twice into one draw.
        EXPECT_LE(count, drawn) << "number " << number;
        for (int c = 0; c < count; ++c, ++next) {
            const auto p = static_cast<std::size_t>(firstPosition - 1 + next % drawn);
            // A draw has 20 slots and one holds the tested number, so 19 companions fit at most.
            EXPECT_LT(filled[p], NumbersPerDraw) << "too many numbers for the draws";
            window[p][static_cast<std::size_t>(filled[p]++)] = static_cast<std::uint8_t>(number);
        }
    }
    std::vector<std::uint8_t> others;
    for (int n = 1; n <= HighestNumber; ++n) {
        if (n != tested) {
            others.push_back(static_cast<std::uint8_t>(n));
        }
    }
    for (int p = firstPosition + drawn; p <= NewDrawPosition; ++p) {
        for (std::size_t j = 0; j < NumbersPerDraw; ++j) {
            // Takes 20 neighbours from the ring of 69 other numbers, starting one further on for
            // each draw. As 20 is less than 69, no number repeats within a draw.
            window[static_cast<std::size_t>(p - 1)][j] =
                others[(static_cast<std::size_t>(p) + j) % others.size()];
        }
    }
    return window;
}

using test::RandomFullWindow;

// Leaves out index 0, where the empty slots are counted.
int SumOfCounts(const ConjunctionFigures& f) {
    return std::accumulate(f.counts.begin() + 1, f.counts.end(), 0);
}

// A full draw that holds the tested number brings 19 others with it, so the counts must add up to
// 19 times those draws, whatever the random numbers are.
TEST(ConjunctionAnalyzerTest, CountsAreNineteenPerDrawOfTheTestedNumber) {
    for (unsigned seed : {1u, 2u, 3u}) {
        const DrawStore::Window window = RandomFullWindow(seed);
        for (int period = 1; period <= 5; ++period) {
            for (int tested : {1, 35, 70}) {
                const ConjunctionFigures f = ComputeConjunction(window, tested, period);
                int drawn = 0;
                // Recounts the draws without the code under test, from the period's first position
                // to 182.
                for (int p = PeriodStart[static_cast<std::size_t>(period)]; p <= 182; ++p) {
                    const DrawRecord& d = window[static_cast<std::size_t>(p - 1)];
                    drawn += std::count(d.begin(), d.end(), tested) > 0 ? 1 : 0;
                }
                EXPECT_EQ(f.drawn, drawn) << "period " << period << " number " << tested;
                EXPECT_EQ(SumOfCounts(f), 19 * f.drawn) << "period " << period;
                EXPECT_EQ(f.counts[static_cast<std::size_t>(tested)], 0);
                // One bar for each number except the tested one.
                EXPECT_EQ(f.bars.size(), 69u);
            }
        }
    }
    const DrawStore::Window& builtIn = DrawStore::BuiltIn().RecentWindow();
    const ConjunctionFigures f = ComputeConjunction(builtIn, 17, 1);
    // Without this the next check could pass as 0 = 19 * 0.
    EXPECT_GT(f.drawn, 0);
    EXPECT_EQ(SumOfCounts(f), 19 * f.drawn);
}

TEST(ConjunctionAnalyzerTest, ExaminesOnlyThePeriodAndNeverTheNextDrawRow) {
    DrawStore::Window window{};
    // The three-month period covers 91 draws, so it starts at 182 - 91 + 1 = 92. The rows on both
    // sides of each limit hold number 5 as well, so a period one draw too long would change the
    // counts.
    window[91] = {5, 6, 7};    // position 92: first of the 3-month period
    window[90] = {5, 8};       // position 91: only in the 6-month period
    window[181] = {9, 5, 6};   // position 182
    window[182] = {5, 6, 10};  // position 183, the next draw: never examined
    const ConjunctionFigures months3 = ComputeConjunction(window, 5, 2);
    EXPECT_EQ(months3.firstPosition, 92);
    EXPECT_EQ(months3.heading, "Past 3 Months - 91 Draws");
    EXPECT_EQ(months3.drawn, 2);
    EXPECT_EQ(months3.counts[6], 2);
    EXPECT_EQ(months3.counts[7], 1);
    EXPECT_EQ(months3.counts[9], 1);
    EXPECT_EQ(months3.counts[8], 0);
    EXPECT_EQ(months3.counts[10], 0);
    EXPECT_EQ(months3.counts[0], 17 + 17);  // the empty slots of the two draws

    // The longer period also takes in position 91, which adds the third draw and the single count
    // for number 8.
    const ConjunctionFigures months6 = ComputeConjunction(window, 5, 1);
    EXPECT_EQ(months6.drawn, 3);
    EXPECT_EQ(months6.counts[8], 1);

    // Periods count from 1; the first entry only fills index 0.
    const char* headings[] = {"",
                              "Past 6 Months - 182 Draws",
                              "Past 3 Months - 91 Draws",
                              "Past 6 Weeks - 42 Draws",
                              "Past 3 Weeks - 21 Draws",
                              "Past Week - 7 Draws"};
    for (int period = 1; period <= 5; ++period) {
        EXPECT_EQ(ComputeConjunction(window, 5, period).heading, headings[period]);
    }
}

TEST(ConjunctionAnalyzerTest, NeverDrawnNumberGivesTheZeroChart) {
    const ConjunctionFigures f = ComputeConjunction(WindowWithCompanions(12, 0, {}), 12, 1);
    EXPECT_EQ(f.drawn, 0);
    EXPECT_EQ(SumOfCounts(f), 0);
    EXPECT_EQ(f.numberText, "12");
    EXPECT_EQ(f.drawnText, "  0");
    EXPECT_EQ(f.timesText, "Times");
    // The greatest count stays at 1 when nothing was drawn. The range is then 1 and the whole
    // height of 317 pixels goes to a single count.
    EXPECT_EQ(f.max, 1);
    EXPECT_EQ(f.min, 0);
    EXPECT_EQ(f.scale, 317);
    EXPECT_EQ(f.step, 1);
    // The first step is at 317 and the next would be at 634, far above the limit, so one mark
    // remains.
    ASSERT_EQ(f.marks.size(), 1u);
    EXPECT_EQ(f.marks[0].y, 317);
    EXPECT_EQ(f.marks[0].value, 1);
    EXPECT_EQ(f.minText, "  0");
    for (const ConjunctionBar& bar : f.bars) {
        // The base is at y 355, and an empty bar ends one pixel below it as a stub.
        EXPECT_EQ(bar.top, 356) << bar.number;
        EXPECT_FALSE(bar.guide) << bar.number;
    }

    RecordingDeviceContext dc;
    PaintConjunction(f, dc);
    const auto texts = dc.Texts();
    // The label for 1 stands on both sides at y 30, which is 8 above its mark at 355 - 317 = 38.
    // The label for 0 is on the left.
    for (const char* text : {"8,30:  1", "612,30:  1", "8,348:  0", "528,3:  0", "560,3:Times"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    }
    int marksAt38 = 0;
    int guides = 0;
    // The short scale marks are told from the axes by their pen width of 1, and the guide lines by
    // their dotted pen.
    for (const auto& line : dc.CallsOf(Op::Line)) {
        marksAt38 += line.b == 38 && line.d == 38 && line.penWidth == 1 ? 1 : 0;
        guides += line.penStyle == PenDotted ? 1 : 0;
    }
    EXPECT_EQ(marksAt38, 2);
    EXPECT_EQ(guides, 0);
}

TEST(ConjunctionAnalyzerTest, OneDrawGivesItsNineteenCompanions) {
    DrawStore::Window window = RandomFullWindow(11);
    // Number 70 only in position 100, with 1..19.
    for (auto& draw : window) {
        // Turns each 70 into an empty slot, so the draw set below is the only one that holds the
        // tested number.
        std::replace(draw.begin(), draw.end(), std::uint8_t{70}, std::uint8_t{0});
    }
    window[99] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 70};
    const ConjunctionFigures f = ComputeConjunction(window, 70, 1);
    EXPECT_EQ(f.drawn, 1);
    EXPECT_EQ(f.drawnText, "  1");
    EXPECT_EQ(f.timesText, "Time");
    for (int n = 1; n <= 69; ++n) {
        EXPECT_EQ(f.counts[static_cast<std::size_t>(n)], n <= 19 ? 1 : 0) << n;
    }
    EXPECT_EQ(f.max, 1);
    EXPECT_EQ(f.min, 0);
    EXPECT_EQ(f.scale, 317);
    // One count is the full height: 355 - 317 = 38.
    EXPECT_EQ(f.bars[0].top, 355 - 317);
    EXPECT_TRUE(f.bars[0].guide);
    EXPECT_EQ(f.bars[0].guideFromX, 44);
    // The tested number 70 has no bar and comes last, so here number n is at index n - 1.
    EXPECT_EQ(f.bars[19].number, 20);
    EXPECT_EQ(f.bars[19].top, 356);
    EXPECT_FALSE(f.bars[19].guide);

    // Two draws: the plural again.
    window[120] = window[99];
    EXPECT_EQ(ComputeConjunction(window, 70, 1).timesText, "Times");
}

// One case of the scale test: the number of draws and the companions' counts go in, the other four
// values are expected out.
struct ScaleCase {
    int drawn;
    std::map<int, int> counts;
    int max;
    int min;
    int scale;
    int step;
};

TEST(ConjunctionAnalyzerTest, ScaleFollowsTheCountRange) {
    // Every number but 70 (the tested one) and those named, `common` times.
    const auto all = [](int common, std::map<int, int> except) {
        // emplace leaves an existing entry alone, so the numbers named in `except` keep their own
        // counts.
        for (int n = 1; n <= 69; ++n) {
            except.emplace(n, common);
        }
        return except;
    };
    // The scale is 317 divided by the range and truncated: 317 / 30 gives 10, and counts from 2 to
    // 12 have a range of 10 and give 31. The step grows as the scale shrinks, to keep labels
    // apart: 10 * 2 = 20 pixels in the first row, 1 * 17 = 17 in the fifth.
    const ScaleCase cases[] = {
        {30, {{5, 30}}, 30, 0, 10, 2},
        {10, {{5, 10}}, 10, 0, 31, 1},
        {1, {{5, 1}}, 1, 0, 317, 1},
        {12, all(2, {{5, 12}}), 12, 2, 31, 1},
        {180, {{5, 180}}, 180, 0, 1, 17},
        // All 69 others equally often: no range, taken as one.
        {69, all(19, {}), 19, 19, 317, 1},
    };
    for (const auto& c : cases) {
        const ConjunctionFigures f =
            ComputeConjunction(WindowWithCompanions(70, c.drawn, c.counts), 70, 1);
        // Confirms that the window was built as intended before the scale is judged.
        EXPECT_EQ(f.drawn, c.drawn);
        EXPECT_EQ(f.max, c.max) << "drawn " << c.drawn;
        EXPECT_EQ(f.min, c.min) << "drawn " << c.drawn;
        EXPECT_EQ(f.scale, c.scale) << "drawn " << c.drawn;
        EXPECT_EQ(f.step, c.step) << "drawn " << c.drawn;
    }
}

TEST(ConjunctionAnalyzerTest, EqualCountsGiveStubsOnTheirOwnBase) {
    std::map<int, int> counts;
    for (int n = 1; n <= 69; ++n) {
        // 69 numbers with 19 copies each fill the 69 draws exactly, at 19 companions per draw.
        counts[n] = 19;
    }
    const ConjunctionFigures f = ComputeConjunction(WindowWithCompanions(70, 69, counts), 70, 1);
    EXPECT_EQ(f.minText, " 19");
    ASSERT_EQ(f.marks.size(), 1u);
    // The base stands for the least count, 19, so the one step above it is 20.
    EXPECT_EQ(f.marks[0].value, 20);
    EXPECT_EQ(f.marks[0].y, 317);
    for (const ConjunctionBar& bar : f.bars) {
        EXPECT_EQ(bar.height, 0);
        EXPECT_EQ(bar.top, 356);
        EXPECT_FALSE(bar.guide);
    }
}

TEST(ConjunctionAnalyzerTest, MarksAreTheLabelledStepsBelow340) {
    // Range 33: scale 9, step 2. Steps while 9k < 360; labelled when k is even and 9k < 340.
    const ConjunctionFigures f =
        ComputeConjunction(WindowWithCompanions(70, 33, {{5, 33}, {6, 3}}), 70, 1);
    // The list of marks below holds for these values alone, so the test stops if the window gives
    // others.
    ASSERT_EQ(f.min, 0);
    ASSERT_EQ(f.max, 33);
    ASSERT_EQ(f.scale, 9);
    ASSERT_EQ(f.step, 2);
    std::vector<int> values;
    for (const ConjunctionMark& mark : f.marks) {
        EXPECT_EQ(mark.y, 9 * mark.value);
        EXPECT_EQ(mark.text, RightAligned(mark.value, 3));
        values.push_back(mark.value);
    }
    std::vector<int> expected;
    // The last labelled step is 36, at 9 * 36 = 324; 38 would be at 342. The marks follow the
    // height of the axis and so go past the greatest count, 33.
    for (int v = 2; v <= 36; v += 2) {
        expected.push_back(v);
    }
    EXPECT_EQ(values, expected);

    // A least count of 2 moves the values up, not the heights: k = 1..10 below 340.
    std::map<int, int> counts{{5, 12}};
    for (int n = 1; n <= 69; ++n) {
        // Number 5 keeps its 12, as emplace does not overwrite it. The range is then 12 - 2 = 10
        // and the scale 31.
        counts.emplace(n, 2);
    }
    const ConjunctionFigures raised =
        ComputeConjunction(WindowWithCompanions(70, 12, counts), 70, 1);
    ASSERT_EQ(raised.scale, 31);
    // Step 10 is at 310; step 11 would be at 341, just over the limit of 340.
    ASSERT_EQ(raised.marks.size(), 10u);
    for (std::size_t k = 1; k <= 10; ++k) {
        EXPECT_EQ(raised.marks[k - 1].y, 31 * static_cast<int>(k));
        EXPECT_EQ(raised.marks[k - 1].value, 2 + static_cast<int>(k));
    }
    EXPECT_EQ(raised.minText, "  2");
    const ConjunctionBar& five = raised.bars[4];
    EXPECT_EQ(five.number, 5);
    // Heights are measured from the least count: (12 - 2) * 31 = 310, which puts the top at 355 -
    // 310 = 45.
    EXPECT_EQ(five.height, 310);
    EXPECT_EQ(five.top, 45);
    EXPECT_EQ(raised.bars[40].guideFromX, 0);  // number 41 sits on the base
}

TEST(ConjunctionAnalyzerTest, ClickColumnsAndTheAcceptedRectangle) {
    struct Case {
        int x;
        int y;
        bool accepted;
        int number;  // the number picked when accepted
    };
    // Each number has a column 8 pixels wide, from 8n + 36 to 8n + 43: x 44 to 51 is number 1 and
    // x 603 the last pixel of number 70. Accepted y values run from 31 to 392. The cases stand in
    // pairs on both sides of each limit.
    const Case cases[] = {
        {43, 200, false, 0},  {44, 200, true, 1},   {51, 200, true, 1},  {52, 200, true, 2},
        {603, 200, true, 70}, {604, 200, false, 0}, {300, 30, false, 0}, {300, 31, true, 33},
        {300, 392, true, 33}, {300, 393, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConjunctionAcceptsClick(c.x, c.y), c.accepted) << c.x << "," << c.y;
        if (c.accepted) {
            EXPECT_EQ(ConjunctionNumberAt(c.x), c.number) << c.x;
        }

        // Through the screen's own response, starting from number 9 and a kept click at 100.
        const ScreenDefinition& screen = *Screens().FindDefinition(conjunction::Code);
        AppState state;
        state.selection.TestedNumber = 9;
        // The kept click starts at a valid place, so the test can tell a rejected click that
        // clears it from one that leaves it alone.
        ClickOf(state) = 100;
        test::FakeScreenHandle window;
        // The event counts as handled even when the click is outside the rectangle; what differs
        // is the repaint and the state.
        ASSERT_TRUE(Dispatch(&screen.ownEntries, state, window,
                             Event{EventKind::LeftButtonDown, 0, c.x, c.y}));
        EXPECT_EQ(window.invalidations, c.accepted ? 1 : 0) << c.x << "," << c.y;
        // A rejected click stores 1000, which means no click, so the selected number 9 applies
        // again.
        EXPECT_EQ(ClickOf(state), c.accepted ? c.x : 1000) << c.x << "," << c.y;
        EXPECT_EQ(state.selection.TestedNumber, c.accepted ? c.number : 9) << c.x << "," << c.y;
        EXPECT_EQ(ConjunctionTestedNumber(state), c.accepted ? c.number : 9);
    }
}

TEST(ConjunctionAnalyzerTest, AKeptClickDecidesEveryLaterPaint) {
    AppState state;
    state.selection.TestedNumber = 3;
    ClickOf(state) = 1000;
    EXPECT_EQ(ConjunctionTestedNumber(state), 3);
    // The selection still says 3, but a kept click below 900 is turned into its column's number
    // and wins.
    ClickOf(state) = 603;
    EXPECT_EQ(ConjunctionTestedNumber(state), 70);
    ClickOf(state) = 900;  // 900 and above: no click to apply
    EXPECT_EQ(ConjunctionTestedNumber(state), 3);

    const ScreenDefinition& screen = *Screens().FindDefinition(conjunction::Code);
    // (150 - 36) / 8 is 14 after truncation. The selected number is set to 60 so that a paint that
    // ignored the click would show other figures.
    ClickOf(state) = 150;  // column of number 14
    state.selection.TestedNumber = 60;
    state.selection.SelectedPeriod = 3;
    RecordingDeviceContext fromScreen;
    screen.paint(state, fromScreen);
    RecordingDeviceContext direct;
    // The same chart computed directly for number 14 and period 3, as the measure for what the
    // screen painted.
    PaintConjunction(ComputeConjunction(state.history.store.RecentWindow(), 14, 3), direct);
    EXPECT_EQ(fromScreen.Texts(), direct.Texts());
    EXPECT_EQ(fromScreen.Calls().size(), direct.Calls().size());
}

TEST(ConjunctionAnalyzerTest, TheChartPlacesTheHeadingTheScaleAndTheOtherNumbersBars) {
    // Tested number 3 in 10 of the last 21 draws, number 5 with it in
    // all 10, number 40 in 5, all others never: min 0, max 10, scale 31, step 1.
    const ConjunctionFigures f =
        ComputeConjunction(WindowWithCompanions(3, 10, {{5, 10}, {40, 5}}, 162), 3, 4);
    ASSERT_EQ(f.scale, 31);
    const bar_chart::BarChart chart = ConjunctionBarChart(f);
    EXPECT_EQ(std::tie(chart.baseLineRight, chart.rightAxisX), std::make_tuple(630, 609));
    for (int n = 1; n <= 70; ++n) {
        // The tested number is picked out by its yellow label, since it has no bar.
        EXPECT_EQ(chart.labelColours[static_cast<std::size_t>(n - 1)],
                  n == 3 ? colour::Yellow : colour::DarkRed)
            << n;
    }
    std::vector<std::string> texts;
    for (const bar_chart::ChartText& text : chart.texts) {
        texts.push_back(test::Placed(text));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "55,3 'Past 3 Weeks - 21 Draws' 127,0,0", "440,3 ' 3' 255,255,0",
                         "528,3 ' 10' 255,255,0", "380,3 'Number:' 127,0,127",
                         "480,3 'Drawn:' 127,0,127", "560,3 'Times' 127,0,127"}));
    std::vector<std::string> scale;
    // Each step places its left and right labels first and then its two marks. A label's y is 8
    // less than its mark's: 347 - 31k against 355 - 31k.
    for (int k = 1; k <= 10; ++k) {
        const std::string text = RightAligned(k, 3);
        const std::string y = std::to_string(347 - 31 * k);
        const std::string row = std::to_string(355 - 31 * k);
        scale.insert(
            scale.end(),
            {"8," + y + " '" + text + "' 127,0,127", "612," + y + " '" + text + "' 127,0,127",
             "mark 36-40," + row + " 127,0,127", "mark 610-614," + row + " 127,0,127"});
    }
    scale.push_back("8,348 '  0' 127,0,127");  // the base, on the left only
    EXPECT_EQ(test::ScaleOf(chart), scale);

    // No bar for the tested number; the others with their guide lines where they rise.
    EXPECT_EQ(chart.barColour, colour::DarkBlue);
    for (int n = 1; n <= 70; ++n) {
        const bar_chart::ChartBar& bar = chart.bars[static_cast<std::size_t>(n - 1)];
        SCOPED_TRACE(n);
        EXPECT_EQ(bar.shown, n != 3);
        if (n == 3) {
            continue;
        }
        // Bars stand 4 pixels into the 8-pixel column that accepts clicks for their number, which
        // starts at 8n + 36.
        EXPECT_EQ(bar.x, 8 * n + 40);
        // Ten counts rise 10 * 31 = 310 pixels and five rise 155; the others are stubs at 356.
        EXPECT_EQ(bar.top, n == 5 ? 355 - 310 : n == 40 ? 355 - 155 : 356);
        EXPECT_EQ(bar.guide, n == 5 || n == 40);
        if (bar.guide) {
            // The guide line comes from the nearer axis: from the left for numbers up to 35, from
            // the right above that.
            EXPECT_EQ(bar.guideFromX, n <= 35 ? 44 : 605);
        }
    }
}

TEST(ConjunctionAnalyzerTest, ScreenDefinition) {
    const ScreenDefinition& screen = *Screens().FindDefinition(conjunction::Code);
    AppState state;
    // Sets values that opening must change, so the checks below cannot pass on defaults.
    state.selection.SelectedPeriod = 4;
    ClickOf(state) = 200;
    state.selection.TestedNumber = 33;
    ASSERT_TRUE(screen.onOpen);
    screen.onOpen(state);
    EXPECT_EQ(state.selection.SelectedPeriod, 1);
    // Opening has to drop the old click. A kept 200 would fall in the column of number 20 and hide
    // the selected 33.
    EXPECT_EQ(ClickOf(state), 1000);
    EXPECT_EQ(state.selection.TestedNumber, 33);  // opens on the number tested now
}

}  // namespace
}  // namespace keno
