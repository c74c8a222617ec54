// The tickets' ledger: worked by hand on a small history, its fair range against an
// enumeration of every draw of the tickets' numbers and against simulated fair draws, the
// running net and its band, and the notice of what new draws won.

#include "stats/TicketLedger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>

#include "data/DrawDays.h"
#include "stats/Paytable.h"
#include "stats/TicketLedgerReport.h"
#include "tests/TestHistory.h"

#include "tests/stats/ParsedPaytable.h"

namespace keno {
namespace {

using test::ParsedPaytable;

const char* const Pays = "1,1,2\n2,2,10\n3,2,2\n3,3,25\n4,2,1\n4,3,4\n4,4,50\n";

// The days are positions in the store's draws, both ends included: 180 to 196 is 17 draws. Callers
// pass the numbers in ascending order, since EnumeratedDraw looks them up with a binary search.
Ticket MakeTicket(int id, std::vector<int> numbers, long long cents, int from,
                  std::optional<int> to = std::nullopt, std::string name = {},
                  const char* pays = Pays) {
    Ticket ticket;
    ticket.id = id;
    ticket.name = std::move(name);
    ticket.numbers = std::move(numbers);
    ticket.stakeCents = cents;
    ticket.from = from;
    ticket.to = to;
    ticket.paytable = ParsedPaytable(pays);
    // An EXPECT rather than an ASSERT, because an ASSERT can only stand in a function returning
    // void. A ticket that breaks the rules therefore fails the test but is still returned.
    EXPECT_FALSE(CheckTicket(ticket).has_value());
    return ticket;
}

// 20 numbers: the given ones, then 51, 52, ... (which no ticket here holds).
DrawRecord Draw(std::vector<int> numbers) {
    // The filler starts above the ticket numbers used in this file, so a draw catches just what it
    // was given. With no given numbers it runs exactly to 70, the highest number. Given numbers
    // must be distinct and below 51, or the filler could repeat one of them.
    for (int n = 51; numbers.size() < NumbersPerDraw; ++n) {
        numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    DrawRecord record{};
    // The copy relies on the list having exactly the length of a draw, which the loop above
    // ensures when at most 20 numbers are given.
    std::copy(numbers.begin(), numbers.end(), record.begin());
    return record;
}

// 200 draws of 51..70 but for three: 195 holds 1 2 3 10, 197 holds 1 2, 199 holds 3 10.
DrawStore SmallHistory() {
    // The position in this vector is the day that tickets and ledger ranges refer to, so the last
    // day is 199 and a ticket from 300 has no draws.
    std::vector<DrawRecord> draws(200, Draw({}));
    draws[195] = Draw({1, 2, 3, 10});
    draws[197] = Draw({1, 2});
    draws[199] = Draw({3, 10});
    return test::StoreOf(draws);
}

TEST(TicketLedgerTest, ATableOfTicketsWorkedByHand) {
    TicketBook book;
    book.tickets = {
        MakeTicket(1, {1, 2, 3}, 100, 190, std::nullopt, "three"),  // on to the last draw
        MakeTicket(2, {1, 10}, 50, 180, 196),                       // ends on 196
        MakeTicket(4, {5}, 200, 300),                               // after the history
    };
    const Ledger ledger = ComputeLedger(SmallHistory(), book, 0, 199);
    struct Expected {
        int draws;
        std::vector<int> catches;
        double staked, won;
        int bestCatch, bestDraw, lastWin;
    };
    // Catches are indexed by how many numbers were caught, from 0 up to the ticket's size, and sum
    // to its draws: 7 + 1 + 1 + 1 = 10. A ticket without draws keeps its row, with zero counts and
    // -1 for the days and the best catch.
    const std::vector<Expected> expected = {
        {10, {7, 1, 1, 1}, 10.0, 25 + 2, 3, 195, 197},
        {17, {16, 0, 1}, 8.5, 5.0, 2, 195, 195},
        {0, {0, 0}, 0.0, 0.0, -1, -1, -1},
    };
    ASSERT_EQ(ledger.tickets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TicketResult& r = ledger.tickets[i];
        const Expected& e = expected[i];
        EXPECT_EQ(r.draws, e.draws) << i;
        EXPECT_EQ(r.catches, e.catches) << i;
        EXPECT_DOUBLE_EQ(r.staked, e.staked) << i;
        EXPECT_DOUBLE_EQ(r.won, e.won) << i;
        EXPECT_DOUBLE_EQ(r.net, e.won - e.staked) << i;
        EXPECT_EQ(r.bestCatch, e.bestCatch) << i;
        EXPECT_EQ(r.bestDraw, e.bestDraw) << i;
        EXPECT_EQ(r.lastWin, e.lastWin) << i;
    }
    const LedgerTotal& total = ledger.total;
    EXPECT_EQ(total.tickets, 3);
    // Draws are counted per ticket, 10 + 17, not per day: the tickets cover only 20 days, 180 to
    // 199, and on seven of them both play.
    EXPECT_EQ(total.draws, 27);
    EXPECT_DOUBLE_EQ(total.staked, 18.5);
    EXPECT_DOUBLE_EQ(total.won, 32.0);
    EXPECT_DOUBLE_EQ(total.net, 13.5);
    // Three segments: ticket 2 alone, both, ticket 1 alone.
    ASSERT_EQ(ledger.segments.size(), 3u);
    // A segment is a run of days with the same tickets in play. One ends on 189 because ticket 1
    // joins on 190, the next on 196 because that is ticket 2's last day.
    EXPECT_EQ(ledger.segments[0].first, 180);
    EXPECT_EQ(ledger.segments[0].last, 189);
    EXPECT_EQ(ledger.segments[1].last, 196);
    EXPECT_EQ(ledger.segments[2].last, 199);
    // Means add up even for tickets that share numbers, as these two share the 1, so each ticket's
    // mean per draw times its draws is enough. The joint distribution matters only for the
    // quantiles and tails.
    const double fairMean = 10 * (2 * MatchProbability(3, 2) + 25 * MatchProbability(3, 3)) +
                            17 * 0.5 * 10 * MatchProbability(2, 2);
    EXPECT_NEAR(total.expectedWon, fairMean, 1e-9);

    // The days asked cut every ticket's days: 196..198.
    const Ledger part = ComputeLedger(SmallHistory(), book, 196, 198);
    // Of 196, 197 and 198 only 197 holds any of ticket 1's numbers, the 1 and the 2, hence two
    // draws with no catch and one with two. Ticket 2 keeps only day 196, where it catches nothing.
    EXPECT_EQ(part.tickets[0].draws, 3);
    EXPECT_EQ(part.tickets[0].catches, (std::vector<int>{2, 0, 1, 0}));
    EXPECT_DOUBLE_EQ(part.tickets[0].won, 2.0);
    EXPECT_EQ(part.tickets[1].draws, 1);
    EXPECT_EQ(part.tickets[1].lastWin, -1);
    EXPECT_EQ(part.total.draws, 4);

    // No ticket in play: nothing to judge, and the report says so.
    const Ledger none = ComputeLedger(SmallHistory(), book, 0, 150);
    // Day 150 lies before the earliest ticket's start on 180. The p-value is then null in the JSON
    // rather than a number that could be read as a result.
    EXPECT_EQ(none.total.position, FairPosition::NoDraws);
    EXPECT_NE(LedgerText(none).find("nothing to set against fair draws"), std::string::npos);
    EXPECT_NE(LedgerJsonLines(none).find("\"p\":null"), std::string::npos);
}

// What the tickets pay on one draw, by every subset of their numbers that the draw could
// hold (the rest of its 20 from the numbers on no ticket).
std::map<double, double> EnumeratedDraw(const std::vector<Ticket>& tickets) {
    // The tickets' numbers are merged into one list without repeats, so a shared number is one
    // event that counts for each ticket holding it. This is what makes the result a joint
    // distribution and not a sum of independent tickets.
    std::vector<int> all;
    for (const Ticket& t : tickets) {
        all.insert(all.end(), t.numbers.begin(), t.numbers.end());
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    // Multiplying before dividing keeps each intermediate a binomial coefficient itself: for 5
    // choose 2 the steps are 4, then 4 * 5 / 2 = 10. An impossible choice gives 0.
    const auto choose = [](int n, int k) {
        double c = 1;
        for (int i = 1; i <= k; ++i) {
            c = c * (n - k + i) / i;
        }
        return k < 0 || k > n ? 0.0 : c;
    };
    const int u = static_cast<int>(all.size());
    std::map<double, double> pays;
    // Each bit of the subset says whether the draw holds that number of the merged list. The work
    // doubles with each distinct number, so this suits only small sets: the five numbers used
    // below take 32 passes.
    for (unsigned subset = 0; subset < (1u << u); ++subset) {
        const int held = __builtin_popcount(subset);
        double paid = 0;
        for (const Ticket& t : tickets) {
            int caught = 0;
            for (int i = 0; i < u; ++i) {
                if ((subset >> i & 1u) != 0 &&
                    std::binary_search(t.numbers.begin(), t.numbers.end(), all[i])) {
                    ++caught;
                }
            }
            paid += t.Stake() * t.paytable.pays[t.numbers.size()][caught];
        }
        // The draw holds exactly this subset, so its other numbers come from those on no ticket.
        // With 5 distinct numbers and 2 held, that is 65 choose 18 over 70 choose 20. Subsets that
        // pay the same add up under one amount.
        pays[paid] += choose(70 - u, 20 - held) / choose(70, 20);
    }
    return pays;
}

// The distribution of the sum of two independent totals: amounts add, chances multiply. It fits
// separate days, but not two tickets on the same draw.
std::map<double, double> Convolve(const std::map<double, double>& a,
                                  const std::map<double, double>& b) {
    std::map<double, double> sum;
    for (const auto& [x, p] : a) {
        for (const auto& [y, q] : b) {
            // Rounding to a millionth makes equal totals reached by different sums share one key;
            // otherwise tiny floating-point differences would split their chance over several
            // entries.
            sum[std::round((x + y) * 1e6) / 1e6] += p * q;
        }
    }
    return sum;
}

TEST(TicketLedgerTest, TheFairRangeAgreesWithAnEnumerationOfEveryDraw) {
    // Three tickets sharing numbers (2 and 3, and 5), one with a stake of 1.50.
    const std::vector<Ticket> tickets = {MakeTicket(1, {1, 2, 3}, 100, 197),
                                         MakeTicket(2, {2, 3, 4, 5}, 150, 198),
                                         MakeTicket(3, {5}, 100, 198, 199)};
    {
        std::vector<const Ticket*> inPlay{&tickets[0], &tickets[1], &tickets[2]};
        const std::optional<PlayPayout> draw = DrawPayout(inPlay, nullptr);
        ASSERT_TRUE(draw.has_value());
        const std::map<double, double> enumerated = EnumeratedDraw(tickets);
        // Equal counts, together with the lookup of each amount in the loop, show that neither
        // side has an amount the other lacks.
        ASSERT_EQ(draw->amounts.size(), enumerated.size());
        double sum = 0;
        for (std::size_t i = 0; i < draw->amounts.size(); ++i) {
            ASSERT_TRUE(enumerated.contains(draw->amounts[i])) << draw->amounts[i];
            EXPECT_NEAR(draw->chances[i], enumerated.at(draw->amounts[i]), 1e-15);
            sum += draw->chances[i];
        }
        EXPECT_NEAR(sum, 1.0, 1e-12);
    }
    // One ticket alone pays as the back-test's ticket does.
    {
        const std::optional<PlayPayout> one = DrawPayout({&tickets[1]}, nullptr);
        const PlayPayout ticket = TicketPayout(tickets[1].paytable, 4, 1.5);
        // Compared without tolerance: a single ticket must give the very same amounts and chances
        // by both routes, here with 4 spots at a stake of 1.50.
        EXPECT_EQ(one->amounts, ticket.amounts);
        EXPECT_EQ(one->chances, ticket.chances);
    }

    // Day 197 ticket 1 alone, 198 and 199 all three: the total over the days, enumerated.
    TicketBook book;
    book.tickets = tickets;
    const Ledger ledger = ComputeLedger(SmallHistory(), book, 0, 199);
    const std::map<double, double> first = EnumeratedDraw({tickets[0]});
    const std::map<double, double> all = EnumeratedDraw(tickets);
    const std::map<double, double> total = Convolve(Convolve(first, all), all);
    const LedgerTotal& fair = ledger.total;
    ASSERT_TRUE(fair.exact);
    double mean = 0;
    double below = 0;
    // A total paid is never negative, so -1 marks a quantile not yet found. The map runs in
    // ascending order, which makes the running sum the chance of at most that amount, and the
    // first amount to reach the share is the quantile.
    double q05 = -1;
    double q95 = -1;
    for (const auto& [amount, chance] : total) {
        mean += amount * chance;
        below += chance;
        if (q05 < 0 && below >= 0.05) {
            q05 = amount;
        }
        if (q95 < 0 && below >= 0.95) {
            q95 = amount;
        }
    }
    EXPECT_NEAR(fair.expectedWon, mean, 1e-12);
    EXPECT_DOUBLE_EQ(fair.q05, q05);
    EXPECT_DOUBLE_EQ(fair.q95, q95);
    double atMost = 0;
    double atLeast = 0;
    for (const auto& [amount, chance] : total) {
        // Both tails include the amount actually won, so together they exceed 1 by its chance. The
        // small margin keeps rounding in the sums from dropping that amount out of a tail.
        atMost += amount <= fair.won + 1e-9 ? chance : 0;
        atLeast += amount >= fair.won - 1e-9 ? chance : 0;
    }
    EXPECT_NEAR(fair.atMost, atMost, 1e-12);
    EXPECT_NEAR(fair.atLeast, atLeast, 1e-12);
    // The two-sided p-value is twice the smaller tail, capped at 1 because both tails can be above
    // one half.
    EXPECT_NEAR(fair.p, std::min(1.0, 2 * std::min(atMost, atLeast)), 1e-12);
}

TEST(TicketLedgerTest, TheFairRangeAgreesWithSimulatedFairDraws) {
    // Two copies of one 4-spot ticket (their payouts move together: taken as independent
    // plays their range would be too narrow), a 3-spot sharing two of its numbers, over 300
    // days of simulated fair draws.
    const char* const Top = "4,2,1\n4,3,5\n4,4,60\n3,2,2\n3,3,25\n";
    TicketBook book;
    book.tickets = {MakeTicket(1, {7, 14, 21, 28}, 100, 0, std::nullopt, "", Top),
                    MakeTicket(2, {7, 14, 21, 28}, 100, 0, std::nullopt, "", Top),
                    MakeTicket(3, {7, 14, 35}, 200, 0, std::nullopt, "", Top)};
    // What these draws hold affects only what was won. The fair range depends on the tickets and
    // the number of days, so 300 identical draws serve as well as others.
    std::vector<DrawRecord> draws(300, Draw({}));
    const Ledger ledger = ComputeLedger(test::StoreOf(draws), book, 0, 299);
    const LedgerTotal& fair = ledger.total;
    ASSERT_TRUE(fair.exact);

    std::mt19937_64 random(11);
    // The order is carried over from one day to the next without a reset: a partial shuffle gives
    // a fair draw from whatever order it starts with.
    std::vector<int> numbers(70);
    for (int n = 0; n < 70; ++n) {
        numbers[static_cast<std::size_t>(n)] = n + 1;
    }
    constexpr int Runs = 20000;
    std::vector<double> totals;
    for (int run = 0; run < Runs; ++run) {
        double won = 0;
        for (int day = 0; day < 300; ++day) {
            // The first 20 of a partial shuffle are a fair draw.
            for (int i = 0; i < 20; ++i) {
                // Choosing from the places not yet fixed, the current one included, gives each
                // remaining number the same chance and never repeats one.
                std::uniform_int_distribution<int> pick(i, 69);
                std::swap(numbers[static_cast<std::size_t>(i)],
                          numbers[static_cast<std::size_t>(pick(random))]);
            }
            std::array<bool, 71> drawn{};
            for (int i = 0; i < 20; ++i) {
                drawn[static_cast<std::size_t>(numbers[static_cast<std::size_t>(i)])] = true;
            }
            for (const Ticket& t : book.tickets) {
                std::size_t caught = 0;
                for (const int n : t.numbers) {
                    caught += drawn[static_cast<std::size_t>(n)] ? 1 : 0;
                }
                won += t.Stake() * t.paytable.pays[t.numbers.size()][caught];
            }
        }
        totals.push_back(won);
    }
    // The share function below finds its place by binary search, so the totals must be sorted
    // first.
    std::sort(totals.begin(), totals.end());
    const auto share = [&](double amount) {
        return static_cast<double>(std::upper_bound(totals.begin(), totals.end(), amount + 1e-9) -
                                   totals.begin()) /
               Runs;
    };
    // The shares of simulated runs at most the range's ends and the mean: within four
    // standard errors of the exact chances.
    const PlayPayout joint =
        *DrawPayout({&book.tickets[0], &book.tickets[1], &book.tickets[2]}, nullptr);
    // The three tickets form one play with their joint payout, repeated on 300 independent days.
    // The dependence thus stays inside a day, where it belongs.
    const TotalPayout exact(std::vector<RepeatedPlay>{{joint, 300}});
    for (const double amount : {fair.q05, fair.expectedWon, fair.q95}) {
        const double chance = exact.AtMost(amount);
        // At a chance of 0.05 the tolerance is 4 * sqrt(0.05 * 0.95 / 20000), about 0.006.
        EXPECT_NEAR(share(amount), chance, 4 * std::sqrt(chance * (1 - chance) / Runs)) << amount;
    }
    // The same tickets taken as independent plays: a range the simulation does not bear out.
    std::vector<RepeatedPlay> apart;
    for (const Ticket& t : book.tickets) {
        apart.push_back({TicketPayout(t.paytable, t.Size(), t.Stake()), 300});
    }
    const TotalPayout independent(apart);
    const double low = independent.Quantile(0.05);
    // Ignoring the shared numbers makes the spread too small and puts the lower end too high, so
    // more simulated runs fall at or below it than that model says. The excess must pass six
    // standard errors, about 0.009, to be beyond chance.
    EXPECT_GT(share(low) - independent.AtMost(low), 6 * std::sqrt(0.05 * 0.95 / Runs));
}

TEST(TicketLedgerTest, TicketsSharingTooManyNumbersAreNotJudged) {
    // Eight 10-spots drawn from the numbers 1..24: one draw's partial outcomes are too many.
    const char* const Ten = "10,0,2\n10,5,2\n10,6,15\n10,7,40\n10,8,450\n10,9,4250\n10,10,100000\n";
    TicketBook book;
    std::mt19937 random(3);
    std::vector<int> pool(24);
    std::iota(pool.begin(), pool.end(), 1);
    double mean = 0;
    for (int id = 1; id <= 8; ++id) {
        std::shuffle(pool.begin(), pool.end(), random);
        std::vector<int> numbers(pool.begin(), pool.begin() + 10);
        std::sort(numbers.begin(), numbers.end());
        book.tickets.push_back(MakeTicket(id, numbers, 100, 190, std::nullopt, "", Ten));
        for (int m = 0; m <= 10; ++m) {
            // Ten days, 190 to 199, at a stake of 1.00. The mean is summed ticket by ticket and
            // needs no joint distribution, which is why the ledger still reports it when it cannot
            // judge the total.
            mean += 10 * MatchProbability(10, m) * book.tickets.back().paytable.pays[10][m];
        }
    }
    const Ledger ledger = ComputeLedger(SmallHistory(), book, 0, 199);
    EXPECT_EQ(ledger.total.position, FairPosition::Unjudged);
    EXPECT_EQ(ledger.total.unjudged,
              "8 tickets in play at once share too many numbers for the "
              "exact distribution of what they pay");
    EXPECT_NEAR(ledger.total.expectedWon, mean, 1e-9);
    const std::string json = LedgerJsonLines(ledger);
    EXPECT_NE(json.find("\"won_q05\":null,\"won_q95\":null,\"p\":null"), std::string::npos);
    EXPECT_NE(json.find("\"verdict\":\"none\""), std::string::npos);
    // The band is made of quantiles, so without an exact distribution there is none to draw.
    EXPECT_TRUE(ComputeCourse(SmallHistory(), ledger).band.empty());
}

TEST(TicketLedgerTest, TheRunningNetEndsAtTheTotalAndItsBandAtTheRange) {
    TicketBook book;
    book.tickets = {MakeTicket(1, {1, 2, 3}, 100, 190), MakeTicket(2, {1, 10}, 50, 180, 196)};
    const DrawStore store = SmallHistory();
    const Ledger ledger = ComputeLedger(store, book, 0, 199);
    const LedgerCourse every = ComputeCourse(store, ledger);
    EXPECT_EQ(every.first, 180);
    // One entry for each day from the first ticket's start, 180 to 199, so index 15 is day 195.
    ASSERT_EQ(every.net.size(), 20u);
    EXPECT_DOUBLE_EQ(every.net.back(), ledger.total.net);
    // Day 195: ticket 2 alone from 180 (10 draws at 0.50), then both: 25 + 5 won.
    EXPECT_DOUBLE_EQ(every.net[15], 30.0 - 16 * 0.5 - 6 * 1.0);
    ASSERT_EQ(every.band.size(), 20u);
    const LedgerCourse::Point& end = every.band.back();
    EXPECT_EQ(end.draw, 199);
    // The band is on the net, not on the amount won: the quantile of the winnings less what was
    // staked up to that day.
    EXPECT_DOUBLE_EQ(end.low, ledger.total.q05 - ledger.total.staked);
    EXPECT_DOUBLE_EQ(end.high, ledger.total.q95 - ledger.total.staked);
    EXPECT_NEAR(end.expected, ledger.total.expectedWon - ledger.total.staked, 1e-12);
    // This holds even on the first day, with ticket 2 alone. It catches both numbers with chance
    // 20 * 19 / (70 * 69), about 0.079, which is over 5 %, so the upper end is a win of 5.00 and
    // not 0, above the mean of 0.39.
    for (const LedgerCourse::Point& point : every.band) {
        EXPECT_LE(point.low, point.expected) << point.draw;
        EXPECT_LE(point.expected, point.high) << point.draw;
    }
    // Fewer points than days: spread over them, the first and last day among them.
    const LedgerCourse few = ComputeCourse(store, ledger, 5);
    ASSERT_EQ(few.band.size(), 5u);
    EXPECT_EQ(few.band.front().draw, 180);
    EXPECT_EQ(few.band.back().draw, 199);
    EXPECT_DOUBLE_EQ(few.band.back().high, end.high);
}

TEST(TicketLedgerTest, TheNoticeSaysWhichTicketsWonOnTheNewDraws) {
    TicketBook book;
    book.tickets = {MakeTicket(1, {1, 2, 3}, 100, 190, std::nullopt, "evening 3"),
                    MakeTicket(2, {1, 10}, 50, 180), MakeTicket(3, {40}, 100, 198)};
    const DrawStore store = SmallHistory();
    struct Case {
        int first, last;
        std::string notice;
    };
    // The cases cover one day with wins, one without, several days, and days before any ticket
    // starts, which give an empty notice. Over 195 to 199 the wins go by day and then by ticket.
    // Ticket 2 catches one number on 197 and one on 199, but these pay nothing and are not wins.
    for (const Case& c : {
             Case{195, 195,
                  "2 tickets won on " + IsoDateOfDraw(195) +
                      ": 'evening 3' caught 3 of 3, pays 25.00; ticket 2 caught 2 of "
                      "2, pays 5.00."},
             Case{196, 196, "No ticket won on " + IsoDateOfDraw(196) + " (2 in play)."},
             Case{195, 199,
                  "2 tickets won 3 times on the 5 new draws to " + IsoDateOfDraw(199) +
                      ": 'evening 3' caught 3 of 3 on " + IsoDateOfDraw(195) +
                      ", pays 25.00; ticket 2 caught 2 of 2 on " + IsoDateOfDraw(195) +
                      ", pays 5.00; 'evening 3' caught 2 of 3 on " + IsoDateOfDraw(197) +
                      ", pays 2.00."},
             Case{170, 175, ""},  // no ticket in play
         }) {
        EXPECT_EQ(WinsNotice(WinsOnDraws(store, book, c.first, c.last)), c.notice) << c.first;
    }
    const NewDrawWins many = WinsOnDraws(store, book, 195, 199);
    // Ticket 3 starts on 198 and wins nothing, yet it counts as in play because its days overlap
    // the range.
    EXPECT_EQ(many.inPlay, 3);
    // With room for one win, the remaining two of the three are only counted.
    EXPECT_NE(WinsNotice(many, 1).find("; and 2 more wins."), std::string::npos);
}

TEST(TicketLedgerTest, TheReportNamesEveryFigure) {
    TicketBook book;
    // The quotes in the name test the escaping in the JSON, while the text report shows them as
    // they are. The second ticket starts after the history and brings out the nulls.
    book.tickets = {MakeTicket(1, {1, 2, 3}, 100, 190, std::nullopt, "say \"hi\""),
                    MakeTicket(2, {5}, 200, 300)};
    const Ledger ledger = ComputeLedger(SmallHistory(), book, 0, 199);
    const std::string json = LedgerJsonLines(ledger);
    const std::string first = json.substr(0, json.find('\n'));
    EXPECT_EQ(first,
              "{\"id\":1,\"name\":\"say \\\"hi\\\"\",\"numbers\":[1,2,3],\"stake\":1,\"from\":\"" +
                  IsoDateOfDraw(190) +
                  "\",\"to\":null,\"draws\":10,\"catches\":[7,1,1,1],\"staked\":10,\"won\":27,"
                  "\"net\":17,\"best_catch\":3,\"best_date\":\"" +
                  IsoDateOfDraw(195) + "\",\"last_win\":\"" + IsoDateOfDraw(197) + "\"}");
    EXPECT_NE(json.find("\"best_catch\":null,\"best_date\":null,\"last_win\":null"),
              std::string::npos);
    // The total is the last object, and its opening brace is the last one in the output because it
    // holds no nested object.
    const std::string total = json.substr(json.rfind('{'));
    for (const char* key :
         {"\"total\":true", "\"staked\":10,", "\"won\":27,", "\"net\":17,", "\"expected_won\":",
          "\"won_q05\":", "\"won_q95\":", "\"p\":", "\"exact\":true", "\"verdict\":\""}) {
        EXPECT_NE(total.find(key), std::string::npos) << key;
    }
    const std::string text = LedgerText(ledger);
    for (const std::string& line :
         {"#1 'say \"hi\"': 1 2 3; 1.00 a draw from " + IsoDateOfDraw(190) + ", no last day",
          std::string("  10 draws: staked 10.00, won 27.00, net 17.00"),
          std::string("  caught 0..3: 7 1 1 1 draws"),
          "  best catch 3 of 3 on " + IsoDateOfDraw(195) + "; last win on " + IsoDateOfDraw(197),
          "#2: 5; 2.00 a draw from " + IsoDateOfDraw(300) + ", no last day",
          std::string("  no stored draws in its days"),
          std::string("Total, 2 tickets: 10 draws, staked 10.00, won 27.00, net 17.00")}) {
        // The added line break makes the match run to the end of the line, so extra text after a
        // figure would fail.
        EXPECT_NE(text.find(line + "\n"), std::string::npos) << line;
    }
    // A win of 27 needs a catch of all three, as ten catches of two pay only 20. The chance is
    // about 0.021 a draw, so some 19 % of runs of ten draws have one.
    EXPECT_EQ(ledger.total.position, FairPosition::Within);
    EXPECT_NE(text.find("Won 27.00: within the range luck alone gives (two-sided p = "),
              std::string::npos);

    // All three caught on each of 10 draws: 250 where fair draws give about 9; a 1-spot never
    // caught in 50 draws, where fair draws catch it 14 times.
    std::vector<DrawRecord> draws(200, Draw({}));
    for (int d = 190; d < 200; ++d) {
        draws[static_cast<std::size_t>(d)] = Draw({1, 2, 3});
    }
    const DrawStore lucky = test::StoreOf(draws);
    book.tickets = {MakeTicket(1, {1, 2, 3}, 100, 190)};
    // Only ten full catches in ten draws reach 250, a chance of about 0.021 to the tenth power, so
    // the report prints a bound instead of a rounded zero.
    const std::string above = LedgerText(ComputeLedger(lucky, book, 0, 199));
    EXPECT_NE(above.find("Won 250.00: above the range luck alone gives: fair draws win this much "
                         "or more in under 0.01 % of runs (two-sided p < 0.0001)."),
              std::string::npos)
        << above;
    // The 40 is in none of the draws from 150 to 199. Fair draws miss a number 50 times running
    // with chance (5/7)^50, about 5e-8, and twice that is still below the printed bound.
    book.tickets = {MakeTicket(1, {40}, 100, 150)};
    const std::string below = LedgerText(ComputeLedger(lucky, book, 0, 199));
    EXPECT_NE(below.find("Won 0.00: below the range luck alone gives: fair draws win this little "
                         "or less in under 0.01 % of runs (two-sided p < 0.0001)."),
              std::string::npos)
        << below;
}

}  // namespace
}  // namespace keno
