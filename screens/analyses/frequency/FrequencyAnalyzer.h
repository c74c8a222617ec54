// The Frequency Analyzer screen.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/DrawStore.h"
#include "framework/core/DeviceContext.h"
#include "framework/core/ScreenDefinition.h"
#include "screens/common/BarChart.h"

namespace keno::frequency {

// One step of the vertical scale that is drawn (steps reaching y = 335 draw nothing and
// are not listed).
struct FrequencyMark {
    int y = 0;      // height above the base, pixels
    int value = 0;  // the count this step stands for
    bool labelled = false;
    std::string text;  // value right-aligned in 3 characters; empty when not labelled
};

struct FrequencyBar {
    int number = 0;  // 1..70
    int count = 0;
    int x = 0;               // 8 * number + 40
    int height = 0;          // (count - L) * S
    int top = 0;             // 355 - height, or 356 for a stub
    bool guide = false;      // a dotted guide line is drawn (count differs from L)
    int guideFromX = 0;      // the guide line's start at the nearer axis (41 or 605); 0 if none
    std::string numberText;  // number right-aligned in 2 characters, drawn one character a row
};

// Everything the Frequency Analyzer shows or places for one period.
struct FrequencyFigures {
    int selectedPeriod = 1;            // 1..5
    int firstPosition = 1;             // RecentWindow positions firstPosition..182 are counted
    std::string label;                 // "Past 6 Months - 182 Draws", ...
    std::array<int, 71> counts{};      // entry n: draws containing n; entry 0 tallies empty slots
    int G = 1;                         // greatest count (at least 1)
    int L = 0;                         // least count
    int S = 1;                         // pixels per count
    int E = 1;                         // every E-th count value is labelled
    std::vector<FrequencyMark> marks;  // from the base upwards
    std::string leastText;             // L right-aligned in 3 characters, beside the base line
    std::array<FrequencyBar, 70> bars{};  // element n-1 is number n
};

// Counts the numbers over the period and lays out the scale and the bars. A period
// outside 1..5 is taken as the nearest of them.
FrequencyFigures ComputeFrequency(const DrawStore::Window& window, int selectedPeriod);

// What the chart places: the period's label in dark red, each step's marks (longer where
// labelled, with its count on both sides) and the least count at the base, purple bars.
bar_chart::BarChart FrequencyBarChart(const FrequencyFigures& figures);
void PaintFrequency(const FrequencyFigures& figures, DeviceContext& dc);

// Screen code 1, "Frequency Analyzer".
// Its entry (window, main-window place, help, figures) is in FrequencyAnalyzerEntry.cpp.
inline constexpr WindowCode Code = 1;

}  // namespace keno::frequency
