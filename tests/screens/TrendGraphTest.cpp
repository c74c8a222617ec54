/*
 * Checks the trend line of one keno number at both ends: the figures ComputeTrend works out from a
 * draw history, and the device calls PaintTrend makes from those figures. The histories are either
 * the built-in draws or made up with hits at chosen places. ExpectLine recounts the hits from the
 * raw draws and hands each point to ExpectRow, which works out the row in integers, so the line is
 * tested against a separate calculation. The paint tests read back what RecordingDeviceContext
 * recorded, where the order of the calls matters as well as their values. The last test goes
 * through the registered screen, with its inputs taken from AppState.
 */
#include "screens/dates/trend/TrendGraph.h"

#include <gtest/gtest.h>

#include "screens/ScreenRegistry.h"

#include <algorithm>
#include <set>
#include <vector>

#include "data/Calendar.h"
#include "framework/core/RecordingDeviceContext.h"

using namespace keno::trend;

namespace keno {
namespace {

using Op = RecordingDeviceContext::Op;

// The span is a view, not a copy, so the store has to outlive it. It also relies on the records
// lying one after another in memory from History(0) on.
std::span<const DrawRecord> HistoryOf(const DrawStore& store) {
    return {&store.History(0), static_cast<std::size_t>(store.DrawCount())};
}

// A history of `draws` valid draws that hold `number` exactly in the draws named.
std::vector<DrawRecord> HistoryWithHits(int draws, int number, const std::set<int>& hits) {
    std::vector<DrawRecord> history(static_cast<std::size_t>(draws));
    for (int d = 0; d < draws; ++d) {
        DrawRecord& draw = history[static_cast<std::size_t>(d)];
        std::size_t j = 0;
        // The hit takes the first place before the others are filled in, so a draw with a hit
        // holds the number once and 19 others.
        if (hits.count(d) > 0) {
            draw[j++] = static_cast<std::uint8_t>(number);
        }
        // The others: consecutive numbers from a place that moves with the draw.
        for (int k = 0; j < draw.size(); ++k) {
            // Wraps from 70 back to 1: draw 60 starts at 61, reaches 70 and goes on with 1. A draw
            // takes far fewer than 70 steps, so no number comes up twice.
            const int other = (d + k) % HighestNumber + 1;
            // Skipping the tested number here is what makes the unnamed draws true misses. In draw
            // 1 with number 9 the others are 2 to 8 and 10 to 22.
            if (other != number) {
                draw[j++] = static_cast<std::uint8_t>(other);
            }
        }
        // Needed because the hit was put first and the others may have wrapped past 70.
        std::sort(draw.begin(), draw.end());
    }
    return history;
}

// The row of the line after k draws with h hits: trunc(220 + (6 (k - h) - 15 h) / 5). A
// whole value may come out one row nearer zero through rounding, and either is sound.
void ExpectRow(int actual, int k, int h) {
    // The level times five, which keeps the sum in integers: a miss adds 6 (1.2 rows down) and a
    // hit takes off 15 (3 rows up). One draw with a hit gives 1085, row 217; four more misses give
    // 1109, row 221.
    const int num = 1100 + 6 * k - 21 * h;
    const int exact = num / 5;  // truncates toward zero
    // With a remainder the level is at least 0.2 from a whole row, so a tiny rounding error cannot
    // change the truncated result and only one row is accepted.
    if (num % 5 != 0) {
        EXPECT_EQ(actual, exact) << k << " draws, " << h << " hits";
    } else {
        // For a level of 340 this accepts 339 too, and for -80 it accepts -79. At zero there is no
        // nearer row.
        const int nearer = exact > 0 ? exact - 1 : exact < 0 ? exact + 1 : 0;
        EXPECT_TRUE(actual == exact || actual == nearer)
            << actual << " after " << k << " draws, " << h << " hits";
    }
}

// Checks every point of the line against the hits counted in the history.
void ExpectLine(const TrendFigures& f, std::span<const DrawRecord> history) {
    const int draws = f.endDraw - f.selectedDraw + 1;
    // One point per draw plus the starting point. A wrong size ends this helper before the loop
    // can index past the points, but the calling test carries on.
    ASSERT_EQ(f.points.size(), static_cast<std::size_t>(draws) + 1);
    EXPECT_EQ(f.points[0], (TrendPoint{7, 220}));
    int hits = 0;
    for (int k = 1; k <= draws; ++k) {
        // Point k stands for the level after k draws, so the draw that leads to it is k - 1 places
        // after the selected one.
        const DrawRecord& draw = history[static_cast<std::size_t>(f.selectedDraw + k - 1)];
        hits += std::count(draw.begin(), draw.end(), f.testedNumber) > 0 ? 1 : 0;
        const TrendPoint& p = f.points[static_cast<std::size_t>(k)];
        EXPECT_EQ(p.x, 7 + k);
        ExpectRow(p.y, k, hits);
    }
}

// All 248 draws fit, so the line ends at x = 7 + 248 = 255. The start text comes back exactly as
// passed in, while the end text is made from the end draw and has two spaces after the weekday.
TEST(TrendGraphTest, FromTheFirstDrawOfTheBuiltInHistory) {
    const auto history = HistoryOf(DrawStore::BuiltIn());
    for (int number : {1, 7, 35, 70}) {
        const TrendFigures f =
            ComputeTrend(DrawOccurrences(history), 0, number, "Monday April 29, 1996");
        SCOPED_TRACE(number);
        EXPECT_EQ(f.span, 248);
        EXPECT_EQ(f.endDraw, 247);
        EXPECT_EQ(f.spanLabel, "248  Draws");
        EXPECT_EQ(f.startText, "Monday April 29, 1996");
        EXPECT_EQ(f.endText, "Wednesday  January  1, 1997");
        EXPECT_EQ(f.points.size(), 249u);  // 248 segments
        EXPECT_EQ(f.points.back().x, 255);
        ExpectLine(f, history);
    }
}

// Pins the rows as literals, independent of ExpectRow: the levels are 217, 218.2, 219.4, 220.6 and
// 221.8, each cut to its whole part.
TEST(TrendGraphTest, HitInTheStartDrawThenFourMisses) {
    const auto history = HistoryWithHits(5, 9, {0});
    const TrendFigures f = ComputeTrend(DrawOccurrences(history), 0, 9, "");
    const std::vector<TrendPoint> expected{{7, 220},  {8, 217},  {9, 218},
                                           {10, 219}, {11, 220}, {12, 221}};
    EXPECT_EQ(f.points, expected);
    EXPECT_EQ(f.spanLabel, "5  Draws");
    EXPECT_EQ(f.endText, "Friday  May  3, 1996");
}

TEST(TrendGraphTest, SeventyHitsIn248DrawsEndThreeRowsBelow) {
    std::set<int> hits;
    // Every third draw from 0 to 207 is a hit, and the remaining 40 draws are misses. The level is
    // (1100 + 6 * 248 - 21 * 70) / 5 = 1118 / 5 = 223.6.
    for (int d = 0; d < 248 && hits.size() < 70; d += 3) {
        hits.insert(d);
    }
    ASSERT_EQ(hits.size(), 70u);
    const auto history = HistoryWithHits(248, 40, hits);
    const TrendFigures f = ComputeTrend(DrawOccurrences(history), 0, 40, "");
    EXPECT_EQ(f.points.back(), (TrendPoint{255, 223}));  // level 223.6
    ExpectLine(f, history);
}

TEST(TrendGraphTest, NoHitsAndAllHitsOverAHundredDraws) {
    std::set<int> all;
    for (int d = 0; d < 100; ++d) {
        all.insert(d);
    }
    const TrendFigures none =
        ComputeTrend(DrawOccurrences(HistoryWithHits(100, 12, {})), 0, 12, "");
    ASSERT_EQ(none.points.size(), 101u);
    ExpectRow(none.points.back().y, 100, 0);  // 340, 120 below the base line
    EXPECT_GE(none.points.back().y, 339);

    const TrendFigures every =
        ComputeTrend(DrawOccurrences(HistoryWithHits(100, 12, all)), 0, 12, "");
    // (1100 + 600 - 2100) / 5 = -80: rows above the window stay negative in the figures instead of
    // being held at 0.
    EXPECT_EQ(every.points.back(), (TrendPoint{107, -80}));  // above the window, clipped
}

// The shortest possible line: one segment, and a label in the singular with a single space. A hit
// ends at 1085 / 5 = 217, a miss at 1106 / 5 = 221.2, cut to 221.
TEST(TrendGraphTest, StartAtTheLastDraw) {
    const auto history = HistoryOf(DrawStore::BuiltIn());
    // Draw 247 holds 3 but not 1.
    const TrendFigures hit =
        ComputeTrend(DrawOccurrences(history), 247, 3, "Wednesday January  1, 1997");
    EXPECT_EQ(hit.span, 1);
    EXPECT_EQ(hit.spanLabel, "1 Draw");
    EXPECT_EQ(hit.endDraw, 247);
    EXPECT_EQ(hit.startText, "Wednesday January  1, 1997");
    EXPECT_EQ(hit.endText, "Wednesday  January  1, 1997");
    EXPECT_EQ(hit.points, (std::vector<TrendPoint>{{7, 220}, {8, 217}}));

    const TrendFigures miss = ComputeTrend(DrawOccurrences(history), 247, 1, "");
    EXPECT_EQ(miss.points, (std::vector<TrendPoint>{{7, 220}, {8, 221}}));
}

TEST(TrendGraphTest, AtMostSixHundredDraws) {
    // Hits at 699 and 700 lie on either side of the cut for a line from draw 100, whose 600th and
    // last draw is 699. Those at 998 and 999 do the same for starts 399 and 400.
    const auto history = HistoryWithHits(1000, 5, {100, 101, 500, 699, 700, 998, 999});
    struct Case {
        int start;
        int span;
        int endDraw;
        const char* label;
    };
    // The span counts all draws from the start to the end of the history and is not cut, while the
    // end draw and the label follow the limit. Starts 399, 400 and 401 leave 601, 600 and 599
    // draws, one on each side of the limit and one on it.
    const Case cases[] = {
        {100, 900, 699, "600  Draws"}, {0, 1000, 599, "600  Draws"},  {399, 601, 998, "600  Draws"},
        {400, 600, 999, "600  Draws"}, {401, 599, 999, "599  Draws"}, {998, 2, 999, "2  Draws"},
        {999, 1, 999, "1 Draw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const TrendFigures f = ComputeTrend(DrawOccurrences(history), c.start, 5, "");
        EXPECT_EQ(f.selectedDraw, c.start);
        EXPECT_EQ(f.span, c.span);
        EXPECT_EQ(f.endDraw, c.endDraw);
        EXPECT_EQ(f.spanLabel, c.label);
        EXPECT_EQ(f.endText, LongDateText(DateOfDraw(c.endDraw), 2));
        // The width follows the draws shown, not the span: from draw 100 it is 7 + 600 = 607,
        // although 900 draws remain.
        EXPECT_EQ(f.points.back().x, 7 + c.endDraw - c.start + 1);
        ExpectLine(f, history);
    }
    // 599 days after Wednesday August 7, 1996 (draw 100).
    EXPECT_EQ(ComputeTrend(DrawOccurrences(history), 100, 5, "").endText, "Sunday  March 29, 1998");
    EXPECT_EQ(ComputeTrend(DrawOccurrences(history), 100, 5, "").points.back().x, 607);
}

// Draws are held to 0..247 and numbers to 1..70. The text is checked for 71 to show that it is
// made from the corrected number.
TEST(TrendGraphTest, OutOfRangeSelectionsAreTakenAsTheNearest) {
    const auto history = HistoryOf(DrawStore::BuiltIn());
    EXPECT_EQ(ComputeTrend(DrawOccurrences(history), -3, 5, "").selectedDraw, 0);
    EXPECT_EQ(ComputeTrend(DrawOccurrences(history), 400, 5, "").selectedDraw, 247);
    EXPECT_EQ(ComputeTrend(DrawOccurrences(history), 0, 0, "").testedNumber, 1);
    EXPECT_EQ(ComputeTrend(DrawOccurrences(history), 0, 71, "").testedNumberText, "70");
}

// One step of 18 rows equals six hits at 3 rows each, or fifteen misses at 1.2. The grid is stored
// from index 0 for k = 1, and a one-digit number is padded to two characters.
TEST(TrendGraphTest, GridStepsOf18Pixels) {
    const TrendFigures f = ComputeTrend(DrawStore::BuiltIn().Occurrences(), 0, 7, "");
    EXPECT_EQ(f.testedNumberText, " 7");
    for (int k = 1; k <= 9; ++k) {
        const TrendGridStep& step = f.grid[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(step.k, k);
        EXPECT_EQ(step.yAbove, 220 - 18 * k);
        EXPECT_EQ(step.yBelow, 220 + 18 * k);
        EXPECT_EQ(step.plusText, "+ " + std::to_string(k));
        EXPECT_EQ(step.minusText, "- " + std::to_string(k));
    }
}

TEST(TrendGraphTest, PaintDrawsFrameTextsGridAndLineInOrder) {
    const auto history = HistoryWithHits(5, 9, {0});
    const TrendFigures f = ComputeTrend(DrawOccurrences(history), 0, 9, "Start text");
    RecordingDeviceContext dc;
    PaintTrend(f, dc);
    std::vector<std::string> calls = dc.Texts();
    const std::vector<std::string> texts{
        "500,5:Tested Number:",
        "94,5:From:",
        "111,20:To:",
        "10,5:5  Draws",
        "140,5:Start text",
        "140,20:Friday  May  3, 1996",
        "610,5: 9",
        "624,212:0",
    };
    // Stops the test before the iterators below could run past a shorter list.
    ASSERT_GE(calls.size(), texts.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 8), texts);
    std::vector<std::string> labels(calls.begin() + 8, calls.end());
    std::vector<std::string> expectedLabels;
    for (int k = 1; k <= 9; ++k) {
        // The labels sit 8 rows above their grid lines (212 against 220), the plus label before
        // the minus label in each step.
        expectedLabels.push_back("613," + std::to_string(212 - 18 * k) + ":+ " + std::to_string(k));
        expectedLabels.push_back("616," + std::to_string(212 + 18 * k) + ":- " + std::to_string(k));
    }
    EXPECT_EQ(labels, expectedLabels);

    // Colours of the texts: dark blue captions, purple dates, blue number and labels.
    const auto outs = dc.CallsOf(Op::TextOut);
    // The indexes follow the order of the texts above: 0 to 2 are captions, 3 to 5 the draw count
    // and dates, 6 the tested number, and the rest the scale labels.
    EXPECT_EQ(outs[0].textColour, colour::DarkBlue);
    EXPECT_EQ(outs[2].textColour, colour::DarkBlue);
    EXPECT_EQ(outs[3].textColour, colour::Purple);
    EXPECT_EQ(outs[5].textColour, colour::Purple);
    for (std::size_t i = 6; i < outs.size(); ++i) {
        EXPECT_EQ(outs[i].textColour, colour::Blue) << outs[i].text;
        EXPECT_EQ(outs[i].bkColour, colour::LightGrey);
    }

    const auto boxes = dc.CallsOf(Op::FilledBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::tie(boxes[0].a, boxes[0].b, boxes[0].c, boxes[0].d, boxes[0].penWidth),
              std::make_tuple(1, 1, 637, 439, 3));
    EXPECT_EQ(boxes[0].colour, colour::Red);

    // The base line, per step the dotted line below and the one above, then the trend line
    // segment by segment.
    const auto lines = dc.CallsOf(Op::Line);
    // Index 0 is the base line, 1 to 18 the grid and 19 to 23 the trend line, which comes last and
    // so is painted over the grid.
    ASSERT_EQ(lines.size(), 1u + 18u + 5u);
    EXPECT_EQ(std::tie(lines[0].a, lines[0].b, lines[0].c, lines[0].d),
              std::make_tuple(10, 220, 610, 220));
    EXPECT_EQ(lines[0].colour, colour::Blue);
    EXPECT_EQ(lines[0].penStyle, PenSolid);
    EXPECT_EQ(lines[0].penWidth, 1);
    for (int k = 1; k <= 9; ++k) {
        // Step k takes the indexes 2k - 1 and 2k, so step 1 is at 1 and 2 and step 9 at 17 and 18.
        // Here the line below comes first, unlike the labels.
        const auto& below = lines[static_cast<std::size_t>(2 * k - 1)];
        const auto& above = lines[static_cast<std::size_t>(2 * k)];
        EXPECT_EQ(std::tie(below.a, below.b, below.c, below.d),
                  std::make_tuple(8, 220 + 18 * k, 610, 220 + 18 * k));
        EXPECT_EQ(std::tie(above.a, above.b, above.c, above.d),
                  std::make_tuple(8, 220 - 18 * k, 610, 220 - 18 * k));
        for (const auto* line : {&below, &above}) {
            EXPECT_EQ(line->penStyle, PenDotted);
            EXPECT_EQ(line->penWidth, 1);
            EXPECT_EQ(line->colour, colour::Yellow);
        }
    }
    // Five draws give six points and so five segments, each starting where the one before ended.
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& segment = lines[19 + i];
        EXPECT_EQ(
            std::tie(segment.a, segment.b, segment.c, segment.d),
            std::make_tuple(f.points[i].x, f.points[i].y, f.points[i + 1].x, f.points[i + 1].y));
        EXPECT_EQ(segment.penStyle, PenSolid);
        EXPECT_EQ(segment.penWidth, 4);
        EXPECT_EQ(segment.colour, colour::Red);
    }
}

TEST(TrendGraphTest, ScreenDefinition) {
    const ScreenDefinition& screen = *Screens().FindDefinition(trend::Code);
    // Id, caption, x and width in the order of the screen's buttons. They touch without gaps: 7 +
    // 208 = 215, 215 + 208 = 423.
    const std::vector<std::tuple<int, std::string, int, int>> buttons{
        {1015, "Number DN", 7, 208}, {1016, "Number UP", 215, 208}, {1012, "Exit", 423, 209}};
    ASSERT_EQ(screen.buttons.size(), buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ButtonDef& b = screen.buttons[i];
        EXPECT_EQ(std::tie(b.id, b.caption, b.x, b.width), buttons[i]);
        EXPECT_EQ(b.y, 395);
        EXPECT_EQ(b.height, 40);
    }
    // With nothing run on opening, the paint has to work out the figures from the state by itself.
    EXPECT_FALSE(screen.onOpen);

    // The paint reads the start draw, its date and the tested number from the selection.
    AppState state;
    // Relies on a default AppState whose history ends at draw 247, so that a single draw is left
    // to show.
    state.selection.SelectedDraw = 247;
    state.selection.TestedNumber = 3;
    RecordingDeviceContext dc;
    screen.paint(state, dc);
    const std::vector<std::string> texts = dc.Texts();
    // Here the screen makes the start text itself, with one space after the weekday, unlike the
    // end text.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "140,5:Wednesday January  1, 1997"),
              texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "10,5:1 Draw"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "610,5: 3"), texts.end());
    const auto lines = dc.CallsOf(Op::Line);
    ASSERT_FALSE(lines.empty());
    // The only trend segment is the last line recorded. Draw 247 holds 3, so it ends one pixel
    // right and three rows up from (7, 220).
    EXPECT_EQ(std::tie(lines.back().c, lines.back().d), std::make_tuple(8, 217));
}

}  // namespace
}  // namespace keno
