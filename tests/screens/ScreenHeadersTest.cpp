// Every screen's header in one translation unit. Two screens that name a type alike
// break the build here, instead of linking into one program where the linker keeps one
// of the two layouts and the other screen's code writes past its objects.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "screens/analyses/BarChart.h"
#include "screens/analyses/conjunction/ConjunctionAnalyzer.h"
#include "screens/analyses/frequency/FrequencyAnalyzer.h"
#include "screens/analyses/overdue/OverdueChart.h"
#include "screens/analyses/patterns/Patterns.h"
#include "screens/analyses/regression/RegressionAnalyzer.h"
#include "screens/analyses/skipping/SkippingHabitTable.h"
#include "screens/dates/selection/CalendarPanel.h"
#include "screens/dates/selection/DateSelection.h"
#include "screens/dates/frequency-chart/FrequencyChart.h"
#include "screens/dates/trend/TrendGraph.h"
#include "screens/entry/EnterNewData.h"
#include "screens/random/RandomGenerator.h"

namespace keno {
namespace {

TEST(ScreenHeaders, TheThirteenScreensHaveTheirOwnCodesAndTitles) {
    const std::vector<ScreenDefinition> screens = {
        FrequencyAnalyzerScreen(),
        RegressionAnalyzerScreen(),
        ConjunctionAnalyzerScreen(),
        OverdueChartScreen(),
        FrequencyChartDateScreen(),
        PatternsScreen(),
        DataEntryDateScreen(),
        TrendGraphDateScreen(),
        SkippingHabitTableScreen(),
        RandomGeneratorScreen([](AppState&, int) {}),
        FrequencyChartScreen(),
        TrendGraphScreen(),
        EnterNewDataScreen([](AppState&, const DrawRecord&, StoreError*) { return false; }),
    };
    std::set<std::string> titles;
    for (std::size_t k = 0; k < screens.size(); ++k) {
        EXPECT_EQ(screens[k].code, static_cast<int>(k) + 1) << screens[k].title;
        titles.insert(screens[k].title);
    }
    EXPECT_EQ(titles.size(), screens.size());
}

// The Frequency Chart's bars keep their own layout next to the bar chart of the analyses.
TEST(ScreenHeaders, FrequencyChartBarsNextToTheAnalysesBarChart) {
    std::vector<DrawRecord> history(1);
    for (int j = 0; j < NumbersPerDraw; ++j) {
        history[0][static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(3 * j + 1);
    }
    const FrequencyChartFigures f = ComputeFrequencyChart(DrawOccurrences(history), 0, "");
    for (int n = 1; n <= HighestNumber; ++n) {
        const auto& bar = f.bars[static_cast<std::size_t>(n - 1)];
        const bool drawn = (n - 1) % 3 == 0 && n <= 58;
        EXPECT_EQ(bar.number, n);
        EXPECT_EQ(bar.count, drawn ? 1 : 0) << n;
        EXPECT_EQ(bar.x, 8 * n + 54);
        EXPECT_EQ(bar.top, drawn ? 24 : 356) << n;
        EXPECT_EQ(bar.dotted, drawn) << n;
    }
    const ChartBar analysesBar;
    EXPECT_TRUE(analysesBar.shown);
    EXPECT_FALSE(analysesBar.guide);
}

}  // namespace
}  // namespace keno
