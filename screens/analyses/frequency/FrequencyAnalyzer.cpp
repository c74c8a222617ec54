// The Frequency Analyzer: counts over the time period, and its paint.
#include "screens/analyses/frequency/FrequencyAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/core/TextFormat.h"
#include "screens/common/BarChart.h"

namespace keno::frequency {

using namespace bar_chart;

namespace {

constexpr std::array<const char*, 6> PeriodLabels{
    "",
    "Past 6 Months - 182 Draws",
    "Past 3 Months - 91 Draws",
    "Past 6 Weeks - 42 Draws",
    "Past 3 Weeks - 21 Draws",
    "Past Week - 7 Draws",
};

constexpr int ScaleHeight = 331;  // the tallest bar
constexpr int MarksBelow = 350;   // a step is taken while it stays below this height
constexpr int MarksCut = 335;     // steps this high draw nothing

}  // namespace

const std::array<int, 70>& FrequencyBarOrder() {
    return ChartBarOrder();
}

FrequencyFigures ComputeFrequency(const DrawStore::Window& window, int selectedPeriod) {
    FrequencyFigures f;
    f.selectedPeriod = std::clamp(selectedPeriod, 1, 5);
    const auto period = static_cast<std::size_t>(f.selectedPeriod);
    f.firstPosition = PeriodStart[period];
    f.label = PeriodLabels[period];

    for (int p = f.firstPosition; p <= RingSlots; ++p) {
        for (std::uint8_t number : window[static_cast<std::size_t>(p - 1)]) {
            if (number <= HighestNumber) {
                ++f.counts[number];
            }
        }
    }

    f.G = 1;
    f.L = 32000;
    for (int n = 1; n <= HighestNumber; ++n) {
        const int c = f.counts[static_cast<std::size_t>(n)];
        if (c > f.G) {
            f.G = c;
        }
        if (c < f.L) {
            f.L = c;
        }
    }

    // All numbers level: no range to divide by, so the scale is that of a range of one.
    const int range = f.G == f.L ? 1 : f.G - f.L;
    f.S = static_cast<int>(std::trunc(static_cast<double>(ScaleHeight) / range));
    if (f.S == 0) {
        f.S = 1;
    }
    f.E = static_cast<int>(std::trunc(16.0 / f.S)) + 1;

    double y = 0.0;
    int v = f.L;
    while (y + f.S < MarksBelow) {
        y = std::trunc(y + f.S);
        ++v;
        if (y >= MarksCut) {
            continue;
        }
        FrequencyMark mark;
        mark.y = static_cast<int>(y);
        mark.value = v;
        mark.labelled = v % f.E == 0;
        if (mark.labelled) {
            mark.text = RightAligned(v, 3);
        }
        f.marks.push_back(std::move(mark));
    }
    f.leastText = RightAligned(f.L, 3);

    for (int n = 1; n <= HighestNumber; ++n) {
        FrequencyBar& bar = f.bars[static_cast<std::size_t>(n - 1)];
        bar.number = n;
        bar.count = f.counts[static_cast<std::size_t>(n)];
        bar.x = ChartBarX(n);
        bar.height = (bar.count - f.L) * f.S;
        bar.top = ChartBarTop(bar.height);
        bar.guide = bar.count != f.L;
        if (bar.guide) {
            bar.guideFromX = n <= 35 ? 41 : 605;
        }
        bar.numberText = RightAligned(n, 2);
    }
    return f;
}

namespace {

BarChart FrequencyChart(const FrequencyFigures& f) {
    BarChart chart;
    chart.texts.push_back({425, 5, f.label, colour::DarkRed});
    for (const FrequencyMark& mark : f.marks) {
        const int markY = ChartBaseY - mark.y;
        ChartScaleStep step;
        if (mark.labelled) {
            step.texts = {{8, 347 - mark.y, mark.text, colour::DarkBlue},
                          {612, 347 - mark.y, mark.text, colour::DarkBlue}};
            step.marks = {{35, 39, markY, colour::Purple}, {610, 614, markY, colour::Purple}};
        } else {
            step.marks = {{37, 39, markY, colour::Purple}, {610, 612, markY, colour::Purple}};
        }
        chart.scale.push_back(std::move(step));
    }
    ChartScaleStep base;
    base.texts = {{8, 351, f.leastText, colour::DarkBlue},
                  {612, 351, f.leastText, colour::DarkBlue}};
    chart.scale.push_back(std::move(base));

    chart.barColour = colour::Purple;
    PlaceBars(chart, f.bars);
    return chart;
}

}  // namespace

void PaintFrequency(const FrequencyFigures& f, DeviceContext& dc) {
    PaintBarChart(FrequencyChart(f), dc);
}

}  // namespace keno::frequency
