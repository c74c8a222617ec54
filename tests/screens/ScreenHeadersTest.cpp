// Every screen's header in one translation unit: each screen keeps its types in its own
// namespace, so two screens that name a type alike still build here and stay two types.
#include <gtest/gtest.h>

#include <type_traits>

#include "screens/analyses/BarChart.h"
#include "screens/analyses/conjunction/ConjunctionAnalyzer.h"
#include "screens/analyses/frequency/FrequencyAnalyzer.h"
#include "screens/analyses/overdue/OverdueChart.h"
#include "screens/analyses/patterns/Patterns.h"
#include "screens/analyses/regression/RegressionAnalyzer.h"
#include "screens/analyses/skipping/SkippingHabitTable.h"
#include "screens/dates/frequency-chart/FrequencyChart.h"
#include "screens/dates/selection/CalendarPanel.h"
#include "screens/dates/selection/DateSelection.h"
#include "screens/dates/trend/TrendGraph.h"
#include "screens/entry/EnterNewData.h"
#include "screens/random/RandomGenerator.h"

namespace keno {
namespace {

// Each module's code constant is its own name, and the codes differ.
TEST(ScreenHeaders, EachModuleNamesItsOwnCode) {
    const int codes[] = {frequency::Code,
                         regression::Code,
                         conjunction::Code,
                         overdue::Code,
                         date_selection::FrequencyChartSelection,
                         patterns::Code,
                         date_selection::DataEntrySelection,
                         date_selection::TrendGraphSelection,
                         skipping::Code,
                         random_numbers::Code,
                         frequency_chart::Code,
                         trend::Code,
                         entry::Code};
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        EXPECT_NE(codes[i], MainWindowCode);
        for (std::size_t j = i + 1; j < std::size(codes); ++j) {
            EXPECT_NE(codes[i], codes[j]) << i << " " << j;
        }
    }
}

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
