/*
 * Checks the chart of how often the numbers were drawn from the first draw up to the selected one.
 * A history, built in or made by HistoryWithCounts, is turned into occurrences;
 * ComputeFrequencyChart reduces these to counts, a floating-point Scale, ticks and bars, and
 * PaintFrequencyChart draws the figures into a recording context whose calls are compared as text.
 * Heights are cut to whole pixels, so several checks allow for a value that rounding leaves one
 * pixel lower.
 */
#include "screens/dates/frequency-chart/FrequencyChart.h"

#include <gtest/gtest.h>

#include "screens/ScreenRegistry.h"

#include <map>
#include <numeric>
#include <set>
#include <vector>

#include "framework/core/RecordingDeviceContext.h"

using namespace keno::frequency_chart;

namespace keno {
namespace {

using Op = RecordingDeviceContext::Op;

// A history of `draws` draws in which number n is drawn exactly counts[n] times. Copies of
// one number go to consecutive draws (round robin), so no draw holds a number twice; a
// draw left with fewer than 20 numbers keeps zeros, which count for no number.
std::vector<DrawRecord> HistoryWithCounts(int draws, const std::map<int, int>& counts) {
    // Both vectors start out as zeros, that is, with empty slots and nothing filled.
    std::vector<DrawRecord> history(static_cast<std::size_t>(draws));
    std::vector<int> filled(static_cast<std::size_t>(draws));
    int next = 0;
    for (const auto& [number, count] : counts) {
        EXPECT_LE(count, draws) << "number " << number;
        for (int c = 0; c < count; ++c, ++next) {
            // next runs on from number to number: with 245 draws, 56 copies of number 1 take draws
            // 0 to 55 and number 2 starts at draw 56.
            const auto d = static_cast<std::size_t>(next % draws);
            // Tested before the write, so a full draw is not written past its 20 slots.
            // ADD_FAILURE does not leave the function by itself, hence the return of what has been
            // filled so far.
            if (filled[d] == NumbersPerDraw) {
                ADD_FAILURE() << "too many numbers for " << draws << " draws";
                return history;
            }
            history[d][static_cast<std::size_t>(filled[d]++)] = static_cast<std::uint8_t>(number);
        }
    }
    return history;
}

// Every number 1..70 with the same count, except the ones named.
std::map<int, int> Counts(int common, std::map<int, int> except = {}) {
    // The map gets an entry for each number from 1 to 70, even where the count is 0. The scale
    // test relies on this when it looks counts up with at().
    std::map<int, int> counts;
    for (int n = 1; n <= HighestNumber; ++n) {
        counts[n] = except.count(n) ? except[n] : common;
    }
    return counts;
}

TEST(FrequencyChartTest, CountsTheDrawsUpToTheSelectedOneOnly) {
    const DrawStore& store = DrawStore::BuiltIn();
    // The total is 20 * (expectedSelected + 1), because the selected draw itself counts: draw 100
    // gives 101 * 20 = 2020. A selection outside the history is moved to its nearer end, -5 to 0
    // and 300 to 247.
    struct Case {
        int selected;
        int expectedSelected;
        int total;
    };
    for (const Case c : {Case{0, 0, 20}, Case{100, 100, 2020}, Case{247, 247, 4960},
                         Case{-5, 0, 20}, Case{300, 247, 4960}}) {
        const FrequencyChartFigures f = ComputeFrequencyChart(store.Occurrences(), c.selected, "");
        EXPECT_EQ(f.selectedDraw, c.expectedSelected) << c.selected;
        // The sum takes in index 0 as well; the check after it shows that this entry adds nothing.
        EXPECT_EQ(std::accumulate(f.counts.begin(), f.counts.end(), 0), c.total) << c.selected;
        EXPECT_EQ(f.counts[0], 0);
    }

    // Number 1 is in draw 0 but not in draw 1; number 7 the other way round.
    const FrequencyChartFigures first = ComputeFrequencyChart(store.Occurrences(), 0, "");
    const FrequencyChartFigures second = ComputeFrequencyChart(store.Occurrences(), 1, "");
    EXPECT_EQ(first.counts[1], 1);
    EXPECT_EQ(first.counts[7], 0);
    // Counts build up over the draws: number 1 is missing from draw 1 but keeps its count from
    // draw 0.
    EXPECT_EQ(second.counts[1], 1);
    EXPECT_EQ(second.counts[7], 1);
    EXPECT_EQ(second.counts[6], 2);  // in both
}

TEST(FrequencyChartTest, FirstDrawSelected) {
    // The numbers of draw 0 are written out here so that the expected bars do not depend on the
    // code being tested.
    const DrawRecord first{1,  2,  4,  6,  9,  13, 15, 16, 21, 28,
                           34, 37, 41, 48, 50, 52, 53, 54, 57, 68};
    const std::string to = "Monday April 29, 1996         (1 Draw)";
    const FrequencyChartFigures f =
        ComputeFrequencyChart(DrawStore::BuiltIn().Occurrences(), 0, to);
    EXPECT_EQ(f.dateDrawsText, to);
    EXPECT_EQ(f.Max, 1);
    EXPECT_EQ(f.Min, 0);
    // The counts are 0 and 1, so one count takes the full 331 pixels. A second step at 662 would
    // be far off the scale, which leaves one tick.
    EXPECT_DOUBLE_EQ(f.Scale, 331.0);
    EXPECT_EQ(f.LabelEvery, 1);
    ASSERT_EQ(f.ticks.size(), 1u);
    EXPECT_EQ(f.ticks[0].height, 331);
    EXPECT_EQ(f.ticks[0].value, 1);
    EXPECT_TRUE(f.ticks[0].labelled);
    // Labels are padded to four characters.
    EXPECT_EQ(f.labels, std::vector<std::string>{"   1"});
    EXPECT_EQ(f.minText, "   0");

    const std::set<int> drawn(first.begin(), first.end());
    for (const FrequencyChartBar& bar : f.bars) {
        const bool inDraw = drawn.count(bar.number) > 0;
        EXPECT_EQ(bar.count, inDraw ? 1 : 0) << bar.number;
        EXPECT_EQ(bar.x, 8 * bar.number + 54);
        // A drawn number reaches 355 - 331 = 24. The least count gets 356, one pixel off the base
        // line at 355, as a stub.
        EXPECT_EQ(bar.top, inDraw ? 24 : 356) << bar.number;
        EXPECT_EQ(bar.dotted, inDraw) << bar.number;
    }

    // The label of the one tick stands at (3, 16), the origin's at (3, 355).
    RecordingDeviceContext dc;
    PaintFrequencyChart(f, dc);
    const std::vector<std::string> texts = dc.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "3,16:   1"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "3,355:   0"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "51,415:" + to), texts.end());
}

TEST(FrequencyChartTest, CountsFrom56To83) {
    // 56 + 83 + 71 + 67 * 70 = 4900: 245 full draws.
    const auto history = HistoryWithCounts(245, Counts(70, {{1, 56}, {2, 83}, {3, 71}}));
    const FrequencyChartFigures f = ComputeFrequencyChart(DrawOccurrences(history), 244, "");
    EXPECT_EQ(f.Min, 56);
    EXPECT_EQ(f.Max, 83);
    // 331 / 27 is about 12.3 pixels a count, too close for a label at each tick, so every second
    // value is labelled.
    EXPECT_DOUBLE_EQ(f.Scale, 331.0 / 27);
    EXPECT_EQ(f.LabelEvery, 2);

    // Ticks for 57..83 at the truncated running sum of the scale; 84 would stand at 343.
    ASSERT_EQ(f.ticks.size(), 27u);
    for (int k = 1; k <= 27; ++k) {
        const FrequencyChartTick& tick = f.ticks[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(tick.value, 56 + k);
        // 331 and 27 have no common factor, so below k = 27 the true height has a fraction of at
        // least 1/27 and tiny rounding errors cannot change its whole part. For k = 2 it is 24.5,
        // cut to 24.
        if (k < 27) {
            EXPECT_EQ(tick.height, 331 * k / 27) << k;
        } else {
            // 331 exactly: rounding may leave it a pixel lower.
            EXPECT_TRUE(tick.height == 331 || tick.height == 330) << tick.height;
        }
        EXPECT_EQ(tick.labelled, tick.value % 2 == 0) << tick.value;
    }
    std::vector<std::string> labels;
    // These are the even values among 57 to 83. The least count, 56, is even too, but it has no
    // tick and its text is kept in minText.
    for (int v = 58; v <= 82; v += 2) {
        labels.push_back("  " + std::to_string(v));
    }
    EXPECT_EQ(f.labels, labels);
    EXPECT_EQ(f.minText, "  56");

    EXPECT_EQ(f.bars[0].top, 356);  // the least count: a stub
    EXPECT_FALSE(f.bars[0].dotted);
    // Number 2 has the greatest count, whose height of 331 may come out as 330, so the top is 24
    // or 25.
    EXPECT_TRUE(f.bars[1].top == 24 || f.bars[1].top == 25) << f.bars[1].top;
    // Number 3 lies 71 - 56 = 15 counts above the least; 183.9 is cut to 183, which puts the top
    // at 172.
    EXPECT_EQ(f.bars[2].top, 355 - 331 * 15 / 27);   // 183.9
    EXPECT_EQ(f.bars[69].top, 355 - 331 * 14 / 27);  // 171.6
    EXPECT_TRUE(f.bars[69].dotted);
}

// The height in pixels of `units` counts at 331 pixels for `range` counts, truncated:
// exact when the true value has a fraction; a whole value may come out one pixel lower
// through rounding, and either is sound.
void ExpectHeight(int actual, int units, int range) {
    const int exact = 331 * units / range;
    // No remainder means that the true height is a whole number. 15 units of 27 leave one, so 183
    // has to match exactly; 1 unit of 1 leaves none, so both 331 and 330 pass.
    if (331 * units % range == 0) {
        EXPECT_TRUE(actual == exact || actual == exact - 1)
            << actual << " for " << units << " of " << range;
    } else {
        EXPECT_EQ(actual, exact) << units << " of " << range;
    }
}

TEST(FrequencyChartTest, ScaleFollowsTheCountRange) {
    struct Case {
        int draws;
        std::map<int, int> counts;
        int Min;
        int Max;
        // The expected values agree with 16 / Scale + 1 cut to a whole number. A range of 20 has
        // Scale 16.55 and gives 1, a range of 21 has 15.76 and gives 2, and a range of 400 has
        // 0.83 and gives 20.
        int LabelEvery;
        int ticks;  // the steps below 335: 335 * range / 331 of them
    };
    const Case cases[] = {
        {10, Counts(2, {{9, 3}, {10, 1}}), 1, 3, 1, 2},
        {10, Counts(2, {{9, 4}, {10, 1}, {11, 1}}), 1, 4, 1, 3},
        {20, Counts(5, {{5, 6}, {6, 1}, {7, 1}, {8, 2}}), 1, 6, 1, 5},
        // LabelEvery grows to 2 where the scale falls below 16 pixels a count.
        {40, Counts(11, {{1, 10}, {2, 30}}), 10, 30, 1, 20},
        {40, Counts(11, {{1, 10}, {2, 31}}), 10, 31, 2, 21},
        // One pixel a count: steps up to 349 are taken, those from 335 on are not drawn.
        {331, Counts(10, {{1, 331}, {2, 0}}), 0, 331, 17, 334},
        {400, Counts(0, {{1, 331}, {2, 400}, {3, 100}}), 0, 400, 20, 404},
    };
    for (const Case& c : cases) {
        // The last draw is selected below, so the whole history counts and the map holds the
        // expected count of each bar.
        const auto history = HistoryWithCounts(c.draws, c.counts);
        const FrequencyChartFigures f =
            ComputeFrequencyChart(DrawOccurrences(history), c.draws - 1, "");
        const int range = c.Max - c.Min;
        SCOPED_TRACE("range " + std::to_string(range));
        EXPECT_EQ(f.Min, c.Min);
        EXPECT_EQ(f.Max, c.Max);
        EXPECT_DOUBLE_EQ(f.Scale, 331.0 / range);
        EXPECT_EQ(f.LabelEvery, c.LabelEvery);
        // For a range of 400, 335 * 400 / 331 = 404.8 gives 404 ticks, four beyond the greatest
        // count. For a range of 331 the step at 335 itself is left out, which gives 334.
        ASSERT_EQ(f.ticks.size(), static_cast<std::size_t>(c.ticks));
        for (std::size_t i = 0; i < f.ticks.size(); ++i) {
            const FrequencyChartTick& tick = f.ticks[i];
            const int units = static_cast<int>(i) + 1;
            EXPECT_EQ(tick.value, c.Min + units);
            ExpectHeight(tick.height, units, range);
            EXPECT_LT(tick.height, 335);
            EXPECT_EQ(tick.labelled, tick.value % c.LabelEvery == 0) << tick.value;
        }
        for (const FrequencyChartBar& bar : f.bars) {
            EXPECT_EQ(bar.count, c.counts.at(bar.number));
            if (bar.count == c.Min) {
                EXPECT_EQ(bar.top, 356) << bar.number;
            } else {
                // The height is recovered from the top by measuring from the base at 355. The stub
                // at 356 would come out as -1, which is why it is checked apart.
                ExpectHeight(355 - bar.top, bar.count - c.Min, range);
            }
            EXPECT_EQ(bar.dotted, bar.count != c.Min) << bar.number;
        }
    }
}

TEST(FrequencyChartTest, BelowOnePixelACountTicksShareHeights) {
    // Scale 0.1: ten steps a pixel, labels every 161 counts.
    const auto history = HistoryWithCounts(3400, Counts(950, {{1, 0}, {2, 3400}}));
    // 68 * 950 + 3400 = 68000 numbers fill the 3400 draws exactly, with number 2 in every one of
    // them.
    const FrequencyChartFigures f = ComputeFrequencyChart(DrawOccurrences(history), 3399, "");
    // 331 / 3400 would be about 0.097. The scale does not go that low here but stands at 0.1, and
    // the label step of 161 and the bar height of 340 below follow from that.
    ASSERT_DOUBLE_EQ(f.Scale, 0.1);
    // Heights 0..334 at about ten steps each.
    EXPECT_GE(f.ticks.size(), 3340u);
    // 0.1 has no exact binary form, so the running sum drifts and the number of ticks is given as
    // a range. The labels do not depend on it: 20 * 161 = 3220 lies below the range and 21 * 161 =
    // 3381 above it.
    EXPECT_LE(f.ticks.size(), 3352u);
    EXPECT_EQ(f.ticks.front().value, 1);
    EXPECT_EQ(std::count_if(f.ticks.begin(), f.ticks.end(),
                            [](const FrequencyChartTick& tick) { return tick.labelled; }),
              20);
    ASSERT_EQ(f.labels.size(), 20u);  // 161 .. 3220
    EXPECT_EQ(f.labels.front(), " 161");
    EXPECT_EQ(f.labels.back(), "3220");
    // Number 2 is 3400 * 0.1 = 340 pixels high: the limit that ends the ticks below 335 does not
    // cut the bars.
    EXPECT_EQ(f.bars[1].top, 15);  // 340 pixels high
}

TEST(FrequencyChartTest, EqualCountsGiveStubsAndOnlyTheOriginLabel) {
    // Seven draws holding every number twice.
    const auto history = HistoryWithCounts(7, Counts(2));
    const FrequencyChartFigures f = ComputeFrequencyChart(DrawOccurrences(history), 6, "");
    EXPECT_EQ(f.Max, 2);
    EXPECT_EQ(f.Min, 2);
    // Without a range there is no scale: Scale and LabelEvery are both 0 and there are no ticks.
    // LabelEvery cannot serve as a divisor in this state.
    EXPECT_EQ(f.Scale, 0.0);
    EXPECT_EQ(f.LabelEvery, 0);
    EXPECT_TRUE(f.ticks.empty());
    EXPECT_EQ(f.minText, "   2");
    for (const FrequencyChartBar& bar : f.bars) {
        EXPECT_EQ(bar.top, 356) << bar.number;
        EXPECT_FALSE(bar.dotted) << bar.number;
    }

    RecordingDeviceContext dc;
    PaintFrequencyChart(f, dc);
    // Tick labels and the least count's label are both purple, so a single purple text means that
    // no tick was labelled.
    std::vector<std::string> purpleTexts;
    for (const auto& call : dc.CallsOf(Op::TextOut)) {
        if (call.textColour == colour::Purple) {
            purpleTexts.push_back(call.text);
        }
    }
    EXPECT_EQ(purpleTexts, std::vector<std::string>{"   2"});
    for (const auto& call : dc.CallsOf(Op::Line)) {
        EXPECT_NE(call.colour, colour::Magenta);
        if (call.colour == colour::Purple) {
            // Bars and ticks share the purple pen and differ in width, 3 against 1. The field d is
            // the y at which the line ends, 356 for a stub.
            EXPECT_EQ(call.penWidth, 3);  // bars only, no ticks
            EXPECT_EQ(call.d, 356);
        }
    }
}

TEST(FrequencyChartTest, PaintDrawsFrameAxesTicksAndBarsInOrder) {
    // Number 5 least (1), number 66 greatest (4), the others 2: Scale 331 / 3.
    const auto history = HistoryWithCounts(10, Counts(2, {{5, 1}, {66, 4}, {67, 3}}));
    // At 110.33 pixels a count, the ticks for 2, 3 and 4 stand at 110, 220 and 331.
    const FrequencyChartFigures f = ComputeFrequencyChart(DrawOccurrences(history), 9, "To text");
    RecordingDeviceContext dc;
    PaintFrequencyChart(f, dc);
    const std::vector<std::string> calls = dc.Log();

    // The strings are compared one by one in drawing order, so a call that moves or changes colour
    // fails the test even if the finished picture stays the same.
    std::vector<std::string> expected = {
        "bk 192,192,192",
        "box 1,1-637,439 w3 255,0,0",
        "line 48,357-630,357 s0 w3 0,127,0",
        "text 255,255,0",
    };
    // A number's label is expected as two texts, tens above units. Below 10 the tens digit is a
    // blank that is still written: number 7 gives ' ' at (106,363) and '7' at (106,376).
    for (int n = 1; n <= 70; ++n) {
        const std::string digits = (n < 10 ? " " : "") + std::to_string(n);
        const std::string x = std::to_string(8 * n + 50);
        expected.push_back("out " + x + ",363 '" + digits.substr(0, 1) +
                           "' 255,255,0 on 192,192,192");
        expected.push_back("out " + x + ",376 '" + digits.substr(1, 1) +
                           "' 255,255,0 on 192,192,192");
    }
    // The third tick is the whole value 331 and may be a pixel lower, so its row is taken from the
    // computed height.
    const std::string tickThree = f.ticks[2].height == 331 ? "24" : "25";
    // A label stands 8 pixels above its tick: height 110 puts the tick at 355 - 110 = 245 and the
    // label at 347 - 110 = 237. The vertical axis comes before the ticks, and the least count's
    // label closes the list.
    const std::vector<std::string> rest = {
        "text 0,0,127",
        "out 60,5 'Number of Times Numbers Drawn' 0,0,127 on 192,192,192",
        "out 5,395 'From:' 0,0,127 on 192,192,192",
        "out 22,415 'To:' 0,0,127 on 192,192,192",
        "text 0,0,255",
        "out 51,395 'Monday April 29, 1996' 0,0,255 on 192,192,192",
        "out 51,415 'To text' 0,0,255 on 192,192,192",
        "line 50,5-50,356 s0 w3 0,127,0",
        "text 127,0,127",
        "out 3,237 '   2' 127,0,127 on 192,192,192",  // h 110
        "line 45,245-49,245 s0 w1 127,0,127",
        "out 3,127 '   3' 127,0,127 on 192,192,192",  // h 220
        "line 45,135-49,135 s0 w1 127,0,127",
        "out 3," + std::to_string(347 - f.ticks[2].height) + " '   4' 127,0,127 on 192,192,192",
        "line 45," + tickThree + "-49," + tickThree + " s0 w1 127,0,127",
        "out 3,355 '   1' 127,0,127 on 192,192,192",
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    // Stops the test if the log is too short, since calls[i] and the iterator range below would
    // run past its end.
    ASSERT_GE(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i], expected[i]) << "call " << i;
    }

    // Then the bars from 70 down to 1, each followed by its dotted line unless its count
    // is the least.
    std::vector<std::string> bars(calls.begin() + static_cast<std::ptrdiff_t>(expected.size()),
                                  calls.end());
    std::vector<std::string> expectedBars;
    for (int number = 70; number >= 1; --number) {
        const int x = 8 * number + 54;
        // Number 5 has the least count and gets the stub. Number 67 lies two counts above it, 220
        // pixels, and the numbers drawn twice lie one above it, 110 pixels.
        const int top = number == 5    ? 356
                        : number == 66 ? f.bars[65].top
                        : number == 67 ? 355 - 220
                                       : 355 - 110;
        expectedBars.push_back("line " + std::to_string(x) + ",355-" + std::to_string(x) + "," +
                               std::to_string(top) + " s0 w3 127,0,127");
        if (number != 5) {
            expectedBars.push_back("line 51," + std::to_string(top) + "-" + std::to_string(x) +
                                   "," + std::to_string(top) + " s2 w1 255,0,255");
        }
    }
    EXPECT_EQ(bars, expectedBars);
    // The expected top of number 66 was read from the figures, so its value is checked here on its
    // own.
    EXPECT_TRUE(f.bars[65].top == 24 || f.bars[65].top == 25);
}

TEST(FrequencyChartTest, UnlabelledTicksAreShort) {
    const auto history = HistoryWithCounts(245, Counts(70, {{1, 56}, {2, 83}, {3, 71}}));
    const FrequencyChartFigures f = ComputeFrequencyChart(DrawOccurrences(history), 244, "");
    RecordingDeviceContext dc;
    PaintFrequencyChart(f, dc);
    // Value 57 at height 12 is not labelled, 58 at 24 is.
    std::vector<std::string> ticks;
    // Width 1 separates the ticks from the bars, which have the same colour but width 3.
    for (const auto& call : dc.CallsOf(Op::Line)) {
        if (call.colour == colour::Purple && call.penWidth == 1) {
            ticks.push_back(Describe(call));
        }
    }
    ASSERT_EQ(ticks.size(), 27u);
    // 355 - 12 = 343 and 355 - 24 = 331. Both ticks end at 49 by the axis; the unlabelled one
    // starts two pixels later.
    EXPECT_EQ(ticks[0], "line 47,343-49,343 s0 w1 127,0,127");
    EXPECT_EQ(ticks[1], "line 45,331-49,331 s0 w1 127,0,127");
}

TEST(FrequencyChartTest, ScreenDefinition) {
    const ScreenDefinition& screen = *Screens().FindDefinition(frequency_chart::Code);
    // Asserted because the button is read by index next.
    ASSERT_EQ(screen.buttons.size(), 1u);
    const ButtonDef& exit = screen.buttons[0];
    EXPECT_EQ(std::tie(exit.id, exit.caption, exit.x, exit.y, exit.width, exit.height),
              std::make_tuple(1012, std::string("Exit"), 403, 396, 230, 40));
    // Nothing runs on opening, so the selection made beforehand is what the paint finds.
    EXPECT_FALSE(screen.onOpen);

    // The paint reads the selected draw, and the "To:" text of its date, from the selection.
    AppState state;
    state.selection.SelectedDraw = 0;
    RecordingDeviceContext dc;
    screen.paint(state, dc);
    const std::vector<std::string> texts = dc.Texts();
    EXPECT_NE(
        std::find(texts.begin(), texts.end(), "51,415:Monday April 29, 1996         (1 Draw)"),
        texts.end());
    // With one draw counted the range is 1, so the label for 1 stands at 347 - 331 = 16.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "3,16:   1"), texts.end());
}

}  // namespace
}  // namespace keno
