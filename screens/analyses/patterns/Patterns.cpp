// The Patterns screen: its figures and paint.
#include "screens/analyses/patterns/Patterns.h"

#include "framework/core/TextFormat.h"

namespace keno::patterns {

namespace {

constexpr int GridTop = 17;      // a click must lie below this row
// At 368 PatternsNumberAt would give 350 / 5 + 1 = 71, which is no number; 367 still gives 70.
constexpr int GridBottom = 368;  // and above this one

// Columns are 3 pixels apart, from x 48 for the oldest draw to 591 for position 182.
int ColumnX(int position) {
    return 3 * position + 45;
}

}  // namespace

PatternsFigures ComputePatterns(const DrawStore::Window& window, int testedNumber) {
    PatternsFigures f;
    f.testedNumber = testedNumber;
    // The trailing space keeps the width at 3 characters for one and two digits alike, so a new
    // number covers the old one without clearing.
    f.numberText = RightAligned(testedNumber, 2) + " ";
    f.ticks.reserve(static_cast<std::size_t>(RingSlots * NumbersPerDraw));
    for (int i = 1; i <= RingSlots; ++i) {
        for (std::uint8_t b : window[static_cast<std::size_t>(i - 1)]) {
            PatternsTick tick;
            tick.position = i;
            tick.number = b;
            tick.x = ColumnX(i);
            tick.y1 = 5 * b + 14;
            tick.y2 = 5 * b + 18;
            tick.tested = b == testedNumber;
            f.ticks.push_back(tick);
        }
    }
    return f;
}

bool PatternsTakesClick(int y) {
    return y > GridTop && y < GridBottom;
}

int PatternsNumberAt(int clickY) {
    // Without this test, y 14 to 18 would pick number 1, because the division cuts a small
    // negative quotient to 0.
    if (clickY <= 18) {
        return 0;
    }
    // Number 1 answers to y 19 to 23 and number 2 starts at 24, the same rows their ticks cover.
    return (clickY - 18) / 5 + 1;
}

int PatternsClickYOf(int n) {
    // This lies one pixel below the top of the row, so PatternsNumberAt returns n: for 7 it is 50,
    // and 32 / 5 + 1 = 7.
    return 5 * n + 15;
}

ClientRect PatternsRow(int n) {
    // The frame stands one pixel outside the ticks above and below, and two pixels beyond the
    // first and last columns.
    return {ColumnX(1) - 2, 5 * n + 13, ColumnX(RingSlots) + 2, 5 * n + 19};
}

void PaintPatternsFrame(DeviceContext& dc) {
    dc.SetBkColor(colour::LightGrey);
    dc.DrawBoxOutline(1, 1, 636, 438, 3, colour::Violet);
    // The ruler uses the same ColumnX as the ticks, so each of its marks stays under its draw.
    for (int i = 1; i <= RingSlots; ++i) {
        dc.DrawLine(ColumnX(i), 370, ColumnX(i), 375, PenSolid, 1, colour::DarkRed);
    }
    dc.SetTextColor(colour::DarkBlue);
    dc.TextOut(47, 376, "<-6 Months Back");
    dc.TextOut(531, 376, "Present->");
    dc.SetTextColor(colour::Blue);
    dc.TextOut(270, 376, "6 Month Draws");
    dc.SetTextColor(colour::DarkRed);
    dc.TextOut(480, 3, "Indicated Number:");
}

void PaintPatternsGrid(const PatternsFigures& f, DeviceContext& dc) {
    // The grid sets its own colours because it is also redrawn without the frame.
    dc.SetBkColor(colour::LightGrey);
    dc.SetTextColor(colour::Yellow);
    dc.TextOut(604, 3, f.numberText);
    // Every tick is drawn again, so the old number's ticks turn purple and the new
    // number's yellow with nothing cleared.
    for (const PatternsTick& tick : f.ticks) {
        dc.DrawLine(tick.x, tick.y1, tick.x, tick.y2, PenSolid, 1,
                    tick.tested ? colour::Yellow : colour::Purple);
    }
}

}  // namespace keno::patterns
