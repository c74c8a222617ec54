#include "stats/Audit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <cmath>
#include <numeric>
#include <random>

#include "data/DrawDays.h"
#include "stats/AuditReport.h"
#include "stats/Chance.h"
#include "stats/ChiSquare.h"
#include "stats/FigureText.h"
#include "tests/TestHistory.h"
#include "tests/stats/BiasedDraws.h"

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
    EXPECT_EQ(same.all.dof, 69);
    EXPECT_LT(same.all.p, 1e-300);
    // 1..20 are 130 above 52, the others 52 below: the five furthest are 1..5.
    ASSERT_EQ(same.furthest.size(), 5u);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(same.furthest[static_cast<std::size_t>(r)].number, r + 1);
        EXPECT_EQ(same.furthest[static_cast<std::size_t>(r)].count, 182);
        EXPECT_DOUBLE_EQ(same.furthest[static_cast<std::size_t>(r)].expected, 52.0);
    }

    // Each week every number twice (7 draws of 20 taken round a shuffled 1..70): every
    // count exactly 52 = 182 * 2/7.
    std::vector<DrawRecord> even;
    std::mt19937 random(4);
    std::array<std::uint8_t, 70> order{};
    std::iota(order.begin(), order.end(), std::uint8_t{1});
    for (int week = 0; week < 26; ++week) {
        std::shuffle(order.begin(), order.end(), random);
        for (int j = 0; j < 7; ++j) {
            DrawRecord draw{};
            for (int t = 0; t < 20; ++t) {
                draw[static_cast<std::size_t>(t)] =
                    order[static_cast<std::size_t>((20 * j + t) % 70)];
            }
            std::sort(draw.begin(), draw.end());
            even.push_back(draw);
        }
    }
    const Audit level = AuditHistory(test::StoreOf(even));
    EXPECT_EQ(level.all.chi2, 0.0);
    EXPECT_EQ(level.all.p, 1.0);  // kept as the upper tail alone
    EXPECT_EQ(level.all.pEven, 0.0);
    // In the family the counts are tested both ways: far too even.
    const AuditCheck& counts = level.tests.front();
    EXPECT_EQ(counts.name, "counts");
    EXPECT_EQ(counts.p, 0.0);
    EXPECT_EQ(counts.direction, -1);
    EXPECT_TRUE(counts.flagged);
    EXPECT_TRUE(level.flagged);
    const std::string text = AuditText(level);
    EXPECT_NE(text.find("  counts over all draws (too uneven or too even): chi-square 0.00, 69 "
                        "degrees of freedom, p < 0.0001, adjusted p < 0.0001: flagged\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  counts over all draws: too even: the numbers were drawn more evenly "
                        "than fair draws manage"),
              std::string::npos)
        << text;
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

TEST(AuditTest, AYearIsFlaggedAmongTheWholeFamily) {
    // Twelve years of fair draws but one, where in a third of the draws without it 1 took
    // the place of the lowest number.
    std::vector<DrawRecord> draws = test::RandomDraws(4300, 11);
    int skewed = 0;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        DrawRecord& draw = draws[i];
        if (DayOfDraw(static_cast<int>(i)).year() == std::chrono::year(2001) && draw[0] != 1 &&
            skewed++ % 3 == 0) {
            draw[0] = 1;
        }
    }
    const Audit audit = AuditHistory(test::StoreOf(draws));
    // Every test's p adjusted together.
    std::vector<double> p;
    for (const AuditCheck& check : audit.tests) {
        p.push_back(check.p);
    }
    const std::vector<double> adjusted = HolmAdjusted(p);
    const std::string text = AuditText(audit);
    const std::string json = AuditJson(audit);
    for (std::size_t i = 0; i < audit.tests.size(); ++i) {
        const AuditCheck& check = audit.tests[i];
        EXPECT_EQ(check.pAdjusted, adjusted[i]) << check.name;
        EXPECT_EQ(check.flagged, check.pAdjusted < 0.05) << check.name;
        // 2001's counts and number 1 stand out; over all draws the 87 or so extra draws of 1
        // are about 3 standard errors, which 70 numbers and the family allow for.
        const bool expected = check.name == "counts:2001" || check.name == "number:2001";
        EXPECT_EQ(check.flagged, expected) << check.name << ": " << check.pAdjusted;
        EXPECT_NE(text.find("  " + AuditTestLine(check) + "\n"), std::string::npos) << check.name;
        EXPECT_NE(json.find("{\"name\":\"" + check.name + "\",\"what\":\"" + AuditTestWhat(check) +
                            "\",\"statistic\":" + JsonNumber(check.statistic) + ",\"p\":" +
                            JsonNumber(check.p) + ",\"p_adjusted\":" + JsonNumber(check.pAdjusted) +
                            ",\"flagged\":" + (check.flagged ? "true" : "false")),
                  std::string::npos)
            << check.name;
    }
    // 1996 (247 draws) to 2007, each year's counts and number, but not 2008's 36 draws
    // (4300 draws end on February 5); the last 365 draws' too, and the four others.
    ASSERT_EQ(audit.tests.size(), 2 + 2 * 12 + 2 + 4u);
    EXPECT_EQ(audit.tests[2].name, "counts:1996");
    EXPECT_EQ(audit.tests[3].name, "number:1996");
    EXPECT_EQ(audit.tests[25].name, "number:2007");
    EXPECT_EQ(audit.tests[26].name, "counts:last365");
    EXPECT_EQ(audit.tests[27].name, "number:last365");
    EXPECT_EQ(audit.tests[28].name, "overlap");
    EXPECT_EQ(audit.tests[29].name, "near_repeats");
    EXPECT_EQ(audit.tests[30].name, "repeats");
    EXPECT_EQ(audit.tests[31].name, "pairs");
    const AuditCheck& number = audit.tests[13];
    EXPECT_EQ(number.name, "number:2001");
    EXPECT_EQ(number.number, 1);
    EXPECT_EQ(number.direction, 1);
    EXPECT_NE(json.find("\"flagged\":true,\"family\":" + std::to_string(audit.tests.size()) + "}"),
              std::string::npos);
    EXPECT_NE(text.find("flagged: 2 of 32 tests, each unusual for fair draws:\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  number 1 in 2001: drawn "), std::string::npos) << text;
    EXPECT_NE(text.find("; look for it keyed in place of another number"), std::string::npos);
    // The years listed as before: those of 182 draws or more, adjusted among themselves.
    std::vector<double> years;
    for (const AuditYear& y : audit.years) {
        years.push_back(y.test.p);
    }
    const std::vector<double> yearsAdjusted = HolmAdjusted(years);
    for (std::size_t i = 0; i < audit.years.size(); ++i) {
        EXPECT_EQ(audit.years[i].pAdjusted, yearsAdjusted[i]);
        EXPECT_NE(json.find("\"p_adjusted\":" + JsonNumber(yearsAdjusted[i])), std::string::npos);
    }
    EXPECT_EQ(audit.years.back().year, 2007);
}

TEST(AuditTest, RepeatsAndUnsortedDraws) {
    std::vector<DrawRecord> draws = test::RandomDraws(400, 2);
    draws[300] = draws[5];
    std::reverse(draws[300].begin(), draws[300].end());  // the same set, stored descending
    draws[350] = draws[5];
    std::swap(draws[120][3], draws[120][4]);
    const Audit audit = AuditHistory(test::StoreOf(draws));
    ASSERT_EQ(audit.repeats.size(), 2u);
    EXPECT_EQ(audit.repeats[0].draw, 300);
    EXPECT_EQ(audit.repeats[0].earlier, 5);
    EXPECT_EQ(audit.repeats[1].draw, 350);
    EXPECT_EQ(audit.repeats[1].earlier, 5);
    EXPECT_EQ(audit.unsorted, (std::vector<int>{120, 300}));
    // Two repeats against 400 * 399 / 2 / C(70, 20) = 5e-13 expected: flagged.
    const AuditCheck& repeats = audit.tests[audit.tests.size() - 2];
    EXPECT_EQ(repeats.name, "repeats");
    EXPECT_EQ(repeats.observed, 2);
    EXPECT_NEAR(repeats.expected, 79800 / 161884603662657876.0, 1e-25);
    EXPECT_TRUE(repeats.flagged);
    EXPECT_NE(AuditText(audit).find("  exact repeats: 2 draws repeat an earlier one exactly "
                                    "(listed below); almost certainly days entered twice"),
              std::string::npos)
        << AuditText(audit);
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

TEST(AuditTest, PartialYearsOf91DrawsAreTestedInTheFamily) {
    // 1997 starts with draw 247: 338 draws give it 91, 337 only 90.
    for (const int drawCount : {337, 338}) {
        const Audit audit = AuditHistory(test::MakeStore(drawCount, 3));
        const bool tested =
            std::any_of(audit.tests.begin(), audit.tests.end(),
                        [](const AuditCheck& c) { return c.name == "counts:1997"; });
        EXPECT_EQ(tested, drawCount == 338) << drawCount;
        EXPECT_EQ(audit.years.size(), 1u);  // the years listed as before need 182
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

TEST(AuditTest, NumbersSharedWithTheDayBeforeWorkedByHand) {
    // 1..20 and 11..30 in turn share 10 numbers every day: over 199 days 1990 against
    // 199 * 40/7, each day's variance 20 (2/7)(5/7)(50/69).
    std::vector<DrawRecord> draws;
    for (int d = 0; d < 200; ++d) {
        DrawRecord draw{};
        std::iota(draw.begin(), draw.end(), static_cast<std::uint8_t>(d % 2 == 0 ? 1 : 11));
        draws.push_back(draw);
    }
    const Audit audit = AuditHistory(test::StoreOf(draws));
    const auto overlap = std::find_if(audit.tests.begin(), audit.tests.end(),
                                      [](const AuditCheck& c) { return c.name == "overlap"; });
    ASSERT_NE(overlap, audit.tests.end());
    const double variance = 20 * (2.0 / 7) * (5.0 / 7) * (50.0 / 69);
    EXPECT_DOUBLE_EQ(overlap->observed, 10.0);
    EXPECT_DOUBLE_EQ(overlap->expected, 40.0 / 7);
    EXPECT_NEAR(overlap->statistic, (10 - 40.0 / 7) / std::sqrt(variance / 199), 1e-9);
    EXPECT_NEAR(overlap->p, MatchTotalTwoSided(20, 199, 1990), 1e-300);
    EXPECT_EQ(overlap->direction, 1);
    EXPECT_TRUE(overlap->flagged);
    EXPECT_NE(AuditText(audit).find("  numbers shared with the day before: more than fair draws "
                                    "share; look for draws copied in part from the day before"),
              std::string::npos);

    // On fair draws a few days: exact, as the back-test's total of matches of 20 numbers.
    const Audit few = AuditHistory(test::MakeStore(182, 4));
    const auto small = std::find_if(few.tests.begin(), few.tests.end(),
                                    [](const AuditCheck& c) { return c.name == "overlap"; });
    EXPECT_NEAR(small->p, MatchTotalTwoSided(20, 181, std::llround(small->observed * 181)), 1e-15);
}

TEST(AuditTest, NearRepeatsWorkedByHand) {
    // Pairs of fair draws share 14 or more numbers with the chance
    // sum_{k=14}^{20} C(20,k) C(50,20-k) / C(70,20) = 4.0146570679773e-06: 300 draws make
    // 44,850 pairs, 0.18 expected. Three draws made to share 14, 15 and 20 with earlier ones.
    std::vector<DrawRecord> draws = test::RandomDraws(300, 5);
    const Audit fair = AuditHistory(test::StoreOf(draws));
    const auto near = [](const Audit& a) {
        return *std::find_if(a.tests.begin(), a.tests.end(),
                             [](const AuditCheck& c) { return c.name == "near_repeats"; });
    };
    EXPECT_NEAR(near(fair).expected, 44850 * 4.0146570679773e-06, 1e-12);
    std::mt19937 random(9);
    const auto share = [&](int earlier, int kept) {
        const DrawRecord& from = draws[static_cast<std::size_t>(earlier)];
        const std::vector<int> in(from.begin(), from.begin() + kept);
        const std::vector<int> out(from.begin() + kept, from.end());
        return test::DrawWith(in, out, random);
    };
    draws[200] = share(10, 14);
    draws[210] = share(20, 15);
    draws[220] = draws[30];
    const Audit copied = AuditHistory(test::StoreOf(draws));
    const AuditCheck close = near(copied);
    // Each new draw shares 14 or more with one earlier draw, and almost surely no other.
    EXPECT_EQ(close.observed, near(fair).observed + 3);
    EXPECT_NEAR(close.p,
                1 - boost::math::cdf(boost::math::poisson_distribution<double>(close.expected),
                                     close.observed - 1),
                1e-12);
    EXPECT_TRUE(close.flagged);
}

TEST(AuditTest, PairsDrawnTogetherWorkedByHand) {
    // 1 and 2 together in every draw of 400: 400 against 400 (20 * 19) / (70 * 69) = 31.47.
    std::vector<DrawRecord> draws = test::RandomDraws(400, 6);
    std::mt19937 random(1);
    for (DrawRecord& draw : draws) {
        draw = test::DrawWith({1, 2}, {}, random);
    }
    const Audit audit = AuditHistory(test::StoreOf(draws));
    const AuditCheck& pairs = audit.tests.back();
    EXPECT_EQ(pairs.name, "pairs");
    EXPECT_EQ(pairs.number, 1);
    EXPECT_EQ(pairs.partner, 2);
    EXPECT_EQ(pairs.observed, 400);
    EXPECT_NEAR(pairs.expected, 400 * 380.0 / 4830, 1e-12);
    EXPECT_TRUE(pairs.flagged);
    // On fair draws: the pair furthest out, twice its tail times the 2,415 pairs.
    const Audit fair = AuditHistory(test::MakeStore(400, 6));
    const AuditCheck& furthest = fair.tests.back();
    const boost::math::binomial_distribution<double> count(400, 380.0 / 4830);
    const double tail =
        furthest.direction > 0
            ? boost::math::cdf(boost::math::complement(count, furthest.observed - 1))
            : boost::math::cdf(count, furthest.observed);
    EXPECT_NEAR(furthest.p, std::min(1.0, 2415 * 2 * tail), 1e-12);
}

// The audit over many fair histories of mixed lengths flags at most about 1 in 20.
TEST(AuditTest, FairHistoriesAreFlaggedAtMostOneAuditInTwenty) {
    constexpr int Histories = 400;
    const std::array<int, 5> lengths{250, 500, 900, 1400, 2100};
    int flagged = 0;
    int uneven = 0;  // the counts over all draws alone, unadjusted
    for (int h = 0; h < Histories; ++h) {
        const Audit audit = AuditHistory(test::MakeStore(
            lengths[static_cast<std::size_t>(h) % lengths.size()], static_cast<unsigned>(500 + h)));
        flagged += audit.flagged ? 1 : 0;
        uneven += audit.tests.front().p < 0.05 ? 1 : 0;
    }
    // Three standard errors of a share of 0.05 over 400 histories: 0.033.
    const double margin = 3 * std::sqrt(0.05 * 0.95 / Histories);
    EXPECT_LT(static_cast<double>(flagged) / Histories, 0.05 + margin) << flagged;
    // One test alone says "p < 0.05" about as often as it should: the p are not all
    // squeezed to 1.
    EXPECT_NEAR(static_cast<double>(uneven) / Histories, 0.05, margin) << uneven;
}

// Biases that the audit's chi-square over all draws and its years alone missed or saw
// weakly, each on a few histories: the test meant for each flags every one. The first four
// the chi-square cannot see at all (bench/Calibration measures both over many histories).
TEST(AuditTest, BiasesItsNewTestsSee) {
    struct Case {
        const char* bias;
        std::string test;  // the test that should flag it
        std::vector<DrawRecord> (*draws)(unsigned seed);
        bool blindBefore;
    };
    const std::vector<Case> cases = {
        {"2 % of days copy 15 of 20 numbers of an earlier draw", "near_repeats",
         [](unsigned seed) { return test::NearCopyDraws(2500, 0.02, 15, seed); }, true},
        {"one more of the day before's numbers on 30 % of days", "overlap",
         [](unsigned seed) { return test::SerialDraws(2500, 0.3, seed); }, true},
        {"the most drawn number gives way to the least drawn on 30 % of days", "counts",
         [](unsigned seed) { return test::EvenDraws(2500, 0.3, seed); }, true},
        {"number 7 at 0.45 in the last 365 draws", "number:last365",
         [](unsigned seed) { return test::HotNumberDraws(2500, 7, 0.45, seed, 2500 - 365); },
         false},
        {"3 and 41 together on 11 % of 5,000 days", "pairs",
         [](unsigned seed) { return test::PairDraws(5000, 3, 41, 0.11, seed); }, true},
        {"number 7 at 0.34 over 5,000 draws", "number",
         [](unsigned seed) { return test::HotNumberDraws(5000, 7, 0.34, seed); }, false},
    };
    constexpr int Histories = 5;
    for (const Case& c : cases) {
        int seen = 0;
        int old = 0;
        for (int h = 0; h < Histories; ++h) {
            const Audit audit = AuditHistory(test::StoreOf(c.draws(static_cast<unsigned>(70 + h))));
            const auto check = std::find_if(audit.tests.begin(), audit.tests.end(),
                                            [&](const AuditCheck& t) { return t.name == c.test; });
            ASSERT_NE(check, audit.tests.end()) << c.bias;
            seen += check->flagged ? 1 : 0;
            bool oldFlag = audit.all.p < 0.05;
            for (const AuditYear& y : audit.years) {
                oldFlag = oldFlag || y.pAdjusted < 0.05;
            }
            old += oldFlag ? 1 : 0;
        }
        EXPECT_EQ(seen, Histories) << c.bias;
        if (c.blindBefore) {
            EXPECT_LE(old, 1) << c.bias;
        }
    }
}

}  // namespace
}  // namespace keno
