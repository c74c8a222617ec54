// The Random Numbers Generator screen: its paint and responses.
#include "screens/random/RandomGenerator.h"

#include "screens/random/RandomSet.h"

#include <algorithm>

#include "framework/core/Ids.h"

namespace keno::random_numbers {

namespace {

using ids::FirstCountCommand;  // 201..209: sets of 2..10 numbers
using ids::GenerateButton;
using ids::LastCountCommand;
// Highest index of the ten-slot arrays. The clamps below use it so that no iterator or index runs
// past their end.
constexpr int LastSlot = 9;

struct SlotColours {
    Rgb box;
    Rgb digits;
};

// The second row repeats the first row's colours in the order 4, 3, 0, 1, 2.
constexpr std::array<SlotColours, 10> PlaceColours{{
    {colour::Grey, colour::Blue},
    {colour::Magenta, colour::Orange},
    {colour::Cyan, colour::Magenta},
    {colour::Red, colour::Green},
    {colour::Blue, colour::Red},
    {colour::Blue, colour::Red},
    {colour::Red, colour::Green},
    {colour::Grey, colour::Blue},
    {colour::Magenta, colour::Orange},
    {colour::Cyan, colour::Magenta},
}};

// Adds the lit cells of a two-digit number, tens from bx + 30 and units from bx + 73. Rows step by
// 19 but a cell runs 20 down, so lit cells one above the other join without a gap.
void AddGlyphCells(std::vector<DigitCell>& cells, int tens, int units, int bx, int by) {
    for (int row = 0; row < 7; ++row) {
        const int top = by + 19 * row + 33;
        for (int column = 0; column < 3; ++column) {
            // A tens digit of 0 is left out, so 7 shows as a lone units glyph and not as 07.
            if (tens > 0 && GlyphCellLit(tens, row, column)) {
                cells.push_back({bx + 30 + 10 * column, top, top + 20});
            }
            if (GlyphCellLit(units, row, column)) {
                cells.push_back({bx + 73 + 10 * column, top, top + 20});
            }
        }
    }
}

}  // namespace

bool GlyphCellLit(int digit, int row, int column) {
    if (digit < 0 || digit > 9 || row < 0 || row > 6 || column < 0 || column > 2) {
        return false;
    }
    const int code = DigitGlyphs[static_cast<std::size_t>(digit)][static_cast<std::size_t>(row)];
    const int bits = code + 1;  // left cell is the highest of the three bits
    // Digit 0, row 1 has code 4, so bits is 5 (binary 101): columns 0 and 2 are lit, column 1 is
    // dark.
    return ((bits >> (2 - column)) & 1) != 0;
}

void SortCurrentSet(std::array<std::uint8_t, 10>& set, int lastIndex) {
    const int last = std::clamp(lastIndex, 0, LastSlot);
    std::sort(set.begin(), set.begin() + last + 1);
}

namespace {

// Slots 0..last of the set, from the run's seed when one is set, else the time of day.
void Generate(RandomState& own, int last) {
    // Each call starts a new generator, so with a fixed seed the same count gives the same set
    // again.
    GenerateRandomSet(own.RandomSet, last, own.seed.value_or(TimeOfDaySeed()));
}

}  // namespace

void SeedEverySet(AppState& state, std::uint64_t seed) {
    state.screens.Own<RandomState>().seed = seed;
}

// Leaves lastIndex alone: its 0 tells the screen's first opening that no count was chosen yet.
void MakeStartUpSet(AppState& state) {
    Generate(state.screens.Own<RandomState>(), LastSlot);
}

void MakeSet(AppState& state, int count) {
    RandomState& own = state.screens.Own<RandomState>();
    // A count of 1 becomes 2 and one of 12 becomes 10. Slots above lastIndex keep older numbers,
    // so readers must stop there.
    own.lastIndex = std::clamp(count - 1, 1, LastSlot);
    Generate(own, own.lastIndex);
    SortCurrentSet(own.RandomSet, own.lastIndex);
}

void MakeSetOfCurrentCount(AppState& state) {
    MakeSet(state, Own(state).lastIndex + 1);
}

RandomFigures ComputeRandomFigures(const std::array<std::uint8_t, 10>& set, int lastIndex) {
    RandomFigures f;
    f.lastIndex = std::clamp(lastIndex, 0, LastSlot);
    // Sorts a copy; the stored set keeps its order.
    std::array<std::uint8_t, 10> sorted = set;
    SortCurrentSet(sorted, f.lastIndex);

    for (int k = 0; k <= LastSlot; ++k) {
        RandomPlace& place = f.places[static_cast<std::size_t>(k)];
        place.slot = k;
        // Slot 7 is column 2 of the second row: bx = 256, by = 189.
        place.bx = 128 * (k % 5);
        place.by = 189 * (k / 5);
        place.shown = k <= f.lastIndex;
        const SlotColours& colours = PlaceColours[static_cast<std::size_t>(k)];
        if (place.shown) {
            place.number = sorted[static_cast<std::size_t>(k)];
            f.shown.push_back(place.number);
            place.left = place.bx + 8;
            place.top = place.by + 15;
            place.right = place.bx + 119;
            place.bottom = place.by + 185;
            place.borderWidth = 5;
            place.border = colours.box;
            place.digitColour = colours.digits;
            AddGlyphCells(place.cells, place.number / 10, place.number % 10, place.bx, place.by);
        } else {
            // Covers a box drawn here before, thick border and all.
            place.left = place.bx + 6;
            // Each edge lies 2 outside that of a shown box (13 against 15 here), to take in its
            // 5-wide border.
            place.top = place.by + 13;
            place.right = place.bx + 121;
            place.bottom = place.by + 187;
            place.borderWidth = 1;
            place.border = colour::LightGrey;
        }
    }
    return f;
}

// Draws all ten places each time, so going from ten numbers to four also erases the other six. A
// place's box comes before its digits, as its filling would cover them.
void PaintRandom(const RandomFigures& f, DeviceContext& dc) {
    dc.DrawBoxOutline(1, 1, 636, 438, 3, colour::Magenta);
    for (const RandomPlace& place : f.places) {
        dc.DrawFilledBox(place.left, place.top, place.right, place.bottom, place.borderWidth,
                         place.border);
        for (const DigitCell& cell : place.cells) {
            // Columns are 10 apart and a cell is ten lines wide, so neighbours touch: centre 30
            // covers 27..36, centre 40 covers 37..46.
            for (int x = cell.centreX - 3; x <= cell.centreX + 6; ++x) {
                dc.DrawLine(x, cell.top, x, cell.bottom, PenSolid, 1, place.digitColour);
            }
        }
    }
}

}  // namespace keno::random_numbers
