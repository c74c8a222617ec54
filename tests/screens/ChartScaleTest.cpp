// The count scale the bar charts share: the span, whole and fractional pixels per count,
// the labels and the steps of the value axis.
#include "screens/common/ChartScale.h"

#include <gtest/gtest.h>

namespace keno {
namespace {

using namespace chart;

std::array<int, 71> Counts(int all, std::initializer_list<std::pair<int, int>> except) {
    std::array<int, 71> counts{};
    counts.fill(all);
    counts[0] = 99;  // empty slots never count
    for (const auto& [n, c] : except) {
        counts[static_cast<std::size_t>(n)] = c;
    }
    return counts;
}

TEST(ChartScale, TheSpanOfTheNumbersButTheOneLeftOut) {
    const std::array<int, 71> counts = Counts(5, {{3, 40}, {9, 2}});
    const CountSpan span = SpanOf(counts);
    EXPECT_EQ(std::tie(span.greatest, span.least), std::make_tuple(40, 2));
    EXPECT_EQ(SpanOf(counts, 3).greatest, 5);
    EXPECT_EQ(SpanOf(counts, 9).least, 5);
    // Nothing drawn: the greatest stays 1, so a scale never divides by a range of 0 or less.
    const CountSpan none = SpanOf(Counts(0, {}));
    EXPECT_EQ(std::tie(none.greatest, none.least), std::make_tuple(1, 0));
    EXPECT_FALSE(none.Level());
    EXPECT_TRUE(SpanOf(Counts(7, {})).Level());
}

TEST(ChartScale, WholeAndFractionalPixelsPerCount) {
    const struct {
        int greatest, least;
        int whole;
        double fractional;
    } rows[] = {
        {4, 0, 82, 82.75},      // 331 / 4
        {10, 0, 33, 33.1},      // 331 / 10
        {2000, 1, 1, 0.16558},  // below a pixel: whole at least 1
        {5000, 1000, 1, 0.1},   // fractional at least 0.1
        {9, 9, 331, 0.0},       // level: a range of one, or no scale at all
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.greatest);
        const CountSpan span{row.greatest, row.least};
        EXPECT_EQ(WholeScale(331, span), row.whole);
        EXPECT_NEAR(FractionalScale(331.0, span), row.fractional, 1e-5);
    }
    EXPECT_EQ(LabelEvery(82), 1);
    EXPECT_EQ(LabelEvery(9), 2);
    EXPECT_EQ(LabelEvery(0.5), 33);
}

TEST(ChartScale, StepsAreTheTruncatedRunningSumBelowTheCut) {
    // Whole pixels: every step, the last below 350 taken, those at 335 and up dropped.
    const std::vector<ScaleStep> whole = ScaleSteps(82, 0, 1, 350, 335);
    ASSERT_EQ(whole.size(), 4u);
    EXPECT_EQ(std::tie(whole[3].height, whole[3].value, whole[3].labelled),
              std::make_tuple(328, 4, true));
    // A fraction of a pixel: heights repeat, truncated from the running sum.
    const std::vector<ScaleStep> fine = ScaleSteps(0.3, 10, 4, 350, 335);
    ASSERT_FALSE(fine.empty());
    EXPECT_EQ(fine[0].height, 0);
    EXPECT_EQ(fine[3].height, 1);  // 1.2
    EXPECT_EQ(fine.back().height, 334);
    for (std::size_t i = 0; i < fine.size(); ++i) {
        EXPECT_EQ(fine[i].value, 11 + static_cast<int>(i));
        EXPECT_EQ(fine[i].labelled, fine[i].value % 4 == 0);
        // Within a pixel below the exact height, never above it, never going down.
        const double exact = 0.3 * (static_cast<double>(i) + 1);
        EXPECT_LE(fine[i].height, exact + 1e-9);
        EXPECT_GE(fine[i].height, exact - 1 - 1e-9);
        EXPECT_GE(fine[i].height, i == 0 ? 0 : fine[i - 1].height);
    }
    // The conjunction's steps below 360, drawn below 340.
    const std::vector<ScaleStep> conjunction = ScaleSteps(31, 0, 1, 360, 340);
    ASSERT_EQ(conjunction.size(), 10u);
    EXPECT_EQ(conjunction.back().height, 310);
    EXPECT_EQ(ScaleSteps(113, 0, 1, 360, 340).size(), 3u);  // 339 drawn, 452 not taken
    EXPECT_TRUE(ScaleSteps(0.0, 0, 1, 350, 335).empty());   // a level chart has none
}

TEST(ChartScale, BarHeightsTruncate) {
    EXPECT_EQ(BarHeight(4, 0, 82), 328);
    EXPECT_EQ(BarHeight(7, 7, 82), 0);
    EXPECT_EQ(BarHeight(83, 56, 331.0 / 27), 331);
    EXPECT_EQ(BarHeight(60, 56, 331.0 / 27), 49);  // 49.04
    EXPECT_EQ(BarHeight(60, 56, 0.0), 0);
}

}  // namespace
}  // namespace keno
