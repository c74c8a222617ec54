// Normal tails, Holm's adjustment and chances written as text.
#include "stats/Chance.h"

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <numeric>

#include "stats/FigureText.h"

namespace keno {

double NormalTwoSided(double z) {
    const boost::math::normal normal;
    return std::min(1.0, 2.0 * boost::math::cdf(boost::math::complement(normal, std::abs(z))));
}

double NormalQuantile(double q) {
    return boost::math::quantile(boost::math::normal(), q);
}

std::vector<double> HolmAdjusted(const std::vector<double>& p) {
    std::vector<std::size_t> order(p.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<double> adjusted(p.size());
    double highest = 0.0;
    for (std::size_t r = 0; r < order.size(); ++r) {
        const double times = static_cast<double>(order.size() - r);
        highest = std::max(highest, std::min(1.0, times * p[order[r]]));
        adjusted[order[r]] = highest;
    }
    return adjusted;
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
