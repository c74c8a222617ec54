// P-values, the allowance for several tests at once, the matches of picks against fair draws,
// and how a p-value is printed.
#pragma once

#include <string>
#include <vector>

#include "data/DrawRecord.h"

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

// The share of the numbers a fair draw holds, 20 / 70: the chance that it holds a given one.
inline constexpr double DrawnShare = static_cast<double>(NumbersPerDraw) / HighestNumber;

// Below this many days a total of matches is judged exactly rather than on the normal curve.
inline constexpr int ExactDays = 50;

// The variance of the matches of a pick of `size` numbers (1..20) against one fair draw.
double MatchVariance(int size);

// The two-sided p of `total` matches over `days` days of a pick of `size` numbers under a
// fair draw, exact: twice the smaller tail of the sum of the days' hypergeometric matches,
// at most 1.
double ExactTotalTwoSided(int size, int days, long long total);

// The two-sided p of `total` matches over `days` days: exact below ExactDays days, from there
// on the normal curve with a continuity correction of 0.5 on the total.
double MatchTotalTwoSided(int size, int days, long long total);

// The smallest p that MatchTotalTwoSided could give over `days` days, whatever the matches:
// below 1 only for outcomes as extreme as every day alike at 0 or at `size` matches.
double SmallestMatchTotalTwoSided(int size, int days);

// The fewest days on which some outcome could give a p below Significance.
int DaysForAnyVerdict(int size);

// "p = 0.0082" with two significant digits, but never 1 or 0: "p > 0.99", "p < 0.0001".
std::string PText(double p);

}  // namespace keno
