// The Trend Graph: its points and paint.
#include "screens/dates/trend/TrendGraph.h"

#include <algorithm>
#include <cmath>

#include "data/Calendar.h"
#include "framework/core/TextFormat.h"

namespace keno::trend {

namespace {

constexpr int MaxDraws = 600;  // one pixel column each
constexpr int BaseY = 220;
constexpr int GridStep = 18;
constexpr TrendPoint LineStart{7, BaseY};
constexpr double HitStep = -3.0;  // a draw with the number lifts the line
constexpr double MissStep = 1.2;  // one without lowers it: level while 2 of 7 draws hit

std::string SpanLabel(int span) {
    if (span > MaxDraws) {
        return std::to_string(MaxDraws) + "  Draws";
    }
    if (span == 1) {
        return "1 Draw";
    }
    return std::to_string(span) + "  Draws";
}

}  // namespace

TrendFigures ComputeTrend(const DrawOccurrences& history, int selectedDraw, int testedNumber,
                          std::string_view dateText) {
    TrendFigures f;
    const int drawCount = history.DrawCount();
    f.selectedDraw = drawCount == 0 ? 0 : std::clamp(selectedDraw, 0, drawCount - 1);
    f.testedNumber = std::clamp(testedNumber, 1, HighestNumber);
    f.span = drawCount - f.selectedDraw;
    f.endDraw = f.span > MaxDraws ? f.selectedDraw + MaxDraws - 1 : drawCount - 1;
    f.spanLabel = SpanLabel(f.span);
    f.startText = dateText;
    f.endText = LongDateText(DateOfDraw(f.endDraw), 2);
    f.testedNumberText = RightAligned(f.testedNumber, 2);

    for (int k = 1; k <= 9; ++k) {
        TrendGridStep& step = f.grid[static_cast<std::size_t>(k - 1)];
        step.k = k;
        step.yAbove = BaseY - GridStep * k;
        step.yBelow = BaseY + GridStep * k;
        const std::string digits = RightAligned(k, 2);
        step.plusText = '+' + digits;
        step.minusText = '-' + digits;
    }

    // The level is a running sum, added draw by draw, so that its rounding is that of the
    // graph's own walk.
    const int draws = drawCount == 0 ? 0 : f.endDraw - f.selectedDraw + 1;
    f.points.resize(static_cast<std::size_t>(draws + 1));
    f.points[0] = LineStart;
    double level = BaseY;
    for (int k = 1; k <= draws; ++k) {
        level += history.Holds(f.testedNumber, f.selectedDraw + k - 1) ? HitStep : MissStep;
        f.points[static_cast<std::size_t>(k)] = {LineStart.x + k, static_cast<int>(level)};
    }
    return f;
}

double GridLevel(int y) {
    return static_cast<double>(BaseY - y) / GridStep;
}

void PaintTrend(const TrendFigures& f, DeviceContext& dc) {
    dc.SetBkColor(colour::LightGrey);
    dc.DrawFilledBox(1, 1, 637, 439, 3, colour::Red);

    dc.SetTextColor(colour::DarkBlue);
    dc.TextOut(500, 5, "Tested Number:");
    dc.TextOut(94, 5, "From:");
    dc.TextOut(111, 20, "To:");

    dc.SetTextColor(colour::Purple);
    dc.TextOut(10, 5, f.spanLabel);
    dc.TextOut(140, 5, f.startText);
    dc.TextOut(140, 20, f.endText);

    dc.SetTextColor(colour::Blue);
    dc.TextOut(610, 5, f.testedNumberText);

    dc.DrawLine(10, BaseY, 610, BaseY, PenSolid, 1, colour::Blue);
    dc.TextOut(624, 212, "0");
    for (const TrendGridStep& step : f.grid) {
        dc.DrawLine(8, step.yBelow, 610, step.yBelow, PenDotted, 1, colour::Yellow);
        dc.DrawLine(8, step.yAbove, 610, step.yAbove, PenDotted, 1, colour::Yellow);
        dc.TextOut(613, step.yAbove - 8, step.plusText);
        dc.TextOut(616, step.yBelow - 8, step.minusText);
    }

    // One connected path with a red pen of width 4: each segment starts where the last
    // one ended.
    for (std::size_t i = 1; i < f.points.size(); ++i) {
        const TrendPoint& from = f.points[i - 1];
        const TrendPoint& to = f.points[i];
        dc.DrawLine(from.x, from.y, to.x, to.y, PenSolid, 4, colour::Red);
    }
}

}  // namespace keno::trend
