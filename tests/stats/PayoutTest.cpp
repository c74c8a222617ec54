// The distribution of a total paid: worked by hand, against a plain convolution day by day,
// its bounds on a coarser lattice, and a simulation where the lattice is too large to check
// by convolution.

#include "stats/Payout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "data/PickCheck.h"

#include "tests/stats/ParsedPaytable.h"

namespace keno {
namespace {

using test::ParsedPaytable;

// A 10-spot line whose top prize is rare and far above the rest, as in published tables.
const char* const TenSpot = "10,0,2\n10,5,2\n10,6,15\n10,7,40\n10,8,450\n10,9,4250\n10,10,100000\n";

// The chances of the total in whole steps, one play convolved in at a time.
std::vector<double> Convolved(const std::vector<RepeatedPlay>& plays, double step) {
    std::vector<double> total{1.0};
    for (const RepeatedPlay& r : plays) {
        for (long long t = 0; t < r.times; ++t) {
            std::vector<double> next(total.size());
            for (std::size_t i = 0; i < r.play.amounts.size(); ++i) {
                const auto shift = static_cast<std::size_t>(std::llround(r.play.amounts[i] / step));
                if (next.size() < total.size() + shift) {
                    next.resize(total.size() + shift, 0.0);
                }
                for (std::size_t x = 0; x < total.size(); ++x) {
                    next[x + shift] += total[x] * r.play.chances[i];
                }
            }
            total = std::move(next);
        }
    }
    return total;
}

double SumOf(const std::vector<double>& chances, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i <= to && i < chances.size(); ++i) {
        sum += chances[i];
    }
    return sum;
}

TEST(PayoutTest, CommonSteps) {
    struct Case {
        std::vector<double> amounts;
        double step;
    };
    for (const Case& c : {
             Case{{0, 1.5, 9}, 1.5},
             Case{{0.5, 9}, 0.5},
             Case{{2, 4, 10}, 2},
             Case{{0.25, 1, 100000}, 0.25},
             Case{{0, 0}, 1},
             Case{{0.1, 0.2}, 0.1},
             Case{{1.0 / 3}, 0},
         }) {
        EXPECT_DOUBLE_EQ(CommonStep(c.amounts), c.step) << c.amounts.size();
    }
}

TEST(PayoutTest, OneSpotOverThreeDaysWorkedByHand) {
    // Paying 3 a catch: the total is 3 times a binomial of 3 days at 2/7. P(9) = 8/343,
    // P(6) = 3 (2/7)^2 (5/7) = 60/343, P(0) = 125/343.
    const TotalPayout total(
        std::vector<RepeatedPlay>{{TicketPayout(ParsedPaytable("1,1,3\n"), 1), 3}});
    EXPECT_TRUE(total.Exact());
    EXPECT_DOUBLE_EQ(total.Step(), 3.0);
    EXPECT_NEAR(total.AtLeast(9), 8.0 / 343, 1e-15);
    EXPECT_NEAR(total.AtLeast(6), 68.0 / 343, 1e-15);
    EXPECT_NEAR(total.AtLeast(5.5), 68.0 / 343, 1e-15);  // between steps
    EXPECT_NEAR(total.AtMost(0), 125.0 / 343, 1e-15);
    EXPECT_NEAR(total.AtMost(8.99), 335.0 / 343, 1e-15);
    EXPECT_NEAR(total.TwoSided(6), 136.0 / 343, 1e-15);
    EXPECT_EQ(total.TwoSided(3), 1.0);
    EXPECT_NEAR(total.Mean(), 3 * 3 * 2.0 / 7, 1e-15);
    EXPECT_NEAR(total.Variance(), 3 * 9 * (2.0 / 7) * (5.0 / 7), 1e-13);
    EXPECT_NEAR(total.SmallestTwoSided(), 16.0 / 343, 1e-15);  // all three caught
    EXPECT_EQ(total.Quantile(0.05), 0.0);
    EXPECT_EQ(total.Quantile(125.0 / 343 + 1e-9), 3.0);
    EXPECT_EQ(total.Quantile(0.95), 6.0);  // 335/343 = 0.977 at most 6
    EXPECT_EQ(total.AtLeast(10), 0.0);
    EXPECT_EQ(total.AtMost(-1), 0.0);

    // Every catch paid alike: the total is fixed, and no outcome tells anything.
    const TotalPayout flat(
        std::vector<RepeatedPlay>{{TicketPayout(ParsedPaytable("1,0,2\n1,1,2\n"), 1), 30}});
    EXPECT_EQ(flat.SmallestTwoSided(), 1.0);
    EXPECT_NEAR(flat.AtMost(60), 1.0, 1e-12);
    EXPECT_NEAR(flat.AtLeast(60), 1.0, 1e-12);
    EXPECT_NEAR(flat.AtLeast(60.5), 0.0, 1e-12);
}

TEST(PayoutTest, AgreesWithAConvolutionDayByDay) {
    // A 10-spot line whose top pays 2000 over 40 days, and tickets of different sizes and
    // stakes together, as a ledger of tickets sums them.
    const Paytable ten =
        ParsedPaytable("10,0,1\n10,5,2\n10,6,15\n10,7,40\n10,8,200\n10,9,500\n10,10,2000\n");
    const Paytable small = ParsedPaytable("1,1,2.5\n3,2,2\n3,3,16\n");
    const std::vector<std::vector<RepeatedPlay>> cases = {
        {{TicketPayout(ten, 10), 40}},
        {{TicketPayout(small, 1), 30}, {TicketPayout(small, 3, 2.0), 25}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const TotalPayout total(cases[c]);
        ASSERT_TRUE(total.Exact());
        const double step = total.Step();
        const std::vector<double> chances = Convolved(cases[c], step);
        double mean = 0.0;
        for (std::size_t i = 0; i < chances.size(); ++i) {
            mean += chances[i] * static_cast<double>(i) * step;
        }
        EXPECT_NEAR(total.Mean(), mean, 1e-9 * mean) << c;
        double worst = 0.0;
        for (std::size_t i = 0; i < chances.size(); i += 7) {
            const double amount = static_cast<double>(i) * step;
            worst = std::max(worst, std::abs(total.AtMost(amount) - SumOf(chances, 0, i)));
            worst = std::max(worst,
                             std::abs(total.AtLeast(amount) - SumOf(chances, i, chances.size())));
        }
        EXPECT_LT(worst, 1e-12) << c;
        // The 5 % point: at most it holds 5 % or more, one step below less.
        const double q = total.Quantile(0.05);
        EXPECT_GE(total.AtMost(q), 0.05) << c;
        EXPECT_LT(total.AtMost(q - step), 0.05) << c;
    }
}

TEST(PayoutTest, APlayOfManyAmountsAgreesWithAConvolution) {
    // Forty amounts, as the tickets of a ledger together pay on one draw: its transform is
    // taken through the Fourier transform rather than summed amount by amount.
    PlayPayout many;
    double left = 1.0;
    for (int i = 0; i < 40; ++i) {
        const double chance = i == 39 ? left : left * 0.3;
        many.amounts.push_back(0.5 * i * i);
        many.chances.push_back(chance);
        left -= chance;
    }
    const std::vector<RepeatedPlay> plays{{many, 5},
                                          {TicketPayout(ParsedPaytable("1,1,3\n"), 1), 4}};
    const TotalPayout total(plays);
    ASSERT_TRUE(total.Exact());
    const std::vector<double> chances = Convolved(plays, total.Step());
    double worst = 0.0;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        const double amount = static_cast<double>(i) * total.Step();
        worst = std::max(worst, std::abs(total.AtMost(amount) - SumOf(chances, 0, i)));
        worst =
            std::max(worst, std::abs(total.AtLeast(amount) - SumOf(chances, i, chances.size())));
    }
    EXPECT_LT(worst, 1e-12);
}

TEST(PayoutTest, TooFineALatticeIsBoundedFromBothSides) {
    // The same 10-spot line allowed half the points its exact lattice needs: the amounts
    // rounded down and up to a coarser step bound each tail and quantile.
    const Paytable ten =
        ParsedPaytable("10,0,1\n10,5,2.5\n10,6,15\n10,7,40\n10,8,200\n10,9,500\n10,10,2000\n");
    const std::vector<RepeatedPlay> plays{{TicketPayout(ten, 10), 60}};
    long long needed = 4;
    while (!TotalPayout(plays, needed).Exact()) {
        needed *= 2;
    }
    const TotalPayout exact(plays, needed);
    const TotalPayout bounded(plays, needed / 2);
    ASSERT_FALSE(bounded.Exact());
    EXPECT_DOUBLE_EQ(exact.Step(), 0.5);
    EXPECT_DOUBLE_EQ(bounded.Step(), 1.0);
    EXPECT_DOUBLE_EQ(bounded.Mean(), exact.Mean());
    for (const double amount : {20.0, 60.0, 80.0, 100.0, 150.0, 400.0, 2100.0}) {
        EXPECT_GE(bounded.AtMost(amount) + 1e-12, exact.AtMost(amount)) << amount;
        EXPECT_GE(bounded.AtLeast(amount) + 1e-12, exact.AtLeast(amount)) << amount;
        EXPECT_GE(bounded.TwoSided(amount) + 1e-12, exact.TwoSided(amount)) << amount;
        // Not loose: rounding 2.5 to 2 or 3 on the days that catch 5 (about 5 of 60) moves
        // the total by a few units.
        EXPECT_LT(bounded.TwoSided(amount) - exact.TwoSided(amount), 0.1) << amount;
    }
    EXPECT_LE(bounded.Quantile(0.05), exact.Quantile(0.05));
    EXPECT_GE(bounded.Quantile(0.95), exact.Quantile(0.95));
}

TEST(PayoutTest, ARareTopPrizeOverManyDaysAgreesWithSimulation) {
    // 5,000 days of the 10-spot line: a lattice of hundreds of thousands of points. Each
    // simulated run draws the days of each catch as a multinomial (binomials in turn).
    const Paytable ten = ParsedPaytable(TenSpot);
    constexpr long long Days = 5000;
    const TotalPayout total(std::vector<RepeatedPlay>{{TicketPayout(ten, 10), Days}});
    ASSERT_TRUE(total.Exact());
    std::mt19937_64 random(7);
    constexpr int Runs = 200000;
    std::vector<double> totals;
    totals.reserve(Runs);
    for (int r = 0; r < Runs; ++r) {
        long long left = Days;
        double rest = 1.0;
        double paid = 0.0;
        for (int m = 10; m >= 0 && left > 0; --m) {
            const double chance = MatchProbability(10, m);
            const long long caught = m == 0 ? left
                                            : std::binomial_distribution<long long>(
                                                  left, std::min(1.0, chance / rest))(random);
            paid += static_cast<double>(caught) * ten.pays[10][static_cast<std::size_t>(m)];
            left -= caught;
            rest -= chance;
        }
        totals.push_back(paid);
    }
    for (const double share : {0.01, 0.05, 0.5, 0.95, 0.99}) {
        const double amount = total.Quantile(share);
        double atMost = 0;
        for (const double t : totals) {
            atMost += t <= amount ? 1 : 0;
        }
        atMost /= Runs;
        const double exact = total.AtMost(amount);
        // Four standard errors of the simulated share.
        EXPECT_NEAR(atMost, exact, 4 * std::sqrt(exact * (1 - exact) / Runs)) << share;
        EXPECT_GE(exact, share) << share;
    }
    // The top prize at least once: one minus no top prize on any day, exactly.
    const double none = std::pow(1 - MatchProbability(10, 10), Days);
    EXPECT_GT(total.AtLeast(100000), 1 - none);
    EXPECT_LT(total.AtLeast(100000), 1 - none + 1e-3);
}

}  // namespace
}  // namespace keno
