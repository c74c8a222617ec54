// The Frequency Chart: counts up to the chosen draw, and its paint.
#include "screens/dates/frequency-chart/FrequencyChart.h"

#include <algorithm>
#include <cmath>

#include "framework/core/TextFormat.h"
#include "screens/common/ChartScale.h"

namespace keno::frequency_chart {

namespace {

constexpr int AxisY = 355;           // the bars stand on this row
constexpr double ChartHeight = 331;  // the tallest bar
constexpr int TicksBelow = 350;      // a step is taken while it stays below this height
constexpr int TicksCut = 335;        // steps this high draw nothing

int BarX(int number) {
    return 8 * number + 54;
}

}  // namespace

FrequencyChartFigures ComputeFrequencyChart(const DrawOccurrences& history, int selectedDraw,
                                            std::string_view dateDrawsText) {
    FrequencyChartFigures f;
    const int drawCount = history.DrawCount();
    f.selectedDraw = drawCount == 0 ? 0 : std::clamp(selectedDraw, 0, drawCount - 1);
    f.dateDrawsText = dateDrawsText;

    f.counts = history.CountsThrough(drawCount == 0 ? -1 : f.selectedDraw);

    const chart::CountSpan span = chart::SpanOf(f.counts);
    f.Max = span.greatest;
    f.Min = span.least;
    f.minText = RightAligned(f.Min, 4);
    // Every number drawn equally often: no range to spread, no scale and no ticks.
    if (!span.Level()) {
        f.Scale = chart::FractionalScale(ChartHeight, span);
        f.LabelEvery = chart::LabelEvery(f.Scale);
        f.ticks = chart::ScaleSteps(f.Scale, f.Min, f.LabelEvery, TicksBelow, TicksCut);
        f.labels.reserve(f.ticks.size() / static_cast<std::size_t>(f.LabelEvery) + 1);
        for (const FrequencyChartTick& tick : f.ticks) {
            if (tick.labelled) {
                f.labels.push_back(RightAligned(tick.value, 4));
            }
        }
    }

    for (int n = 1; n <= HighestNumber; ++n) {
        FrequencyChartBar& bar = f.bars[static_cast<std::size_t>(n - 1)];
        bar.number = n;
        bar.count = f.counts[static_cast<std::size_t>(n)];
        bar.x = BarX(n);
        const int height = chart::BarHeight(bar.count, f.Min, f.Scale);
        // A bar of height 0 sits one pixel lower so that a stub as thick as the pen shows.
        bar.top = height == 0 ? AxisY + 1 : AxisY - height;
        bar.dotted = bar.count != f.Min;
    }
    return f;
}

void PaintFrequencyChart(const FrequencyChartFigures& f, DeviceContext& dc) {
    dc.SetBkColor(colour::LightGrey);
    dc.DrawFilledBox(1, 1, 637, 439, 3, colour::Red);
    dc.DrawLine(48, 357, 630, 357, PenSolid, 3, colour::DarkGreen);

    // Each number reads downwards in a column of its own.
    dc.SetTextColor(colour::Yellow);
    for (int n = 1; n <= HighestNumber; ++n) {
        const std::string digits = RightAligned(n, 2);
        dc.TextOut(8 * n + 50, 363, std::string_view(digits).substr(0, 1));
        dc.TextOut(8 * n + 50, 376, std::string_view(digits).substr(1, 1));
    }

    dc.SetTextColor(colour::DarkBlue);
    dc.TextOut(60, 5, "Number of Times Numbers Drawn");
    dc.TextOut(5, 395, "From:");
    dc.TextOut(22, 415, "To:");
    dc.SetTextColor(colour::Blue);
    dc.TextOut(51, 395, FirstDrawText);
    dc.TextOut(51, 415, f.dateDrawsText);

    dc.DrawLine(50, 5, 50, 356, PenSolid, 3, colour::DarkGreen);

    dc.SetTextColor(colour::Purple);
    auto label = f.labels.begin();
    for (const FrequencyChartTick& tick : f.ticks) {
        const int y = AxisY - tick.height;
        if (tick.labelled) {
            dc.TextOut(3, 347 - tick.height, *label++);
            dc.DrawLine(45, y, 49, y, PenSolid, 1, colour::Purple);
        } else {
            dc.DrawLine(47, y, 49, y, PenSolid, 1, colour::Purple);
        }
    }
    dc.TextOut(3, AxisY, f.minText);

    // From the right: a dotted line crossing the bars of lower numbers is overdrawn by them.
    for (auto bar = f.bars.rbegin(); bar != f.bars.rend(); ++bar) {
        dc.DrawLine(bar->x, AxisY, bar->x, bar->top, PenSolid, 3, colour::Purple);
        if (bar->dotted) {
            dc.DrawLine(51, bar->top, bar->x, bar->top, PenDotted, 1, colour::Magenta);
        }
    }
}

}  // namespace keno::frequency_chart
