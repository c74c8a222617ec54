// Testing the draws against fair draws: counts, numbers, years, the day before, repeats and
// pairs, as one family of tests.
#include "stats/Audit.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/hypergeometric.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "data/DrawDays.h"
#include "stats/Chance.h"
#include "stats/ChiSquare.h"
#include "stats/NearRepeats.h"

namespace keno {

namespace {

// The chance that a fair draw holds both numbers of a given pair: (20 * 19) / (70 * 69).
constexpr double PairShare =
    (NumbersPerDraw * (NumbersPerDraw - 1.0)) / (HighestNumber * (HighestNumber - 1.0));
constexpr int Pairs = HighestNumber * (HighestNumber - 1) / 2;

using Counts = std::array<int, HighestNumber + 1>;

// Indexes by the number itself, so slot 0 stays unused and the TestCounts loop starts at 1.
void Count(const DrawRecord& draw, Counts& counts) {
    for (const std::uint8_t n : draw) {
        ++counts[n];
    }
}

// Twice the smaller tail of a binomial count, at most 1.
double BinomialTwoSided(int count, int trials, double share) {
    const boost::math::binomial_distribution<double> fair(trials, share);
    const double below = boost::math::cdf(fair, count);
    const double above =
        count == 0 ? 1.0 : boost::math::cdf(boost::math::complement(fair, count - 1));
    return std::min(1.0, 2.0 * std::min(below, above));
}

// P(a Poisson count of mean `mean` is at least `count`).
double PoissonAtLeast(long long count, double mean) {
    if (count <= 0) {
        return 1.0;
    }
    if (mean <= 0) {
        return 0.0;
    }
    const boost::math::poisson_distribution<double> fair(mean);
    return boost::math::cdf(boost::math::complement(fair, static_cast<double>(count - 1)));
}

// A count of rare events against its fair expectation, too many by Poisson's upper tail.
AuditCheck PoissonCheck(AuditKind kind, const char* name, int draws, long long count,
                        double expected) {
    AuditCheck check;
    check.kind = kind;
    check.name = name;
    check.draws = draws;
    check.observed = static_cast<double>(count);
    check.expected = expected;
    check.statistic = check.observed;
    check.p = PoissonAtLeast(count, expected);
    check.direction = check.observed > expected ? 1 : -1;
    return check;
}

// The furthest of several counts of one chance each: its two-sided binomial p allowing for
// all of them (Bonferroni). The least likely is the highest or the lowest count.
template <typename Label>
void Furthest(const std::vector<std::pair<int, Label>>& counts, int trials, double share,
              AuditCheck& check, Label& which) {
    const auto [low, high] =
        std::minmax_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.first < b.first; });
    const double pLow = BinomialTwoSided(low->first, trials, share);
    const double pHigh = BinomialTwoSided(high->first, trials, share);
    const auto& chosen = pHigh <= pLow ? *high : *low;
    const double expected = trials * share;
    check.p = std::min(1.0, static_cast<double>(counts.size()) * std::min(pLow, pHigh));
    check.observed = chosen.first;
    check.expected = expected;
    check.statistic = (chosen.first - expected) / std::sqrt(expected * (1.0 - share));
    check.direction = chosen.first >= expected ? 1 : -1;
    which = chosen.second;
}

// The counts of the 70 numbers over some draws, as a chi-square both ways and by the number
// furthest from its expectation.
void AddCountTests(const Counts& counts, int draws, const std::string& key,
                   const std::string& scope, std::vector<AuditCheck>& tests) {
    const CountTest test = TestCounts(counts, draws);
    AuditCheck uneven;
    uneven.kind = AuditKind::Counts;
    uneven.name = "counts" + key;
    uneven.scope = scope;
    uneven.draws = draws;
    uneven.statistic = test.chi2;
    uneven.observed = test.chi2;
    uneven.expected = test.dof;  // the mean of a chi-square
    uneven.p = std::min(1.0, 2.0 * std::min(test.p, test.pEven));
    uneven.direction = test.p <= test.pEven ? 1 : -1;
    tests.push_back(uneven);

    AuditCheck number;
    number.kind = AuditKind::Number;
    number.name = "number" + key;
    number.scope = scope;
    number.draws = draws;
    std::vector<std::pair<int, int>> each;
    for (int n = 1; n <= HighestNumber; ++n) {
        each.emplace_back(counts[static_cast<std::size_t>(n)], n);
    }
    Furthest(each, draws, DrawnShare, number, number.number);
    tests.push_back(number);
}

// The draw as 70 bits in two words, for counting the numbers two draws share.
struct DrawBits {
    std::uint64_t low = 0;  // numbers 1..64
    std::uint64_t high = 0;
};

DrawBits BitsOf(const DrawRecord& draw) {
    DrawBits bits;
    for (const std::uint8_t n : draw) {
        (n <= 64 ? bits.low : bits.high) |= std::uint64_t{1} << ((n - 1) % 64);
    }
    return bits;
}

int Shared(const DrawBits& a, const DrawBits& b) {
    return std::popcount(a.low & b.low) + std::popcount(a.high & b.high);
}

}  // namespace

CountTest TestCounts(const Counts& counts, int draws) {
    CountTest test;
    test.draws = draws;
    test.expected = draws * DrawnShare;
    const double expected = test.expected;
    double sum = 0.0;
    for (int n = 1; n <= HighestNumber; ++n) {
        const double difference = counts[static_cast<std::size_t>(n)] - expected;
        sum += difference * difference / (expected * (1.0 - DrawnShare));
    }
    test.chi2 = (HighestNumber - 1.0) / HighestNumber * sum;
    test.p = ChiSquareUpperTail(test.chi2, test.dof);
    test.pEven = boost::math::cdf(boost::math::chi_squared(test.dof), test.chi2);
    return test;
}

Audit AuditHistory(const DrawStore& store) {
    Audit audit;
    const int drawCount = store.DrawCount();
    std::vector<AuditCheck> yearTests;
    Counts all{};
    Counts year{};
    int yearDraws = 0;
    const auto closeYear = [&](int i) {
        const int y = static_cast<int>(DayOfDraw(i - 1).year());
        if (yearDraws >= LegacyYearDraws) {
            audit.years.push_back({y, TestCounts(year, yearDraws)});
        }
        if (yearDraws >= AuditYearDraws) {
            AddCountTests(year, yearDraws, ":" + std::to_string(y), "in " + std::to_string(y),
                          yearTests);
        }
        year.fill(0);
        yearDraws = 0;
    };
    // The first draw of each set of numbers, keyed by the set.
    std::unordered_map<std::bitset<HighestNumber + 1>, int> firstOf;
    firstOf.reserve(static_cast<std::size_t>(drawCount));
    DrawBits before;  // the draw before this one
    std::array<std::array<int, HighestNumber + 1>, HighestNumber + 1> together{};
    long long overlap = 0;  // the numbers each draw shares with the one before, summed
    for (int i = 0; i < drawCount; ++i) {
        if (i > 0 && DayOfDraw(i).year() != DayOfDraw(i - 1).year()) {
            closeYear(i);
        }
        const DrawRecord& draw = store.History(i);
        Count(draw, all);
        Count(draw, year);
        ++yearDraws;
        if (!std::is_sorted(draw.begin(), draw.end())) {
            audit.unsorted.push_back(i);
        }
        std::bitset<HighestNumber + 1> set;
        for (const std::uint8_t n : draw) {
            set.set(n);
        }
        const auto [place, added] = firstOf.emplace(set, i);
        if (!added) {
            audit.repeats.push_back({i, place->second});
        }
        const DrawBits bits = BitsOf(draw);
        if (i > 0) {
            overlap += Shared(bits, before);
        }
        before = bits;
        for (std::size_t j = 0; j < draw.size(); ++j) {
            for (std::size_t k = j + 1; k < draw.size(); ++k) {
                ++together[std::min(draw[j], draw[k])][std::max(draw[j], draw[k])];
            }
        }
    }
    closeYear(drawCount);
    audit.all = TestCounts(all, drawCount);
    std::vector<double> p;
    for (const AuditYear& y : audit.years) {
        p.push_back(y.test.p);
    }
    const std::vector<double> adjusted = HolmAdjusted(p);
    for (std::size_t i = 0; i < audit.years.size(); ++i) {
        audit.years[i].pAdjusted = adjusted[i];
    }

    std::array<int, HighestNumber> numbers{};
    for (int n = 1; n <= HighestNumber; ++n) {
        numbers[static_cast<std::size_t>(n - 1)] = n;
    }
    // 70 times the distance from the expected count, exactly.
    const auto distance = [&](int n) {
        return std::abs(HighestNumber * all[static_cast<std::size_t>(n)] -
                        NumbersPerDraw * drawCount);
    };
    std::stable_sort(numbers.begin(), numbers.end(),
                     [&](int a, int b) { return distance(a) > distance(b); });
    for (int r = 0; r < AuditFurthest; ++r) {
        const int n = numbers[static_cast<std::size_t>(r)];
        audit.furthest.push_back({n, all[static_cast<std::size_t>(n)], audit.all.expected});
    }

    // The family: all draws, each year, the latest draws, then the tests across draws.
    std::vector<AuditCheck>& tests = audit.tests;
    AddCountTests(all, drawCount, "", "over all draws", tests);
    tests.insert(tests.end(), yearTests.begin(), yearTests.end());
    if (drawCount > RecentDraws) {
        Counts recent{};
        for (int i = drawCount - RecentDraws; i < drawCount; ++i) {
            Count(store.History(i), recent);
        }
        AddCountTests(recent, RecentDraws, ":last365", "in the last 365 draws", tests);
    }
    const double pairsOfDraws = 0.5 * drawCount * (drawCount - 1.0);
    if (drawCount > 1) {
        // Each draw's numbers shared with the one before are hypergeometric, 20 of 70 against
        // 20, independently of every other day's: their sum is a total of matches.
        AuditCheck day;
        day.kind = AuditKind::Overlap;
        day.name = "overlap";
        day.draws = drawCount;
        const int days = drawCount - 1;
        day.observed = static_cast<double>(overlap) / days;
        day.expected = NumbersPerDraw * DrawnShare;
        day.statistic =
            (day.observed - day.expected) / std::sqrt(MatchVariance(NumbersPerDraw) / days);
        day.p = MatchTotalTwoSided(NumbersPerDraw, days, overlap);
        day.direction = day.observed >= day.expected ? 1 : -1;
        tests.push_back(day);

        // Pairs of draws sharing 14 or more numbers: each pair of draws independently of any
        // other pair, so their count is close to Poisson.
        const long long near = CountSharingPairs(
            std::span<const DrawRecord>(&store.History(0), static_cast<std::size_t>(drawCount)),
            store.Occurrences(), NearRepeatShared);
        const boost::math::hypergeometric_distribution<double> shared(
            NumbersPerDraw, NumbersPerDraw, HighestNumber);
        tests.push_back(
            PoissonCheck(AuditKind::NearRepeats, "near_repeats", drawCount, near,
                         pairsOfDraws * boost::math::cdf(boost::math::complement(
                                            shared, static_cast<unsigned>(NearRepeatShared - 1)))));
        // One pair of draws in C(70, 20) is the same set.
        tests.push_back(PoissonCheck(
            AuditKind::Repeats, "repeats", drawCount, static_cast<long long>(audit.repeats.size()),
            pairsOfDraws * boost::math::pdf(shared, static_cast<unsigned>(NumbersPerDraw))));
    }
    AuditCheck pair;
    pair.kind = AuditKind::Pairs;
    pair.name = "pairs";
    pair.draws = drawCount;
    std::vector<std::pair<int, std::pair<int, int>>> each;
    each.reserve(Pairs);
    for (int a = 1; a <= HighestNumber; ++a) {
        for (int b = a + 1; b <= HighestNumber; ++b) {
            each.push_back(
                {together[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)], {a, b}});
        }
    }
    std::pair<int, int> which;
    Furthest(each, drawCount, PairShare, pair, which);
    pair.number = which.first;
    pair.partner = which.second;
    tests.push_back(pair);

    std::vector<double> family;
    for (const AuditCheck& check : tests) {
        family.push_back(check.p);
    }
    const std::vector<double> holm = HolmAdjusted(family);
    for (std::size_t i = 0; i < tests.size(); ++i) {
        tests[i].pAdjusted = holm[i];
        tests[i].flagged = holm[i] < Significance;
        audit.flagged = audit.flagged || tests[i].flagged;
    }
    return audit;
}

}  // namespace keno
