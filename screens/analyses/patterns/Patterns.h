// The Patterns screen.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/DrawStore.h"
#include "framework/core/AppState.h"
#include "framework/core/DeviceContext.h"
#include "framework/core/NumberGridKeys.h"
#include "framework/core/ScreenDefinition.h"

namespace keno::patterns {

// One tick of the grid: number b of RecentWindow position i, a 1-pixel line from
// (x, y1) to (x, y2).
struct PatternsTick {
    int position = 0;     // 1..182, the column
    int number = 0;       // 1..70 (0, an empty slot, lands above row 1)
    int x = 0;            // 3i + 45
    int y1 = 0;           // 5b + 14
    int y2 = 0;           // 5b + 18
    bool tested = false;  // yellow; every other tick is purple
};

// Everything the pattern redraw shows for one indicated number.
struct PatternsFigures {
    int testedNumber = 1;
    std::string numberText;  // exactly 3 characters: " 7 ", "17 "
    // Column by column from the oldest draw, each draw's numbers in stored order.
    std::vector<PatternsTick> ticks;
};

// The ticks of RecentWindow positions 1..182 and the number display.
PatternsFigures ComputePatterns(const DrawStore::Window& window, int testedNumber);

// Whether the grid answers a left-button press at this height (17 < y < 368).
bool PatternsTakesClick(int y);
// The number a click on the grid selects (rows are bands 5 pixels high), or 0 for y 18
// or less, which selects nothing.
int PatternsNumberAt(int clickY);

// Where a click chooses number n's row, and that row as the keyboard's cursor frames it.
int PatternsClickYOf(int n);
ClientRect PatternsRow(int n);

// What this screen alone keeps, for one opening: the keyboard's number, chosen by Space
// or Enter as by a click on its row.
struct PatternsState : ScreenState {
    NumberCursor cursor;
};

// The fixed parts: border, time ruler and captions.
void PaintPatternsFrame(DeviceContext& dc);
// The number display and every tick, drawn over what is there without clearing.
void PaintPatternsGrid(const PatternsFigures& figures, DeviceContext& dc);

// Screen code 6, "Patterns". Answers redraw command 11116 with the grid.
// Its entry (window, main-window place, help, figures) is in PatternsEntry.cpp.
inline constexpr WindowCode Code = 6;

inline const PatternsState& Own(const AppState& state) {
    return state.screens.Own<PatternsState>();
}

}  // namespace keno::patterns
