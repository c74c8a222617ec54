// The Random Numbers Generator screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/AppState.h"
#include "framework/core/Colours.h"
#include "framework/core/DeviceContext.h"
#include "framework/core/ScreenDefinition.h"

namespace keno::random_numbers {

// The block font of the ten digits: 7 row codes per glyph, top row first. A row code p
// lights the cells of p + 1 written in three binary digits, left cell first.
inline constexpr std::array<std::array<int, 7>, 10> DigitGlyphs{{
    {6, 4, 4, 4, 4, 4, 6},
    {1, 1, 1, 1, 1, 1, 1},
    {6, 4, 0, 1, 3, 3, 6},
    {6, 4, 0, 2, 0, 4, 6},
    {3, 4, 4, 6, 0, 0, 0},
    {6, 3, 3, 6, 0, 4, 6},
    {6, 4, 3, 3, 6, 4, 6},
    {6, 0, 0, 1, 1, 3, 3},
    {6, 4, 6, 1, 6, 4, 6},
    {6, 4, 6, 0, 0, 4, 6},
}};

// Whether cell (row 0..6, column 0..2, 0 = left) of the digit's glyph is lit.
bool GlyphCellLit(int digit, int row, int column);

// What this screen keeps for the whole run: a reopening shows the set last made, at its
// own count, so no number stands twice.
struct RandomState : ScreenState {
    // The main window's start-up pick of ten, then this screen's sets in its first slots.
    std::array<std::uint8_t, 10> RandomSet{};
    int lastIndex = 0;  // the last slot of the current set, 1..9; 0 before the first opening
    // Replaces the clock as the seed of every set (the command line's --seed), so that a
    // pick can be repeated.
    std::optional<std::uint64_t> seed;
};

// Sorts slots 0..lastIndex ascending, as the screen shows them.
void SortCurrentSet(std::array<std::uint8_t, 10>& set, int lastIndex);

// One lit cell of a block digit: ten 1-pixel vertical lines x = centreX - 3 .. centreX + 6,
// each from (x, top) to (x, bottom).
struct DigitCell {
    int centreX = 0;
    int top = 0;
    int bottom = 0;
};

// One of the ten places, two rows of five.
struct RandomPlace {
    int slot = 0;
    int bx = 0;          // 128 * (slot mod 5)
    int by = 0;          // 189 * (slot div 5)
    bool shown = false;  // part of the current set; otherwise the place is erased
    int number = 0;      // the slot's number (0 when not shown)
    // The box (shown) or the erased place: rectangle, border width and colour.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int borderWidth = 0;
    Rgb border{};
    Rgb digitColour{};
    std::vector<DigitCell> cells;  // row by row, column by column, tens cell before units
};

// Everything the screen shows for a set.
struct RandomFigures {
    int lastIndex = 0;  // slots 0..lastIndex are shown
    std::array<RandomPlace, 10> places{};
    std::vector<int> shown;  // the numbers in the boxes, in slot order (ascending)
};

// Lays out slots 0..lastIndex of the set (sorted for showing); a lastIndex outside 0..9
// is taken as the nearest of them.
RandomFigures ComputeRandomFigures(const std::array<std::uint8_t, 10>& set, int lastIndex);

void PaintRandom(const RandomFigures& figures, DeviceContext& dc);

// Screen code 10, "Random Numbers Generator".
// Its entry (window, main-window place, help, figures) is in RandomGeneratorEntry.cpp.
inline constexpr WindowCode Code = 10;

inline const RandomState& Own(const AppState& state) {
    return state.screens.Own<RandomState>();
}

// Seeds every set of the run with seed instead of the time of day.
void SeedEverySet(AppState& state, std::uint64_t seed);
// The main window's construction: ten numbers in the order drawn, as the first set.
void MakeStartUpSet(AppState& state);
// "Numbers to Generate" (and --count): a new set of count numbers, 2..10, sorted.
void MakeSet(AppState& state, int count);
// "Generate New Random Numbers": a new set of the current count, sorted.
void MakeSetOfCurrentCount(AppState& state);

}  // namespace keno::random_numbers
