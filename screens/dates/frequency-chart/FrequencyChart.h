// The Frequency Chart screen.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/DrawOccurrences.h"
#include "data/DrawStore.h"
#include "framework/core/DeviceContext.h"
#include "framework/core/ScreenDefinition.h"
#include "screens/common/ChartScale.h"

namespace keno::frequency_chart {

// One step of the value axis that is drawn, at y = 355 - height (steps at 335 or higher
// draw nothing and are not listed). Several steps can share a height when the scale is
// below one pixel. A step is three whole numbers: there are hundreds of them, and a label
// on few.
using FrequencyChartTick = chart::ScaleStep;

struct FrequencyChartBar {
    int number = 0;  // 1..70
    int count = 0;
    int x = 0;            // 8 * number + 54
    int top = 0;          // 355 - trunc((count - Min) * Scale), or 356 for a stub
    bool dotted = false;  // a dotted line joins the top to the value axis (count differs from Min)
};

// Everything the Frequency Chart shows or places for draws 0..selectedDraw.
struct FrequencyChartFigures {
    int selectedDraw = 0;          // the last draw counted
    std::string dateDrawsText;     // the "To:" line: the selected date and the draws counted
    std::array<int, 71> counts{};  // entry n: draws containing n (entry 0 unused)
    int Max = 1;                   // greatest count, at least 1
    int Min = 0;                   // least count
    // Pixels per count: 331 / (Max - Min), at least 0.1. When every number has the same
    // count there is no range to spread: Scale and LabelEvery are 0, there are no ticks
    // and every bar is a stub.
    double Scale = 0.0;
    int LabelEvery = 0;                     // a tick is labelled when its value is a multiple of it
    std::vector<FrequencyChartTick> ticks;  // from the axis upwards
    // The labelled ticks' values right-aligned in 4 characters, in the order of the ticks.
    std::vector<std::string> labels;
    std::string minText;  // Min right-aligned in 4 characters: the origin's label
    std::array<FrequencyChartBar, 70> bars{};  // element n-1 is number n
};

// The "From:" line: the chart always counts from the first draw.
inline constexpr const char* FirstDrawText = "Monday April 29, 1996";

// Counts every number over draws 0..selectedDraw of the history and lays out the axis and
// the bars. A selected draw outside the history is taken as its nearest end.
FrequencyChartFigures ComputeFrequencyChart(const DrawOccurrences& history, int selectedDraw,
                                            std::string_view dateDrawsText);

void PaintFrequencyChart(const FrequencyChartFigures& figures, DeviceContext& dc);

// Screen code 11, "Frequency Chart", opened over the end-date selection.
// Its entry (window, main-window place, help, figures) is in FrequencyChartEntry.cpp.
inline constexpr WindowCode Code = 11;

}  // namespace keno::frequency_chart
