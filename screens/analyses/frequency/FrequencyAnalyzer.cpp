// The Frequency Analyzer: counts over the time period, and its paint.
#include "screens/analyses/frequency/FrequencyAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/core/TextFormat.h"
#include "screens/common/BarChart.h"
#include "screens/common/ChartScale.h"

namespace keno::frequency {

using namespace bar_chart;

namespace {

// Entry 0 is a filler so that periods 1 to 5 index the table directly. The draw counts in the
// texts have to agree with PeriodStart: 7 draws ending at position 182 start at 176.
constexpr std::array<const char*, 6> PeriodLabels{
    "",
    "Past 6 Months - 182 Draws",
    "Past 3 Months - 91 Draws",
    "Past 6 Weeks - 42 Draws",
    "Past 3 Weeks - 21 Draws",
    "Past Week - 7 Draws",
};

// From the base at 355, a bar this high has its top at row 24.
constexpr int ScaleHeight = 331;  // the tallest bar
constexpr int MarksBelow = 350;   // a step is taken while it stays below this height
constexpr int MarksCut = 335;     // steps this high draw nothing

}  // namespace

FrequencyFigures ComputeFrequency(const DrawStore::Window& window, int selectedPeriod) {
    FrequencyFigures f;
    // The clamp has to come before both lookups: 0 would pick the empty label and 6 would read
    // past the end of PeriodLabels.
    f.selectedPeriod = std::clamp(selectedPeriod, 1, 5);
    const auto period = static_cast<std::size_t>(f.selectedPeriod);
    f.firstPosition = PeriodStart[period];
    f.label = PeriodLabels[period];

    // Positions count from 1 and the array from 0, hence p - 1. Every period runs to the last
    // slot, so a longer period includes the draws of the shorter ones.
    for (int p = f.firstPosition; p <= RingSlots; ++p) {
        for (std::uint8_t number : window[static_cast<std::size_t>(p - 1)]) {
            // An empty slot holds 0 and is tallied in entry 0. Anything above 70 is dropped, which
            // keeps the index inside the 71 entries.
            if (number <= HighestNumber) {
                ++f.counts[number];
            }
        }
    }

    // All numbers level: no range to divide by, so the scale is that of a range of one.
    const chart::CountSpan span = chart::SpanOf(f.counts);
    // The order matters from here: the scale needs the span, the label interval needs the scale,
    // and the steps need the scale, the least count and the interval.
    f.G = span.greatest;
    f.L = span.least;
    f.S = chart::WholeScale(ScaleHeight, span);
    f.E = chart::LabelEvery(f.S);
    for (const chart::ScaleStep& step : chart::ScaleSteps(f.S, f.L, f.E, MarksBelow, MarksCut)) {
        f.marks.push_back({step.height, step.value, step.labelled,
                           step.labelled ? RightAligned(step.value, 3) : std::string()});
    }
    f.leastText = RightAligned(f.L, 3);

    for (int n = 1; n <= HighestNumber; ++n) {
        FrequencyBar& bar = f.bars[static_cast<std::size_t>(n - 1)];
        bar.number = n;
        bar.count = f.counts[static_cast<std::size_t>(n)];
        bar.x = ChartBarX(n);
        // Heights are measured from the least count, not from zero. With L 42 and S 16, a count of
        // 50 gives (50 - 42) * 16 = 128 and a top at 355 - 128 = 227.
        bar.height = chart::BarHeight(bar.count, f.L, f.S);
        bar.top = ChartBarTop(bar.height);
        bar.guide = bar.count != f.L;
        if (bar.guide) {
            // The halves meet between 35 and 36. Bar 35 at x 320 is 279 from the left start and
            // 285 from the right one; bar 36 at x 328 is 287 and 277 away.
            bar.guideFromX = n <= 35 ? 41 : 605;
        }
        bar.numberText = RightAligned(n, 2);
    }
    return f;
}

BarChart FrequencyBarChart(const FrequencyFigures& f) {
    BarChart chart;
    chart.texts.push_back({425, 5, f.label, colour::DarkRed});
    for (const FrequencyMark& mark : f.marks) {
        const int markY = ChartBaseY - mark.y;
        ChartScaleStep step;
        if (mark.labelled) {
            // A label's y is 8 less than its mark's, 347 against the base of 355, so a change to
            // the base has to move both.
            step.texts = {{8, 347 - mark.y, mark.text, colour::DarkBlue},
                          {612, 347 - mark.y, mark.text, colour::DarkBlue}};
            step.marks = {{35, 39, markY, colour::Purple}, {610, 614, markY, colour::Purple}};
        } else {
            step.marks = {{37, 39, markY, colour::Purple}, {610, 612, markY, colour::Purple}};
        }
        chart.scale.push_back(std::move(step));
    }
    // The least count goes in as a step of its own, with texts but no marks, and sits at 351
    // instead of following the 347 rule of the other labels.
    ChartScaleStep base;
    base.texts = {{8, 351, f.leastText, colour::DarkBlue},
                  {612, 351, f.leastText, colour::DarkBlue}};
    chart.scale.push_back(std::move(base));

    chart.barColour = colour::Purple;
    PlaceBars(chart, f.bars);
    return chart;
}

void PaintFrequency(const FrequencyFigures& f, DeviceContext& dc) {
    PaintBarChart(FrequencyBarChart(f), dc);
}

}  // namespace keno::frequency
