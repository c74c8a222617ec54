/*
 * Checks the regression of a number's occurrences, 1 where a draw has it and 0 where not, against
 * the draw's position. WindowWithOccurrences builds the draws, ComputeRegression turns them into
 * statistics, texts and line ends for five periods, and PaintRegression draws these. The periods
 * have 182, 91, 42, 21 and 7 draws, all end at position 182, and are indexed from 0 for the
 * longest to 4 for the week. The last test compares the registered screen with the direct calls.
 */
#include "screens/analyses/regression/RegressionAnalyzer.h"

#include <gtest/gtest.h>

#include "screens/ScreenRegistry.h"

#include <algorithm>
#include <set>

#include "framework/core/RecordingDeviceContext.h"

using namespace keno::regression;

namespace keno {
namespace {

using Op = RecordingDeviceContext::Op;

// A window of valid draws in which tested occurs at exactly the given positions; every
// other number comes from a rotating choice that leaves tested out.
DrawStore::Window WindowWithOccurrences(int tested, const std::set<int>& positions) {
    // Every number except tested, so that filling up a draw can never add an occurrence.
    std::vector<std::uint8_t> others;
    for (int n = 1; n <= HighestNumber; ++n) {
        if (n != tested) {
            others.push_back(static_cast<std::uint8_t>(n));
        }
    }
    DrawStore::Window window{};
    for (int p = 1; p <= NewDrawPosition; ++p) {
        // Position p is kept at index p - 1; the same shift applies to the flags.
        DrawRecord& draw = window[static_cast<std::size_t>(p - 1)];
        std::size_t j = 0;
        if (positions.count(p)) {
            draw[j++] = static_cast<std::uint8_t>(tested);
        }
        for (std::size_t i = 0; j < draw.size(); ++i) {
            // Filling starts at a place that depends on p and then steps through the list,
            // wrapping at its end, so a draw holds no number twice. For tested 33, position 1
            // starts at others[7], which is 8.
            draw[j++] = others[(static_cast<std::size_t>(p) * 7 + i) % others.size()];
        }
        // The tested number was put in first whatever its value, so the order has to be restored.
        std::sort(draw.begin(), draw.end());
    }
    return window;
}

// Both ends are included: 176 to 182 gives seven positions, the whole past week.
std::set<int> Range(int first, int last) {
    std::set<int> s;
    for (int p = first; p <= last; ++p) {
        s.insert(p);
    }
    return s;
}

// One pattern of occurrences and what the week's row and line show for it. A record without
// variation has no correlation, so its two texts hold dashes instead of digits.
struct WeekCase {
    const char* name;
    std::set<int> positions;
    const char* correlation;
    const char* percent;
    const char* factor;
    const char* frequency;
    int yA;
    int yE;
    RegressionLine line;
};

TEST(RegressionAnalyzerTest, PastWeekRows) {
    const WeekCase cases[] = {
        {"latest only",
         {182},
         "  0.6124",
         "{37.500%}",
         " 107.14",
         "14.29%",
         -77,
         125,
         {573, 363, 592, 161}},
        {"oldest only",
         {176},
         " -0.6124",
         "{37.500%}",
         "-107.14",
         "14.29%",
         154,
         -48,
         {573, -41, 592, 161}},
        {"none", {}, "  --.---", "{--.---%}", "   0.00", " 0.00%", 0, 0, {573, 161, 592, 161}},
        {"all seven",
         Range(176, 182),
         "  --.---",
         "{--.---%}",
         "   0.00",
         "100.00",
         270,
         270,
         {573, 161, 592, 161}},
        {"first and last",
         {176, 182},
         "  0.0000",
         "{ 0.000%}",
         "   0.00",
         "28.57%",
         77,
         77,
         {573, 161, 592, 161}},
    };
    for (const auto& c : cases) {
        const RegressionFigures f = ComputeRegression(WindowWithOccurrences(33, c.positions), 33);
        const RegressionPeriod& week = f.periods[4];
        EXPECT_EQ(week.correlationText, c.correlation) << c.name;
        // The square of the correlation in percent: 0.6124 squared is 0.375.
        EXPECT_EQ(week.percentText, c.percent) << c.name;
        // The slope times 1000: 3/28 reads as 107.14.
        EXPECT_EQ(week.factorText, c.factor) << c.name;
        EXPECT_EQ(week.frequencyText, c.frequency) << c.name;
        // The fitted line at x = 0 and x = 7, times 270 and cut to whole pixels. With only the
        // latest draw, 270 * -2/7 = -77.14 gives -77 and 270 * 13/28 = 125.36 gives 125.
        EXPECT_EQ(week.yA, c.yA) << c.name;
        EXPECT_EQ(week.yE, c.yE) << c.name;
        EXPECT_EQ(week.line.x1, c.line.x1) << c.name;
        // The right end always sits on the period's base, and the left end is base + yE - yA: 161
        // + 125 + 77 = 363. For the oldest draw alone it comes to 161 - 48 - 154 = -41, above the
        // top of the window.
        EXPECT_EQ(week.line.y1, c.line.y1) << c.name;
        EXPECT_EQ(week.line.x2, c.line.x2) << c.name;
        EXPECT_EQ(week.line.y2, c.line.y2) << c.name;
    }
}

TEST(RegressionAnalyzerTest, LatestDrawOfTheWeekStatistics) {
    // The week is numbered x = 1 to 7 and the number occurs at x = 7 only. That gives Sxy = 7 - 4
    // = 3 and Sxx = 9 + 4 + 1 + 0 + 1 + 4 + 9 = 28, hence b = 3/28 and a = 1/7 - 4 * 3/28 = -2/7.
    const RegressionFigures f = ComputeRegression(WindowWithOccurrences(8, {182}), 8);
    const RegressionPeriod& week = f.periods[4];
    // k counts from 1, one more than the index, and sets the row: 15 * 5 + 3 = 78.
    EXPECT_EQ(week.k, 5);
    EXPECT_EQ(week.label, "Past Week");
    EXPECT_EQ(week.start, 176);
    EXPECT_EQ(week.length, 7);
    EXPECT_EQ(week.colour, colour::Magenta);
    EXPECT_EQ(week.rowY, 78);
    EXPECT_EQ(week.base, 161);
    EXPECT_DOUBLE_EQ(week.mx, 4.0);
    EXPECT_DOUBLE_EQ(week.my, 1.0 / 7.0);
    EXPECT_DOUBLE_EQ(week.Sxy, 3.0);
    EXPECT_DOUBLE_EQ(week.Sxx, 28.0);
    EXPECT_DOUBLE_EQ(week.Syy, 6.0 / 7.0);
    EXPECT_DOUBLE_EQ(week.b, 3.0 / 28.0);
    EXPECT_NEAR(week.a, -2.0 / 7.0, 1e-12);
    // Covariance and deviation divide by the 7 draws, not by 6: 3/7, and the root of 28/7 = 2.
    EXPECT_DOUBLE_EQ(week.cv, 3.0 / 7.0);
    EXPECT_DOUBLE_EQ(week.dx, 2.0);
    ASSERT_TRUE(week.r.has_value());
    EXPECT_NEAR(*week.r, 0.6123724357, 1e-9);
    EXPECT_NEAR(week.A, -2.0 / 7.0, 1e-12);
    EXPECT_NEAR(week.E, 13.0 / 28.0, 1e-12);
    EXPECT_NEAR(week.factor, 750.0 / 7.0, 1e-9);
}

TEST(RegressionAnalyzerTest, ConstantRecordHasNoCorrelation) {
    // With every value the same, dy is 0 and the correlation would divide by it, so r stays empty.
    // The slope is still defined and is 0.
    const RegressionFigures none = ComputeRegression(WindowWithOccurrences(8, {}), 8);
    const RegressionFigures all = ComputeRegression(WindowWithOccurrences(8, Range(176, 182)), 8);
    EXPECT_FALSE(none.periods[4].r.has_value());
    EXPECT_FALSE(all.periods[4].r.has_value());
    EXPECT_EQ(none.periods[4].dy, 0.0);
    EXPECT_EQ(all.periods[4].dy, 0.0);
    EXPECT_EQ(all.periods[4].factor, 0.0);
    EXPECT_TRUE(all.periods[3].r.has_value());  // the three weeks are not all drawn
}

// The number drawn in the second and the second-to-last of the 182 draws: the slope is
// zero, computed as a tiny negative, and must not read as "-0.00".
TEST(RegressionAnalyzerTest, ZeroSlopeNeverShowsAMinusSign) {
    // The mean position is 91.5, and 2 and 181 both lie 89.5 from it, so their shares of Sxy
    // cancel except for rounding.
    const RegressionFigures f = ComputeRegression(WindowWithOccurrences(40, {2, 181}), 40);
    const RegressionPeriod& half = f.periods[0];
    EXPECT_LT(std::abs(half.factor), 1e-12);
    ASSERT_TRUE(half.r.has_value());
    EXPECT_LT(std::abs(*half.r), 1e-12);
    EXPECT_EQ(half.factorText, "   0.00");
    EXPECT_EQ(half.correlationText, "  0.0000");
    EXPECT_EQ(half.percentText, "{ 0.000%}");
    // 2 of 182 draws.
    EXPECT_EQ(half.frequencyText, " 1.10%");
}

// Drawn once, at position 91 of the 182: the least slope there is, -1/1004731, is negative
// and reads "-0.00", as every negative fixed-point text carries its minus.
TEST(RegressionAnalyzerTest, ATinyNegativeSlopeKeepsItsMinus) {
    // Position 91 lies half a step below the mean 91.5, so Sxy is -0.5, and -0.5 / 502365.5 is
    // -1/1004731. Times 1000 that is about -0.001, well clear of the rounding noise in the test
    // above, so the sign is real.
    const RegressionFigures f = ComputeRegression(WindowWithOccurrences(4, {91}), 4);
    const RegressionPeriod& half = f.periods[0];
    EXPECT_NEAR(half.b, -1.0 / 1004731.0, 1e-15);
    EXPECT_EQ(half.factorText, "  -0.00");
    ASSERT_TRUE(half.r.has_value());
    EXPECT_LT(*half.r, 0.0);
    // Index 1, after one blank: the minus takes up padding and the text keeps its width.
    EXPECT_EQ(half.correlationText.find('-'), 1u) << half.correlationText;
}

TEST(RegressionAnalyzerTest, DrawnThroughoutTheLastThreeMonths) {
    // Positions 92..182: the half year is a step from 0 to 1; the shorter periods are
    // all ones.
    const RegressionFigures f = ComputeRegression(WindowWithOccurrences(70, Range(92, 182)), 70);
    const RegressionPeriod& half = f.periods[0];
    EXPECT_EQ(half.label, "Past 6 Months");
    EXPECT_EQ(half.colour, colour::Blue);
    EXPECT_EQ(half.rowY, 18);
    // The mean of y is 0.5. The 91 drawn positions average 137, which is 45.5 above the mean
    // position, so Sxy = 91 * 45.5 = 4140.5. Syy is 182 * 0.25 = 45.5.
    EXPECT_DOUBLE_EQ(half.Sxy, 4140.5);
    EXPECT_DOUBLE_EQ(half.Sxx, 502365.5);
    EXPECT_DOUBLE_EQ(half.Syy, 45.5);
    EXPECT_EQ(half.correlationText, "  0.8660");
    EXPECT_EQ(half.percentText, "{75.002%}");
    EXPECT_EQ(half.factorText, "   8.24");
    EXPECT_EQ(half.frequencyText, "50.00%");
    // 270 * -0.2541 is -68.6; the cut goes toward zero, so the result is -68 and not -69.
    EXPECT_EQ(half.yA, -68);
    EXPECT_EQ(half.yE, 336);
    // Not clipped: the left end lies below the window.
    EXPECT_EQ(half.line.x1, 48);
    // 297 + 336 + 68 = 701.
    EXPECT_EQ(half.line.y1, 701);
    EXPECT_EQ(half.line.x2, 592);
    EXPECT_EQ(half.line.y2, 297);

    // Three pixels per draw: x1 is 3 * start + 45, so the start at 92 gives 321. The bases rise by
    // 34 from one period to the next.
    const int x1[] = {48, 321, 468, 531, 573};
    const int base[] = {297, 263, 229, 195, 161};
    const char* labels[] = {"Past 6 Months", "Past 3 Months", "Past 6 Weeks", "Past 3 Weeks",
                            "Past Week"};
    const Rgb colours[] = {colour::Blue, colour::DarkGreen, colour::Grey, colour::Red,
                           colour::Magenta};
    for (std::size_t i = 0; i < 5; ++i) {
        const RegressionPeriod& period = f.periods[i];
        EXPECT_EQ(period.label, labels[i]);
        EXPECT_EQ(period.colour, colours[i]);
        EXPECT_EQ(period.rowY, 15 * static_cast<int>(i + 1) + 3);
        EXPECT_EQ(period.line.x1, x1[i]);
        EXPECT_EQ(period.line.y2, base[i]);
        if (i > 0) {
            EXPECT_EQ(period.correlationText, "  --.---");
            EXPECT_EQ(period.percentText, "{--.---%}");
            EXPECT_EQ(period.factorText, "   0.00");
            // The text has room for six characters, so a full hundred is shown without its percent
            // sign.
            EXPECT_EQ(period.frequencyText, "100.00");
            EXPECT_EQ(period.line.y1, base[i]);
        }
    }
}

TEST(RegressionAnalyzerTest, NeverDrawnNumber) {
    const RegressionFigures f = ComputeRegression(WindowWithOccurrences(12, {}), 12);
    EXPECT_EQ(f.testedNumberText, "12");
    EXPECT_EQ(std::count(f.flags.begin(), f.flags.end(), true), 0);
    for (const RegressionPeriod& period : f.periods) {
        EXPECT_EQ(period.correlationText, "  --.---") << period.label;
        EXPECT_EQ(period.percentText, "{--.---%}") << period.label;
        EXPECT_EQ(period.factorText, "   0.00") << period.label;
        EXPECT_EQ(period.frequencyText, " 0.00%") << period.label;
        EXPECT_EQ(period.line.y1, period.base) << period.label;
    }
    RecordingDeviceContext dc;
    PaintRegression(f, dc);
    // Purple is the colour of the occurrence lines. Ticks and regression lines are drawn even for
    // a number that never came up, so the check goes by colour and not by the number of lines.
    for (const auto& call : dc.CallsOf(Op::Line)) {
        EXPECT_NE(call.colour, colour::Purple) << "occurrence line at x " << call.a;
    }
}

TEST(RegressionAnalyzerTest, FlagsMarkEveryPositionOfTheNumberAndNotTheNextDrawRow) {
    DrawStore::Window window = WindowWithOccurrences(5, {1, 100, 182});
    // Replaces the draw that the helper put there. If this row were read, the count below would be
    // 4.
    window[182] = {5};  // position 183, the next draw, is not part of the record
    const RegressionFigures f = ComputeRegression(window, 5);
    EXPECT_EQ(std::count(f.flags.begin(), f.flags.end(), true), 3);
    EXPECT_TRUE(f.flags[0]);
    EXPECT_TRUE(f.flags[99]);
    EXPECT_TRUE(f.flags[181]);
    EXPECT_EQ(f.testedNumberText, " 5");
}

TEST(RegressionAnalyzerTest, PaintDrawsEverythingInOrder) {
    const RegressionFigures f = ComputeRegression(WindowWithOccurrences(7, {100, 182}), 7);
    RecordingDeviceContext dc;
    PaintRegression(f, dc);
    const auto& calls = dc.Calls();
    std::size_t i = 0;
    // Hands out the recorded calls one after another. Past the end it reports a failure and
    // repeats the last call, so a drawing that stops short does not read beyond the list.
    auto next = [&]() -> const RecordingDeviceContext::Call& {
        EXPECT_LT(i, calls.size());
        return calls[std::min(i++, calls.size() - 1)];
    };
    auto expectText = [&](int x, int y, const std::string& text, Rgb colour) {
        const auto& c = next();
        // next() has already moved on, so i - 1 is the call being checked.
        EXPECT_EQ(c.op, Op::TextOut) << "call " << i - 1;
        EXPECT_EQ(c.a, x) << text;
        EXPECT_EQ(c.b, y) << text;
        EXPECT_EQ(c.text, text);
        // Each text is recorded with the colours in force at that moment, so a colour set too late
        // shows up here as well.
        EXPECT_EQ(c.textColour, colour) << text;
        EXPECT_EQ(c.bkColour, colour::LightGrey) << text;
    };
    auto expectLine = [&](int x1, int y1, int x2, int y2, int width, Rgb colour) {
        const auto& c = next();
        EXPECT_EQ(c.op, Op::Line) << "call " << i - 1;
        EXPECT_EQ(std::tie(c.a, c.b, c.c, c.d), std::tie(x1, y1, x2, y2)) << "call " << i - 1;
        EXPECT_EQ(c.penStyle, PenSolid);
        EXPECT_EQ(c.penWidth, width);
        EXPECT_EQ(c.colour, colour);
    };
    auto expectColour = [&](Op op, Rgb colour) {
        const auto& c = next();
        EXPECT_EQ(c.op, op) << "call " << i - 1;
        EXPECT_EQ(c.colour, colour) << "call " << i - 1;
    };

    expectColour(Op::SetBkColor, colour::LightGrey);
    const auto& box = next();
    EXPECT_EQ(box.op, Op::FilledBox);
    EXPECT_EQ(std::tie(box.a, box.b, box.c, box.d), std::make_tuple(1, 1, 637, 439));
    EXPECT_EQ(box.penWidth, 3);
    EXPECT_EQ(box.colour, colour::Red);
    expectColour(Op::SetTextColor, colour::DarkRed);
    expectText(230, 375, "Frequency and Regression Chart", colour::DarkRed);
    expectColour(Op::SetTextColor, colour::DarkBlue);
    expectText(10, 3, "Tested Time-Period", colour::DarkBlue);
    expectText(47, 375, "<-6 Months Back", colour::DarkBlue);
    expectText(532, 375, "Present->", colour::DarkBlue);
    expectText(500, 3, "Tested Number:", colour::DarkBlue);
    // One tick per draw, from x = 49 to x = 592.
    for (int p = 1; p <= 182; ++p) {
        expectLine(3 * p + 46, 368, 3 * p + 46, 371, 2, colour::DarkBlue);
    }
    expectColour(Op::SetTextColor, colour::Yellow);
    expectText(610, 3, " 7", colour::Yellow);
    // The occurrences at positions 100 and 182, on the x of their ticks: 3 * 100 + 46 = 346.
    expectLine(346, 365, 346, 95, 2, colour::Purple);
    expectLine(592, 365, 592, 95, 2, colour::Purple);
    for (const RegressionPeriod& period : f.periods) {
        const int y = period.rowY;
        expectColour(Op::SetTextColor, period.colour);
        expectText(10, y, period.label, period.colour);
        expectText(280, y, "Cor=", period.colour);
        expectText(310, y, period.correlationText, period.colour);
        expectText(370, y, period.percentText, period.colour);
        // The order is that of the calls, not from left to right: the factor at x = 130 comes
        // after the percent at x = 370.
        expectText(130, y, "Reg.Factor=", period.colour);
        expectText(205, y, period.factorText, period.colour);
        expectText(470, y, "Freq=", period.colour);
        expectText(510, y, period.frequencyText, period.colour);
        // The same text in every row, whatever the period's own frequency; the week here has 1 of
        // 7 draws, 14.29%.
        expectText(570, y, "{28.57%}", period.colour);
        expectLine(period.line.x1, period.line.y1, 592, period.base, 3, period.colour);
    }
    // No call may be left over after the last regression line.
    EXPECT_EQ(i, calls.size());
}

TEST(RegressionAnalyzerTest, ScreenDefinition) {
    const ScreenDefinition& screen = *Screens().FindDefinition(regression::Code);

    AppState state;
    // Opening must set the period back to 1 and leave the tested number as it was.
    state.selection.SelectedPeriod = 3;
    state.selection.TestedNumber = 42;
    screen.onOpen(state);
    EXPECT_EQ(state.selection.SelectedPeriod, 1);
    EXPECT_EQ(state.selection.TestedNumber, 42);

    RecordingDeviceContext fromScreen;
    screen.paint(state, fromScreen);
    RecordingDeviceContext direct;
    // The same store and number, computed and painted without the screen, give the calls to
    // compare with.
    PaintRegression(ComputeRegression(state.history.store.RecentWindow(), 42), direct);
    EXPECT_EQ(fromScreen.Texts(), direct.Texts());
    EXPECT_EQ(fromScreen.Calls().size(), direct.Calls().size());
    const auto texts = fromScreen.Texts();
    // Texts are listed as x,y:text, so this is the tested number in the place checked above.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "610,3:42"), texts.end());
}

}  // namespace
}  // namespace keno
