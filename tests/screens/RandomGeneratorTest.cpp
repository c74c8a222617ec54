/*
 * Checks the random numbers screen at three levels: the digit glyphs, the figures computed from a
 * set, and the drawing calls made from those figures. The RandomScreen tests drive the registered
 * definition through Dispatch on an AppState, which holds the ten slots and lastIndex from one
 * step to the next. ComputeRandomFigures needs both, because slots past lastIndex may hold
 * leftovers. SeedEverySet has to run before a command whose set must be repeatable; otherwise the
 * clock gives the seed.
 */
#include "screens/random/RandomGenerator.h"

#include <gtest/gtest.h>

#include "screens/ScreenRegistry.h"

#include <algorithm>
#include <set>

#include "framework/core/RecordingDeviceContext.h"
#include "screens/random/RandomSet.h"
#include "tests/framework/core/FakeScreenHandle.h"

using namespace keno::random_numbers;

namespace keno {
namespace {

using Op = RecordingDeviceContext::Op;
using test::FakeScreenHandle;

// The glyphs as lit cells, top row first, written out independently of the row codes.
const char* const LitCells[10] = {
    "111 101 101 101 101 101 111", "010 010 010 010 010 010 010", "111 101 001 010 100 100 111",
    "111 101 001 011 001 101 111", "100 101 101 111 001 001 001", "111 100 100 111 001 101 111",
    "111 101 100 100 111 101 111", "111 001 001 010 010 100 100", "111 101 111 010 111 101 111",
    "111 101 111 001 001 101 111",
};

TEST(DigitGlyphs, RowCodesLightTheCellsOfEachDigit) {
    for (int digit = 0; digit < 10; ++digit) {
        std::string lit;
        for (int row = 0; row < 7; ++row) {
            if (row > 0)
                lit += ' ';
            for (int column = 0; column < 3; ++column)
                lit += GlyphCellLit(digit, row, column) ? '1' : '0';
        }
        EXPECT_EQ(lit, LitCells[digit]) << "digit " << digit;
    }
    // Digit 10, row 7 and column 3 are each one past their range and must read as unlit.
    EXPECT_FALSE(GlyphCellLit(10, 0, 0));
    EXPECT_FALSE(GlyphCellLit(8, 7, 0));
    EXPECT_FALSE(GlyphCellLit(8, 0, 3));
}

// State and window are new for each test, while screen refers to the definition in the shared
// registry. Tests that need known numbers write them through Set() before Open(), because opening
// sorts what it finds there.
struct RandomScreen : ::testing::Test {
    const ScreenDefinition& screen = *Screens().FindDefinition(random_numbers::Code);
    AppState state;
    FakeScreenHandle window;

    void Open() {
        state.navigation.Push(random_numbers::Code);
        screen.onOpen(state);
    }
    // The set the screen keeps for the run.
    std::array<std::uint8_t, 10>& Set() { return state.screens.Own<RandomState>().RandomSet; }
    // The ASSERT fails when none of the screen's own entries answers the event. It returns from
    // Run only, so the calling test still goes on to its next line.
    void Run(EventKind kind, int id) {
        ASSERT_TRUE(Dispatch(&screen.ownEntries, state, window, Event{kind, id, 0, 0}));
    }
    // An index, not a count: 9 means that all ten slots are in use.
    int LastIndex() const { return Own(state).lastIndex; }
};

TEST_F(RandomScreen, FirstOpeningShowsTheStartUpSetSortedWithoutNewNumbers) {
    // Ten different numbers out of order, so the result shows both that they were sorted and that
    // none was replaced.
    Set() = {40, 3, 70, 12, 9, 55, 1, 28, 61, 10};
    Open();
    EXPECT_EQ(LastIndex(), 9);
    const std::array<std::uint8_t, 10> sorted{1, 3, 9, 10, 12, 28, 40, 55, 61, 70};
    EXPECT_EQ(Set(), sorted);
    EXPECT_EQ(ComputeRandomFigures(Set(), LastIndex()).shown,
              std::vector<int>(sorted.begin(), sorted.end()));
}

// Each count command makes a new sorted set of that size at once, and the paint that
// follows only shows it; the slots above it keep what the earlier set left there.
TEST_F(RandomScreen, CountCommandsMakeSortedDistinctSetsOfTwoToTen) {
    Open();
    for (int count = 2; count <= 10; ++count) {
        SeedEverySet(state, static_cast<std::uint64_t>(count));
        // Kept from before the command, since the slots at and above count are compared with it
        // below.
        const std::array<std::uint8_t, 10> before = Set();
        const int invalidations = window.invalidations;
        // Command ids follow the count: 201 makes two numbers and 209 makes ten.
        Run(EventKind::Command, 199 + count);
        ASSERT_EQ(LastIndex(), count - 1);
        // One command asks for one repaint, no matter how many slots it changed.
        EXPECT_EQ(window.invalidations, invalidations + 1);

        const std::array<std::uint8_t, 10> made = Set();
        RecordingDeviceContext dc;
        screen.paint(state, dc);
        EXPECT_EQ(Set(), made);  // the paint changes nothing
        const RandomFigures f = ComputeRandomFigures(Set(), LastIndex());
        ASSERT_EQ(f.shown.size(), static_cast<std::size_t>(count));
        EXPECT_TRUE(std::is_sorted(f.shown.begin(), f.shown.end()));
        // A std::set drops repeats, so equal sizes prove that no number occurs twice.
        EXPECT_EQ(std::set<int>(f.shown.begin(), f.shown.end()).size(), f.shown.size());
        for (int k = 0; k < 10; ++k) {
            if (k < count) {
                EXPECT_GE(Set()[k], 1);
                EXPECT_LE(Set()[k], 70);
                EXPECT_EQ(f.shown[k], Set()[k]);
            } else {
                EXPECT_EQ(Set()[k], before[k]) << "slot " << k;
            }
            // The figures have ten places whatever the count, and those past it are marked as not
            // shown.
            EXPECT_EQ(f.places[k].shown, k < count);
        }
    }
}

// With a seed every set of the run comes from it: the same count gives the same set.
TEST_F(RandomScreen, GenerateButtonMakesANewSetOfTheCurrentCount) {
    Open();
    Run(EventKind::Command, 204);  // 5 numbers, seeded from the clock
    const std::array<std::uint8_t, 10> before = Set();
    Run(EventKind::Button, 1022);
    EXPECT_EQ(LastIndex(), 4);
    // Only the first five slots can differ. Comparing whole arrays would mix in slots 5 to 9,
    // which the next checks expect unchanged.
    EXPECT_NE(std::vector<int>(before.begin(), before.begin() + 5),
              std::vector<int>(Set().begin(), Set().begin() + 5));
    EXPECT_TRUE(std::is_sorted(Set().begin(), Set().begin() + 5));
    EXPECT_TRUE(std::equal(before.begin() + 5, before.end(), Set().begin() + 5));

    SeedEverySet(state, 7);
    Run(EventKind::Button, 1022);
    const std::array<std::uint8_t, 10> seeded = Set();
    Run(EventKind::Button, 1022);
    EXPECT_EQ(Set(), seeded);
}

TEST_F(RandomScreen, ReopeningKeepsTheLastCountSoNoNumberShowsTwice) {
    Set() = {40, 3, 70, 12, 9, 55, 1, 28, 61, 10};
    Open();
    Run(EventKind::Command, 202);  // 3 numbers
    const std::vector<int> made(Set().begin(), Set().begin() + 3);
    const std::array<std::uint8_t, 10> set = Set();
    // Closing takes the screen off the navigation, but the slots and lastIndex live on in the
    // state for the next opening.
    state.navigation.CloseFrom(1);  // Exit

    Open();
    // Going back to index 9 would bring leftovers into view. Slots 3 to 9 still hold 10, 12, 28,
    // 40, 55, 61 and 70 from the first sorted set, so a new set of three containing 10 would show
    // it twice.
    EXPECT_EQ(LastIndex(), 2);
    EXPECT_EQ(Set(), set);  // no new numbers
    EXPECT_EQ(ComputeRandomFigures(Set(), LastIndex()).shown, made);
}

TEST(RandomFigures, BoxesColoursAndErasedPlaces) {
    const std::array<std::uint8_t, 10> set{5, 17, 23, 31, 42, 49, 50, 63, 68, 70};
    const RandomFigures ten = ComputeRandomFigures(set, 9);
    // Colours go by slot, not by number: slot 1 has a magenta border here with 17, and again in
    // the paint test with 64.
    const Rgb borders[10] = {colour::Grey,    colour::Magenta, colour::Cyan, colour::Red,
                             colour::Blue,    colour::Blue,    colour::Red,  colour::Grey,
                             colour::Magenta, colour::Cyan};
    const Rgb digits[10] = {colour::Blue,   colour::Orange, colour::Magenta, colour::Green,
                            colour::Red,    colour::Red,    colour::Green,   colour::Blue,
                            colour::Orange, colour::Magenta};
    for (int k = 0; k < 10; ++k) {
        const RandomPlace& p = ten.places[k];
        // Places stand five to a row, 128 apart across and 189 down. Slot 7 starts at 256, 189,
        // which puts its box at 264, 204 to 375, 374.
        const int bx = 128 * (k % 5);
        const int by = 189 * (k / 5);
        EXPECT_EQ(std::tie(p.bx, p.by), std::make_tuple(bx, by));
        EXPECT_EQ(std::tie(p.left, p.top, p.right, p.bottom, p.borderWidth),
                  std::make_tuple(bx + 8, by + 15, bx + 119, by + 185, 5));
        EXPECT_EQ(p.border, borders[k]) << "slot " << k;
        EXPECT_EQ(p.digitColour, digits[k]) << "slot " << k;
        EXPECT_EQ(p.number, set[k]);
    }

    const RandomFigures two = ComputeRandomFigures(set, 1);
    for (int k = 2; k < 10; ++k) {
        const RandomPlace& p = two.places[k];
        const int bx = 128 * (k % 5);
        const int by = 189 * (k / 5);
        EXPECT_FALSE(p.shown);
        // A pen 5 wide reaches 2 pixels beyond its line, so the erased box is 2 pixels larger on
        // each side. With bx + 6 against bx + 8 it covers the old border completely.
        EXPECT_EQ(std::tie(p.left, p.top, p.right, p.bottom, p.borderWidth),
                  std::make_tuple(bx + 6, by + 13, bx + 121, by + 187, 1));
        EXPECT_EQ(p.border, colour::LightGrey);
        EXPECT_TRUE(p.cells.empty());
    }
    EXPECT_EQ(two.shown, (std::vector<int>{5, 17}));
}

// The lit cells of a place, as "tens"/"units" and the glyph row and column.
std::set<std::tuple<char, int, int>> CellsOf(const RandomPlace& p) {
    std::set<std::tuple<char, int, int>> cells;
    for (const DigitCell& c : p.cells) {
        // Rows begin at by + 33 and lie 19 apart, while a cell is 20 high, so neighbours share a
        // pixel row. The division rounds down, which is why top is rebuilt from row afterwards: by
        // + 60 would give row 1 but fail, as row 1 begins at by + 52.
        const int row = (c.top - p.by - 33) / 19;
        EXPECT_EQ(c.top, p.by + 33 + 19 * row);
        EXPECT_EQ(c.bottom, c.top + 20);
        const int offset = c.centreX - p.bx;
        // Tens columns are centred at bx + 30, 40 and 50, units columns at bx + 73, 83 and 93. An
        // offset of 83 becomes 'u', column 1.
        if (offset >= 30 && offset <= 50) {
            EXPECT_EQ((offset - 30) % 10, 0);
            cells.emplace('t', row, (offset - 30) / 10);
        } else {
            EXPECT_TRUE(offset >= 73 && offset <= 93 && (offset - 73) % 10 == 0) << offset;
            cells.emplace('u', row, (offset - 73) / 10);
        }
    }
    return cells;
}

// Builds the same triples as CellsOf, so the two sets compare directly. It relies on GlyphCellLit,
// which the first test holds against LitCells.
std::set<std::tuple<char, int, int>> GlyphCells(char place, int digit) {
    std::set<std::tuple<char, int, int>> cells;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 3; ++column)
            if (GlyphCellLit(digit, row, column))
                cells.emplace(place, row, column);
    return cells;
}

TEST(RandomFigures, NumbersBelowTenShowOnlyTheUnitsGlyph) {
    // Sorted for showing: 7, 10, 20, 38, 70 in slots 0..4, the same again lower down.
    const std::array<std::uint8_t, 10> set{70, 38, 7, 20, 10, 1, 2, 3, 4, 5};
    // With last index 4 the numbers from slot 5 on must stay out, or the 1 there would sort to the
    // front.
    const RandomFigures f = ComputeRandomFigures(set, 4);
    ASSERT_EQ(f.shown, (std::vector<int>{7, 10, 20, 38, 70}));
    EXPECT_EQ(CellsOf(f.places[0]), GlyphCells('u', 7));
    for (int k = 1; k <= 4; ++k) {
        const int n = f.shown[k];
        // Only a missing tens digit is left blank: 10 and 20 still draw their zero in the units
        // place.
        std::set<std::tuple<char, int, int>> expected = GlyphCells('t', n / 10);
        const auto units = GlyphCells('u', n % 10);
        expected.insert(units.begin(), units.end());
        EXPECT_EQ(CellsOf(f.places[k]), expected) << n;
    }
    // The one-digit number's cells stand between x = bx + 70 and bx + 99 only.
    for (const DigitCell& c : f.places[0].cells) {
        // Place 0 has bx = 0, so centreX needs no correction. A cell's ten lines run from centreX
        // - 3 to centreX + 6, and centres 73 to 93 give 70 to 99.
        EXPECT_GE(c.centreX - 3, 70);
        EXPECT_LE(c.centreX + 6, 99);
    }
}

TEST(RandomPaint, DrawsFrameBoxesAndTenLinesPerLitCell) {
    const std::array<std::uint8_t, 10> set{1, 64, 0, 0, 0, 0, 0, 0, 0, 0};
    const RandomFigures f = ComputeRandomFigures(set, 1);
    RecordingDeviceContext dc;
    PaintRandom(f, dc);
    const auto& calls = dc.Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].op, Op::BoxOutline);
    EXPECT_EQ(std::tie(calls[0].a, calls[0].b, calls[0].c, calls[0].d, calls[0].penWidth),
              std::make_tuple(1, 1, 636, 438, 3));
    EXPECT_EQ(calls[0].colour, colour::Magenta);

    const auto boxes = dc.CallsOf(Op::FilledBox);
    // The eight erased places are filled boxes too.
    ASSERT_EQ(boxes.size(), 10u);
    EXPECT_EQ(std::tie(boxes[1].a, boxes[1].b, boxes[1].c, boxes[1].d, boxes[1].penWidth),
              std::make_tuple(136, 15, 247, 185, 5));
    EXPECT_EQ(boxes[1].colour, colour::Magenta);

    // The 1 lights 7 cells; 64 lights 15 (glyph 6) + 11 (glyph 4).
    const auto lines = dc.CallsOf(Op::Line);
    ASSERT_EQ(lines.size(), 10u * (7 + 15 + 11));
    // The 1's top cell: middle column of the units place, x = 83 - 3 .. 83 + 6.
    EXPECT_EQ(std::tie(lines[0].a, lines[0].b, lines[0].c, lines[0].d),
              std::make_tuple(80, 33, 80, 53));
    EXPECT_EQ(std::tie(lines[9].a, lines[9].b), std::make_tuple(89, 33));
    // The 1 in slot 0 accounts for the first 70 lines, ten for each of its 7 cells.
    for (int i = 0; i < 70; ++i) {
        EXPECT_EQ(lines[i].colour, colour::Blue);
        EXPECT_EQ(lines[i].penWidth, 1);
        EXPECT_EQ(lines[i].penStyle, PenSolid);
    }
    for (std::size_t i = 70; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].colour, colour::Orange);
    // Each place is drawn before the next one's box.
    std::size_t secondBox = 0;
    while (!(calls[secondBox].op == Op::FilledBox && calls[secondBox].a == 136))
        ++secondBox;
    // The frame, the first box and the 70 lines of the 1 come before it, so its index is 72.
    EXPECT_EQ(secondBox, 1u + 1u + 70u);
}

}  // namespace
}  // namespace keno
