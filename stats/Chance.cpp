// Normal tails, Holm's adjustment, matches against fair draws and chances written as text.
#include "stats/Chance.h"

#include <algorithm>
#include <boost/math/distributions/hypergeometric.hpp>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <numeric>

#include "stats/FigureText.h"

namespace keno {

double NormalTwoSided(double z) {
    const boost::math::normal normal;
    // The complement computes the upper tail directly; 1 - cdf would lose its digits for a large
    // |z| and end at 0. Doubling covers both sides.
    return std::min(1.0, 2.0 * boost::math::cdf(boost::math::complement(normal, std::abs(z))));
}

double NormalQuantile(double q) {
    return boost::math::quantile(boost::math::normal(), q);
}

std::vector<double> HolmAdjusted(const std::vector<double>& p) {
    std::vector<std::size_t> order(p.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts positions rather than values, so each result can be stored back at its caller's index.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<double> adjusted(p.size());
    double highest = 0.0;
    for (std::size_t r = 0; r < order.size(); ++r) {
        const double times = static_cast<double>(order.size() - r);
        // For p = {0.01, 0.04, 0.03} the products in rising order are 0.03, 0.06 and 0.04; the
        // last is raised to 0.06, giving {0.03, 0.06, 0.06}.
        highest = std::max(highest, std::min(1.0, times * p[order[r]]));
        adjusted[order[r]] = highest;
    }
    return adjusted;
}

namespace {

// The chance that a fair draw holds m of `size` picked numbers, m = 0..size.
std::vector<double> FairMatches(int size) {
    const boost::math::hypergeometric_distribution<double> draw(static_cast<unsigned>(size),
                                                                NumbersPerDraw, HighestNumber);
    std::vector<double> day(static_cast<std::size_t>(size + 1));
    for (int m = 0; m <= size; ++m) {
        day[static_cast<std::size_t>(m)] = boost::math::pdf(draw, static_cast<unsigned>(m));
    }
    return day;
}

}  // namespace

double MatchVariance(int size) {
    return size * DrawnShare * (1.0 - DrawnShare) * (HighestNumber - size) / (HighestNumber - 1);
}

double ExactTotalTwoSided(int size, int days, long long total) {
    const std::vector<double> day = FairMatches(size);
    // sum[t]: the chance of t matches over the days so far, one day convolved in at a time.
    std::vector<double> sum{1.0};
    for (int d = 0; d < days; ++d) {
        std::vector<double> next(sum.size() + static_cast<std::size_t>(size), 0.0);
        for (std::size_t t = 0; t < sum.size(); ++t) {
            for (std::size_t m = 0; m < day.size(); ++m) {
                next[t + m] += sum[t] * day[m];
            }
        }
        sum = std::move(next);
    }
    double below = 0.0;  // P(sum <= total)
    double above = 0.0;  // P(sum >= total)
    for (std::size_t t = 0; t < sum.size(); ++t) {
        const auto whole = static_cast<long long>(t);
        below += whole <= total ? sum[t] : 0.0;
        above += whole >= total ? sum[t] : 0.0;
    }
    return std::min(1.0, 2.0 * std::min(below, above));
}

double MatchTotalTwoSided(int size, int days, long long total) {
    if (days < ExactDays) {
        return ExactTotalTwoSided(size, days, total);
    }
    // The total is whole: half a match either way is the step from the sum to the curve.
    const double away = std::abs(static_cast<double>(total) - days * size * DrawnShare);
    return NormalTwoSided(std::max(0.0, away - 0.5) / std::sqrt(days * MatchVariance(size)));
}

double SmallestMatchTotalTwoSided(int size, int days) {
    if (days >= ExactDays) {
        // Every day at `size` matches lies dozens of standard errors out.
        return MatchTotalTwoSided(size, days, static_cast<long long>(size) * days);
    }
    // The extremes: every day without a match, or every day matching all.
    const std::vector<double> day = FairMatches(size);
    return std::min(1.0, 2.0 * std::pow(std::min(day.front(), day.back()), days));
}

int DaysForAnyVerdict(int size) {
    int days = 1;
    while (SmallestMatchTotalTwoSided(size, days) >= Significance) {
        ++days;
    }
    return days;
}

int Direction(double pAdjusted, double observed, double expected) {
    if (pAdjusted >= Significance || observed == expected) {
        return 0;
    }
    return observed > expected ? 1 : -1;
}

std::string PText(double p) {
    if (p > 0.99) {
        return "p > 0.99";
    }
    if (p < 0.0001) {
        return "p < 0.0001";
    }
    return "p = " + SignificantText(p, 2);
}

}  // namespace keno
