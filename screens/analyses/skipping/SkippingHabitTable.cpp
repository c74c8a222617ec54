// The Skipping Habit Table: its figures and paint.
#include "screens/analyses/skipping/SkippingHabitTable.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "framework/core/Ids.h"
#include "framework/core/TextFormat.h"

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

// Several builds of one function on x86-64: with the processor's popcount instruction,
// which the baseline x86-64 lacks (the library's software count there made the tally
// three times slower), and without it; the loader picks the one the processor runs.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define KENO_WITH_POPCOUNT __attribute__((target_clones("popcnt", "default")))
#endif
#endif
#ifndef KENO_WITH_POPCOUNT
#define KENO_WITH_POPCOUNT
#endif

namespace {

// Tallies the gaps between set bits from bit `from` through bit `end` (a clear stand-in for
// an occurrence), the first gap opened by bit `previous` (-1: none). Short gaps are counted
// a word at a time; only each word's first gap and the rare long ones are walked bit by bit.
KENO_WITH_POPCOUNT void TallyGaps(std::span<const std::uint64_t> words, std::size_t from,
                                  std::size_t end, long long previous,
                                  std::array<int, SkipCounters>& counters) {
    constexpr int Short = 12;  // gaps below this are counted a word at a time
    std::array<int, Short> shortGaps{};
    const std::uint64_t endBit = std::uint64_t{1} << (end % 64);
    for (std::size_t w = from / 64; w <= end / 64; ++w) {
        std::uint64_t x = words[w];
        if (w == from / 64) {
            x &= ~std::uint64_t{0} << (from % 64);
        }
        if (w == end / 64) {
            x = (x & (endBit - 1)) | endBit;
        }
        if (x == 0) {
            continue;
        }
        const long long base = 64 * static_cast<long long>(w);
        Tally(counters, static_cast<int>(base + std::countr_zero(x) - previous - 1));
        std::uint64_t followed = ~std::uint64_t{0};  // the bits p with p + 1 .. p + k clear
        for (int k = 0; k < Short; ++k) {
            const std::uint64_t ahead = x >> (k + 1);
            shortGaps[static_cast<std::size_t>(k)] += std::popcount(x & followed & ahead);
            followed &= ~ahead;
        }
        const int top = 63 - std::countl_zero(x);
        for (std::uint64_t longer = x & followed & ~(std::uint64_t{1} << top); longer != 0;
             longer &= longer - 1) {
            Tally(counters, std::countr_zero(x >> (std::countr_zero(longer) + 1)));
        }
        previous = base + top;
    }
    for (int k = 0; k < Short; ++k) {
        counters[static_cast<std::size_t>(k)] += shortGaps[static_cast<std::size_t>(k)];
    }
}

}  // namespace

std::array<int, SkipCounters> TallySkips(const DrawStore& store, int testedNumber,
                                         int windowLength) {
    std::array<int, SkipCounters> counters{};
    const int last = store.DrawCount() - 1;
    if (last < 0) {
        return counters;
    }
    if (testedNumber < 1 || testedNumber > HighestNumber) {
        Tally(counters, last + 1);  // never drawn: one skip over the whole history
        return counters;
    }
    const DrawOccurrences& occurrences = store.Occurrences();
    const int firstTallied = std::max(last - windowLength + 1, 0);
    // The occurrences from the window on are tallied; the one before it opens the first
    // skip, and a stand-in just after the last draw closes the skip still open.
    TallyGaps(occurrences.Words(testedNumber), static_cast<std::size_t>(firstTallied),
              static_cast<std::size_t>(last + 1),
              occurrences.LastDrawHoldingBefore(testedNumber, firstTallied), counters);
    if (occurrences.Holds(testedNumber, last)) {
        --counters[0];  // no skip is open after an occurrence in the last draw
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
