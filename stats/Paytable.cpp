// What a paytable pays a strategy's run.
#include "stats/Paytable.h"

#include <cmath>
#include <vector>

#include "stats/Chance.h"
#include "stats/Payout.h"

namespace keno {

// Size is used unchecked here, so callers make sure first that the paytable has a line for it. The
// stake stays at its default of 1, which keeps the total in the same units as the figures below.
TotalPayout FairTotal(const Paytable& paytable, int size, long long days) {
    return TotalPayout({{TicketPayout(paytable, size), days}});
}

std::optional<PaytableFigures> FigurePaytable(const Paytable& paytable, int size,
                                              const std::vector<int>& matches) {
    if (size < 1 || size > MaxPickSize || !paytable.hasSpots[static_cast<std::size_t>(size)]) {
        return std::nullopt;
    }
    // Each entry counts days, so their sum is the run's length: matches {3, 5, 2} means 10 days.
    long long days = 0;
    for (const int d : matches) {
        days += d;
    }
    return FigurePaytable(paytable, size, matches, FairTotal(paytable, size, days));
}

// The fair total must cover as many days as matches adds up to, at least one since the stake
// divides below, and matches needs size + 1 entries.
std::optional<PaytableFigures> FigurePaytable(const Paytable& paytable, int size,
                                              const std::vector<int>& matches,
                                              const TotalPayout& fair) {
    if (size < 1 || size > MaxPickSize || !paytable.hasSpots[static_cast<std::size_t>(size)]) {
        return std::nullopt;
    }
    const auto& pays = paytable.pays[static_cast<std::size_t>(size)];
    PaytableFigures f;
    double best = 0.0;
    for (int m = 0; m <= size; ++m) {
        const auto i = static_cast<std::size_t>(m);
        f.staked += matches[i];
        f.paid += matches[i] * pays[i];
        // Using >= lets a later equal prize win: pays {0, 0, 5, 5} gives catch 3. Without the test
        // above 0, a line that pays nothing would name a catch instead of keeping -1.
        if (pays[i] > 0 && pays[i] >= best) {
            best = pays[i];
            f.bestCatch = m;
        }
    }
    f.returned = f.paid / f.staked;
    f.expectedReturn = fair.Mean() / f.staked;
    f.sd = std::sqrt(fair.Variance()) / f.staked;
    // A paytable that pays every catch alike returns its expectation exactly: z 0, p 1.
    f.z = f.sd > 0 ? (f.returned - f.expectedReturn) / f.sd : 0.0;
    f.pBelow = fair.AtMost(f.paid);
    f.pAbove = fair.AtLeast(f.paid);
    f.p = fair.TwoSided(f.paid);
    f.pAdjusted = f.p;
    f.smallestP = fair.SmallestTwoSided();
    f.q05 = fair.Quantile(0.05) / f.staked;
    f.q95 = fair.Quantile(0.95) / f.staked;
    // The complement of "at least the mean" leaves out runs that land exactly on it.
    f.belowAverage = 1.0 - fair.AtLeast(fair.Mean());
    f.exact = fair.Exact();
    if (f.bestCatch >= 0) {
        // At 1 a day the stake equals the number of days, so this is days times chance.
        f.bestCatchExpected = f.staked * MatchProbability(size, f.bestCatch);
    }
    return f;
}

// Starts from p, not pAdjusted, so judging again with another group replaces the earlier
// adjustment rather than compounding it.
void JudgeReturnsTogether(const std::vector<PaytableFigures*>& figures) {
    std::vector<double> p;
    for (const PaytableFigures* f : figures) {
        p.push_back(f->p);
    }
    const std::vector<double> adjusted = HolmAdjusted(p);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        figures[i]->pAdjusted = adjusted[i];
    }
}

int ReturnDirection(const PaytableFigures& figures) {
    if (figures.pAdjusted >= Significance) {
        return 0;
    }
    // The smaller tail shows the side: pAbove 0.01 against pBelow 0.99 is a high total, hence 1.
    return figures.pAbove < figures.pBelow ? 1 : -1;
}

// Holm's adjustment never lowers a p, so false here rules out a verdict in any group.
bool ReturnVerdictPossible(const PaytableFigures& figures) {
    return figures.smallestP < Significance;
}

bool RestsOnRarePrizes(const PaytableFigures& figures) {
    // Without the first test, a ticket with no paying catch would count as rare, its expected days
    // being 0.
    return figures.bestCatch >= 0 && figures.bestCatchExpected < RarePrizeDays;
}

}  // namespace keno
