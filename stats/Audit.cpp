// Testing the draws' counts against fair draws.
#include "stats/Audit.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <unordered_map>

#include "data/DrawDays.h"
#include "stats/Chance.h"
#include "stats/ChiSquare.h"

namespace keno {

namespace {

// Checks a draw history for signs that it is not made of fair draws. AuditHistory passes over the
// draws once, counting numbers for the whole history and for the current calendar year while
// noting unsorted and repeated draws. TestCounts turns each set of counts into a chi-square test.
// The years' p-values are adjusted together only after the last year is closed.
constexpr double DrawnShare = static_cast<double>(NumbersPerDraw) / HighestNumber;

using Counts = std::array<int, HighestNumber + 1>;

// Indexes by the number itself, so slot 0 stays unused and the TestCounts loop starts at 1.
void Count(const DrawRecord& draw, Counts& counts) {
    for (const std::uint8_t n : draw) {
        ++counts[n];
    }
}

}  // namespace

CountTest TestCounts(const Counts& counts, int draws) {
    CountTest test;
    test.draws = draws;
    test.expected = draws * DrawnShare;
    const double expected = test.expected;
    double sum = 0.0;
    for (int n = 1; n <= HighestNumber; ++n) {
        // Over 182 draws the expected count is 52, so a number drawn 62 times adds 10 * 10 / (52 *
        // 5/7), about 2.69.
        const double difference = counts[static_cast<std::size_t>(n)] - expected;
        sum += difference * difference / (expected * (1.0 - DrawnShare));
    }
    test.chi2 = (HighestNumber - 1.0) / HighestNumber * sum;
    test.p = ChiSquareUpperTail(test.chi2, test.dof);
    return test;
}

Audit AuditHistory(const DrawStore& store) {
    Audit audit;
    const int drawCount = store.DrawCount();
    Counts all{};
    Counts year{};
    int yearDraws = 0;
    // Takes the draw after the year's last, hence i - 1. A year under 182 draws is not listed, but
    // its counts are still cleared so they cannot spill into the next.
    const auto closeYear = [&](int i) {
        if (yearDraws >= AuditYearDraws) {
            audit.years.push_back(
                {static_cast<int>(DayOfDraw(i - 1).year()), TestCounts(year, yearDraws)});
        }
        year.fill(0);
        yearDraws = 0;
    };
    // The first draw of each set of numbers, keyed by the set.
    std::unordered_map<std::bitset<HighestNumber + 1>, int> firstOf;
    firstOf.reserve(static_cast<std::size_t>(drawCount));
    for (int i = 0; i < drawCount; ++i) {
        if (i > 0 && DayOfDraw(i).year() != DayOfDraw(i - 1).year()) {
            // Must come before draw i is counted, as that draw belongs to the new year.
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
        // emplace keeps the existing entry, so if draws 5, 9 and 12 match, both 9 and 12 point to
        // 5.
        const auto [place, added] = firstOf.emplace(set, i);
        if (!added) {
            audit.repeats.push_back({i, place->second});
        }
    }
    // No later draw closes the final year, so it is closed here.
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
    // Being stable, the sort leaves the lower number first among equal distances.
    std::stable_sort(numbers.begin(), numbers.end(),
                     [&](int a, int b) { return distance(a) > distance(b); });
    for (int r = 0; r < AuditFurthest; ++r) {
        const int n = numbers[static_cast<std::size_t>(r)];
        audit.furthest.push_back({n, all[static_cast<std::size_t>(n)], audit.all.expected});
    }
    return audit;
}

}  // namespace keno
