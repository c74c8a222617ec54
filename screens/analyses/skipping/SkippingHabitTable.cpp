#include "screens/analyses/skipping/SkippingHabitTable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/Ids.h"
#include "framework/TextFormat.h"

namespace keno::skipping {

namespace {

// Each label is drawn over the previous one, so the trailing spaces matter.
constexpr std::array<const char*, 7> PeriodLabels{
    "",
    "  Past 6 Months - 182 Draws",
    "   Past 3 Months - 91 Draws ",
    "   Past 6 Weeks - 42 Draws  ",
    "   Past 3 Weeks - 21 Draws  ",
    "     Past Week - 7 Draws       ",
    "  Draws since April 29, 1996",
};

constexpr int AllDrawsPeriod = 6;

// Counts up to 999 stand at 40q + 147 in three characters. Longer ones (long histories,
// period 6) start further left so that four digits still end inside the cell.
int CellTextX(std::size_t characters) {
    if (characters <= 3) {
        return 147;
    }
    return characters == 4 ? 143 : 141;
}

void Tally(std::array<int, SkipCounters>& counters, int skip) {
    ++counters[static_cast<std::size_t>(std::min(skip, LongSkipCounter))];
}

}  // namespace

int SkippingWindowLength(int selectedPeriod, int drawCount) {
    if (selectedPeriod >= AllDrawsPeriod) {
        return drawCount - 1;  // every draw but draw 0
    }
    return PeriodLength[static_cast<std::size_t>(std::max(selectedPeriod, 1))];
}

std::array<int, SkipCounters> TallySkips(const DrawStore& store, int testedNumber,
                                         int windowLength) {
    std::array<int, SkipCounters> counters{};
    const int last = store.DrawCount() - 1;
    const int firstTallied = std::max(last - windowLength + 1, 0);
    int next = 0;  // the draw just after the last occurrence seen
    if (testedNumber >= 1 && testedNumber <= HighestNumber) {
        const DrawOccurrences& occurrences = store.Occurrences();
        // Only the occurrences from the window on are tallied; the one before it tells
        // where the first tallied skip began.
        next = occurrences.LastDrawHoldingBefore(testedNumber, firstTallied) + 1;
        occurrences.ForEachDrawHolding(testedNumber, firstTallied, [&](int i) {
            Tally(counters, i - next);
            next = i + 1;
        });
    }
    if (next <= last) {
        Tally(counters, last + 1 - next);  // the skip still open at the most recent draw
    }
    return counters;
}

SkippingFigures ComputeSkipping(const DrawStore& store, int testedNumber, int selectedPeriod) {
    SkippingFigures f;
    f.testedNumber = testedNumber;
    f.selectedPeriod = std::clamp(selectedPeriod, 1, AllDrawsPeriod);
    f.windowLength = SkippingWindowLength(f.selectedPeriod, store.DrawCount());
    f.label = PeriodLabels[static_cast<std::size_t>(f.selectedPeriod)];
    f.testedNumberText = RightAligned(testedNumber, 2) + "  ";
    if (f.selectedPeriod == AllDrawsPeriod) {
        f.drawCountText = std::to_string(store.DrawCount());
    }
    f.counters = TallySkips(store, testedNumber, f.windowLength);
    for (int r = 0; r < 10; ++r) {
        for (int q = 0; q < 10; ++q) {
            const auto index = static_cast<std::size_t>(10 * r + q);
            SkippingCell& cell = f.cells[index];
            cell.counter = f.counters[index];
            if (cell.counter > 0) {
                cell.text = RightAligned(cell.counter, 3);
            }
            cell.textX = 40 * q + CellTextX(cell.text.size());
            cell.textY = 30 * r + 70;
            // The whole inside of the cell between the grid lines, from the digits' top
            // row down, so that a redraw leaves nothing of a longer count behind.
            cell.boxLeft = 40 * q + 141;
            cell.boxTop = 30 * r + 72;
            cell.boxRight = 40 * q + 177;
            cell.boxBottom = 30 * r + 83;
        }
    }
    return f;
}

void PaintSkippingFrame(DeviceContext& dc) {
    dc.SetBkColor(colour::LightGrey);
    dc.DrawBoxOutline(1, 1, 636, 438, 3, colour::Red);

    dc.SetTextColor(colour::Black);
    for (int k = 0; k <= 9; ++k) {
        dc.TextOut(40 * k + 156, 40, std::to_string(k));
        if (k >= 1) {  // row 0 has no heading
            dc.TextOut(111, 30 * k + 70, RightAligned(10 * k, 2));
            dc.DrawLine(102, 30 * k + 63, 536, 30 * k + 63, PenSolid, 2, colour::Blue);
            dc.DrawLine(40 * k + 139, 36, 40 * k + 139, 360, PenSolid, 2, colour::Blue);
        }
    }

    dc.DrawLine(98, 32, 539, 32, PenSolid, 5, colour::Red);
    dc.DrawLine(98, 62, 539, 62, PenSolid, 5, colour::Red);
    dc.DrawLine(98, 363, 539, 363, PenSolid, 5, colour::Red);
    dc.DrawLine(98, 35, 98, 363, PenSolid, 5, colour::Red);
    dc.DrawLine(138, 35, 138, 363, PenSolid, 5, colour::Red);
    dc.DrawLine(539, 35, 539, 363, PenSolid, 5, colour::Red);

    dc.SetTextColor(colour::DarkBlue);
    dc.TextOut(500, 7, "Tested Number:");
}

void PaintSkippingTable(const SkippingFigures& f, DeviceContext& dc) {
    dc.SetBkColor(colour::LightGrey);
    dc.SetTextColor(colour::Yellow);
    dc.TextOut(610, 7, f.testedNumberText);

    dc.SetTextColor(colour::Purple);
    for (const SkippingCell& cell : f.cells) {
        dc.DrawFilledBox(cell.boxLeft, cell.boxTop, cell.boxRight, cell.boxBottom, 1,
                         colour::LightGrey);
        if (!cell.text.empty()) {
            dc.TextOut(cell.textX, cell.textY, cell.text);
        }
    }

    // The labels differ in width in this font, so the line is cleared up to the caption
    // before the next label is drawn over it.
    dc.DrawFilledBox(200, 7, 499, 23, 1, colour::LightGrey);
    dc.SetTextColor(colour::Blue);
    dc.TextOut(200, 7, "          ");
    dc.TextOut(240, 7, f.label);
    if (!f.drawCountText.empty()) {
        dc.SetTextColor(colour::Yellow);
        dc.TextOut(200, 7, f.drawCountText);
    }
}

void PaintSkipping(const SkippingFigures& figures, DeviceContext& dc) {
    PaintSkippingFrame(dc);
    PaintSkippingTable(figures, dc);
}

}  // namespace keno::skipping
