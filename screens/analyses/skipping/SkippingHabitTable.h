// The Skipping Habit Table screen.
#pragma once

#include <array>
#include <string>

#include "data/DrawStore.h"
#include "framework/core/DeviceContext.h"
#include "framework/core/ScreenDefinition.h"

namespace keno::skipping {

// Counter g (0..98) counts skips of exactly g draws; the last one all of 99 or more.
inline constexpr int SkipCounters = 100;
inline constexpr int LongSkipCounter = 99;

// One cell of the 10 x 10 table: row r, column q shows counter 10r + q.
struct SkippingCell {
    int counter = 0;
    std::string text;  // the counter right-aligned in 3 characters; empty when it is 0
    int textX = 0;     // 40q + 147 (further left for a count above 999)
    int textY = 0;     // 30r + 70
    // The light grey box that clears the cell before its text is drawn.
    int boxLeft = 0;    // 40q + 141
    int boxTop = 0;     // 30r + 72
    int boxRight = 0;   // 40q + 177
    int boxBottom = 0;  // 30r + 83
};

// Everything the table redraw shows for one tested number and period.
struct SkippingFigures {
    int testedNumber = 1;
    int selectedPeriod = 1;  // 1..6
    // Skips ending at a draw index above lastDraw - windowLength are tallied.
    int windowLength = 182;
    std::string label;             // drawn at (240, 7), spaces included
    std::string testedNumberText;  // right-aligned in 2 characters and two spaces
    std::string drawCountText;     // DrawCount, period 6 only; empty otherwise
    std::array<int, SkipCounters> counters{};
    std::array<SkippingCell, SkipCounters> cells{};
};

// The window length of a period: 182, 91, 42, 21, 7, or DrawCount - 1 for period 6.
int SkippingWindowLength(int selectedPeriod, int drawCount);

// Tallies the tested number's skips over the whole history: every skip whose ending
// occurrence lies among the last windowLength draws, and the open skip after the last
// occurrence (always).
std::array<int, SkipCounters> TallySkips(const DrawStore& store, int testedNumber,
                                         int windowLength);

// The tally and the texts for the period. A period outside 1..6 is taken as the nearest.
SkippingFigures ComputeSkipping(const DrawStore& store, int testedNumber, int selectedPeriod);

// The fixed parts: border, headings, grid and the "Tested Number:" caption.
void PaintSkippingFrame(DeviceContext& dc);
// The variable parts, drawn over what is there: number, cells and period label.
void PaintSkippingTable(const SkippingFigures& figures, DeviceContext& dc);
// The whole screen: the frame, then the table.
void PaintSkipping(const SkippingFigures& figures, DeviceContext& dc);

// Screen code 9, "Skipping Habit Table". Answers redraw command 11117 with the table.
// Its entry (window, main-window place, help, figures) is in SkippingHabitTableEntry.cpp.
inline constexpr WindowCode Code = 9;

}  // namespace keno::skipping
