// What a paytable pays a strategy's run.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Paytable.h"
#include "data/PickCheck.h"

namespace keno {

// Below this many expected days of the best paying catch the return rests on prizes too
// rare to judge.
inline constexpr double RarePrizeDays = 5.0;

class TotalPayout;

// A ticket of `size` numbers played once a day at 1 a day.
struct PaytableFigures {
    double staked = 0.0;
    double paid = 0.0;
    double returned = 0.0;        // paid / staked
    double expectedReturn = 0.0;  // what a fair draw pays back per 1 staked, on average
    // The standard deviation of the return over these days under a fair draw (from the
    // exact variance of one ticket's pay) and the return's z against expectedReturn.
    double sd = 0.0;
    double z = 0.0;
    // The exact chances under fair draws of a total paid at most and at least this one, and
    // the two-sided p: twice the smaller, at most 1.
    double pBelow = 1.0;
    double pAbove = 1.0;
    double p = 1.0;
    // p by Holm's method across the tickets judged together (this one alone until then).
    double pAdjusted = 1.0;
    double smallestP = 1.0;  // the smallest p any outcome over these days could give
    // The returns that 5 % and 95 % of fair runs over these days stay at or below.
    double q05 = 0.0;
    double q95 = 0.0;
    double belowAverage = 0.0;  // the share of fair runs that return less than expectedReturn
    bool exact = true;          // false: the p and the range are bounds that claim less
    int bestCatch = -1;  // the catch that pays the most (the highest of equals), -1 if none pays
    double bestCatchExpected = 0.0;  // the days a fair draw gives it over these days
};

// The figures of the days that matched m (matches[m], m = 0..size); none when the paytable
// has no line for that ticket. The second form takes the fair total's distribution of that
// ticket over as many days, worked out once.
std::optional<PaytableFigures> FigurePaytable(const Paytable& paytable, int size,
                                              const std::vector<int>& matches);
std::optional<PaytableFigures> FigurePaytable(const Paytable& paytable, int size,
                                              const std::vector<int>& matches,
                                              const TotalPayout& fair);

// The fair total's distribution of one ticket of `size` spots a day over `days` days.
TotalPayout FairTotal(const Paytable& paytable, int size, long long days);

// Holm-adjusts the p of returns judged together.
void JudgeReturnsTogether(const std::vector<PaytableFigures*>& figures);

// Whether the return is ahead of (1), behind (-1) or no different (0) from fair draws' by
// pAdjusted: ahead when the total paid lies in the upper tail, behind in the lower.
int ReturnDirection(const PaytableFigures& figures);

// Whether some outcome over these days could give a verdict on the return.
bool ReturnVerdictPossible(const PaytableFigures& figures);

// Whether the best paying catch is too rare over these days for the return to say much.
bool RestsOnRarePrizes(const PaytableFigures& figures);

}  // namespace keno
