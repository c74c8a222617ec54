// The Regression Analyzer: its figures and paint.
#include "screens/analyses/regression/RegressionAnalyzer.h"

#include <algorithm>
#include <cmath>

#include "framework/core/TextFormat.h"

namespace keno::regression {

namespace {

// Fits a straight line to the tested number's drawn-or-not record over five look-back periods,
// then paints the figures and lines. ComputeRegression turns the draw window into one flag per
// position, oldest first, and passes the same flags to FitPeriod for each period. FitPeriod works
// out the statistics, the padded texts and the pixel ends of the line. PaintRegression only places
// these results, so the figures have to be computed first. The periods all end at the newest draw
// and therefore overlap.
struct PeriodRow {
    const char* label;
    Rgb colour;
};

constexpr std::array<PeriodRow, 5> PeriodRows{{
    {"Past 6 Months", colour::Blue},
    {"Past 3 Months", colour::DarkGreen},
    {"Past 6 Weeks", colour::Grey},
    {"Past 3 Weeks", colour::Red},
    {"Past Week", colour::Magenta},
}};

constexpr int GraphBottom = 365;       // occurrence lines stand on this row
// The occurrence bars and the fitted lines share this scale, so their heights compare. A bar
// stands for y = 1 and reaches from row 365 up to row 95.
constexpr int OccurrenceHeight = 270;  // pixels per unit of y on the graph
constexpr int PresentX = 592;          // x of position 182
constexpr const char* Undefined = "--.---";

// Each draw takes three pixels, which leaves a gap between neighbouring two-pixel bars. Position 1
// falls at 49 and position 182 at 592, so PresentX has to change with this formula.
int PositionX(int p) {
    return 3 * p + 46;
}

// k must be 1..5. PeriodRows is read at k - 1, while PeriodStart and PeriodLength are read at k
// itself.
RegressionPeriod FitPeriod(const std::array<bool, RingSlots>& flags, int k) {
    RegressionPeriod period;
    const auto index = static_cast<std::size_t>(k);
    period.k = k;
    period.label = PeriodRows[index - 1].label;
    period.colour = PeriodRows[index - 1].colour;
    period.start = PeriodStart[index];
    period.length = PeriodLength[index];
    period.rowY = 15 * k + 3;
    period.base = 365 - 34 * (k + 1);

    const int s = period.start;
    const int n = period.length;
    auto yOf = [&](int p) { return flags[static_cast<std::size_t>(p - 1)] ? 1.0 : 0.0; };

    // n * Sxy in whole numbers: whether the slope is exactly zero, which the floating-point
    // sums below can miss by a rounding error of either sign.
    long long drawnX = 0;
    long long drawn = 0;
    for (int p = s; p <= RingSlots; ++p) {
        period.sumX += p - s + 1;
        period.sumY += yOf(p);
        if (flags[static_cast<std::size_t>(p - 1)]) {
            drawnX += p - s + 1;
            ++drawn;
        }
    }
    const long long allX = static_cast<long long>(n) * (n + 1) / 2;
    // With seven draws allX is 28. A single hit in the middle draw gives 7 * 4 = 28 * 1, which is
    // flat; a single hit in the newest gives 49 against 28, which is not. No hits, or a hit in
    // every draw, also count as flat.
    const bool flat = n * drawnX == allX * drawn;
    period.mx = period.sumX / n;
    period.my = period.sumY / n;
    // The deviations need the finished means, hence a second pass over the same draws.
    for (int p = s; p <= RingSlots; ++p) {
        const double ex = (p - s + 1) - period.mx;
        const double ey = yOf(p) - period.my;
        period.Sxy += ex * ey;
        period.Sxx += ex * ex;
        period.Syy += ey * ey;
    }
    period.b = period.Sxy / period.Sxx;
    period.a = period.my - period.b * period.mx;
    period.cv = period.Sxy / n;
    period.dx = std::sqrt(period.Sxx / n);
    period.dy = std::sqrt(period.Syy / n);

    std::string correlation = Undefined;
    std::string percent = Undefined;
    // dy is 0 when the number came in none or in all of the period's draws. The test prevents a
    // division by zero, leaves r empty and keeps the dashes in both texts.
    if (period.dx != 0.0 && period.dy != 0.0) {
        period.r = period.cv / period.dx / period.dy;
        correlation = FixedPoint(flat ? 0.0 : *period.r, 4);
        percent = FixedPoint(*period.r * *period.r * 100.0, 3);
    }
    period.correlationText = Cut(PadLeft(correlation, 8), 8);
    period.percentText = Cut("{" + PadLeft(percent, 6) + "%}", 9);

    period.A = period.a;
    period.E = period.a + period.b * n;
    // The line runs n steps from x = 0 to x = n, so this equals 1000 times the slope. Seven draws
    // with a hit only in the newest give b = 3/28, E - A = 0.75 and a factor of 107.14.
    period.factor = 1000.0 * (period.E - period.A) / n;
    // A negative factor keeps its minus even when it rounds to zero; an exactly flat line
    // has none.
    period.factorText = Cut(PadLeft(FixedPoint(flat ? 0.0 : period.factor, 2), 7), 7);
    period.frequency = period.my * 100.0;
    // "100.00%" has seven characters; only six are drawn.
    period.frequencyText = Cut(PadLeft(FixedPoint(period.frequency, 2), 5) + "%", 6);

    // The line keeps the fitted slope; its present end is pinned at the period's base.
    period.yA = static_cast<int>(std::trunc(period.A * OccurrenceHeight));
    period.yE = static_cast<int>(std::trunc(period.E * OccurrenceHeight));
    // Rows grow downwards, so a rising line starts below its base. In the seven-draw example yA is
    // -77 and yE is 125; with period 5's base of 161 the left end lies on row 363.
    period.line = {3 * s + 45, period.base + period.yE - period.yA, PresentX, period.base};
    return period;
}

}  // namespace

RegressionFigures ComputeRegression(const DrawStore::Window& window, int testedNumber) {
    RegressionFigures f;
    f.testedNumber = testedNumber;
    f.testedNumberText = RightAligned(testedNumber, 2);
    // Empty slots hold 0, so only a real number can be found.
    const bool valid = testedNumber >= 1 && testedNumber <= HighestNumber;
    // A number outside the valid range skips the loop and leaves all flags false. The periods are
    // still filled in, with a frequency of zero and no correlation.
    for (int p = 1; valid && p <= RingSlots; ++p) {
        const DrawRecord& draw = window[static_cast<std::size_t>(p - 1)];
        f.flags[static_cast<std::size_t>(p - 1)] = DrawHolds(draw, testedNumber);
    }
    for (int k = 1; k <= 5; ++k) {
        f.periods[static_cast<std::size_t>(k - 1)] = FitPeriod(f.flags, k);
    }
    return f;
}

void PaintRegression(const RegressionFigures& f, DeviceContext& dc) {
    dc.SetBkColor(colour::LightGrey);
    dc.DrawFilledBox(1, 1, 637, 439, 3, colour::Red);

    dc.SetTextColor(colour::DarkRed);
    dc.TextOut(230, 375, "Frequency and Regression Chart");
    dc.SetTextColor(colour::DarkBlue);
    dc.TextOut(10, 3, "Tested Time-Period");
    dc.TextOut(47, 375, "<-6 Months Back");
    dc.TextOut(532, 375, "Present->");
    dc.TextOut(500, 3, "Tested Number:");

    for (int p = 1; p <= RingSlots; ++p) {
        dc.DrawLine(PositionX(p), 368, PositionX(p), 371, PenSolid, 2, colour::DarkBlue);
    }

    dc.SetTextColor(colour::Yellow);
    dc.TextOut(610, 3, f.testedNumberText);

    for (int p = 1; p <= RingSlots; ++p) {
        if (f.flags[static_cast<std::size_t>(p - 1)]) {
            dc.DrawLine(PositionX(p), GraphBottom, PositionX(p), GraphBottom - OccurrenceHeight,
                        PenSolid, 2, colour::Purple);
        }
    }

    // The periods come after the occurrence bars so that their lines lie on top of them.
    for (const RegressionPeriod& period : f.periods) {
        const int y = period.rowY;
        dc.SetTextColor(period.colour);
        dc.TextOut(10, y, period.label);
        dc.TextOut(280, y, "Cor=");
        dc.TextOut(310, y, period.correlationText);
        dc.TextOut(370, y, period.percentText);
        dc.TextOut(130, y, "Reg.Factor=");
        dc.TextOut(205, y, period.factorText);
        dc.TextOut(470, y, "Freq=");
        dc.TextOut(510, y, period.frequencyText);
        dc.TextOut(570, y, ExpectedFrequencyText);
        dc.DrawLine(period.line.x1, period.line.y1, period.line.x2, period.line.y2, PenSolid, 3,
                    period.colour);
    }
}

}  // namespace keno::regression
