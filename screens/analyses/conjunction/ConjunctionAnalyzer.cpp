// The Conjunction Analyzer: what comes with a tested number, and its paint.
#include "screens/analyses/conjunction/ConjunctionAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/core/TextFormat.h"
#include "screens/common/BarChart.h"
#include "screens/common/ChartScale.h"

namespace keno::conjunction {

using namespace bar_chart;

namespace {

// Indexed by the period number itself, so entry 0 is only a filler.
constexpr std::array<const char*, 6> PeriodHeadings{
    "",
    "Past 6 Months - 182 Draws",
    "Past 3 Months - 91 Draws",
    "Past 6 Weeks - 42 Draws",
    "Past 3 Weeks - 21 Draws",
    "Past Week - 7 Draws",
};

constexpr int ScaleHeight = 317;  // the tallest bar
constexpr int StepsBelow = 360;   // steps are taken while they stay below this height
constexpr int LabelsBelow = 340;  // steps this high draw nothing

}  // namespace

// Both choices are clamped first, as they index tables. The counts then give the span, the span
// gives the scale, and marks and bars are both measured from the least count with that one scale.
ConjunctionFigures ComputeConjunction(const DrawStore::Window& window, int testedNumber,
                                      int selectedPeriod) {
    ConjunctionFigures f;
    f.testedNumber = std::clamp(testedNumber, 1, HighestNumber);
    f.selectedPeriod = std::clamp(selectedPeriod, 1, 5);
    const auto period = static_cast<std::size_t>(f.selectedPeriod);
    f.firstPosition = PeriodStart[period];
    f.heading = PeriodHeadings[period];

    // A draw holding the tested number adds one to each of its 20 numbers.
    for (int p = f.firstPosition; p <= RingSlots; ++p) {
        // Positions count from 1 and the window from 0. The loop runs through position 182, so a
        // period of 7 draws has to start at 176.
        const DrawRecord& draw = window[static_cast<std::size_t>(p - 1)];
        if (!DrawHolds(draw, f.testedNumber)) {
            continue;
        }
        for (std::uint8_t number : draw) {
            // Keeps a byte above the highest number from indexing past the counts.
            if (number <= HighestNumber) {
                ++f.counts[number];
            }
        }
    }
    const auto tested = static_cast<std::size_t>(f.testedNumber);
    // Each matching draw added one to the tested number itself, so its count is the number of such
    // draws. It must be read before it is cleared, and cleared so that it does not count among its
    // companions.
    f.drawn = f.counts[tested];
    f.counts[tested] = 0;
    f.numberText = RightAligned(f.testedNumber, 2);
    f.drawnText = RightAligned(f.drawn, 3);
    f.timesText = f.drawn == 1 ? "Time" : "Times";

    // All other numbers level: no range to divide by, so the scale is that of a range of one.
    const chart::CountSpan span = chart::SpanOf(f.counts, f.testedNumber);
    f.max = span.greatest;
    f.min = span.least;
    f.scale = chart::WholeScale(ScaleHeight, span);
    f.step = chart::LabelEvery(f.scale);
    // Only the labelled steps draw.
    for (const chart::ScaleStep& step :
         chart::ScaleSteps(f.scale, f.min, f.step, StepsBelow, LabelsBelow)) {
        if (step.labelled) {
            f.marks.push_back({step.height, step.value, RightAligned(step.value, 3)});
        }
    }
    f.minText = RightAligned(f.min, 3);

    for (int n = 1; n <= HighestNumber; ++n) {
        // The tested number gets no bar, so a place in f.bars is not number - 1; use bar.number.
        if (n == f.testedNumber) {
            continue;
        }
        ConjunctionBar bar;
        bar.number = n;
        bar.count = f.counts[static_cast<std::size_t>(n)];
        bar.x = ChartBarX(n);
        bar.height = chart::BarHeight(bar.count, f.min, f.scale);
        bar.top = ChartBarTop(bar.height);
        bar.guide = bar.count != f.min;
        if (bar.guide) {
            // Guides start from the nearer side: the left edge for 1..35, the right one for 36 and
            // up.
            bar.guideFromX = n <= 35 ? 44 : 605;
        }
        f.bars.push_back(bar);
    }
    return f;
}

int ConjunctionNumberAt(int clickX) {
    // Columns are 8 wide from x 44: 44..51 give 1, 52 gives 2 and 603 gives 70. Further out the
    // result can leave 1..70, as 36 gives 0.
    return (clickX - 44) / 8 + 1;
}

bool ConjunctionAcceptsClick(int x, int y) {
    return x >= 44 && x <= 603 && y >= 31 && y <= 392;
}

int ConjunctionClickXOf(int n) {
    // ConjunctionNumberAt gives n back only while this x lies within 8 * n + 36 .. 8 * n + 43.
    return ChartBarX(n);
}

ClientRect ConjunctionColumn(int n) {
    return {8 * n + 35, 31, 8 * n + 44, 392};
}

int ConjunctionTestedNumber(const AppState& state) {
    const int clickX = Own(state).clickX;
    // Accepted clicks end at x 603, so 900 or more stands for no click, and the shared selection
    // decides.
    return clickX < 900 ? ConjunctionNumberAt(clickX) : state.selection.TestedNumber;
}

BarChart ConjunctionBarChart(const ConjunctionFigures& f) {
    BarChart chart;
    chart.baseLineRight = 630;
    chart.rightAxisX = 609;
    chart.labelColours.fill(colour::DarkRed);
    // Must follow the fill, which would paint the tested number's label red again.
    chart.labelColours[static_cast<std::size_t>(f.testedNumber - 1)] = colour::Yellow;
    chart.texts = {
        {55, 3, f.heading, colour::DarkRed},   {440, 3, f.numberText, colour::Yellow},
        {528, 3, f.drawnText, colour::Yellow}, {380, 3, "Number:", colour::Purple},
        {480, 3, "Drawn:", colour::Purple},    {560, 3, f.timesText, colour::Purple},
    };
    for (const ConjunctionMark& mark : f.marks) {
        // Heights count up from the base line while y grows downwards, so a mark at height 100 is
        // drawn 100 above ChartBaseY.
        const int markY = ChartBaseY - mark.y;
        ChartScaleStep step;
        step.texts = {{8, 347 - mark.y, mark.text, colour::Purple},
                      {612, 347 - mark.y, mark.text, colour::Purple}};
        step.marks = {{36, 40, markY, colour::Purple}, {610, 614, markY, colour::Purple}};
        chart.scale.push_back(std::move(step));
    }
    // The base line stands for the least count; it is labelled on the left only.
    ChartScaleStep base;
    base.texts = {{8, 348, f.minText, colour::Purple}};
    chart.scale.push_back(std::move(base));

    chart.barColour = colour::DarkBlue;
    // PlaceBars gets no entry for the tested number, so its slot is switched off here.
    chart.bars[static_cast<std::size_t>(f.testedNumber - 1)].shown = false;
    PlaceBars(chart, f.bars);
    return chart;
}

void PaintConjunction(const ConjunctionFigures& f, DeviceContext& dc) {
    PaintBarChart(ConjunctionBarChart(f), dc);
}

}  // namespace keno::conjunction
