#include "screens/analyses/patterns/Patterns.h"

#include "framework/Ids.h"
#include "framework/TextFormat.h"

namespace keno {

namespace {

constexpr int GridTop = 17;      // a click must lie below this row
constexpr int GridBottom = 368;  // and above this one
constexpr int NoClick = -1;

int ColumnX(int position) {
    return 3 * position + 45;
}

// The grid answers clicks on its rows; the x of a click plays no part.
void LeftButtonDown(AppState& state, ScreenHandle& window, const Event& event) {
    if (!PatternsTakesClick(event.y)) {
        return;
    }
    state.PatternsClickY = event.y;
    window.RequestRedraw(ids::RedrawPatterns);
}

}  // namespace

PatternsFigures ComputePatterns(const DrawStore::Window& window, int testedNumber) {
    PatternsFigures f;
    f.testedNumber = testedNumber;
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
    if (clickY <= 18) {
        return 0;
    }
    return (clickY - 18) / 5 + 1;
}

void ApplyPatternsClick(AppState& state) {
    const int number = PatternsNumberAt(state.PatternsClickY);
    if (number == 0) {
        return;
    }
    state.TestedNumber = number;
    state.PatternsClickY = NoClick;
}

void PaintPatternsFrame(DeviceContext& dc) {
    dc.SetBkColor(colour::LightGrey);
    dc.DrawBoxOutline(1, 1, 636, 438, 3, colour::Violet);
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

ScreenDefinition PatternsScreen() {
    ScreenDefinition screen;
    screen.code = 6;
    screen.title = "Patterns";
    screen.menu = "menu6";
    screen.buttons = {{ids::FirstStageExitButton, "Exit", 7, 395, 625, 40}};
    // This screen does not read the period, but opening it starts the period afresh.
    screen.onOpen = [](AppState& state) {
        state.PatternsClickY = NoClick;
        state.SelectedPeriod = 1;
    };
    // A kept click is applied by the redraw its press requests at once, so a paint finds
    // none pending and shows TestedNumber as it is.
    screen.paint = [](const AppState& state, DeviceContext& dc) {
        PaintPatternsFrame(dc);
        PaintPatternsGrid(ComputePatterns(state.store.RecentWindow(), state.TestedNumber), dc);
    };
    screen.redraw = [](AppState& state, DeviceContext& dc, int command) {
        if (command != ids::RedrawPatterns) {
            return;
        }
        ApplyPatternsClick(state);
        PaintPatternsGrid(ComputePatterns(state.store.RecentWindow(), state.TestedNumber), dc);
    };
    screen.ownEntries.OnLeftButtonDown(LeftButtonDown);
    return screen;
}

}  // namespace keno
