// The chi-square tail and the test with small categories merged.
#pragma once

#include <optional>
#include <vector>

namespace keno {

// The chance that a chi-square variable with dof degrees of freedom is at least chi2 (the
// p-value of the test), from Boost.Math's distribution. dof must be 1 or more.
double ChiSquareUpperTail(double chi2, int dof);

// Adjacent values (matches lowest..highest) taken together as one category of the test.
struct ChiSquareCategory {
    int lowest = 0;
    int highest = 0;
    int observed = 0;
    double expected = 0.0;
};

// Observed counts against expected ones, the categories merged from the highest value down
// until each merged category expects at least minimumExpected (a lowest rest that still
// expects less joins the category above it).
struct ChiSquareTest {
    std::vector<ChiSquareCategory> categories;
    double chi2 = 0.0;        // 0 with a single category
    int dof = 0;              // categories - 1
    std::optional<double> p;  // none with a single category: nothing to test
};

ChiSquareTest MergedChiSquare(const std::vector<int>& observed, const std::vector<double>& expected,
                              double minimumExpected = 5.0);

}  // namespace keno
