// Every screen's header in one translation unit: each screen keeps its types in its own
// namespace, so two screens that name a type alike still build here and stay two types.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "AllScreenHeaders.h"  // generated from the folders

namespace keno {
namespace {

// The Frequency Chart's bars keep their own layout next to the bar chart of the analyses.
TEST(ScreenHeaders, FrequencyChartBarsNextToTheAnalysesBarChart) {
    static_assert(!std::is_same_v<frequency_chart::FrequencyChartBar, bar_chart::ChartBar>);
    std::vector<DrawRecord> history(1);
    for (int j = 0; j < NumbersPerDraw; ++j) {
        history[0][static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(3 * j + 1);
    }
    const frequency_chart::FrequencyChartFigures f =
        frequency_chart::ComputeFrequencyChart(DrawOccurrences(history), 0, "");
    for (int n = 1; n <= HighestNumber; ++n) {
        const auto& bar = f.bars[static_cast<std::size_t>(n - 1)];
        const bool drawn = (n - 1) % 3 == 0 && n <= 58;
        EXPECT_EQ(bar.number, n);
        EXPECT_EQ(bar.count, drawn ? 1 : 0) << n;
        EXPECT_EQ(bar.x, 8 * n + 54);
        EXPECT_EQ(bar.top, drawn ? 24 : 356) << n;
        EXPECT_EQ(bar.dotted, drawn) << n;
    }
    const bar_chart::ChartBar analysesBar;
    EXPECT_TRUE(analysesBar.shown);
    EXPECT_FALSE(analysesBar.guide);
}

}  // namespace
}  // namespace keno
