// What tickets pay under fair draws: the distribution of a total paid over many plays,
// exact on the lattice of a common step of the amounts.
#pragma once

#include <optional>
#include <vector>

#include "stats/Paytable.h"

namespace keno {

// One play's payout under fair draws: amounts[i] (0 or more) paid with chance chances[i].
struct PlayPayout {
    std::vector<double> amounts;
    std::vector<double> chances;
};

// A ticket of `size` spots (1..10) staked `stake`: it pays stake * pays[size][m] with the
// chance that a fair draw of 20 of 70 catches m of its numbers.
PlayPayout TicketPayout(const Paytable& paytable, int size, double stake = 1.0);

// One kind of play made `times` times, each independent of the others (a ticket on as many
// days).
struct RepeatedPlay {
    PlayPayout play;
    long long times = 0;
};

// The largest step of which every amount is a whole multiple, among decimal fractions of up
// to six places (0.25, 1, 5); 0 when there is none.
double CommonStep(const std::vector<double>& amounts);

// Beyond this many points of the lattice the total is bounded rather than exact.
inline constexpr long long MostLatticePoints = 1 << 21;

// The distribution of the total paid by independent plays, for tails and quantiles. The
// total is a whole multiple of the amounts' common step; its distribution on that lattice
// is the plays' payouts convolved, worked out through their characteristic functions and one
// inverse Fourier transform over the totals that hold all but 1e-14 of the chance each side
// (found by Chernoff's bound). Where that lattice would exceed mostPoints points (or the
// amounts have no decimal step), each amount is rounded down and up to a coarser step: the
// two exact totals bound the true one from below and above, and the figures take the bound
// that claims less.
class TotalPayout {
  public:
    explicit TotalPayout(const std::vector<RepeatedPlay>& plays,
                         long long mostPoints = MostLatticePoints);

    double Mean() const { return mean_; }
    double Variance() const { return variance_; }
    // P(total <= amount) and P(total >= amount); with bounds, the upper bound of each.
    double AtMost(double amount) const;
    double AtLeast(double amount) const;
    // Twice the smaller of the two, at most 1.
    double TwoSided(double amount) const;
    // The smallest total whose AtMost is at least q (0 < q < 1). With bounds, the lower
    // bound below q = 0.5 and the upper bound from there, so that the totals between a low
    // and a high quantile hold at least the share between them.
    double Quantile(double q) const;
    // The smallest TwoSided any total could give: that of the least or the greatest.
    double SmallestTwoSided() const { return smallest_; }
    // Whether the figures are exact (true) or bounds from rounded amounts.
    bool Exact() const { return !upper_.has_value(); }
    // The lattice's step (the coarser one with bounds), and how many of its points the
    // total was worked out on: what it cost.
    double Step() const { return lower_.step; }
    long long Points() const { return static_cast<long long>(lower_.below.size()); }

  private:
    // The total's chances on the lattice lo.. of a step, as the share at most and at least
    // each point.
    struct Lattice {
        double step = 1.0;
        long long lo = 0;
        std::vector<double> below;  // below[i]: P(total <= lo + i)
        std::vector<double> above;  // above[i]: P(total >= lo + i)
        double AtMost(double amount) const;
        double AtLeast(double amount) const;
        double Quantile(double q) const;
    };
    enum class Rounding { Nearest, Down, Up };
    static std::optional<Lattice> Build(const std::vector<RepeatedPlay>& plays, double step,
                                        Rounding rounding, long long mostPoints);

    Lattice lower_;                 // exact, or from the amounts rounded down
    std::optional<Lattice> upper_;  // from the amounts rounded up, with bounds
    double mean_ = 0.0;
    double variance_ = 0.0;
    double smallest_ = 1.0;
};

}  // namespace keno
