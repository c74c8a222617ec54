// P-values, the allowance for several tests at once, and how a p-value is printed.
#pragma once

#include <string>
#include <vector>

namespace keno {

// An adjusted p-value below this is called a difference from chance.
inline constexpr double Significance = 0.05;

// The chance that a standard normal variable is at least |z| away from 0.
double NormalTwoSided(double z);

// The value a standard normal variable stays below with probability q (0 < q < 1).
double NormalQuantile(double q);

// Holm's step-down adjustment of p-values tested together, in the order given: the i-th
// smallest is multiplied by (count - i + 1), made no smaller than those before it, and
// capped at 1. Equal p-values come out equal.
std::vector<double> HolmAdjusted(const std::vector<double>& p);

// Which way an observed figure stands from its expectation when its adjusted p says it
// differs at all: 1 above, -1 below, 0 for no evidence either way (or no difference).
int Direction(double pAdjusted, double observed, double expected);

// "p = 0.0082" with two significant digits, but never 1 or 0: "p > 0.99", "p < 0.0001".
std::string PText(double p);

}  // namespace keno
