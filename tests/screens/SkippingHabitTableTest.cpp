#include "screens/analyses/skipping/SkippingHabitTable.h"

#include <gtest/gtest.h>

#include "screens/ScreenRegistry.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <vector>

#include "framework/core/RecordingDeviceContext.h"
#include "tests/TestHistory.h"

using namespace keno::skipping;

namespace keno {
namespace {

using Op = RecordingDeviceContext::Op;

using test::StoreOf;

// 20 distinct numbers, holding `number` or not: the lowest 20 of 1..70 with or without it.
DrawRecord Draw(int number, bool holds) {
    DrawRecord record{};
    std::size_t k = 0;
    if (holds) {
        record[k++] = static_cast<std::uint8_t>(number);
    }
    for (int n = 1; k < record.size(); ++n) {
        if (n != number) {
            record[k++] = static_cast<std::uint8_t>(n);
        }
    }
    std::sort(record.begin(), record.end());
    return record;
}

// drawCount draws in which `number` occurs exactly in the draws listed.
DrawStore History(int drawCount, int number, const std::set<int>& occurrences) {
    std::vector<DrawRecord> history;
    for (int d = 0; d < drawCount; ++d) {
        history.push_back(Draw(number, occurrences.count(d) != 0));
    }
    return StoreOf(history);
}

// The counters that are not 0, as skip length -> count.
std::map<int, int> NonZero(const std::array<int, SkipCounters>& counters) {
    std::map<int, int> out;
    for (int g = 0; g < SkipCounters; ++g) {
        if (counters[static_cast<std::size_t>(g)] != 0) {
            out[g] = counters[static_cast<std::size_t>(g)];
        }
    }
    return out;
}

TEST(SkippingHabitTableTest, WindowLengthOfEachPeriod) {
    const int expected[] = {0, 182, 91, 42, 21, 7, 247};
    for (int period = 1; period <= 6; ++period) {
        EXPECT_EQ(SkippingWindowLength(period, 248), expected[period]) << "period " << period;
    }
    EXPECT_EQ(SkippingWindowLength(6, 32738), 32737);
}

// The number in draws 237 and 241 of 248: the skip of 3 ending at 241 and the open skip
// of 6 (draws 242..247) count in every period; the first occurrence, at 237, ends a skip
// of 237 draws, tallied wherever draw 237 lies in the window: every period but the week.
TEST(SkippingHabitTableTest, TwoOccurrencesNearTheEnd) {
    const DrawStore store = History(248, 5, {237, 241});
    const std::map<int, int> withFirst{{3, 1}, {6, 1}, {99, 1}};
    const std::map<int, int> weekOnly{{3, 1}, {6, 1}};
    const std::map<int, std::map<int, int>> expected{
        {1, withFirst}, {2, withFirst}, {3, withFirst},
        {4, withFirst}, {5, weekOnly},  {6, withFirst},
    };
    for (const auto& [period, counts] : expected) {
        EXPECT_EQ(NonZero(ComputeSkipping(store, 5, period).counters), counts)
            << "period " << period;
    }
}

// Draw 240 is the first of the week's window (247 - 7 = 240 is left out): an occurrence
// there is not tallied for the week, one at 241 is.
TEST(SkippingHabitTableTest, TheWindowStartsAfterLastDrawMinusLength) {
    EXPECT_EQ(NonZero(ComputeSkipping(History(248, 9, {240}), 9, 5).counters),
              (std::map<int, int>{{7, 1}}));
    EXPECT_EQ(NonZero(ComputeSkipping(History(248, 9, {241}), 9, 5).counters),
              (std::map<int, int>{{6, 1}, {99, 1}}));
}

// Only draw 0 holds the number: its occurrence lies outside every window, period 6's
// too (draws 1..247), so only the open skip of 247 draws counts, in the last cell.
TEST(SkippingHabitTableTest, OccurrenceInDrawZeroOnly) {
    const DrawStore store = History(248, 12, {0});
    for (int period = 1; period <= 6; ++period) {
        EXPECT_EQ(NonZero(ComputeSkipping(store, 12, period).counters),
                  (std::map<int, int>{{99, 1}}))
            << "period " << period;
    }
    const SkippingFigures all = ComputeSkipping(store, 12, 6);
    EXPECT_EQ(all.windowLength, 247);
    EXPECT_EQ(all.drawCountText, "248");
}

TEST(SkippingHabitTableTest, NumberThatNeverOccursHasOnlyItsOpenSkip) {
    const DrawStore store = History(248, 70, {});
    for (int period = 1; period <= 6; ++period) {
        EXPECT_EQ(NonZero(ComputeSkipping(store, 70, period).counters),
                  (std::map<int, int>{{99, 1}}))
            << "period " << period;
    }
}

// 182 draws and the 6-month window of 182: every draw lies inside it, so the occurrence
// in draw 0 ends a skip of length 0. The number also comes up in the last draw, so no
// skip is open. Period 6 (181 draws) leaves draw 0 out.
TEST(SkippingHabitTableTest, HistoryNoLongerThanTheWindow) {
    const DrawStore store = History(182, 33, {0, 1, 50, 181});
    EXPECT_EQ(NonZero(ComputeSkipping(store, 33, 1).counters),
              (std::map<int, int>{{0, 2}, {48, 1}, {99, 1}}));
    EXPECT_EQ(NonZero(ComputeSkipping(store, 33, 6).counters),
              (std::map<int, int>{{0, 1}, {48, 1}, {99, 1}}));
}

// Skips of 98 keep their own cell; 99, 100 and longer share the last.
TEST(SkippingHabitTableTest, SkipsOfNinetyNineOrMoreGoToTheLastCell) {
    // Skips: 100 (the first occurrence), 98, 99, 100, 98, then an open skip of 150.
    const DrawStore store = History(650, 2, {100, 199, 299, 400, 499});
    EXPECT_EQ(NonZero(ComputeSkipping(store, 2, 6).counters),
              (std::map<int, int>{{98, 2}, {99, 4}}));
}

// Over all draws but draw 0 every occurrence ends one tallied skip, and one more is open
// unless the number came up last: the counters add up to that on random histories.
TEST(SkippingHabitTableTest, EveryOccurrenceAfterDrawZeroEndsOneTalliedSkip) {
    const std::vector<DrawRecord> history = test::RandomDraws(1500, 11);
    const DrawStore store = StoreOf(history);
    for (int number : {1, 35, 70}) {
        int occurrences = 0;
        for (int d = 1; d < 1500; ++d) {
            const DrawRecord& draw = history[static_cast<std::size_t>(d)];
            occurrences += static_cast<int>(std::count(draw.begin(), draw.end(), number));
        }
        const DrawRecord& last = history.back();
        const int open = std::count(last.begin(), last.end(), number) == 0 ? 1 : 0;
        const SkippingFigures f = ComputeSkipping(store, number, 6);
        EXPECT_EQ(std::accumulate(f.counters.begin(), f.counters.end(), 0), occurrences + open)
            << "number " << number;
    }
}

// The tally read occurrence by occurrence: each occurrence whose draw lies in the window
// ends the skip since the one before, and the skip still open at the last draw counts in
// every period.
std::array<int, SkipCounters> TalliedOneByOne(const std::vector<int>& occurrences, int drawCount,
                                              int windowLength) {
    std::array<int, SkipCounters> counters{};
    const int last = drawCount - 1;
    int next = 0;
    for (const int i : occurrences) {
        if (i > last - windowLength) {
            ++counters[static_cast<std::size_t>(std::min(i - next, LongSkipCounter))];
        }
        next = i + 1;
    }
    if (next <= last) {
        ++counters[static_cast<std::size_t>(std::min(last + 1 - next, LongSkipCounter))];
    }
    return counters;
}

// The tally counts the short skips a word of 64 draws at a time, several words at once
// where the processor can, and walks the long ones: on histories whose lengths fall on
// either side of the words' and blocks' ends, with one number drawn seldom (long skips
// across words) and one in runs of 40 draws, every number and period agrees with the
// tally read one occurrence at a time.
TEST(SkippingHabitTableTest, TheTallyAgreesWithOneReadOccurrenceByOccurrence) {
    const int lengths[] = {182, 191, 255,  256,  257,  320,  447,         511,
                           640, 703, 1024, 1089, 4097, 9000, MaxDrawCount};
    for (const int drawCount : lengths) {
        std::mt19937 random(static_cast<unsigned>(drawCount));
        std::vector<DrawRecord> history;
        std::array<std::vector<int>, HighestNumber + 1> occurrences;
        for (int d = 0; d < drawCount; ++d) {
            std::vector<int> numbers(68);
            std::iota(numbers.begin(), numbers.end(), 1);
            std::shuffle(numbers.begin(), numbers.end(), random);
            numbers.resize(NumbersPerDraw);
            if ((d / 40) % 3 == 0) {
                numbers.back() = 69;
            }
            if (random() % 97 == 0) {
                numbers.front() = 70;
            }
            std::sort(numbers.begin(), numbers.end());
            DrawRecord draw{};
            for (std::size_t k = 0; k < draw.size(); ++k) {
                draw[k] = static_cast<std::uint8_t>(numbers[k]);
                occurrences[static_cast<std::size_t>(numbers[k])].push_back(d);
            }
            history.push_back(draw);
        }
        const DrawStore store = StoreOf(history);
        for (int number = 1; number <= HighestNumber; ++number) {
            for (int period = 1; period <= 6; ++period) {
                const int window = SkippingWindowLength(period, drawCount);
                ASSERT_EQ(TallySkips(store, number, window),
                          TalliedOneByOne(occurrences[static_cast<std::size_t>(number)], drawCount,
                                          window))
                    << drawCount << " draws, number " << number << ", period " << period;
            }
        }
    }
}

TEST(SkippingHabitTableTest, LabelsAndNumberTexts) {
    const DrawStore store = History(248, 7, {3});
    const std::vector<std::string> labels{
        "  Past 6 Months - 182 Draws",     "   Past 3 Months - 91 Draws ",
        "   Past 6 Weeks - 42 Draws  ",    "   Past 3 Weeks - 21 Draws  ",
        "     Past Week - 7 Draws       ", "  Draws since April 29, 1996",
    };
    for (int period = 1; period <= 6; ++period) {
        const SkippingFigures f = ComputeSkipping(store, 7, period);
        EXPECT_EQ(f.label, labels[static_cast<std::size_t>(period - 1)]);
        EXPECT_EQ(f.drawCountText, period == 6 ? "248" : "") << "period " << period;
    }
    EXPECT_EQ(ComputeSkipping(store, 7, 1).testedNumberText, " 7  ");
    EXPECT_EQ(ComputeSkipping(store, 70, 1).testedNumberText, "70  ");
    // Out-of-range periods are taken as the nearest.
    EXPECT_EQ(ComputeSkipping(store, 7, 0).selectedPeriod, 1);
    EXPECT_EQ(ComputeSkipping(store, 7, 9).selectedPeriod, 6);
}

TEST(SkippingHabitTableTest, CellsPlaceCounterTenRPlusQ) {
    const DrawStore store = History(248, 4, {237, 241});
    const SkippingFigures f = ComputeSkipping(store, 4, 1);
    const SkippingCell& three = f.cells[3];  // row 0, column 3
    EXPECT_EQ(three.counter, 1);
    EXPECT_EQ(three.text, "  1");
    EXPECT_EQ(std::tie(three.textX, three.textY), std::make_tuple(267, 70));
    EXPECT_EQ(std::tie(three.boxLeft, three.boxTop, three.boxRight, three.boxBottom),
              std::make_tuple(261, 72, 297, 83));
    const SkippingCell& last = f.cells[99];  // row 9, column 9
    EXPECT_EQ(last.text, "  1");
    EXPECT_EQ(std::tie(last.textX, last.textY), std::make_tuple(507, 340));
    EXPECT_EQ(std::tie(last.boxLeft, last.boxTop, last.boxRight, last.boxBottom),
              std::make_tuple(501, 342, 537, 353));
    EXPECT_EQ(f.cells[42].text, "");  // row 4, column 2: no skips of 42
    EXPECT_EQ(std::tie(f.cells[42].textX, f.cells[42].textY), std::make_tuple(227, 190));
}

// Four-digit counts arise on long histories (skips of 0 over all draws): the text is
// shown in full, starting further left so that it ends inside the cell.
TEST(SkippingHabitTableTest, LongCountsAreNotCut) {
    std::vector<DrawRecord> history(1200, Draw(8, true));
    const SkippingFigures f = ComputeSkipping(StoreOf(history), 8, 6);
    EXPECT_EQ(f.counters[0], 1199);
    EXPECT_EQ(f.cells[0].text, "1199");
    EXPECT_EQ(f.cells[0].textX, 143);
    EXPECT_EQ(f.cells[0].boxLeft, 141);
}

TEST(SkippingHabitTableTest, FrameDrawsHeadingsGridAndBorders) {
    RecordingDeviceContext dc;
    PaintSkippingFrame(dc);

    const auto outlines = dc.CallsOf(Op::BoxOutline);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(std::tie(outlines[0].a, outlines[0].b, outlines[0].c, outlines[0].d),
              std::make_tuple(1, 1, 636, 438));
    EXPECT_EQ(outlines[0].penWidth, 3);
    EXPECT_EQ(outlines[0].colour, colour::Red);

    std::vector<std::string> texts;
    for (int k = 0; k <= 9; ++k) {
        texts.push_back(std::to_string(40 * k + 156) + ",40:" + std::to_string(k));
        if (k >= 1) {
            texts.push_back("111," + std::to_string(30 * k + 70) + ":" + std::to_string(10 * k));
        }
    }
    texts.push_back("500,7:Tested Number:");
    EXPECT_EQ(dc.Texts(), texts);
    for (const auto& call : dc.CallsOf(Op::TextOut)) {
        EXPECT_EQ(call.textColour, call.text == "Tested Number:" ? colour::DarkBlue : colour::Black)
            << call.text;
        EXPECT_EQ(call.bkColour, colour::LightGrey);
    }

    std::vector<std::tuple<int, int, int, int, int, Rgb>> lines;
    for (const auto& call : dc.CallsOf(Op::Line)) {
        EXPECT_EQ(call.penStyle, PenSolid);
        lines.emplace_back(call.a, call.b, call.c, call.d, call.penWidth, call.colour);
    }
    std::vector<std::tuple<int, int, int, int, int, Rgb>> expected;
    for (int k = 1; k <= 9; ++k) {
        expected.emplace_back(102, 30 * k + 63, 536, 30 * k + 63, 2, colour::Blue);
        expected.emplace_back(40 * k + 139, 36, 40 * k + 139, 360, 2, colour::Blue);
    }
    expected.emplace_back(98, 32, 539, 32, 5, colour::Red);
    expected.emplace_back(98, 62, 539, 62, 5, colour::Red);
    expected.emplace_back(98, 363, 539, 363, 5, colour::Red);
    expected.emplace_back(98, 35, 98, 363, 5, colour::Red);
    expected.emplace_back(138, 35, 138, 363, 5, colour::Red);
    expected.emplace_back(539, 35, 539, 363, 5, colour::Red);
    EXPECT_EQ(lines, expected);
}

// The table redraw: number in yellow, every cell cleared and the non-zero ones written
// in purple, then the blanking spaces and the label in blue, and for period 6 the draw
// count in yellow over the spaces.
TEST(SkippingHabitTableTest, TableClearsEveryCellAndWritesTheCounts) {
    const DrawStore store = History(248, 5, {237, 241});
    for (int period : {1, 6}) {
        RecordingDeviceContext dc;
        PaintSkippingTable(ComputeSkipping(store, 5, period), dc);
        ASSERT_FALSE(dc.Calls().empty());
        EXPECT_EQ(dc.Calls().front().op, Op::SetBkColor);
        EXPECT_EQ(dc.Calls().front().colour, colour::LightGrey);
        EXPECT_TRUE(dc.CallsOf(Op::Line).empty());
        EXPECT_TRUE(dc.CallsOf(Op::BoxOutline).empty());

        // The 100 cells, then the label line up to the "Tested Number:" caption.
        const auto boxes = dc.CallsOf(Op::FilledBox);
        ASSERT_EQ(boxes.size(), 101u);
        for (int r = 0; r < 10; ++r) {
            for (int q = 0; q < 10; ++q) {
                const auto& box = boxes[static_cast<std::size_t>(10 * r + q)];
                EXPECT_EQ(std::tie(box.a, box.b, box.c, box.d),
                          std::make_tuple(40 * q + 141, 30 * r + 72, 40 * q + 177, 30 * r + 83));
            }
        }
        EXPECT_EQ(std::tie(boxes[100].a, boxes[100].b, boxes[100].c, boxes[100].d),
                  std::make_tuple(200, 7, 499, 23));
        for (const auto& box : boxes) {
            EXPECT_EQ(box.penWidth, 1);
            EXPECT_EQ(box.colour, colour::LightGrey);
        }

        std::vector<std::string> texts{"610,7: 5  ", "267,70:  1", "387,70:  1", "507,340:  1",
                                       "200,7:          "};
        texts.push_back(period == 1 ? "240,7:  Past 6 Months - 182 Draws"
                                    : "240,7:  Draws since April 29, 1996");
        if (period == 6) {
            texts.push_back("200,7:248");
        }
        EXPECT_EQ(dc.Texts(), texts) << "period " << period;
        std::vector<Rgb> colours;
        for (const auto& call : dc.CallsOf(Op::TextOut)) {
            colours.push_back(call.textColour);
        }
        std::vector<Rgb> expectedColours{colour::Yellow, colour::Purple, colour::Purple,
                                         colour::Purple, colour::Blue,   colour::Blue};
        if (period == 6) {
            expectedColours.push_back(colour::Yellow);
        }
        EXPECT_EQ(colours, expectedColours);
    }
}

// Each cell's text comes after its own clearing box, so a later box never covers it.
TEST(SkippingHabitTableTest, EachCellIsClearedBeforeItsText) {
    RecordingDeviceContext dc;
    PaintSkippingTable(ComputeSkipping(History(248, 5, {237, 241}), 5, 1), dc);
    const auto& calls = dc.Calls();
    for (std::size_t k = 0; k < calls.size(); ++k) {
        if (calls[k].op == Op::TextOut && calls[k].textColour == colour::Purple) {
            ASSERT_GT(k, 0u);
            EXPECT_EQ(calls[k - 1].op, Op::FilledBox);
            EXPECT_LE(calls[k - 1].a, calls[k].a);
            EXPECT_EQ(calls[k - 1].b, calls[k].b + 2);
        }
    }
}

TEST(SkippingHabitTableTest, ScreenDefinition) {
    const ScreenDefinition& screen = *Screens().FindDefinition(skipping::Code);

    AppState state;
    state.selection.SelectedPeriod = 6;
    state.selection.TestedNumber = 23;
    screen.onOpen(state);
    EXPECT_EQ(state.selection.SelectedPeriod, 1);
    EXPECT_EQ(state.selection.TestedNumber, 23);
}

// The paint is the frame and then the table; the redraw command 11117 is the table
// alone, and any other redraw command draws nothing.
TEST(SkippingHabitTableTest, PaintIsFrameThenTableAndTheRedrawIsTheTable) {
    const ScreenDefinition& screen = *Screens().FindDefinition(skipping::Code);
    AppState state;
    state.selection.TestedNumber = 14;
    state.selection.SelectedPeriod = 3;
    const SkippingFigures f = ComputeSkipping(state.history.store, 14, 3);

    RecordingDeviceContext painted;
    screen.paint(state, painted);
    RecordingDeviceContext expected;
    PaintSkippingFrame(expected);
    PaintSkippingTable(f, expected);
    EXPECT_EQ(painted.Texts(), expected.Texts());
    EXPECT_EQ(painted.Calls().size(), expected.Calls().size());

    RecordingDeviceContext redrawn;
    screen.redraw(state, redrawn, 11117);
    RecordingDeviceContext table;
    PaintSkippingTable(f, table);
    EXPECT_EQ(redrawn.Texts(), table.Texts());
    EXPECT_EQ(redrawn.Calls().size(), table.Calls().size());

    for (int command : {11115, 11116, 11118}) {
        RecordingDeviceContext other;
        screen.redraw(state, other, command);
        EXPECT_TRUE(other.Calls().empty()) << command;
    }
}

}  // namespace
}  // namespace keno
