/*
 * Checks the strategy parser, the day-by-day backtest, the match statistics and the paytable
 * against answers reached by another route: hand-worked histories, the screens' own counts, and
 * slow rankings made afresh for a day. The backtest tests build a DrawStore, hand strategy texts
 * to Played with a first and last day, and read back one StrategyRun per strategy in the order
 * given, with picks and daily indexed by day minus first day. A pick for day d may rest only on
 * draws up to d - 1; draw d itself serves just to count the matches. The last tests need no store
 * and feed in day counts indexed by how many numbers matched.
 */
#include "stats/Backtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "screens/analyses/conjunction/ConjunctionAnalyzer.h"
#include "screens/analyses/frequency/FrequencyAnalyzer.h"
#include "screens/analyses/overdue/OverdueChart.h"
#include "stats/AsOf.h"
#include "stats/Paytable.h"
#include "tests/TestHistory.h"
#include "tests/stats/PlayedStrategies.h"

using namespace keno::conjunction;
using namespace keno::frequency;
using namespace keno::overdue;

namespace keno {
namespace {

// Builds one draw from inclusive ranges, so {{1, 15}, {61, 65}} gives 15 + 5 = 20 numbers. The
// ranges must add up to a full record and be given in ascending order if the record is to be
// ascending, since nothing is sorted here.
DrawRecord Numbers(std::initializer_list<std::pair<int, int>> runs) {
    DrawRecord record{};
    std::size_t j = 0;
    for (const auto& [first, last] : runs) {
        for (int n = first; n <= last; ++n) {
            // at() throws when the ranges hold too many numbers, instead of writing past the
            // record.
            record.at(j++) = static_cast<std::uint8_t>(n);
        }
    }
    // Catches ranges that hold too few numbers, which would leave zeros at the end of the record.
    EXPECT_EQ(j, record.size());
    return record;
}

// Draws 0..174 alternate 1..20 (even) and 21..40 (odd), except draw 10 (1..15 and 61..65)
// and draw 100 (51..70); draws 175..181 are 41..60. Before day 182 that leaves the counts
// 1..15: 87, 16..20: 86, 21..40: 87, 41..50: 7, 51..60: 8, 61..65: 2, 66..70: 1, and
// 61..70 last drawn in draw 100. Day 182 draws E, day 183 draws 21..40.
const DrawRecord E = Numbers({{1, 5}, {21, 24}, {41, 43}, {51, 53}, {61, 65}});

// The position in the vector is the day number that the tests use, so inserting or removing a draw
// shifts the windows and breaks the expected picks below. There are 184 draws, 0 to 183, which
// leaves exactly two playable days with 182 draws before them.
DrawStore HandMadeStore() {
    std::vector<DrawRecord> draws;
    for (int i = 0; i < 175; ++i) {
        draws.push_back(i % 2 == 0 ? Numbers({{1, 20}}) : Numbers({{21, 40}}));
    }
    // Both replaced draws have even indexes, so they take the place of 1..20 draws. That is why
    // 1..15 come to 88 - 1 = 87 and 16..20, missing from draw 10 as well, to 86.
    draws[10] = Numbers({{1, 15}, {61, 65}});
    draws[100] = Numbers({{51, 70}});
    // Seven equal draws fill the whole of the shortest period used below, so for day 182 that
    // period sees nothing but 41..60.
    for (int i = 175; i < 182; ++i) {
        draws.push_back(Numbers({{41, 60}}));
    }
    draws.push_back(E);
    draws.push_back(Numbers({{21, 40}}));
    return test::StoreOf(draws);
}

using test::Parsed;
using test::Played;

// Each accepted text is checked through the fields it sets, and each refused one through a part of
// its message, so a case states just the words that matter to it.
TEST(BacktestTest, ReadsEveryStrategyAndRefusesBadOnes) {
    const Strategy partners = Parsed("partners:61:5:2");
    EXPECT_EQ(partners.kind, StrategyKind::Partners);
    EXPECT_EQ(partners.partner, 61);
    EXPECT_EQ(partners.size, 5);
    EXPECT_EQ(partners.period, 2);
    // A period left out means 1.
    EXPECT_EQ(Parsed("hot:10").period, 1);
    EXPECT_EQ(Parsed("cold:1:5").period, 5);
    // The numbers keep the order in which they were typed, and the size is how many there are, as
    // no K is written.
    const Strategy fixed = Parsed("fixed:70,1,35");
    EXPECT_EQ(fixed.numbers, (std::vector<int>{70, 1, 35}));
    EXPECT_EQ(fixed.size, 3);
    EXPECT_EQ(Parsed("random:7").kind, StrategyKind::Random);
    // The strategy keeps its own text, which the tests below use to name a failing run.
    EXPECT_EQ(Parsed("overdue:2").text, "overdue:2");

    // One refused text and words that its error message must contain.
    struct Case {
        const char* text;
        const char* words;
    };
    for (const Case& c : {
             Case{"lucky:5", "unknown strategy 'lucky:5'"},
             Case{"", "unknown strategy ''"},
             Case{"hot", "'hot' must be written hot:K[:P]"},
             Case{"hot:5:1:1", "must be written hot:K[:P]"},
             Case{"absent:5:2", "must be written absent:K"},
             Case{"partners:5", "must be written partners:N:K[:P]"},
             Case{"hot:0", "'hot:0': K must be a whole number from 1 to 10 (got '0')"},
             Case{"cold:11", "K must be a whole number from 1 to 10 (got '11')"},
             Case{"random:-3", "(got '-3')"},
             Case{"overdue:x", "(got 'x')"},
             Case{"hot:+5", "(got '+5')"},
             Case{"hot: 5", "(got ' 5')"},
             Case{"cold:4294967301", "(got '4294967301')"},  // 5 once it wraps
             Case{"hot:5:6", "P must be a whole number from 1 to 5 (got '6')"},
             Case{"partners:71:5", "N must be a whole number from 1 to 70 (got '71')"},
             Case{"partners:0:5", "N must be"},
             Case{"fixed:3,4,3", "'fixed:3,4,3': 3 is given twice"},
             Case{"fixed:1,71", "each number must be a whole number from 1 to 70 (got '71')"},
             Case{"fixed:", "(got '')"},
             Case{"fixed:1,2,3,4,5,6,7,8,9,10,11", "a pick has 1 to 10 numbers, not 11"},
         }) {
        // Declared afresh for each case, so that a message left by an earlier one can't satisfy
        // the search.
        std::string error;
        EXPECT_FALSE(ParseStrategy(c.text, &error).has_value()) << c.text;
        EXPECT_NE(error.find(c.words), std::string::npos) << c.text << ": " << error;
    }
}

// Two days are the least that show the window moving: day 182 is ranked on draws 0..181 and day
// 183 on draws 1..182, so one draw leaves and one comes in between them.
TEST(BacktestTest, PicksAndMatchesOnAHandMadeHistory) {
    const DrawStore store = HandMadeStore();
    struct Case {
        const char* strategy;
        std::vector<int> day182;  // in rank order
        int matched182;           // against E
        std::vector<int> day183;
        int matched183;  // against 21..40
    };
    // To check a row, rank by the counts given above HandMadeStore and then compare the pick with
    // the day's draw. For cold:7 on day 182, 66..70 were drawn once and 61..65 twice, so 61 and 62
    // fill the last two places, and E holds just those two of the seven.
    const Case cases[] = {
        // 1..40 tie at 87 before day 182: the lower numbers go first. Draw 0 (1..20) leaves the
        // window for day 183 and E comes in: 21..24 reach 88.
        {"hot:5", {1, 2, 3, 4, 5}, 5, {21, 22, 23, 24, 1}, 4},
        {"hot:3:5", {41, 42, 43}, 3, {41, 42, 43}, 0},
        {"cold:7", {66, 67, 68, 69, 70, 61, 62}, 2, {66, 67, 68, 69, 70, 61, 62}, 0},
        // Over the last week 1..40 and 61..70 were never drawn; then E holds 1..5.
        {"cold:3:5", {1, 2, 3}, 3, {6, 7, 8}, 0},
        // 61..70 absent since draw 100 (81 draws); E then brings 61..65 back.
        {"absent:5", {61, 62, 63, 64, 65}, 5, {66, 67, 68, 69, 70}, 0},
        {"overdue:7", {66, 67, 68, 69, 70, 61, 62}, 2, {66, 67, 68, 69, 70, 61, 62}, 0},
        // 61 came with 62..65 twice (draws 10 and 100), once with 1..15, 51..60 and 66..70.
        {"partners:61:5", {62, 63, 64, 65, 1}, 5, {62, 63, 64, 65, 1}, 0},
        {"partners:61:10",
         {62, 63, 64, 65, 1, 2, 3, 4, 5, 6},
         9,
         {62, 63, 64, 65, 1, 2, 3, 4, 5, 51},
         0},
        // The last 91 draws hold 61 only in draw 100.
        {"partners:61:3:2", {51, 52, 53}, 3, {51, 52, 53}, 0},
        {"fixed:70,21,1", {70, 21, 1}, 2, {70, 21, 1}, 1},
    };
    std::vector<std::string> texts;
    for (const Case& c : cases) {
        texts.push_back(c.strategy);
    }
    // The strategies are played together in one run, so the rows also show that they don't disturb
    // each other.
    const std::vector<StrategyRun> runs = Played(store, texts, 182, 183);
    // The loop below pairs runs with cases by index, so a differing length must stop the test
    // here.
    ASSERT_EQ(runs.size(), std::size(cases));
    for (std::size_t s = 0; s < runs.size(); ++s) {
        const Case& c = cases[s];
        const StrategyRun& run = runs[s];
        ASSERT_EQ(run.picks.size(), 2u) << c.strategy;
        EXPECT_EQ(run.picks[0], c.day182) << c.strategy;
        EXPECT_EQ(run.picks[1], c.day183) << c.strategy;
        // The days' matches follow from the picks, but are compared on their own to catch a count
        // made against the wrong draw.
        EXPECT_EQ(run.daily, (std::vector<std::uint8_t>{static_cast<std::uint8_t>(c.matched182),
                                                        static_cast<std::uint8_t>(c.matched183)}))
            << c.strategy;
        EXPECT_EQ(run.figures.days, 2);
    }
}

// Compares the same random strategy run alone, run among others and run with another seed, then
// looks at how evenly its picks are spread.
TEST(BacktestTest, RandomPicksComeFromTheSeedAlone) {
    const DrawStore store = test::MakeStore(2000, 5);
    const std::vector<StrategyRun> alone = Played(store, {"random:10"}, 182, 1999, 42);
    // Placed after another strategy and given twice, random:10 must still pick as it did alone. A
    // generator shared between strategies would give the second copy different numbers.
    const std::vector<StrategyRun> among =
        Played(store, {"hot:3", "random:10", "random:10"}, 182, 1999, 42);
    EXPECT_EQ(alone[0].picks, among[1].picks);
    EXPECT_EQ(among[1].picks, among[2].picks);  // each has its own generator
    EXPECT_NE(Played(store, {"random:10"}, 182, 1999, 43)[0].picks, alone[0].picks);

    // Indexed by the number itself; place 0 stays unused and is skipped when the least and the
    // most are sought.
    std::array<int, HighestNumber + 1> times{};
    for (const std::vector<int>& pick : alone[0].picks) {
        // A set drops repeats, so a size of 10 proves that the ten picks of the day are distinct.
        ASSERT_EQ(std::set<int>(pick.begin(), pick.end()).size(), 10u);
        for (const int n : pick) {
            ASSERT_GE(n, 1);
            ASSERT_LE(n, 70);
            ++times[static_cast<std::size_t>(n)];
        }
    }
    // 1818 days of 10 numbers: each number about 260 times; no number is left out or favoured.
    const auto [least, most] = std::minmax_element(times.begin() + 1, times.end());
    // The spread of such a count is about sqrt(1818 * 1/7 * 6/7) = 15, so the limits lie some four
    // spreads either side of 260. The seed is fixed, so the outcome does not vary from run to run.
    EXPECT_GT(*least, 200);
    EXPECT_LT(*most, 320);
    // Random picks against random draws: the figures a fair draw gives.
    EXPECT_LT(std::abs(alone[0].figures.z), 4.0);
}

// The figures on the screens' own counts of the 182 draws before a day.
TEST(BacktestTest, PicksAgreeWithTheScreensOnTheWindowBeforeEachDay) {
    const DrawStore store = test::MakeStore(700, 9);
    const std::vector<StrategyRun> runs = Played(
        store, {"hot:10", "cold:10:3", "hot:4:5", "overdue:10", "partners:17:10:2"}, 182, 699);
    // The first playable day, the first after the window has moved, two in the middle and the last
    // draw stored.
    for (const int d : {182, 183, 300, 517, 699}) {
        const auto day = static_cast<std::size_t>(d - 182);
        // Cuts the history after draw d - 1, so that the screens' recent window ends just before
        // the day played.
        const DrawStore::Window window = StoreAsOf(store, d - 1, nullptr)->RecentWindow();

        // Ranked by a screen's counts or ratings, ties (within 1e-9) to the lower number.
        const auto ranked = [](const auto& value, bool highest, int k, int skip) {
            std::vector<int> numbers;
            for (int n = 1; n <= HighestNumber; ++n) {
                if (n != skip) {
                    numbers.push_back(n);
                }
            }
            // The list starts in ascending order and the sort is stable, so values that compare as
            // equal keep the lower number first. The margin keeps rounding in the ratings from
            // deciding a tie; whole counts differ by at least 1 and are not touched by it.
            std::stable_sort(numbers.begin(), numbers.end(), [&](int a, int b) {
                const double va = value[static_cast<std::size_t>(a)];
                const double vb = value[static_cast<std::size_t>(b)];
                return highest ? va > vb + 1e-9 : va < vb - 1e-9;
            });
            numbers.resize(static_cast<std::size_t>(k));
            return numbers;
        };
        EXPECT_EQ(runs[0].picks[day], ranked(ComputeFrequency(window, 1).counts, true, 10, 0)) << d;
        EXPECT_EQ(runs[1].picks[day], ranked(ComputeFrequency(window, 3).counts, false, 10, 0))
            << d;
        EXPECT_EQ(runs[2].picks[day], ranked(ComputeFrequency(window, 5).counts, true, 4, 0)) << d;

        const OverdueFigures chart = ComputeOverdue(window);
        // The ratings are compared as well as the picks, because a wrong rating can still leave
        // the ten best unchanged.
        const std::array<double, 71> ratings = OverdueRatingsBefore(store.Occurrences(), d);
        for (int n = 1; n <= HighestNumber; ++n) {
            EXPECT_NEAR(ratings[static_cast<std::size_t>(n)],
                        chart.ratings[static_cast<std::size_t>(n)], 1e-9)
                << "day " << d << ", number " << n;
        }
        EXPECT_EQ(runs[3].picks[day], ranked(chart.ratings, true, 10, 0)) << d;

        // 17 is skipped because it is in every draw that holds 17 and would otherwise come first
        // among its own partners.
        EXPECT_EQ(runs[4].picks[day],
                  ranked(ComputeConjunction(window, 17, 2).counts, true, 10, 17))
            << d;
    }
}

TEST(BacktestTest, TheRunningCountsMatchAFreshStartOnEveryDay) {
    // A day-by-day run against runs that start on that very day, and against the history
    // cut after the last day played: no strategy sees a later draw.
    const DrawStore store = test::MakeStore(600, 3);
    // Covers the kinds that carry counts from day to day, with several periods, plus random, which
    // takes part only in the comparison with the cut history.
    const std::vector<std::string> all = {"hot:6:2",   "cold:5:4",        "absent:8",
                                          "overdue:3", "partners:33:4:1", "partners:2:6:5",
                                          "random:4"};
    const std::vector<StrategyRun> runs = Played(store, all, 182, 450);
    // The cut store ends with draw 450, the last day played. If a strategy looked past its day,
    // the picks from the full history would differ from these.
    const std::vector<StrategyRun> cut = Played(*StoreAsOf(store, 450, nullptr), all, 182, 450);
    for (std::size_t s = 0; s < all.size(); ++s) {
        EXPECT_EQ(runs[s].picks, cut[s].picks) << all[s];
        if (all[s].starts_with("random")) {
            continue;  // its picks come from the generator's place, not the day
        }
        // The one-day run has its pick at index 0, the long run at d - 182. A difference on a
        // later day but not on 182 points to the step that moves the counts on, not to the way
        // they are first filled.
        for (const int d : {182, 183, 200, 390, 450}) {
            EXPECT_EQ(Played(store, {all[s]}, d, d)[0].picks[0],
                      runs[s].picks[static_cast<std::size_t>(d - 182)])
                << all[s] << " on day " << d;
        }
    }
}

// Every day's pick ranked afresh from that day's draws before it, against the running
// keys and the best K kept from day to day: on random histories, on one whose low numbers
// come up three times as often (far apart keys) and on one of few patterns (many equal
// keys), for each kind of strategy with several K and periods. Equal picks every day make
// equal figures; the days' matches are compared too.
TEST(BacktestTest, TheKeptBestKAreTheBestRankedAfreshEveryDay) {
    struct History {
        const char* name;
        std::vector<DrawRecord> draws;
    };
    std::vector<History> histories;
    for (unsigned seed : {1u, 2u, 3u}) {
        histories.push_back({"random", test::RandomDraws(760, seed)});
    }
    {
        // The generator has a fixed seed, so the history is the same on each run and a failing day
        // can be found again.
        std::mt19937 random(4);
        std::vector<DrawRecord> draws(760);
        for (DrawRecord& draw : draws) {
            std::vector<int> pool;
            for (int n = 1; n <= HighestNumber; ++n) {
                // The pool has 10 * 3 + 60 = 90 entries, so a single pull gives one particular low
                // number with chance 3/90 and a higher one with 1/90.
                pool.insert(pool.end(), n <= 10 ? 3 : 1, n);
            }
            std::set<int> numbers;
            // Repeats are pulled again until the draw has its 20 distinct numbers; the set also
            // leaves them ascending for the copy.
            while (numbers.size() < NumbersPerDraw) {
                numbers.insert(pool[random() % pool.size()]);
            }
            std::copy(numbers.begin(), numbers.end(), draw.begin());
        }
        histories.push_back({"low numbers thrice as often", draws});
    }
    {
        std::vector<DrawRecord> draws;
        for (int d = 0; d < 760; ++d) {
            // The argument is (d % 7) * 10, that is 0, 10, ... 60, so the same seven records come
            // round every seven draws.
            draws.push_back(test::TestRecord(d % 7 * 10));
        }
        histories.push_back({"seven patterns", draws});
    }
    // K runs from 1 to 10, including the ends, and partners takes both the lowest and the highest
    // number as its partner, where an error at the edge of the range would show.
    const std::vector<std::string> strategies = {
        "hot:10",          "hot:1:5",     "hot:7:3",        "cold:10:2",      "cold:4:5",
        "cold:9",          "absent:10",   "absent:3",       "absent:1",       "overdue:10",
        "overdue:1",       "overdue:6",   "partners:17:10", "partners:1:5:5", "partners:70:8:3",
        "partners:35:2:4", "fixed:5,9,1", "random:6"};

    for (const History& history : histories) {
        SCOPED_TRACE(history.name);
        const DrawStore store = test::StoreOf(history.draws);
        const DrawOccurrences& occurrences = store.Occurrences();
        const int from = FirstBacktestDay;
        const int to = store.DrawCount() - 1;
        // Played once over the whole span, so that the state carried by each strategy has to
        // survive every step from the first day to the last.
        const std::vector<StrategyRun> runs = Played(store, strategies, from, to, 9);
        ASSERT_EQ(runs.size(), strategies.size());
        for (const StrategyRun& run : runs) {
            const Strategy& s = run.strategy;
            const int length = PeriodLength[static_cast<std::size_t>(s.period)];
            for (int d = from; d <= to; ++d) {
                const auto day = static_cast<std::size_t>(d - from);
                // Each number's value that day, the better the higher.
                std::array<double, HighestNumber + 1> value{};
                const std::array<double, 71> ratings = OverdueRatingsBefore(occurrences, d);
                for (int n = 1; n <= HighestNumber; ++n) {
                    const auto i = static_cast<std::size_t>(n);
                    // The difference of two running totals counts the draws d - length to d - 1.
                    // For d = 182 and a length of 91 that is draws 91 to 181; draw d is left out.
                    const int count = occurrences.CountThrough(n, d - 1) -
                                      occurrences.CountThrough(n, d - 1 - length);
                    switch (s.kind) {
                        case StrategyKind::Hot:
                            value[i] = count;
                            break;
                        case StrategyKind::Cold:
                            // Negated so that the fewest draws rank highest and one sort order
                            // serves every kind.
                            value[i] = -count;
                            break;
                        case StrategyKind::Absent:
                            // The longer ago the last draw, the higher the value: last drawn in
                            // draw 100 gives -100, which beats -174.
                            value[i] = -occurrences.LastDrawHoldingBefore(n, d);
                            break;
                        case StrategyKind::Overdue:
                            value[i] = ratings[i];
                            break;
                        case StrategyKind::Partners: {
                            int together = 0;
                            // Counts the draws of the period that hold both numbers by looking at
                            // each of them, the plain way that the running count must agree with.
                            for (int j = d - length; j < d; ++j) {
                                together +=
                                    occurrences.Holds(s.partner, j) && occurrences.Holds(n, j);
                            }
                            value[i] = together;
                            break;
                        }
                        // These kinds are not ranked, so their values stay 0 and are not read.
                        case StrategyKind::Fixed:
                        case StrategyKind::Random:
                            break;
                    }
                }
                std::vector<int> expected;
                if (s.kind == StrategyKind::Fixed) {
                    expected = s.numbers;
                } else if (s.kind == StrategyKind::Random) {
                    expected = run.picks[day];  // the generator's: checked elsewhere
                } else {
                    // Filled in ascending order so that the stable sort leaves ties to the lower
                    // number. The partner is left out, since it would lead its own list.
                    for (int n = 1; n <= HighestNumber; ++n) {
                        if (s.kind != StrategyKind::Partners || n != s.partner) {
                            expected.push_back(n);
                        }
                    }
                    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
                        return value[static_cast<std::size_t>(a)] >
                               value[static_cast<std::size_t>(b)] + 1e-9;
                    });
                    expected.resize(static_cast<std::size_t>(s.size));
                }
                // An ASSERT ends the test at the first wrong day; carried state would otherwise
                // repeat the same failure over the days that follow.
                ASSERT_EQ(run.picks[day], expected) << s.text << " on day " << d;
                int matched = 0;
                for (const int n : expected) {
                    matched += occurrences.Holds(n, d) ? 1 : 0;
                }
                ASSERT_EQ(run.daily[day], matched) << s.text << " on day " << d;
            }
        }
    }
}

// The ranges fail for different reasons: day 181 has only 181 draws before it, day 248 lies past
// the last built-in draw, and 200 to 199 runs backwards. The same message answers them all.
TEST(BacktestTest, RefusesDaysWithoutAFullWindowOrNotStored) {
    const DrawStore& builtIn = DrawStore::BuiltIn();
    const std::vector<Strategy> hot = {Parsed("hot:5")};
    for (const auto& [from, to] : {std::pair{181, 200}, {182, 248}, {200, 199}}) {
        std::string error;
        EXPECT_FALSE(RunBacktest(builtIn, hot, from, to, 1, false, &error).has_value());
        EXPECT_NE(error.find("that have 182 draws before them"), std::string::npos) << error;
    }
    // The widest range allowed, 182 to 247 with both ends counted, makes 66 days. It also shows
    // that a null error pointer is accepted when nothing goes wrong.
    const std::optional<std::vector<StrategyRun>> whole =
        RunBacktest(builtIn, hot, 182, 247, 1, false, nullptr);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ((*whole)[0].figures.days, 66);
    EXPECT_TRUE((*whole)[0].picks.empty());  // not asked for
}

TEST(BacktestTest, FiguresWorkedByHand) {
    // One number matched on 30 of 70 days: expected 50 and 20 days, mean 3/7 against 2/7.
    const MatchFigures f = FigureMatches(1, {40, 30});
    EXPECT_EQ(f.days, 70);
    EXPECT_DOUBLE_EQ(f.expected[0], 50.0);
    EXPECT_DOUBLE_EQ(f.expected[1], 20.0);
    EXPECT_DOUBLE_EQ(f.mean, 3.0 / 7);
    EXPECT_DOUBLE_EQ(f.expectedMean, 2.0 / 7);
    // Var = (2/7)(5/7) = 10/49, so z = (1/7) / sqrt(10 / (49 * 70)) = sqrt(7).
    EXPECT_DOUBLE_EQ(MatchVariance(1), 10.0 / 49);
    EXPECT_NEAR(f.z, std::sqrt(7.0), 1e-12);
    // (40 - 50)^2 / 50 + (30 - 20)^2 / 20 = 2 + 5, one degree of freedom:
    // p = erfc(sqrt(7 / 2)) = 0.0081509715935.
    EXPECT_NEAR(f.test.chi2, 7.0, 1e-12);
    EXPECT_EQ(f.test.dof, 1);
    ASSERT_TRUE(f.test.p.has_value());
    EXPECT_NEAR(*f.test.p, 0.0081509715935027, 1e-13);

    // Ten numbers: Var = 10 (2/7)(5/7)(60/69).
    EXPECT_NEAR(MatchVariance(10), 10 * 10.0 / 49 * 60 / 69, 1e-15);
    // The points that a chi-square value passes with chance 5%, for one and for ten degrees of
    // freedom, as found in the usual tables.
    EXPECT_NEAR(ChiSquareUpperTail(3.84145882069412, 1), 0.05, 1e-12);
    EXPECT_NEAR(ChiSquareUpperTail(18.3070380532751, 10), 0.05, 1e-12);
}

// Goes through each size of pick with a single day, a short run and a very long one. No day may be
// lost or counted twice, either in the expected days or when they are merged into categories.
TEST(BacktestTest, ExpectedDaysSumToTheDaysPlayed) {
    for (int k = 1; k <= 10; ++k) {
        for (const int days : {1, 66, 32556}) {
            std::vector<int> matches(static_cast<std::size_t>(k + 1), 0);
            matches[0] = days;
            const MatchFigures f = FigureMatches(k, matches);
            // The margin grows with the number of days because the rounding error grows with the
            // size of the sums.
            EXPECT_NEAR(std::accumulate(f.expected.begin(), f.expected.end(), 0.0), days,
                        1e-9 * days)
                << k;
            // With one day every expectation is far below five, so everything falls into a single
            // category, which must still hold the whole day.
            double merged = 0;
            int observed = 0;
            for (const ChiSquareCategory& c : f.test.categories) {
                merged += c.expected;
                observed += c.observed;
            }
            EXPECT_NEAR(merged, days, 1e-9 * days);
            EXPECT_EQ(observed, days);
        }
    }
}

TEST(BacktestTest, CategoriesMergeFromTheTopUntilEachExpectsFiveDays) {
    // The lowest and highest match counts that a category covers, both included.
    struct Range {
        int lowest;
        int highest;
    };
    struct Case {
        int k;
        int days;
        std::vector<Range> categories;
    };
    // Expected days: 10 numbers over 100 days 2.59 12.6 25.7 28.7 19.4 8.28 2.25 0.383 ...
    // (5..10 make 10.95; the 2.59 of 0 left at the bottom joins 1); 2 numbers over 30 days
    // 15.2 12.4 2.36; 5 numbers over 30 days 5.25 11.4 9.23 3.46 0.60 0.04; one number
    // over 10 days 7.14 2.86: a single category, nothing to test.
    const Case cases[] = {
        {10, 100, {{0, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 10}}},
        {2, 30, {{0, 0}, {1, 2}}},
        {5, 30, {{0, 0}, {1, 1}, {2, 5}}},
        {1, 10, {{0, 1}}},
        {1, 70, {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<int> matches(static_cast<std::size_t>(c.k + 1), 0);
        // Where the days are placed doesn't matter here, as the categories follow from the
        // expected days; index 1 exists for every K.
        matches[1] = c.days;
        const MatchFigures f = FigureMatches(c.k, matches);
        ASSERT_EQ(f.test.categories.size(), c.categories.size()) << c.k << " over " << c.days;
        for (std::size_t i = 0; i < c.categories.size(); ++i) {
            EXPECT_EQ(f.test.categories[i].lowest, c.categories[i].lowest) << c.k;
            EXPECT_EQ(f.test.categories[i].highest, c.categories[i].highest) << c.k;
            // A lone category takes all the days however few they are, so the floor of five
            // applies only where there are several.
            if (i + 1 < c.categories.size() || c.categories.size() > 1) {
                EXPECT_GE(f.test.categories[i].expected, 5.0) << c.k;
            }
        }
        // The observed and expected days have the same sum, which takes away one degree of
        // freedom. With one category none is left, and there is no p.
        EXPECT_EQ(f.test.dof, static_cast<int>(c.categories.size()) - 1);
        EXPECT_EQ(f.test.p.has_value(), c.categories.size() > 1);
    }
    // The merged counts: 10 numbers, every day matched 1 (in category 0..1).
    const MatchFigures ten = FigureMatches(10, {0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(ten.test.categories[0].observed, 100);
    EXPECT_NEAR(ten.test.categories[0].expected, ten.expected[0] + ten.expected[1], 1e-12);
    // Summed again from the categories themselves. The first alone gives (100 - 15.19)^2 / 15.19,
    // about 473, and the four empty ones add their expected days, about 85, so p is tiny.
    double chi2 = 0;
    for (const ChiSquareCategory& c : ten.test.categories) {
        chi2 += (c.observed - c.expected) * (c.observed - c.expected) / c.expected;
    }
    EXPECT_NEAR(ten.test.chi2, chi2, 1e-9);
    EXPECT_LT(*ten.test.p, 1e-20);
}

TEST(BacktestTest, Paytable) {
    std::string error;
    // One text that mixes what must be accepted: a header, both kinds of line ending, spaces
    // around a field, an empty line, catches in any order and a prize for catching none.
    const std::optional<Paytable> table =
        ParsePaytable("spots,catch,pays\r\n2,2,9\n2, 1 ,1.5\n\n10,10,100000\n10,0,2\r\n", &error);
    ASSERT_TRUE(table.has_value()) << error;
    EXPECT_TRUE(table->hasSpots[2]);
    EXPECT_FALSE(table->hasSpots[3]);
    EXPECT_EQ(table->pays[2][1], 1.5);
    // A catch that the table doesn't list pays nothing.
    EXPECT_EQ(table->pays[2][0], 0.0);

    // 2 spots over 10 days: 4 days caught none, 5 one, 1 both.
    const std::optional<PaytableFigures> two = FigurePaytable(*table, 2, {4, 5, 1});
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->staked, 10);
    // One unit is staked a day, so 10 days stake 10 and return 7.5 + 9 = 16.5, or 1.65 per unit.
    EXPECT_EQ(two->paid, 5 * 1.5 + 9);
    EXPECT_DOUBLE_EQ(two->returned, 1.65);
    // Fair: P(1) = 2 * 20 * 50 / (70 * 69), P(2) = 20 * 19 / (70 * 69).
    EXPECT_NEAR(two->expectedReturn, 1.5 * 2000 / 4830 + 9 * 380.0 / 4830, 1e-12);
    // A pick size that the table has no line for gives no figures, rather than figures with zero
    // prizes.
    EXPECT_FALSE(FigurePaytable(*table, 3, {1, 0, 0, 0}).has_value());

    // One refused table and words that its message must contain, most often with the line at
    // fault, counted from 1.
    struct Case {
        const char* text;
        const char* words;
    };
    for (const Case& c : {
             Case{"2,2,9\n2,1", "paytable line 2: '2,1' is not spots,catch,pays"},
             Case{"2,2,9,1", "line 1: '2,2,9,1' is not spots,catch,pays"},
             Case{"2,2,9\nspots,catch,pays", "line 2: "},  // a header only comes first
             Case{"11,2,9", "line 1: spots must be a whole number from 1 to 10 (got '11')"},
             Case{"3,4,9", "line 1: catch must be a whole number from 0 to 3 (got '4')"},
             Case{"3,x,9", "catch must be"},
             Case{"3,-0,9", "catch must be"},  // no sign where none can be negative
             Case{"+3,1,9", "spots must be"},
             Case{"3,1,lots", "line 1: pays must be a number (got 'lots')"},
             Case{"3,1,inf", "pays must be a number"},
             Case{"3,3,5\n3,2,-1", "paytable line 2: pays a negative amount (-1)"},
             Case{"3,3,5\n3,3,6", "line 2: 3 spots catching 3 are already paid on line 1"},
         }) {
        EXPECT_FALSE(ParsePaytable(c.text, &error).has_value()) << c.text;
        // The string is shared by the cases, so each refusal has to replace the message before it
        // for its own words to be found.
        EXPECT_NE(error.find(c.words), std::string::npos) << c.text << ": " << error;
    }
}

}  // namespace
}  // namespace keno
