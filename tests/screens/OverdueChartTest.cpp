#include "screens/analyses/overdue/OverdueChart.h"
#include "tests/TestHistory.h"

#include <gtest/gtest.h>

#include "screens/ScreenRegistry.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <random>

#include "framework/core/RecordingDeviceContext.h"
#include "framework/core/TextFormat.h"
#include "tests/screens/ChartPlaces.h"

using namespace keno::overdue;

namespace keno {
namespace {

using Op = RecordingDeviceContext::Op;
using SegmentCounts = std::array<int, 5>;

// A window in which number n is in counts[n][k-1] draws of segment k (copies go round
// robin to consecutive draws of the segment). Slots left over stay 0 (empty).
DrawStore::Window WindowWithSegments(const std::map<int, SegmentCounts>& counts) {
    DrawStore::Window window{};
    // Next free slot of each draw, by position less 1, so that different numbers sharing a draw do
    // not overwrite each other.
    std::array<int, NewDrawPosition> filled{};
    for (std::size_t k = 1; k <= 5; ++k) {
        const int first = PeriodStart[k];
        const int draws = PeriodStart[k + 1] - first;
        int next = 0;
        for (const auto& [number, perSegment] : counts) {
            EXPECT_LE(perSegment[k - 1], draws) << "number " << number;
            for (int c = 0; c < perSegment[k - 1]; ++c, ++next) {
                // next runs on from one number to the following one, so a segment's draws fill
                // evenly. As a count is at most draws, the copies of a number land in different
                // draws: 7 copies in segment 5 take positions 176 to 182 once each.
                const auto p = static_cast<std::size_t>(first - 1 + next % draws);
                EXPECT_LT(filled[p], NumbersPerDraw) << "too many numbers for segment " << k;
                window[p][static_cast<std::size_t>(filled[p]++)] =
                    static_cast<std::uint8_t>(number);
            }
        }
    }
    return window;
}

using test::RandomFullWindow;

TEST(OverdueChartTest, WorkedRatings) {
    const OverdueFigures f = ComputeOverdue(WindowWithSegments({
        {1, {26, 14, 6, 4, 2}},    // the expected shares of the segments' draws
        {2, {0, 0, 0, 0, 7}},      // every draw of the last week and nothing else
        {3, {91, 49, 21, 14, 7}},  // every one of the 182 draws
    }));
    // Segments 1, 3 and 5 add about 0. Segment 2 adds 2 * (0.285714 - 14 / 42) = -0.0952 and
    // segment 4 adds 4 * (0.285714 - 4 / 7) = -1.1429.
    EXPECT_NEAR(f.unshifted[1], -1.2381, 5e-5);
    EXPECT_NEAR(f.unshifted[2], -0.71429, 5e-6);
    // 4.28571 less 1 + 2 * 49 / 42 + 3 + 4 * 2 + 5 = 19.3333.
    EXPECT_NEAR(f.unshifted[3], -15.0476, 5e-5);
    EXPECT_NEAR(f.unshifted[4], 4.28571, 5e-6);  // never drawn
    EXPECT_DOUBLE_EQ(f.unshifted[4], 15 * ExpectedShare);

    // The least rating (number 3) becomes 0 and all move with it.
    EXPECT_TRUE(f.shifted);
    EXPECT_EQ(f.lo, 0.0);
    EXPECT_DOUBLE_EQ(f.hi, f.unshifted[4] - f.unshifted[3]);
    for (int n = 1; n <= 70; ++n) {
        const auto i = static_cast<std::size_t>(n);
        EXPECT_DOUBLE_EQ(f.ratings[i], f.unshifted[i] - f.unshifted[3]) << n;
    }
    EXPECT_EQ(f.ratings[3], 0.0);
    // bars is indexed by number less 1 but ratings by the number itself, so bars[2] and ratings[3]
    // both belong to number 3.
    EXPECT_EQ(f.bars[2].top, 356);
    EXPECT_FALSE(f.bars[2].guide);
}

TEST(OverdueChartTest, SegmentsUseTheDivisorsAsTheyStand) {
    // Twice in the 14 draws of segment 4 is 2 / 7, the expected share: it adds about
    // nothing, where 2 / 14 would add 4 * (0.285714 - 1 / 7).
    const OverdueFigures f =
        ComputeOverdue(WindowWithSegments({{10, {0, 0, 0, 2, 0}}, {11, {0, 0, 0, 0, 0}}}));
    // The weights add up to 15 and segment 4 takes out its 4, leaving 11 shares. The tolerance
    // covers the gap between the six-digit share and 2 / 7, which comes to about 1e-6 here.
    EXPECT_NEAR(f.unshifted[10], 11 * ExpectedShare, 1e-5);
    EXPECT_NEAR(f.unshifted[11] - f.unshifted[10], 4 * ExpectedShare, 1e-5);

    // 42 for the 49 draws of segment 2: all 49 give 2 * (0.285714 - 49 / 42).
    const OverdueFigures two = ComputeOverdue(WindowWithSegments({{10, {0, 49, 0, 0, 0}}}));
    EXPECT_NEAR(two.unshifted[10], 13 * ExpectedShare + 2 * (ExpectedShare - 49.0 / 42), 1e-9);

    // Each segment counts its own positions only; position 183 never counts.
    const OverdueFigures one = ComputeOverdue(WindowWithSegments({{10, {1, 1, 1, 1, 1}}}));
    EXPECT_EQ(one.counts[0][10], 1);
    EXPECT_EQ(one.counts[4][10], 1);
    DrawStore::Window window{};
    // Index 182 is position 183 and index 175 is position 176, the first draw of segment 5. The
    // zero in counts[3] shows that segment 4 has already ended there.
    window[182] = {10};
    window[175] = {10};
    const OverdueFigures next = ComputeOverdue(window);
    EXPECT_EQ(next.counts[3][10], 0);
    EXPECT_EQ(next.counts[4][10], 1);
}

// One worked scale: the segment counts of the drawn numbers, the expected hi - lo, the pixels per
// rating unit and the height of the tallest bar.
struct ScaleCase {
    std::map<int, SegmentCounts> counts;
    double spread;
    int scale;
    int tallest;
};

TEST(OverdueChartTest, ScaleFollowsTheSpread) {
    const ScaleCase cases[] = {
        // All of the last week against never drawn: 5.
        {{{7, {0, 0, 0, 0, 7}}}, 5.0, 66, 328},
        // 1 + 2 + 3 + 4 x 2 + 5: segment 4's 14 draws weigh twice over its divisor 7.
        {{{7, {91, 42, 21, 14, 7}}}, 19.0, 17, 320},
        // Every draw against never drawn.
        {{{7, {91, 49, 21, 14, 7}}}, 15.0476 + 4.28571, 17, 328},
    };
    for (const auto& c : cases) {
        const OverdueFigures f = ComputeOverdue(WindowWithSegments(c.counts));
        EXPECT_NEAR(f.hi - f.lo, c.spread, 1e-4);
        EXPECT_EQ(f.scale, c.scale) << c.spread;
        const auto tallest = std::max_element(
            f.bars.begin(), f.bars.end(),
            [](const OverdueBar& a, const OverdueBar& b) { return a.height < b.height; });
        // Heights are the rating times the scale, cut down to a multiple of 4: 5 * 66 = 330 gives
        // 328, and 19 * 17 = 323 gives 320.
        EXPECT_EQ(tallest->height, c.tallest) << c.spread;
        EXPECT_EQ(tallest->top, 355 - c.tallest);
        EXPECT_EQ(f.bars[6].top, 356) << "the least-rated number is a stub";
    }
}

TEST(OverdueChartTest, HeightsAreMultiplesOfFourUpTo328) {
    std::vector<DrawStore::Window> windows = {DrawStore::BuiltIn().RecentWindow()};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        windows.push_back(RandomFullWindow(seed));
    }
    for (const auto& window : windows) {
        const OverdueFigures f = ComputeOverdue(window);
        int tallest = 0;
        for (const OverdueBar& bar : f.bars) {
            EXPECT_EQ(bar.height % 4, 0) << bar.number;
            EXPECT_GE(bar.height, 0);
            EXPECT_LE(bar.height, 328) << bar.number;
            EXPECT_EQ(bar.guide, bar.height > 0);
            if (bar.guide) {
                EXPECT_EQ(bar.guideY, bar.top - 1);
                EXPECT_EQ(bar.guideFromX, bar.number <= 35 ? 45 : 605);
            }
            tallest = std::max(tallest, bar.height);
        }
        EXPECT_GT(tallest, 300);  // the greatest rating reaches about the label 10
        const double least = *std::min_element(f.ratings.begin() + 1, f.ratings.end());
        EXPECT_EQ(least, 0.0);
    }
}

TEST(OverdueChartTest, NoNegativeRatingMeansNoShift) {
    // Nothing drawn anywhere: every rating 4.28571, lo stays 0, no bar is a stub.
    const OverdueFigures f = ComputeOverdue(DrawStore::Window{});
    EXPECT_FALSE(f.shifted);
    EXPECT_EQ(f.lo, 0.0);
    // The tight tolerance pins the share to 0.285714: 15 times that is 4.28571, while 15 * 2 / 7
    // would be off by about 4e-6.
    EXPECT_NEAR(f.hi, 4.28571, 1e-9);
    EXPECT_EQ(f.scale, 77);
    for (const OverdueBar& bar : f.bars) {
        EXPECT_NEAR(f.ratings[static_cast<std::size_t>(bar.number)], 4.28571, 1e-9);
        EXPECT_EQ(bar.height, 328) << bar.number;
        EXPECT_TRUE(bar.guide);
    }
}

TEST(OverdueChartTest, LevelRatingsGiveEveryBarAStub) {
    // Every number exactly its expected share in every segment: all ratings equal and
    // negative, 0 after the shift, so there is no spread to divide by.
    std::map<int, SegmentCounts> counts;
    // These counts fill the window exactly: 70 * 26 = 1820 entries are 91 draws of 20, and the
    // other four segments come out full in the same way.
    for (int n = 1; n <= 70; ++n) {
        counts[n] = {26, 14, 6, 4, 2};
    }
    const OverdueFigures f = ComputeOverdue(WindowWithSegments(counts));
    EXPECT_TRUE(f.shifted);
    EXPECT_EQ(f.hi, 0.0);
    EXPECT_EQ(f.lo, 0.0);
    EXPECT_EQ(f.scale, 331);
    for (const OverdueBar& bar : f.bars) {
        EXPECT_EQ(f.ratings[static_cast<std::size_t>(bar.number)], 0.0);
        EXPECT_EQ(bar.top, 356) << bar.number;
        EXPECT_FALSE(bar.guide) << bar.number;
    }
}

TEST(OverdueChartTest, TheChartPlacesTheFixedScaleAndDarkRedBars) {
    // Number 7 in every draw of the last week: spread 5, scale 66. Number 7 rates 0, the
    // others 5 (328 pixels).
    const OverdueFigures f = ComputeOverdue(WindowWithSegments({{7, {0, 0, 0, 0, 7}}}));
    const bar_chart::BarChart chart = OverdueBarChart(f);
    EXPECT_EQ(std::tie(chart.baseLineRight, chart.rightAxisX), std::make_tuple(610, 608));
    EXPECT_TRUE(chart.texts.empty());
    // The labels 0..10 every 33 pixels on both sides, each mark (none at 0) before them.
    std::vector<std::string> scale;
    for (int i = 0; i <= 10; ++i) {
        const std::string row = std::to_string(355 - 33 * i);
        if (i >= 1) {
            scale.insert(scale.end(),
                         {"mark 36-39," + row + " 0,0,255", "mark 609-612," + row + " 0,0,255"});
        }
        const std::string text = RightAligned(i, 2);
        const std::string y = std::to_string(347 - 33 * i);
        scale.insert(scale.end(), {"17," + y + " '" + text + "' 0,0,127",
                                   "614," + y + " '" + text + "' 0,0,127"});
    }
    EXPECT_EQ(test::ScaleOf(chart), scale);

    // The guide lines stand one pixel above their bars.
    EXPECT_EQ(chart.barColour, colour::DarkRed);
    for (int n = 1; n <= 70; ++n) {
        const bar_chart::ChartBar& bar = chart.bars[static_cast<std::size_t>(n - 1)];
        SCOPED_TRACE(n);
        EXPECT_EQ(bar.x, 8 * n + 40);
        EXPECT_EQ(bar.top, n == 7 ? 356 : 27);
        EXPECT_EQ(bar.guide, n != 7);
        if (bar.guide) {
            EXPECT_EQ(std::tie(bar.guideFromX, bar.guideY),
                      std::make_tuple(n <= 35 ? 45 : 605, 26));
        }
    }
}

TEST(OverdueChartTest, ScreenDefinition) {
    const ScreenDefinition& screen = *Screens().FindDefinition(overdue::Code);
    AppState state;
    state.selection.SelectedPeriod = 3;
    ASSERT_TRUE(screen.onOpen);
    screen.onOpen(state);
    EXPECT_EQ(state.selection.SelectedPeriod, 1);

    RecordingDeviceContext fromScreen;
    screen.paint(state, fromScreen);
    RecordingDeviceContext direct;
    PaintOverdue(ComputeOverdue(state.history.store.RecentWindow()), direct);
    EXPECT_EQ(fromScreen.Texts(), direct.Texts());
    EXPECT_EQ(fromScreen.Calls().size(), direct.Calls().size());
}

}  // namespace
}  // namespace keno
