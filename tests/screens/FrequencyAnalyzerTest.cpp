/*
 * Checks how the draws of a period become a chart of counts per number. A window of draws goes
 * into ComputeFrequency, whose figures hold the counts, the least and greatest count L and G, the
 * pixels per count S, the label step E, and the marks and bars worked out from them.
 * FrequencyBarChart and PaintFrequency then turn those figures into placed items or recorded
 * drawing calls. Hand-made windows with known counts let the expected pixels be worked out on
 * paper, while random and built-in windows check the totals.
 */
#include "screens/analyses/frequency/FrequencyAnalyzer.h"
#include "tests/TestHistory.h"

#include <gtest/gtest.h>

#include "screens/ScreenRegistry.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <random>

#include "framework/core/RecordingDeviceContext.h"
#include "tests/screens/ChartPlaces.h"

using namespace keno::frequency;

namespace keno {
namespace {

using Op = RecordingDeviceContext::Op;

// A window whose counted positions firstPosition..182 hold exactly counts[n] draws
// containing n. Copies of one number go to consecutive draws (round robin), so no draw
// holds a number twice; slots left over stay 0 (empty).
DrawStore::Window WindowWithCounts(const std::map<int, int>& counts, int firstPosition = 1) {
    // Position p lies at index p - 1. Starting at 92 instead of 1 leaves 182 - 92 + 1 = 91 draws,
    // the length of period 2.
    const int draws = RingSlots - firstPosition + 1;
    DrawStore::Window window{};
    std::array<int, NewDrawPosition> filled{};
    int next = 0;
    for (const auto& [number, count] : counts) {
        // A count above the number of draws would come round to the same draw again and put the
        // number in it twice.
        EXPECT_LE(count, draws) << "number " << number;
        for (int c = 0; c < count; ++c, ++next) {
            // next is not reset between numbers, so the draws fill evenly: with 182 draws, a first
            // number with 53 copies takes positions 1 to 53 and the following number starts at 54.
            // A total of 3640 therefore gives every draw exactly 20 numbers.
            const int p = firstPosition + next % draws;
            auto& slot = filled[static_cast<std::size_t>(p - 1)];
            EXPECT_LT(slot, NumbersPerDraw) << "too many numbers for the period";
            window[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(slot++)] =
                static_cast<std::uint8_t>(number);
        }
    }
    return window;
}

// Every number 1..70 with the same count, except the ones named.
std::map<int, int> Counts(int common, std::map<int, int> except = {}) {
    std::map<int, int> counts;
    for (int n = 1; n <= HighestNumber; ++n) {
        // operator[] needs a non-const map, hence the parameter by value; count() is asked first,
        // so the lookup adds no entry.
        counts[n] = except.count(n) ? except[n] : common;
    }
    return counts;
}

using test::RandomFullWindow;

int SumOfCounts(const FrequencyFigures& f) {
    // Index 0 counts empty slots and not a number, so the sum starts at 1.
    return std::accumulate(f.counts.begin() + 1, f.counts.end(), 0);
}

TEST(FrequencyAnalyzerTest, CountsTwentyNumbersPerDrawOverEachPeriod) {
    const DrawStore::Window window = RandomFullWindow(7);
    // Index 0 is a filler, as the periods start at 1. The others are 20 times 182, 91, 42, 21 and
    // 7 draws.
    const int expected[] = {0, 3640, 1820, 840, 420, 140};
    for (int period = 1; period <= 5; ++period) {
        const FrequencyFigures f = ComputeFrequency(window, period);
        EXPECT_EQ(SumOfCounts(f), expected[period]) << "period " << period;
        EXPECT_EQ(f.counts[0], 0);
        EXPECT_EQ(f.firstPosition, PeriodStart[static_cast<std::size_t>(period)]);
    }
}

TEST(FrequencyAnalyzerTest, CountsOnlyThePeriodAndNeverTheNextDrawRow) {
    // The three filled rows stand at the edges of the last week, positions 176 to 182: its first
    // draw, the draw just before it and the row just after it. Number 9 is in all three, so a
    // period that is one row too long shows up in its count.
    DrawStore::Window window{};
    window[175] = {9,  1,  2,  3,  4,  5,  6,  7,  8,  10,
                   11, 12, 13, 14, 15, 16, 17, 18, 19, 20};  // pos 176
    window[174] = {9, 70};                                   // pos 175
    window[182] = {9, 70, 33};                               // pos 183
    const FrequencyFigures week = ComputeFrequency(window, 5);
    EXPECT_EQ(week.counts[9], 1);
    EXPECT_EQ(week.counts[70], 0);
    EXPECT_EQ(week.counts[33], 0);
    EXPECT_EQ(week.counts[0], 6 * 20);  // the six empty draws of the week
    // Numbers 21 to 70 do not occur in the week, which makes the least count 0.
    EXPECT_EQ(week.G, 1);
    EXPECT_EQ(week.L, 0);

    // Three weeks start at 182 - 21 + 1 = 162, so position 175 now counts as well, while 183 still
    // does not.
    const FrequencyFigures threeWeeks = ComputeFrequency(window, 4);
    EXPECT_EQ(threeWeeks.counts[9], 2);
    EXPECT_EQ(threeWeeks.counts[70], 1);
    EXPECT_EQ(threeWeeks.counts[33], 0);
}

TEST(FrequencyAnalyzerTest, BuiltInHistoryCountsAddUp) {
    const DrawStore::Window& window = DrawStore::BuiltIn().RecentWindow();
    // Empty slots are left out of the sum, so 3640 also shows that the built-in window holds 182
    // full draws.
    EXPECT_EQ(SumOfCounts(ComputeFrequency(window, 1)), 3640);
    EXPECT_EQ(SumOfCounts(ComputeFrequency(window, 5)), 140);
}

TEST(FrequencyAnalyzerTest, LabelsNameThePeriod) {
    // The window is empty, so the text has to come from the period alone.
    const DrawStore::Window window{};
    EXPECT_EQ(ComputeFrequency(window, 1).label, "Past 6 Months - 182 Draws");
    EXPECT_EQ(ComputeFrequency(window, 2).label, "Past 3 Months - 91 Draws");
    EXPECT_EQ(ComputeFrequency(window, 3).label, "Past 6 Weeks - 42 Draws");
    EXPECT_EQ(ComputeFrequency(window, 4).label, "Past 3 Weeks - 21 Draws");
    EXPECT_EQ(ComputeFrequency(window, 5).label, "Past Week - 7 Draws");
}

// One row of the scale test: the least count, the distance to the greatest, and the expected S and
// E. The S values are 331 / range cut to a whole number, as in 331 / 35 = 9. The E values agree
// with 16 / S + 1 in whole numbers: S = 66 gives 1, S = 9 gives 2 and S = 2 gives 9.
struct ScaleCase {
    int least;
    int range;
    int S;
    int E;
};

TEST(FrequencyAnalyzerTest, ScaleFollowsTheCountRange) {
    const ScaleCase cases[] = {
        {3, 35, 9, 2}, {40, 20, 16, 2}, {7, 5, 66, 1},  {10, 1, 331, 1},
        {0, 4, 82, 1}, {0, 170, 1, 17}, {0, 111, 2, 9},
    };
    for (const auto& c : cases) {
        // Number 20 alone has the greatest count and the other 69 numbers the least, so L and G
        // are known beforehand.
        const FrequencyFigures f =
            ComputeFrequency(WindowWithCounts(Counts(c.least, {{20, c.least + c.range}})), 1);
        EXPECT_EQ(f.L, c.least) << "range " << c.range;
        EXPECT_EQ(f.G, c.least + c.range) << "range " << c.range;
        EXPECT_EQ(f.S, c.S) << "range " << c.range;
        EXPECT_EQ(f.E, c.E) << "range " << c.range;
    }
}

TEST(FrequencyAnalyzerTest, CountsFortyToSixty) {
    // 40 + 60 + 4 * 53 + 64 * 52 = 3640: a full half year of draws.
    std::map<int, int> except{{12, 40}, {50, 60}, {1, 53}, {2, 53}, {3, 53}, {4, 53}};
    const FrequencyFigures f = ComputeFrequency(WindowWithCounts(Counts(52, except)), 1);
    EXPECT_EQ(SumOfCounts(f), 3640);
    EXPECT_EQ(f.counts[0], 0);
    EXPECT_EQ(f.L, 40);
    EXPECT_EQ(f.G, 60);
    EXPECT_EQ(f.S, 16);
    EXPECT_EQ(f.E, 2);

    // The range of 20 gives steps of 331 / 20 = 16 pixels. The twentieth stands at 320; a
    // twenty-first at 336 would be too high to be marked.
    ASSERT_EQ(f.marks.size(), 20u);
    for (std::size_t i = 0; i < f.marks.size(); ++i) {
        const FrequencyMark& mark = f.marks[i];
        const int value = 41 + static_cast<int>(i);
        EXPECT_EQ(mark.y, 16 * (value - 40));
        EXPECT_EQ(mark.value, value);
        EXPECT_EQ(mark.labelled, value % 2 == 0) << value;
        EXPECT_EQ(mark.text, mark.labelled ? " " + std::to_string(value) : "");
    }
    EXPECT_EQ(f.leastText, " 40");

    // Bars are indexed by number - 1. Number 50 lies 20 counts above the least, so it is 20 * 16 =
    // 320 high and ends at 355 - 320 = 35.
    const FrequencyBar& tallest = f.bars[49];
    EXPECT_EQ(tallest.number, 50);
    EXPECT_EQ(tallest.x, 440);
    EXPECT_EQ(tallest.height, 320);
    EXPECT_EQ(tallest.top, 35);
    EXPECT_TRUE(tallest.guide);
    EXPECT_EQ(tallest.guideFromX, 605);

    const FrequencyBar& least = f.bars[11];
    EXPECT_EQ(least.height, 0);
    // A bar of height 0 ends at 356 and not at 355 - 0, so the least count is a case of its own.
    EXPECT_EQ(least.top, 356);
    EXPECT_FALSE(least.guide);

    // Number 1 was drawn 53 times, 13 above the least. It lies in the left half, so its guide
    // starts at 41 and not at 605.
    const FrequencyBar& middle = f.bars[0];
    EXPECT_EQ(middle.height, 13 * 16);
    EXPECT_EQ(middle.top, 355 - 208);
    EXPECT_EQ(middle.guideFromX, 41);
    EXPECT_EQ(middle.numberText, " 1");
}

TEST(FrequencyAnalyzerTest, CountsZeroToFourMarkFourLabelledSteps) {
    // A range of 4 gives S = 331 / 4 = 82. The steps fall at 82, 164, 246 and 328, and a fifth at
    // 410 would be off the scale.
    const FrequencyFigures f = ComputeFrequency(WindowWithCounts(Counts(2, {{5, 0}, {66, 4}})), 1);
    EXPECT_EQ(f.S, 82);
    EXPECT_EQ(f.E, 1);
    ASSERT_EQ(f.marks.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const FrequencyMark& mark = f.marks[static_cast<std::size_t>(i)];
        EXPECT_EQ(mark.y, 82 * (i + 1));
        EXPECT_EQ(mark.value, i + 1);
        EXPECT_TRUE(mark.labelled);
        EXPECT_EQ(mark.text, "  " + std::to_string(i + 1));
    }
    EXPECT_EQ(f.bars[65].top, 355 - 328);
    EXPECT_EQ(f.bars[0].top, 355 - 164);
}

TEST(FrequencyAnalyzerTest, NothingDrawnGivesStubsOnAZeroBase) {
    const FrequencyFigures f = ComputeFrequency(DrawStore::Window{}, 1);
    // No number was drawn, yet G is 1: with L at 0 the range is one, and S = 331 / 1 involves no
    // division by zero.
    EXPECT_EQ(f.G, 1);
    EXPECT_EQ(f.L, 0);
    EXPECT_EQ(f.S, 331);
    EXPECT_EQ(f.E, 1);
    EXPECT_EQ(f.counts[0], 3640);
    EXPECT_EQ(f.leastText, "  0");
    ASSERT_EQ(f.marks.size(), 1u);
    EXPECT_EQ(f.marks[0].y, 331);
    EXPECT_EQ(f.marks[0].value, 1);
    for (const FrequencyBar& bar : f.bars) {
        EXPECT_EQ(bar.top, 356) << bar.number;
        EXPECT_FALSE(bar.guide) << bar.number;
    }
}

TEST(FrequencyAnalyzerTest, EqualCountsUseARangeOfOne) {
    const FrequencyFigures f = ComputeFrequency(WindowWithCounts(Counts(52)), 1);
    // Unlike in the empty window, G stays equal to L here. The range of one shows in S and in the
    // mark for 53, a count that no number reaches.
    EXPECT_EQ(f.G, 52);
    EXPECT_EQ(f.L, 52);
    EXPECT_EQ(f.S, 331);
    EXPECT_EQ(f.E, 1);
    ASSERT_EQ(f.marks.size(), 1u);
    EXPECT_EQ(f.marks[0].value, 53);
    EXPECT_EQ(f.leastText, " 52");
    for (const FrequencyBar& bar : f.bars) {
        EXPECT_EQ(bar.height, 0);
        EXPECT_EQ(bar.top, 356);
        EXPECT_FALSE(bar.guide);
    }
}

TEST(FrequencyAnalyzerTest, StepsReaching335DrawNothing) {
    // S = 1: steps at 1..349, of which only 1..334 are marked; 340 would be labelled.
    const FrequencyFigures f = ComputeFrequency(WindowWithCounts(Counts(0, {{9, 170}})), 1);
    // The marks run up to the height limit and not to the greatest count: 170 is the highest
    // count, but 334 steps are marked.
    ASSERT_EQ(f.marks.size(), 334u);
    EXPECT_EQ(f.marks.back().y, 334);
    EXPECT_EQ(f.marks.back().value, 334);
    for (const FrequencyMark& mark : f.marks) {
        EXPECT_EQ(mark.labelled, mark.value % 17 == 0) << mark.value;
    }

    // With the least count 6 the step at 334 stands for 340 and is the highest label.
    const FrequencyFigures high = ComputeFrequency(WindowWithCounts(Counts(6, {{9, 172}})), 1);
    // The range of 172 - 6 = 166 still gives S = 1 and E = 17, and 340 is 20 * 17.
    ASSERT_EQ(high.marks.size(), 334u);
    EXPECT_TRUE(high.marks.back().labelled);
    EXPECT_EQ(high.marks.back().text, "340");

    RecordingDeviceContext dc;
    PaintFrequency(high, dc);
    // The search for the smallest y starts from a value larger than the one expected. Dark blue
    // picks out the scale labels, and the top one stands at 347 - 334 = 13.
    int highestText = 1000;
    for (const auto& call : dc.CallsOf(Op::TextOut)) {
        if (call.textColour == colour::DarkBlue) {
            highestText = std::min(highestText, call.b);
        }
    }
    EXPECT_EQ(highestText, 13);
}

TEST(FrequencyAnalyzerTest, OutOfRangePeriodIsTakenAsTheNearest) {
    const DrawStore::Window window = RandomFullWindow(3);
    EXPECT_EQ(ComputeFrequency(window, 0).counts, ComputeFrequency(window, 1).counts);
    EXPECT_EQ(ComputeFrequency(window, 6).counts, ComputeFrequency(window, 5).counts);
}

TEST(FrequencyAnalyzerTest, TheChartPlacesTheLabelTheScaleAndPurpleBars) {
    // L = 0 (number 5), G = 4 (number 66): S = 82, four labelled marks.
    const FrequencyFigures f =
        ComputeFrequency(WindowWithCounts(Counts(2, {{5, 0}, {66, 4}}), 92), 2);
    const bar_chart::BarChart chart = FrequencyBarChart(f);
    EXPECT_EQ(std::tie(chart.baseLineRight, chart.rightAxisX), std::make_tuple(610, 608));
    for (const Rgb& colour : chart.labelColours) {
        EXPECT_EQ(colour, colour::Yellow);
    }
    ASSERT_EQ(chart.texts.size(), 1u);
    EXPECT_EQ(test::Placed(chart.texts[0]), "425,5 'Past 3 Months - 91 Draws' 127,0,0");
    std::vector<std::string> scale;
    // A step gives a label on both sides, 8 pixels above its row, and then a mark on both sides.
    // For k = 1 the row is 355 - 82 = 273 and the labels stand at 265. The lists are compared
    // element by element, so this order matters.
    for (int k = 1; k <= 4; ++k) {
        const std::string text = "  " + std::to_string(k);
        const std::string y = std::to_string(347 - 82 * k);
        const std::string row = std::to_string(355 - 82 * k);
        scale.insert(scale.end(),
                     {"8," + y + " '" + text + "' 0,0,127", "612," + y + " '" + text + "' 0,0,127",
                      "mark 35-39," + row + " 127,0,127", "mark 610-614," + row + " 127,0,127"});
    }
    // The least count's label comes last and has no mark. It stands at 351, where the step formula
    // with k = 0 would give 347.
    scale.insert(scale.end(), {"8,351 '  0' 0,0,127", "612,351 '  0' 0,0,127"});
    EXPECT_EQ(test::ScaleOf(chart), scale);

    // Each bar at its column, with its guide line to the nearer axis unless its count is
    // the least.
    EXPECT_EQ(chart.barColour, colour::Purple);
    for (int n = 1; n <= 70; ++n) {
        const bar_chart::ChartBar& bar = chart.bars[static_cast<std::size_t>(n - 1)];
        SCOPED_TRACE(n);
        EXPECT_TRUE(bar.shown);
        EXPECT_EQ(bar.x, 8 * n + 40);
        // Number 5 has the least count and gets the stub, number 66 is four steps of 82 pixels
        // high and the others are two.
        EXPECT_EQ(bar.top, n == 5 ? 356 : n == 66 ? 355 - 328 : 355 - 164);
        EXPECT_EQ(bar.guide, n != 5);
        if (bar.guide) {
            EXPECT_EQ(bar.guideFromX, n <= 35 ? 41 : 605);
            EXPECT_EQ(bar.guideY, bar.top);
        }
    }
}

TEST(FrequencyAnalyzerTest, UnlabelledMarksAreShort) {
    const FrequencyFigures f = ComputeFrequency(WindowWithCounts(Counts(4, {{20, 39}})), 1);
    // Asserted because the pixel values below hold for this scale alone: a range of 35 gives S = 9
    // and E = 2.
    ASSERT_EQ(f.S, 9);
    ASSERT_FALSE(f.marks.front().labelled);  // value 5 with E = 2
    ASSERT_EQ(f.marks.front().value, 5);
    const bar_chart::BarChart chart = FrequencyBarChart(f);
    const bar_chart::ChartScaleStep& step = chart.scale.front();
    EXPECT_TRUE(step.texts.empty());
    ASSERT_EQ(step.marks.size(), 2u);
    // The row is 355 - 9 = 346. A labelled mark spans 35-39 and 610-614, so this one is two pixels
    // shorter at the outer end on both sides.
    EXPECT_EQ(test::Placed(step.marks[0]), "37-39,346 127,0,127");
    EXPECT_EQ(test::Placed(step.marks[1]), "610-612,346 127,0,127");
}

TEST(FrequencyAnalyzerTest, ScreenDefinition) {
    const ScreenDefinition& screen = *Screens().FindDefinition(frequency::Code);

    AppState state;
    // Set to something other than 1 first, so that the reset by onOpen can be seen.
    state.selection.SelectedPeriod = 4;
    ASSERT_TRUE(screen.onOpen);
    screen.onOpen(state);
    EXPECT_EQ(state.selection.SelectedPeriod, 1);

    // Chosen after opening, since onOpen would put it back to 1. The paint has to take the period
    // from the state.
    state.selection.SelectedPeriod = 5;
    RecordingDeviceContext fromScreen;
    screen.paint(state, fromScreen);
    RecordingDeviceContext direct;
    PaintFrequency(ComputeFrequency(state.history.store.RecentWindow(), 5), direct);
    EXPECT_EQ(fromScreen.Texts(), direct.Texts());
    EXPECT_EQ(fromScreen.Calls().size(), direct.Calls().size());
}

}  // namespace
}  // namespace keno
