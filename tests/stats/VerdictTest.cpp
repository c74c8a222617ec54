// The back-test's verdicts: the mean's p-value (exact for few days), Holm's allowance for
// several strategies, what a non-rejection could have seen, the return's uncertainty, the
// printing of p, and the report's words on fair and on biased histories.

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <cmath>
#include <map>
#include <random>

#include "data/PickCheck.h"
#include "stats/Backtest.h"
#include "stats/BacktestReport.h"
#include "stats/Chance.h"
#include "stats/FigureText.h"
#include "stats/Payout.h"
#include "stats/Paytable.h"
#include "tests/TestHistory.h"
#include "tests/stats/Paytables.h"
#include "tests/stats/PlayedStrategies.h"

namespace keno {
namespace {

using test::Parsed;
using test::ParsedAll;

// Without each day's pick, which these tests never look at.
std::vector<StrategyRun> Played(const DrawStore& store, const std::vector<std::string>& texts,
                                int from, int to) {
    return test::Played(store, texts, from, to, 1, false);
}

bool Contains(const std::vector<std::string>& lines, const std::string& words) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(words) != std::string::npos;
    });
}

TEST(VerdictTest, HolmOrderWithTies) {
    // Sorted 0.01 (a), 0.01 (c), 0.03, 0.04, 0.5: times 5, 4, 3, 2, 1 gives 0.05, 0.04,
    // 0.09, 0.08, 0.5, each raised to the largest before it.
    const std::vector<double> adjusted = HolmAdjusted({0.01, 0.04, 0.01, 0.03, 0.5});
    const std::vector<double> expected = {0.05, 0.09, 0.05, 0.09, 0.5};
    ASSERT_EQ(adjusted.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(adjusted[i], expected[i], 1e-15) << i;
    }
    EXPECT_EQ(HolmAdjusted({0.6, 0.7}), (std::vector<double>{1.0, 1.0}));  // capped
    EXPECT_EQ(HolmAdjusted({0.02}), std::vector<double>{0.02});
    EXPECT_TRUE(HolmAdjusted({}).empty());
}

TEST(VerdictTest, ExactPOfAFewDaysWorkedByHand) {
    // Two numbers a day: P(0) = 2450/4830, P(1) = 2000/4830, P(2) = 380/4830. Over two
    // days a total of 3 or more: 2 P(1) P(2) + P(2)^2; twice that tail.
    const double p1 = 2000.0 / 4830;
    const double p2 = 380.0 / 4830;
    EXPECT_NEAR(ExactTotalTwoSided(2, 2, 3), 2 * (2 * p1 * p2 + p2 * p2), 1e-15);
    // One number: three days without a match, (5/7)^3 each way; two matches in two days.
    EXPECT_NEAR(ExactTotalTwoSided(1, 3, 0), 250.0 / 343, 1e-15);
    EXPECT_NEAR(ExactTotalTwoSided(1, 2, 2), 8.0 / 49, 1e-15);
    EXPECT_EQ(ExactTotalTwoSided(1, 1, 0), 1.0);  // 2 * 5/7 is capped

    // Below 50 days the figures use it, from 50 on the normal curve with half a match of
    // continuity correction: 30 matches in 70 days against 20 with variance 70 (10/49) is
    // z = sqrt(7), corrected 9.5 / sqrt(100/7).
    const MatchFigures few = FigureMatches(2, {0, 1, 1});
    EXPECT_NEAR(few.pMean, 2 * (2 * p1 * p2 + p2 * p2), 1e-15);
    const MatchFigures many = FigureMatches(1, {40, 30});
    EXPECT_NEAR(many.z, std::sqrt(7.0), 1e-14);
    EXPECT_NEAR(many.pMean, std::erfc(9.5 * std::sqrt(0.07) / std::sqrt(2.0)), 1e-15);
    EXPECT_NEAR(MatchTotalTwoSided(1, 70, 10), many.pMean, 1e-15);  // as far below
    EXPECT_EQ(MatchTotalTwoSided(1, 70, 20), 1.0);
    // One match away is half a match on the curve: z = 0.5 / sqrt(100/7).
    EXPECT_NEAR(MatchTotalTwoSided(1, 70, 21), std::erfc(0.5 * std::sqrt(0.07) / std::sqrt(2.0)),
                1e-15);
}

TEST(VerdictTest, TooFewDaysForAnyVerdict) {
    // One number over 2 days: at best both days match, 2 (2/7)^2 = 8/49 above 0.05; 3 days
    // give 2 (2/7)^3 = 16/343 = 0.047.
    EXPECT_NEAR(SmallestMatchTotalTwoSided(1, 2), 8.0 / 49, 1e-15);
    EXPECT_NEAR(SmallestMatchTotalTwoSided(1, 3), 16.0 / 343, 1e-15);
    EXPECT_EQ(DaysForAnyVerdict(1), 3);
    // Two numbers: both matched on one day is 2 (380/4830) = 0.157, on two days 0.012.
    EXPECT_EQ(DaysForAnyVerdict(2), 2);
    EXPECT_EQ(DaysForAnyVerdict(10), 1);
    EXPECT_LT(SmallestMatchTotalTwoSided(1, 60), 1e-20);

    struct Case {
        const char* strategy;
        std::vector<int> matches;
        const char* line;
    };
    for (const Case& c : {
             Case{"hot:1", {1, 1}, "too few days for any verdict; hot:1 needs at least 3 days"},
             // (z_0.975 + z_0.80) sqrt((10/49) / 3) = 0.73 is more than 5/7 can move.
             Case{"hot:1",
                  {1, 2},
                  "over 3 days only a shift near the largest possible (0.71 matches a day) "
                  "could be detected"},
             Case{"hot:3",
                  {10, 12, 6, 2},
                  // 2.8016 sqrt(3 (10/49) (67/69) / 30) = 0.394
                  "a true shift of 0.39 matches a day would be detected about 4 times in 5 (less "
                  "often over fewer than 50 days, about 6 to 7 times in 10 with the exact test)"},
             Case{"hot:3",
                  {700, 700, 200, 20},
                  "a true shift of 0.05 matches a day would be detected about 4 times in 5"},
         }) {
        const BacktestResult result{
            182,
            181 + 30,
            {StrategyRun{
                Parsed(c.strategy), {}, {}, FigureMatches(Parsed(c.strategy).size, c.matches)}},
            {}};
        const std::vector<std::string> lines = StrategyLines(result, 0);
        EXPECT_TRUE(Contains(lines, c.line)) << c.strategy << ": " << lines.at(lines.size() - 2);
        const std::string json = StrategyJson(result, 0);
        const bool possible = std::string(c.line).starts_with("too few") == false;
        EXPECT_NE(json.find(std::string("\"verdict_possible\":") + (possible ? "true" : "false")),
                  std::string::npos)
            << json;
    }
}

TEST(VerdictTest, DetectableShiftWorkedByHand) {
    // (z_0.975 + z_0.80) sigma / sqrt(days), sigma^2 = 10 (2/7)(5/7)(60/69).
    const double z975 = 1.9599639845400536;
    const double z80 = 0.8416212335729144;
    EXPECT_NEAR(NormalQuantile(0.975), z975, 1e-14);
    EXPECT_NEAR(DetectableShift(10, 1818, 1), (z975 + z80) * std::sqrt(MatchVariance(10) / 1818),
                1e-14);
    EXPECT_NEAR(DetectableShift(10, 1818, 1), 0.0875306, 1e-7);
    // Seven strategies test each at 0.05 / 7: z of 1 - 0.05/14 = 2.690109527158866.
    EXPECT_NEAR(DetectableShift(10, 1818, 7),
                (2.690109527158866 + z80) * std::sqrt(MatchVariance(10) / 1818), 1e-12);
    // A run sets it for the strategies it holds.
    const std::vector<StrategyRun> runs =
        Played(test::MakeStore(400, 2), {"hot:3", "fixed:1,2", "random:10"}, 182, 399);
    for (const StrategyRun& run : runs) {
        EXPECT_EQ(run.figures.tests, 3);
        EXPECT_DOUBLE_EQ(run.figures.detectable, DetectableShift(run.figures.size, 218, 3));
    }
}

// The chance of each total a 2-spot ticket paying 1.5 for one catch and 9 for two pays over
// `days` days, by the days of each catch (multinomial), in half units.
std::vector<double> TwoSpotTotals(int days) {
    const double p0 = 2450.0 / 4830;
    const double p1 = 2000.0 / 4830;
    const double p2 = 380.0 / 4830;
    std::vector<double> chance(static_cast<std::size_t>(18 * days + 1), 0.0);
    for (int c2 = 0; c2 <= days; ++c2) {
        for (int c1 = 0; c1 + c2 <= days; ++c1) {
            const int c0 = days - c1 - c2;
            const double ways =
                std::tgamma(days + 1.0) /
                (std::tgamma(c0 + 1.0) * std::tgamma(c1 + 1.0) * std::tgamma(c2 + 1.0));
            chance[static_cast<std::size_t>(3 * c1 + 18 * c2)] +=
                ways * std::pow(p0, c0) * std::pow(p1, c1) * std::pow(p2, c2);
        }
    }
    return chance;
}

TEST(VerdictTest, ExactReturnOfASmallPaytableWorkedByHand) {
    // Ten days of the 2-spot ticket, 5 days catching one and 1 both: paid 16.5 = 33 half
    // units, its tails summed over the multinomial days of each catch.
    std::string error;
    const std::optional<Paytable> table = ParsePaytable("2,1,1.5\n2,2,9\n", &error);
    ASSERT_TRUE(table.has_value()) << error;
    const std::optional<PaytableFigures> pay = FigurePaytable(*table, 2, {4, 5, 1});
    ASSERT_TRUE(pay.has_value());
    const std::vector<double> chance = TwoSpotTotals(10);
    double below = 0.0;
    double above = 0.0;
    for (std::size_t t = 0; t < chance.size(); ++t) {
        below += t <= 33 ? chance[t] : 0.0;
        above += t >= 33 ? chance[t] : 0.0;
    }
    EXPECT_NEAR(pay->pBelow, below, 1e-13);
    EXPECT_NEAR(pay->pAbove, above, 1e-13);
    EXPECT_NEAR(pay->p, std::min(1.0, 2 * std::min(below, above)), 1e-13);
    EXPECT_TRUE(pay->exact);
    // The fair 5 % and 95 % returns: the least totals whose share at most reaches them.
    double sum = 0.0;
    double q05 = -1;
    double q95 = -1;
    for (std::size_t t = 0; t < chance.size(); ++t) {
        sum += chance[t];
        q05 = q05 < 0 && sum >= 0.05 ? static_cast<double>(t) / 20 : q05;
        q95 = q95 < 0 && sum >= 0.95 ? static_cast<double>(t) / 20 : q95;
    }
    EXPECT_DOUBLE_EQ(pay->q05, q05);
    EXPECT_DOUBLE_EQ(pay->q95, q95);
    // The spread as before: per ticket the mean is (1.5 * 2000 + 9 * 380) / 4830 and the
    // mean square (2.25 * 2000 + 81 * 380) / 4830.
    const double mean = 6420.0 / 4830;
    const double sd = std::sqrt((35280.0 / 4830 - mean * mean) / 10);
    EXPECT_NEAR(pay->expectedReturn, mean, 1e-15);
    EXPECT_NEAR(pay->sd, sd, 1e-15);
    EXPECT_NEAR(pay->z, (1.65 - mean) / sd, 1e-12);
    EXPECT_EQ(pay->pAdjusted, pay->p);
    // Two catches pay the most; a fair draw gives them 10 * 380/4830 = 0.79 times in 10 days.
    EXPECT_EQ(pay->bestCatch, 2);
    EXPECT_NEAR(pay->bestCatchExpected, 3800.0 / 4830, 1e-15);
    EXPECT_TRUE(RestsOnRarePrizes(*pay));
    EXPECT_EQ(ReturnDirection(*pay), 0);
    // The least and the greatest totals: 10 days without a catch, or both caught every day.
    EXPECT_NEAR(pay->smallestP, 2 * std::pow(380.0 / 4830, 10), 1e-25);

    // Every catch paid alike: the return is its expectation, with nothing to test.
    const std::optional<Paytable> flat = ParsePaytable("1,0,2\n1,1,2\n", &error);
    const std::optional<PaytableFigures> same = FigurePaytable(*flat, 1, {30, 10});
    EXPECT_EQ(same->sd, 0.0);
    EXPECT_EQ(same->z, 0.0);
    EXPECT_EQ(same->p, 1.0);
    EXPECT_FALSE(ReturnVerdictPossible(*same));
    const BacktestResult result{
        182, 221, {StrategyRun{Parsed("fixed:5"), {}, {}, FigureMatches(1, {30, 10})}}, {*same}};
    EXPECT_TRUE(Contains(StrategyLines(result, 0),
                         "too few days for any verdict on the return: no outcome over 40 days "
                         "could give one"));
}

TEST(VerdictTest, TheReturnsWordsFollowTheAdjustedPAndTheDirection) {
    // Three 1-spot runs over 700 days paying 3 a catch (expected 600 return 6/7): 250
    // catches is ahead, 150 behind, 205 no evidence. Over 700 days one catch is expected 200
    // times: enough to judge.
    std::string error;
    const std::optional<Paytable> table = ParsePaytable("1,1,3\n", &error);
    std::vector<StrategyRun> runs;
    for (const int caught : {250, 150, 205}) {
        runs.push_back(
            StrategyRun{Parsed("fixed:5"), {}, {}, FigureMatches(1, {700 - caught, caught})});
    }
    std::vector<MatchFigures*> together;
    for (StrategyRun& run : runs) {
        together.push_back(&run.figures);
    }
    JudgeTogether(together);
    const std::optional<std::vector<PaytableFigures>> pays = FigurePaytables(*table, runs);
    ASSERT_TRUE(pays.has_value());
    BacktestResult result{182, 881, runs, *pays};
    const std::vector<double> adjusted = HolmAdjusted({(*pays)[0].p, (*pays)[1].p, (*pays)[2].p});
    const char* words[] = {"ahead of fair draws: a return this high or higher comes in ",
                           "behind fair draws: a return this low or lower comes in ",
                           "no evidence that the return differs from fair draws' (p = "};
    const char* keys[] = {"ahead", "behind", "none"};
    for (std::size_t i = 0; i < 3; ++i) {
        const PaytableFigures& pay = (*pays)[i];
        EXPECT_EQ(pay.pAdjusted, adjusted[i]);
        // The total is 3 times a binomial of 700 days at 2/7: its exact tails.
        const boost::math::binomial_distribution<double> catches(700, 2.0 / 7);
        const int caught = runs[i].figures.matches[1];
        EXPECT_NEAR(pay.pBelow, boost::math::cdf(catches, caught), 1e-12) << i;
        EXPECT_NEAR(pay.pAbove, boost::math::cdf(boost::math::complement(catches, caught - 1)),
                    1e-12)
            << i;
        const std::vector<std::string> lines = StrategyLines(result, i);
        EXPECT_TRUE(Contains(lines, words[i])) << i << ": " << lines.back();
        EXPECT_TRUE(Contains(
            lines, ", two-sided, exact; adjusted for 3 strategies, " + PText(adjusted[i]) + ")"))
            << i;
        EXPECT_FALSE(Contains(lines, "too rare")) << i;
        EXPECT_FALSE(Contains(lines, "most return less than the average")) << i;  // nearly even
        const std::string json = StrategyJson(result, i);
        EXPECT_NE(json.find("\"return_p_adjusted\":" + JsonNumber(adjusted[i])), std::string::npos);
        EXPECT_NE(json.find(std::string("\"return_verdict\":\"") + keys[i] + "\""),
                  std::string::npos)
            << json;
    }

    // A 10-spot ticket catches all ten once in C(70,10) / C(20,10) = 2,147,181 tickets:
    // 700 days expect 0.00033 of it. With the 5-catches a fair draw gives, no verdict, and
    // the return rests on a prize too rare to judge; most fair runs return less than the
    // average, which the top prize lifts.
    const std::optional<Paytable> top = ParsePaytable("10,10,100000\n10,5,2\n", &error);
    std::vector<int> tens(11, 0);
    tens[5] = static_cast<int>(std::lround(700 * MatchProbability(10, 5)));
    tens[2] = 700 - tens[5];
    const BacktestResult ten{182,
                             881,
                             {StrategyRun{Parsed("hot:10"), {}, {}, FigureMatches(10, tens)}},
                             {*FigurePaytable(*top, 10, tens)}};
    const std::vector<std::string> tenLines = StrategyLines(ten, 0);
    EXPECT_TRUE(Contains(tenLines,
                         "the return rests on prizes too rare to judge: catching 10 of 10, the "
                         "best paying, is expected 0.00033 times in 700 days"));
    EXPECT_TRUE(Contains(tenLines, "no evidence that the return differs"));
    EXPECT_TRUE(Contains(tenLines, "; most return less than the average and a few far more"));
    // Not one 5-catch in 700 days: far behind, and the line about the rare prize no longer
    // says it cannot be judged.
    tens[2] = 700;
    tens[5] = 0;
    const BacktestResult none{182,
                              881,
                              {StrategyRun{Parsed("hot:10"), {}, {}, FigureMatches(10, tens)}},
                              {*FigurePaytable(*top, 10, tens)}};
    const std::vector<std::string> noneLines = StrategyLines(none, 0);
    EXPECT_TRUE(Contains(noneLines, "behind fair draws: a return this low or lower comes in "));
    EXPECT_FALSE(Contains(noneLines, "too rare to judge"));
    EXPECT_TRUE(Contains(noneLines,
                         "the return rests on rare prizes: catching 10 of 10, the best paying, is "
                         "expected 0.00033 times in 700 days; the p allows for them"));
}

TEST(VerdictTest, PPrintsTwoDigitsButNeverOneOrZero) {
    struct Case {
        double p;
        const char* text;
    };
    for (const Case& c : {
             Case{1.0, "p > 0.99"},
             Case{0.9973, "p > 0.99"},
             Case{0.995, "p > 0.99"},
             Case{0.99, "p = 0.99"},
             Case{0.41, "p = 0.41"},
             Case{0.123, "p = 0.12"},
             Case{0.05, "p = 0.05"},
             Case{0.0082, "p = 0.0082"},
             Case{0.00012, "p = 0.00012"},
             Case{0.0001, "p = 0.0001"},
             Case{0.0000999, "p < 0.0001"},
             Case{1.6e-05, "p < 0.0001"},
             Case{0.0, "p < 0.0001"},
         }) {
        EXPECT_EQ(PText(c.p), c.text) << c.p;
    }
}

TEST(VerdictTest, FewDaysAreJudgedExactlyAndTheShapeSaysItCannotBeTested) {
    // Ten days of one number with 7 matches: expected 7.14 and 2.86 form one category.
    const MatchFigures f = FigureMatches(1, {3, 7});
    EXPECT_EQ(f.test.dof, 0);
    EXPECT_EQ(f.test.chi2, 0.0);
    EXPECT_FALSE(f.test.p.has_value());
    // One number's total is binomial: twice sum over k = 7..10 of C(10, k) (2/7)^k (5/7)^(10-k).
    double tail = 0;
    for (int k = 7; k <= 10; ++k) {
        tail += std::tgamma(11.0) / (std::tgamma(k + 1.0) * std::tgamma(11.0 - k)) *
                std::pow(2.0 / 7, k) * std::pow(5.0 / 7, 10 - k);
    }
    EXPECT_NEAR(f.pMean, 2 * tail, 1e-14);
    EXPECT_NEAR(f.pMean, 0.0158217331105, 1e-12);
    const BacktestResult result{182, 191, {StrategyRun{Parsed("fixed:9"), {}, {}, f}}, {}};
    const std::vector<std::string> lines = StrategyLines(result, 0);
    EXPECT_TRUE(Contains(lines, "exact over 10 days")) << lines[5];
    EXPECT_TRUE(Contains(lines,
                         "shape of the counts: cannot be tested, all 10 days fall in one "
                         "category (matches 0-1)"));
    EXPECT_FALSE(Contains(lines, "chi-square"));
    // One strategy: no line about several at once, but the line about fair draws.
    const std::vector<std::string> closing = ClosingLines(result);
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(closing[0],
              "With fair draws no choice of numbers changes the odds. audit looks for signs that "
              "the stored draws are not fair ones (counts too uneven or too even, a number, a "
              "year or the last 365 draws apart, numbers back the next day, near and exact "
              "repeats, a pair drawn together); passing it does not show that they are fair.");
}

// Fair draws with a number drawn more often and a decade drawn less often.
std::vector<DrawRecord> BiasedDraws(int drawCount, int favoured, unsigned seed) {
    std::vector<DrawRecord> draws = test::RandomDraws(drawCount, seed);
    std::mt19937 random(seed + 1);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (DrawRecord& draw : draws) {
        const auto holds = [&](int n) {
            return std::find(draw.begin(), draw.end(), n) != draw.end();
        };
        // Three in ten of 61..70 drawn become a number of 1..60 the draw lacks.
        for (std::uint8_t& n : draw) {
            if (n > 60 && chance(random) < 0.3) {
                std::uniform_int_distribution<int> low(1, 60);
                int other = low(random);
                while (holds(other)) {
                    other = low(random);
                }
                n = static_cast<std::uint8_t>(other);
            }
        }
        // In 1 of 11 draws without it, the favoured number takes another's place: 2/7 + 5/77
        // is 35 %.
        if (!holds(favoured) && chance(random) < 1.0 / 11) {
            const auto place =
                std::find_if(draw.begin(), draw.end(), [&](std::uint8_t n) { return n <= 60; });
            *place = static_cast<std::uint8_t>(favoured);
        }
        std::sort(draw.begin(), draw.end());
    }
    return draws;
}

TEST(VerdictTest, TheDirectionOnABiasedHistory) {
    const DrawStore store = test::StoreOf(BiasedDraws(2182, 7, 5));
    const std::vector<std::string> texts = {"fixed:7",     "fixed:61,62,63,64,65,66,67,68,69,70",
                                            "cold:10",     "random:5",
                                            "fixed:1,2,3", "hot:2",
                                            "absent:4"};
    BacktestResult result{182, 2181, Played(store, texts, 182, 2181), {}};
    ASSERT_EQ(result.runs.size(), texts.size());
    const MatchFigures& seven = result.runs[0].figures;
    EXPECT_EQ(seven.verdict, Verdict::Better);
    EXPECT_GT(seven.z, 3.0);
    EXPECT_LT(seven.pAdjusted, Significance);
    const MatchFigures& decade = result.runs[1].figures;
    EXPECT_EQ(decade.verdict, Verdict::Worse);
    EXPECT_LT(decade.z, -3.0);
    // The least drawn numbers lie in the decade drawn less: playing them does worse.
    EXPECT_EQ(result.runs[2].figures.verdict, Verdict::Worse);
    for (const StrategyRun& run : result.runs) {
        EXPECT_EQ(run.figures.tests, 7);
        EXPECT_GE(run.figures.pAdjusted, run.figures.pMean);
    }
    EXPECT_TRUE(Contains(StrategyLines(result, 0),
                         "better than chance (p < 0.0001; adjusted "
                         "for 7 strategies, p < 0.0001)"));
    EXPECT_TRUE(Contains(StrategyLines(result, 1), "worse than chance (p < 0.0001"));
    const std::vector<std::string> closing = ClosingLines(result);
    ASSERT_EQ(closing.size(), 2u);
    EXPECT_EQ(closing[1],
              "7 strategies tested at once: unadjusted, up to 0.30 of fair histories would show "
              "at least one 'difference' by luck; the adjusted p allows for that.");
    const std::string json = StrategyJson(result, 1);
    EXPECT_NE(json.find("\"verdict\":\"worse\""), std::string::npos) << json;
}

TEST(VerdictTest, FairHistoriesRarelyGetAVerdictAmongSevenStrategies) {
    // Seven strategies on many small fair histories, half judged exactly (30 days), half on
    // the normal curve (80 days). Holm keeps the share with any verdict at 0.05 or below;
    // unadjusted, about a quarter would show a "difference".
    const std::vector<Strategy> strategies =
        ParsedAll({"hot:10", "cold:5:2", "absent:3", "overdue:4", "partners:7:6", "fixed:1,2,3,4,5",
                   "random:8"});
    constexpr int Histories = 1200;
    int judged = 0;
    int unadjusted = 0;
    for (int h = 0; h < Histories; ++h) {
        const int days = h % 2 == 0 ? 30 : 80;
        const DrawStore store =
            test::StoreOf(test::RandomDraws(182 + days, static_cast<unsigned>(1000 + h)));
        const std::optional<std::vector<StrategyRun>> runs = RunBacktest(
            store, strategies, 182, 181 + days, static_cast<std::uint64_t>(h), false, nullptr);
        ASSERT_TRUE(runs.has_value());
        bool any = false;
        bool anyUnadjusted = false;
        for (const StrategyRun& run : *runs) {
            any = any || run.figures.verdict != Verdict::None;
            anyUnadjusted = anyUnadjusted || run.figures.pMean < Significance;
        }
        judged += any ? 1 : 0;
        unadjusted += anyUnadjusted ? 1 : 0;
    }
    // The standard error of a share near 0.05 over 1200 histories is 0.0063.
    const double share = static_cast<double>(judged) / Histories;
    EXPECT_LT(share, 0.05 + 3 * 0.0063) << judged;
    EXPECT_GT(share, 0.01) << judged;  // the verdict is not simply never given
    EXPECT_GT(static_cast<double>(unadjusted) / Histories, 0.15) << unadjusted;
}

// The share of fair histories whose strategies get any verdict on the return, their returns
// judged together on the published paytable over days 182..181+days.
double ReturnClaims(const std::vector<std::string>& texts, int days, int histories) {
    const Paytable table = *ParsePaytable(test::PublishedPaytable, nullptr);
    const std::vector<Strategy> strategies = test::ParsedAll(texts);
    std::map<int, TotalPayout> fair;  // the same for every history
    for (const Strategy& s : strategies) {
        fair.try_emplace(s.size, FairTotal(table, s.size, days));
    }
    int claims = 0;
    for (int h = 0; h < histories; ++h) {
        const DrawStore store =
            test::StoreOf(test::RandomDraws(182 + days, static_cast<unsigned>(3000 + h)));
        const std::optional<std::vector<StrategyRun>> runs = RunBacktest(
            store, strategies, 182, 181 + days, static_cast<std::uint64_t>(h), false, nullptr);
        std::vector<PaytableFigures> pays;
        for (const StrategyRun& run : *runs) {
            pays.push_back(*FigurePaytable(table, run.figures.size, run.figures.matches,
                                           fair.at(run.figures.size)));
        }
        std::vector<PaytableFigures*> together;
        for (PaytableFigures& pay : pays) {
            together.push_back(&pay);
        }
        JudgeReturnsTogether(together);
        claims += std::any_of(pays.begin(), pays.end(),
                              [](const PaytableFigures& p) { return ReturnDirection(p) != 0; })
                      ? 1
                      : 0;
    }
    return static_cast<double>(claims) / histories;
}

TEST(VerdictTest, FairHistoriesRarelyGetAVerdictOnTheReturn) {
    // The exact test holds its size however skewed the payout (the normal z claimed a
    // difference in about 0.12 of such runs). Three standard errors of a share of 0.05:
    // 0.015 over 2,000 histories, 0.033 over 400. bench/Calibration runs 4,000 of each.
    const double one = ReturnClaims({"hot:5"}, 100, 2000);
    EXPECT_LT(one, 0.05 + 3 * std::sqrt(0.05 * 0.95 / 2000)) << one;
    EXPECT_GT(one, 0.01) << one;  // a verdict is still given by luck now and then
    const double twelve = ReturnClaims(
        {"hot:1", "hot:2:3", "cold:3", "absent:4", "overdue:5", "partners:7:6",
         "fixed:1,2,3,4,5,6,7", "random:8", "hot:9", "cold:10:2", "random:10", "overdue:10"},
        800, 400);
    EXPECT_LT(twelve, 0.05 + 3 * std::sqrt(0.05 * 0.95 / 400)) << twelve;
}

}  // namespace
}  // namespace keno
