// The chi-square tail and the test with small categories merged.
#include "stats/ChiSquare.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>

namespace keno {

double ChiSquareUpperTail(double chi2, int dof) {
    const boost::math::chi_squared distribution(dof);
    return boost::math::cdf(boost::math::complement(distribution, chi2));
}

ChiSquareTest MergedChiSquare(const std::vector<int>& observed, const std::vector<double>& expected,
                              double minimumExpected) {
    ChiSquareTest test;
    ChiSquareCategory open;
    bool any = false;
    // Expected counts {2, 8, 6, 3, 1} with a minimum of 5 close 2-4 at 10, then 1 at 8; the 2 left
    // at value 0 joins it as 0-1 with 10. expected must be at least as long as observed.
    for (int m = static_cast<int>(observed.size()) - 1; m >= 0; --m) {
        const auto i = static_cast<std::size_t>(m);
        if (!any) {
            open = ChiSquareCategory{m, m, 0, 0.0};
            any = true;
        }
        open.lowest = m;
        open.observed += observed[i];
        open.expected += expected[i];
        if (open.expected >= minimumExpected) {
            test.categories.push_back(open);
            any = false;
        }
    }
    // A category is still open here when the lowest values did not reach the minimum. If none was
    // ever closed, it becomes the only one, however little it expects.
    if (any) {
        if (test.categories.empty()) {
            test.categories.push_back(open);
        } else {
            ChiSquareCategory& above = test.categories.back();
            above.lowest = open.lowest;
            above.observed += open.observed;
            above.expected += open.expected;
        }
    }
    // Listed from the fewest matches up.
    std::reverse(test.categories.begin(), test.categories.end());
    // The floor of 0 covers empty input, where there are no categories.
    test.dof = std::max(0, static_cast<int>(test.categories.size()) - 1);
    if (test.dof == 0) {
        return test;  // one category matches its expectation by construction: chi2 stays 0
    }
    // With two or more categories each expects at least minimumExpected, so a positive minimum
    // rules out division by zero.
    for (const ChiSquareCategory& c : test.categories) {
        const double difference = c.observed - c.expected;
        test.chi2 += difference * difference / c.expected;
    }
    test.p = ChiSquareUpperTail(test.chi2, test.dof);
    return test;
}

}  // namespace keno
