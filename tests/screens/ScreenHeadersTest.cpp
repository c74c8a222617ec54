// Every screen's header in one translation unit: each screen keeps its types in its own
// namespace, so two screens that name a type alike still build here and stay two types.
#include <gtest/gtest.h>

#include <vector>

#include "AllScreenHeaders.h"  // generated from the folders
#include "screens/ScreenRegistry.h"

namespace keno {
namespace {

// The Frequency Chart's bars keep their own layout next to the bar chart of the analyses.
TEST(ScreenHeaders, FrequencyChartBarsNextToTheAnalysesBarChart) {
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
    EXPECT_NE(f.bars[0].x, bar_chart::ChartBarX(1));
}

// The codes the headers name are the windows the program has always had under them.
TEST(ScreenHeaders, EachCodeNamesItsWindow) {
    const std::pair<WindowCode, const char*> codes[] = {
        {frequency::Code, "Frequency Analyzer"},
        {regression::Code, "Regression Analyzer"},
        {conjunction::Code, "Conjunction Analyzer"},
        {overdue::Code, "'OVERDUE' Chart"},
        {date_selection::FrequencyChartSelection, "Frequency Chart - Select Date"},
        {patterns::Code, "Patterns"},
        {date_selection::DataEntrySelection, "Enter New or Change Old Data - Select Date"},
        {date_selection::TrendGraphSelection, "Archives - Trend Graph Select Date"},
        {skipping::Code, "Skipping Habit Table"},
        {random_numbers::Code, "Random Numbers Generator"},
        {frequency_chart::Code, "Frequency Chart"},
        {trend::Code, "Trend Graph"},
        {entry::Code, "Enter New Data"},
    };
    for (int expected = 1; const auto& [code, title] : codes) {
        EXPECT_EQ(code, expected++) << title;
        const ScreenEntry* entry = Screens().Find(code);
        ASSERT_NE(entry, nullptr) << title;
        EXPECT_EQ(entry->definition.title, title);
    }
}

}  // namespace
}  // namespace keno
