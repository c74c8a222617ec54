/*
 * Checks AuditHistory on histories whose answer is known beforehand: draws built so that the
 * counts can be worked by hand, seeded random draws altered afterwards, and the built-in draws. A
 * test usually makes a vector of draws, turns it into a store with test::StoreOf and reads the
 * resulting Audit: the figures over the whole history, the numbers furthest from expectation, the
 * calendar years, the repeats and the unsorted draws. Two tests also search the printed report for
 * the same figures. A draw's place in the vector is its draw number and so fixes its date, which
 * the tests on years depend on.
 */
#include "stats/Audit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "data/DrawDays.h"
#include "stats/AuditReport.h"
#include "stats/Chance.h"
#include "stats/ChiSquare.h"
#include "stats/FigureText.h"
#include "tests/TestHistory.h"

namespace keno {
namespace {

std::vector<DrawRecord> Copies(const DrawRecord& draw, int count) {
    return std::vector<DrawRecord>(static_cast<std::size_t>(count), draw);
}

// iota fills the whole record from 1, so its 20 places come out distinct and ascending.
DrawRecord OneToTwenty() {
    DrawRecord draw{};
    std::iota(draw.begin(), draw.end(), std::uint8_t{1});
    return draw;
}

TEST(AuditTest, CountsAgainstAFairDrawWorkedByHand) {
    // Every draw 1..20 over n draws: 20 numbers at n and 50 at 0 against 2n/7 each gives
    // sum = 20 (5n/7)^2 / (10n/49) + 50 (2n/7)^2 / (10n/49) = 70 n, so X^2 = 69 n.
    const Audit same = AuditHistory(test::StoreOf(Copies(OneToTwenty(), 182)));
    EXPECT_EQ(same.all.draws, 182);
    EXPECT_NEAR(same.all.chi2, 69.0 * 182, 1e-9);
    // The 70 counts must add up to 20 n, so 69 of them are free. At X^2 = 12558 the tail lies far
    // below the smallest double, so a p of exactly 0 passes too.
    EXPECT_EQ(same.all.dof, 69);
    EXPECT_LT(same.all.p, 1e-300);
    // 1..20 are 130 above 52, the others 52 below: the five furthest are 1..5.
    ASSERT_EQ(same.furthest.size(), 5u);
    // The twenty numbers at 182 lie equally far from 52, so this also fixes how ties are ordered:
    // the lower number first.
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(same.furthest[static_cast<std::size_t>(r)].number, r + 1);
        EXPECT_EQ(same.furthest[static_cast<std::size_t>(r)].count, 182);
        EXPECT_DOUBLE_EQ(same.furthest[static_cast<std::size_t>(r)].expected, 52.0);
    }

    // Each week every number twice (7 draws of 20 taken round a shuffled 1..70): every
    // count exactly 52 = 182 * 2/7.
    std::vector<DrawRecord> even;
    // Any shuffled order gives the same even counts, so the result does not hang on how the
    // library shuffles.
    std::mt19937 random(4);
    std::array<std::uint8_t, 70> order{};
    std::iota(order.begin(), order.end(), std::uint8_t{1});
    for (int week = 0; week < 26; ++week) {
        std::shuffle(order.begin(), order.end(), random);
        // Seven draws take 140 places, twice round the 70. Draw j = 3 takes places 60..69 and then
        // 0..9; 20 consecutive places never hold a number twice, so the draw is a proper set.
        for (int j = 0; j < 7; ++j) {
            DrawRecord draw{};
            for (int t = 0; t < 20; ++t) {
                draw[static_cast<std::size_t>(t)] =
                    order[static_cast<std::size_t>((20 * j + t) % 70)];
            }
            // Left in shuffled order, the draws would be reported as unsorted, and that list must
            // be empty below.
            std::sort(draw.begin(), draw.end());
            even.push_back(draw);
        }
    }
    const Audit level = AuditHistory(test::StoreOf(even));
    // Exact comparison is possible because 182 * 2/7 is the whole number 52: no rounding is left
    // over.
    EXPECT_EQ(level.all.chi2, 0.0);
    EXPECT_EQ(level.all.p, 1.0);
    // Printed as above 0.99, never as 1.
    EXPECT_NE(AuditText(level).find("the counts are no different from fair draws (p > 0.99)"),
              std::string::npos)
        << AuditText(level);
    EXPECT_TRUE(level.repeats.empty());
    EXPECT_TRUE(level.unsorted.empty());
}

TEST(AuditTest, ASkewedNumberStandsOut) {
    std::vector<DrawRecord> draws = test::RandomDraws(3000, 8);
    const Audit fair = AuditHistory(test::StoreOf(draws));
    EXPECT_GT(fair.all.p, 1e-3);

    // In about one draw in five, 2 was keyed as 1.
    int changed = 0;
    // changed counts the draws that hold 2 without 1, since the earlier conditions cut the
    // increment off for the others. Such a draw has chance 20 * 50 / (70 * 69) = 0.207, about 621
    // in 3000. The first of each three is altered, so about 207 counts move from 2 to 1.
    for (DrawRecord& draw : draws) {
        const bool hasOne = std::find(draw.begin(), draw.end(), 1) != draw.end();
        const auto two = std::find(draw.begin(), draw.end(), 2);
        if (!hasOne && two != draw.end() && changed++ % 3 == 0) {
            *two = 1;
            std::sort(draw.begin(), draw.end());
        }
    }
    const Audit skewed = AuditHistory(test::StoreOf(draws));
    EXPECT_LT(skewed.all.p, 1e-10);
    // A shift of 207 in two counts adds about 2 * 207^2 / (3000 * 10/49) = 140 to the sum, hence
    // the margin of 100.
    EXPECT_GT(skewed.all.chi2, fair.all.chi2 + 100);
    // 1 gains exactly what 2 loses, so their fair counts decide which ends up further away; either
    // order passes.
    const std::vector<int> top = {skewed.furthest[0].number, skewed.furthest[1].number};
    EXPECT_TRUE(std::is_permutation(top.begin(), top.end(), std::vector<int>{1, 2}.begin()));
}

TEST(AuditTest, YearsAreFlaggedOnTheirAdjustedP) {
    // Twelve years of fair draws but one, where in a third of the draws without it 1 took
    // the place of the lowest number.
    std::vector<DrawRecord> draws = test::RandomDraws(4300, 11);
    int skewed = 0;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        DrawRecord& draw = draws[i];
        // In an ascending draw, draw[0] != 1 means that 1 is missing, so writing 1 over the lowest
        // number keeps the draw distinct and ascending.
        if (DayOfDraw(static_cast<int>(i)).year() == std::chrono::year(2001) && draw[0] != 1 &&
            skewed++ % 3 == 0) {
            draw[0] = 1;
        }
    }
    const Audit audit = AuditHistory(test::StoreOf(draws));
    ASSERT_GE(audit.years.size(), 10u);
    std::vector<double> p;
    for (const AuditYear& y : audit.years) {
        p.push_back(y.test.p);
    }
    // Holm's adjustment depends on the whole set of p-values, so it is recomputed from the years
    // together, in their order, and compared by index.
    const std::vector<double> adjusted = HolmAdjusted(p);
    const std::string text = AuditText(audit);
    const std::string json = AuditJson(audit);
    int flagged = 0;
    for (std::size_t i = 0; i < audit.years.size(); ++i) {
        const AuditYear& y = audit.years[i];
        EXPECT_EQ(y.pAdjusted, adjusted[i]) << y.year;
        EXPECT_GE(y.pAdjusted, y.test.p) << y.year;
        // Unadjusted, eleven fair years tested at 0.05 would flag at least one by luck with chance
        // 1 - 0.95^11 = 0.43.
        EXPECT_EQ(y.pAdjusted < 0.05, y.year == 2001) << y.year << ": " << y.pAdjusted;
        const std::string line = "  " + std::to_string(y.year) + ": ";
        const std::size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << y.year;
        // Cuts out the year's own line, so that another year's figures cannot satisfy the checks
        // on it.
        const std::string whole = text.substr(at, text.find('\n', at) - at);
        EXPECT_NE(whole.find(", adjusted " + PText(y.pAdjusted)), std::string::npos) << whole;
        const bool flag = whole.ends_with(
            ": differs from fair draws, look for a typing or "
            "import error");
        EXPECT_EQ(flag, y.pAdjusted < 0.05) << whole;
        flagged += flag ? 1 : 0;
        EXPECT_NE(json.find("\"p_adjusted\":" + JsonNumber(y.pAdjusted)), std::string::npos);
    }
    EXPECT_EQ(flagged, 1);
    EXPECT_NE(text.find("by year (the adjusted p allows for the " +
                        std::to_string(audit.years.size()) + " years tested at once"),
              std::string::npos);
}

TEST(AuditTest, RepeatsAndUnsortedDraws) {
    std::vector<DrawRecord> draws = test::RandomDraws(400, 2);
    draws[300] = draws[5];
    // A repeat is a matter of the set, not of the stored order, so draw 300 must be found as a
    // repeat and as unsorted.
    std::reverse(draws[300].begin(), draws[300].end());  // the same set, stored descending
    draws[350] = draws[5];
    std::swap(draws[120][3], draws[120][4]);
    const Audit audit = AuditHistory(test::StoreOf(draws));
    ASSERT_EQ(audit.repeats.size(), 2u);
    EXPECT_EQ(audit.repeats[0].draw, 300);
    EXPECT_EQ(audit.repeats[0].earlier, 5);
    EXPECT_EQ(audit.repeats[1].draw, 350);
    // Draw 350 also equals draw 300, but the earliest match is the one reported.
    EXPECT_EQ(audit.repeats[1].earlier, 5);
    EXPECT_EQ(audit.unsorted, (std::vector<int>{120, 300}));
}

TEST(AuditTest, CalendarYearsWithAtLeast182Draws) {
    // 1996 holds draws 0..246 (247 draws); 1997 starts with draw 247.
    for (const int drawCount : {428, 429}) {
        const Audit audit = AuditHistory(test::StoreOf(Copies(OneToTwenty(), drawCount)));
        // 428 draws leave 181 for 1997, one short, and the year is not tested; 429 give it 182 and
        // it is.
        ASSERT_EQ(audit.years.size(), drawCount == 429 ? 2u : 1u) << drawCount;
        EXPECT_EQ(audit.years[0].year, 1996);
        EXPECT_EQ(audit.years[0].test.draws, 247);
        EXPECT_NEAR(audit.years[0].test.chi2, 69.0 * 247, 1e-9);
        if (drawCount == 429) {
            EXPECT_EQ(audit.years[1].year, 1997);
            EXPECT_EQ(audit.years[1].test.draws, 182);
            EXPECT_NEAR(audit.years[1].test.chi2, 69.0 * 182, 1e-9);
        }
        EXPECT_EQ(audit.repeats.size(), static_cast<std::size_t>(drawCount - 1));
    }
}

TEST(AuditTest, TheBuiltInDraws) {
    const Audit audit = AuditHistory(DrawStore::BuiltIn());
    EXPECT_EQ(audit.all.draws, 248);
    EXPECT_GT(audit.all.p, 0.0);
    EXPECT_DOUBLE_EQ(audit.all.p, ChiSquareUpperTail(audit.all.chi2, audit.all.dof));
    ASSERT_EQ(audit.years.size(), 1u);  // 1997 holds only January 1
    EXPECT_EQ(audit.years[0].year, 1996);
    EXPECT_EQ(audit.years[0].test.draws, 247);
    EXPECT_TRUE(audit.repeats.empty());
    EXPECT_EQ(audit.unsorted, std::vector<int>{215});  // 47 before 40, 42 and 45
    // The five furthest, furthest first, each with its count over the 248 draws.
    ASSERT_EQ(audit.furthest.size(), 5u);
    for (std::size_t r = 0; r < 5; ++r) {
        const AuditNumber& number = audit.furthest[r];
        // Draws are numbered from 0, so counting through 247 covers the 248 draws.
        EXPECT_EQ(number.count,
                  DrawStore::BuiltIn().Occurrences().CountThrough(number.number, 247));
        EXPECT_DOUBLE_EQ(number.expected, 248 * 2.0 / 7);
        if (r > 0) {
            EXPECT_LE(std::abs(number.count - number.expected),
                      std::abs(audit.furthest[r - 1].count - audit.furthest[r - 1].expected));
        }
    }
}

}  // namespace
}  // namespace keno
