/*
 * Counts how often each number from 1 to 70 came up in the recent draws of a chosen period and
 * shows the counts as a bar chart. ComputeFrequency does the counting and works out the scale, the
 * marks and the bars; PaintFrequency then draws from those figures alone. The screen definition
 * joins the two: each paint computes the figures afresh from the store's recent window and the
 * SelectedPeriod in AppState, so no figures are kept between paints. Opening the screen puts
 * SelectedPeriod back to 1.
 */
#include "screens/analyses/FrequencyAnalyzer.h"

#include <algorithm>
#include <cmath>

#include "framework/TextFormat.h"

namespace keno {

namespace {

// Indexed by period 1..5, in step with PeriodStart; element 0 only fills the place below the first
// period.
constexpr std::array<const char*, 6> PeriodLabels{
    "",
    "Past 6 Months - 182 Draws",
    "Past 3 Months - 91 Draws",
    "Past 6 Weeks - 42 Draws",
    "Past 3 Weeks - 21 Draws",
    "Past Week - 7 Draws",
};

constexpr int BaseY = 355;        // the bars stand on this row
constexpr int ScaleHeight = 331;  // the tallest bar
constexpr int MarksBelow = 350;   // a step is taken while it stays below this height
constexpr int MarksCut = 335;     // steps this high draw nothing

int BarX(int number) {
    return 8 * number + 40;
}

}  // namespace

const std::array<int, 70>& FrequencyBarOrder() {
    static const std::array<int, 70> order = [] {
        std::array<int, 70> o{};
        std::size_t k = 0;
        for (int i = 35; i >= 1; --i) {
            o[k++] = i;
            o[k++] = 71 - i;
        }
        return o;
    }();
    return order;
}

FrequencyFigures ComputeFrequency(const DrawStore::Window& window, int selectedPeriod) {
    FrequencyFigures f;
    // The clamped value indexes both PeriodStart and PeriodLabels, so a period of 0 is taken as 1
    // and one of 9 as 5.
    f.selectedPeriod = std::clamp(selectedPeriod, 1, 5);
    const auto period = static_cast<std::size_t>(f.selectedPeriod);
    f.firstPosition = PeriodStart[period];
    f.label = PeriodLabels[period];

    // Positions count from 1 while the window's elements count from 0, hence p - 1. Every period
    // ends at the last position; a shorter one just starts later.
    for (int p = f.firstPosition; p <= RingSlots; ++p) {
        for (std::uint8_t number : window[static_cast<std::size_t>(p - 1)]) {
            // A value above 70 is dropped. A 0 passes and lands in entry 0, which the loops below
            // leave out by starting at 1.
            if (number <= HighestNumber) {
                ++f.counts[number];
            }
        }
    }

    // G starts at 1, so it stays 1 when nothing was counted; L starts high enough for the first
    // count to replace it. With all counts 0 this gives G = 1, L = 0 and a range of 1.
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
    // Whole pixels per count, rounded down so that the tallest bar stays within ScaleHeight. With
    // G = 60 and L = 36 the range is 24, 331 / 24 gives S = 13, and the tallest bar is 24 * 13 =
    // 312.
    f.S = static_cast<int>(std::trunc(static_cast<double>(ScaleHeight) / range));
    // A range above 331 would give 0 pixels per count. S must be at least 1, as it is the divisor
    // for E and the advance of the mark loop, which would otherwise never end.
    if (f.S == 0) {
        f.S = 1;
    }
    // The smallest spacing that puts labelled counts more than 16 pixels apart: S = 13 gives E =
    // 2, or 26 pixels; S = 5 gives E = 4, or 20 pixels.
    f.E = static_cast<int>(std::trunc(16.0 / f.S)) + 1;

    double y = 0.0;
    int v = f.L;
    // Mark heights are multiples of S, and v goes up by one with each. With L = 36 and S = 13 the
    // last mark kept is 61 at height 325; the step to 338 is taken but leaves no mark.
    while (y + f.S < MarksBelow) {
        y = std::trunc(y + f.S);
        ++v;
        if (y >= MarksCut) {
            continue;
        }
        FrequencyMark mark;
        mark.y = static_cast<int>(y);
        mark.value = v;
        // Labels fall on multiples of E, not on every E-th step from L: with L = 37 and E = 2 the
        // first step, 38, is already labelled.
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
        bar.x = BarX(n);
        // Heights are measured from the least count, not from zero, so the bar of a number drawn L
        // times has height 0.
        bar.height = (bar.count - f.L) * f.S;
        // A bar of height 0 sits one pixel lower so that a stub as thick as the pen shows.
        bar.top = bar.height == 0 ? BaseY + 1 : BaseY - bar.height;
        bar.guide = bar.count != f.L;
        if (bar.guide) {
            // The guide line starts at the axis on the number's own half of the chart: left for 1
            // to 35, right for 36 to 70.
            bar.guideFromX = n <= 35 ? 41 : 605;
        }
        bar.numberText = RightAligned(n, 2);
    }
    return f;
}

void PaintFrequency(const FrequencyFigures& f, DeviceContext& dc) {
    dc.SetBkColor(colour::LightGrey);
    dc.DrawFilledBox(1, 1, 637, 439, 3, colour::Red);
    dc.DrawLine(38, 357, 610, 357, PenSolid, 3, colour::DarkGreen);

    // Each number reads downwards in two rows under the base line.
    dc.SetTextColor(colour::Yellow);
    for (const FrequencyBar& bar : f.bars) {
        const int x = 8 * bar.number + 36;
        dc.TextOut(x, 363, std::string_view(bar.numberText).substr(0, 1));
        dc.TextOut(x, 376, std::string_view(bar.numberText).substr(1, 1));
    }

    dc.DrawLine(40, 5, 40, 356, PenSolid, 3, colour::DarkGreen);
    dc.DrawLine(608, 5, 608, 356, PenSolid, 3, colour::DarkGreen);

    dc.SetTextColor(colour::DarkRed);
    dc.TextOut(425, 5, f.label);

    dc.SetTextColor(colour::DarkBlue);
    for (const FrequencyMark& mark : f.marks) {
        const int markY = BaseY - mark.y;
        if (mark.labelled) {
            // The text starts 8 rows above its mark line, which brings the two level on the
            // screen.
            dc.TextOut(8, 347 - mark.y, mark.text);
            dc.TextOut(612, 347 - mark.y, mark.text);
            dc.DrawLine(35, markY, 39, markY, PenSolid, 1, colour::Purple);
            dc.DrawLine(610, markY, 614, markY, PenSolid, 1, colour::Purple);
        } else {
            dc.DrawLine(37, markY, 39, markY, PenSolid, 1, colour::Purple);
            dc.DrawLine(610, markY, 612, markY, PenSolid, 1, colour::Purple);
        }
    }
    // These labels name the base line's count and take the dark blue still set from the marks
    // above.
    dc.TextOut(8, 351, f.leastText);
    dc.TextOut(612, 351, f.leastText);

    // Inner guide lines get crossed by the outer bars drawn after them.
    for (int number : FrequencyBarOrder()) {
        const FrequencyBar& bar = f.bars[static_cast<std::size_t>(number - 1)];
        dc.DrawLine(bar.x, BaseY, bar.x, bar.top, PenSolid, 3, colour::Purple);
        if (bar.guide) {
            dc.DrawLine(bar.guideFromX, bar.top, bar.x, bar.top, PenDotted, 1, colour::Magenta);
        }
    }
}

ScreenDefinition FrequencyAnalyzerScreen() {
    ScreenDefinition screen;
    screen.code = 1;
    screen.title = "Frequency Analyzer";
    screen.menu = "menu1";
    screen.buttons = {
        {1017, "6 Months", 7, 395, 104, 40},  {1018, "3 Months", 111, 395, 104, 40},
        {1019, "6 Weeks", 215, 395, 104, 40}, {1020, "3 Weeks", 319, 395, 104, 40},
        {1021, "1 Week", 423, 395, 104, 40},  {1013, "Exit", 527, 395, 105, 40},
    };
    screen.onOpen = [](AppState& state) { state.SelectedPeriod = 1; };
    screen.paint = [](const AppState& state, DeviceContext& dc) {
        PaintFrequency(ComputeFrequency(state.store.RecentWindow(), state.SelectedPeriod), dc);
    };
    return screen;
}

}  // namespace keno
