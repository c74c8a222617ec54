// The exact distribution of a total paid: characteristic functions on a lattice, one
// inverse Fourier transform, and the window that holds the total found by Chernoff's bound.
#include "stats/Payout.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>
#include <unsupported/Eigen/FFT>

#include "data/PickCheck.h"

namespace keno {

namespace {

using Complex = std::complex<double>;

// Each side of the window leaves out at most this much chance.
constexpr double LeftOut = 1e-14;

// A play's payouts in lattice units, equal units merged.
struct UnitPlay {
    std::vector<double> units;
    std::vector<double> chances;
    long long times = 0;
};

// Whether x lies within rounding of a whole number.
double Tolerance(double x) {
    return 1e-9 * std::max(1.0, std::abs(x));
}

// log E[exp(theta X)] of each play, times its plays, summed (Lambda), and its slope.
void Cumulants(const std::vector<UnitPlay>& plays, double theta, double& lambda, double& slope) {
    lambda = 0.0;
    slope = 0.0;
    for (const UnitPlay& p : plays) {
        double top = -std::numeric_limits<double>::infinity();
        for (const double u : p.units) {
            top = std::max(top, theta * u);
        }
        double sum = 0.0;
        double moment = 0.0;
        for (std::size_t i = 0; i < p.units.size(); ++i) {
            const double weight = p.chances[i] * std::exp(theta * p.units[i] - top);
            sum += weight;
            moment += weight * p.units[i];
        }
        const auto times = static_cast<double>(p.times);
        lambda += times * (top + std::log(sum));
        slope += times * moment / sum;
    }
}

// The total beyond which (sign 1) or below which (sign -1) at most LeftOut of the chance
// lies: by Chernoff, P(T >= L'(t)) <= exp(L(t) - t L'(t)) for t > 0, and the same below for
// t < 0; t is found where that exponent is log LeftOut. Where even the extreme total is
// likelier than LeftOut, the extreme total itself.
double ChernoffEdge(const std::vector<UnitPlay>& plays, int sign) {
    const double need = -std::log(LeftOut);
    double extreme = 0.0;  // the least or greatest total
    double beyond = 0.0;   // minus the log of its chance: the exponent as t runs out
    double scale = 1.0;
    for (const UnitPlay& p : plays) {
        const auto edge = sign > 0 ? std::max_element(p.units.begin(), p.units.end())
                                   : std::min_element(p.units.begin(), p.units.end());
        const auto times = static_cast<double>(p.times);
        extreme += times * *edge;
        beyond -= times * std::log(p.chances[static_cast<std::size_t>(edge - p.units.begin())]);
        for (const double u : p.units) {
            scale = std::max(scale, u);
        }
    }
    if (beyond <= need) {
        return extreme;
    }
    const auto exponent = [&](double theta, double& slope) {
        double lambda = 0.0;
        Cumulants(plays, theta, lambda, slope);
        return theta * slope - lambda;
    };
    double slope = 0.0;
    double inner = 0.0;
    double outer = sign / scale;
    for (int i = 0; i < 2000 && exponent(outer, slope) < need; ++i) {
        inner = outer;
        outer *= 2.0;
    }
    for (int i = 0; i < 100; ++i) {
        const double middle = (inner + outer) / 2;
        (exponent(middle, slope) < need ? inner : outer) = middle;
    }
    exponent(outer, slope);
    return sign > 0 ? std::min(slope, extreme) : std::max(slope, extreme);
}

// z to the power n (n >= 0) by repeated squaring, which keeps the rounding to a few ulps.
Complex Power(Complex z, long long n) {
    Complex result(1.0, 0.0);
    while (n > 0) {
        if ((n & 1) != 0) {
            result *= z;
        }
        z *= z;
        n >>= 1;
    }
    return result;
}

// exp(-2 pi i r / size) for r < size (a power of two), from two short tables.
class UnitRoots {
  public:
    explicit UnitRoots(std::size_t size) {
        while (low_ * low_ < size) {
            low_ *= 2;
        }
        const double turn = -2.0 * std::numbers::pi / static_cast<double>(size);
        for (std::size_t k = 0; k < low_; ++k) {
            fine_.push_back(std::polar(1.0, turn * static_cast<double>(k)));
        }
        for (std::size_t k = 0; k * low_ < size; ++k) {
            coarse_.push_back(std::polar(1.0, turn * static_cast<double>(k * low_)));
        }
    }
    Complex operator()(std::size_t r) const { return coarse_[r / low_] * fine_[r % low_]; }

  private:
    std::size_t low_ = 1;
    std::vector<Complex> fine_;
    std::vector<Complex> coarse_;
};

}  // namespace

PlayPayout TicketPayout(const Paytable& paytable, int size, double stake) {
    PlayPayout play;
    for (int m = 0; m <= size; ++m) {
        play.amounts.push_back(
            stake * paytable.pays[static_cast<std::size_t>(size)][static_cast<std::size_t>(m)]);
        play.chances.push_back(MatchProbability(size, m));
    }
    return play;
}

double CommonStep(const std::vector<double>& amounts) {
    for (int places = 0; places <= 6; ++places) {
        const double scale = std::pow(10.0, places);
        long long step = 0;
        bool whole = true;
        for (const double amount : amounts) {
            const double scaled = amount * scale;
            const double rounded = std::round(scaled);
            if (!(scaled < 1e15) || std::abs(scaled - rounded) > Tolerance(scaled)) {
                whole = false;
                break;
            }
            step = std::gcd(step, static_cast<long long>(rounded));
        }
        if (whole) {
            return step == 0 ? 1.0 : static_cast<double>(step) / scale;
        }
    }
    return 0.0;
}

std::optional<TotalPayout::Lattice> TotalPayout::Build(const std::vector<RepeatedPlay>& plays,
                                                       double step, Rounding rounding,
                                                       long long mostPoints) {
    std::vector<UnitPlay> units;
    for (const RepeatedPlay& r : plays) {
        std::map<long long, double> merged;
        for (std::size_t i = 0; i < r.play.amounts.size(); ++i) {
            const double scaled = r.play.amounts[i] / step;
            const double whole = rounding == Rounding::Down ? std::floor(scaled + Tolerance(scaled))
                                 : rounding == Rounding::Up ? std::ceil(scaled - Tolerance(scaled))
                                                            : std::round(scaled);
            if (r.play.chances[i] > 0) {
                merged[static_cast<long long>(whole)] += r.play.chances[i];
            }
        }
        UnitPlay p;
        p.times = r.times;
        for (const auto& [u, chance] : merged) {
            p.units.push_back(static_cast<double>(u));
            p.chances.push_back(chance);
        }
        if (p.times > 0 && !p.units.empty()) {
            units.push_back(std::move(p));
        }
    }
    Lattice lattice;
    lattice.step = step;
    if (units.empty()) {
        lattice.below = {1.0};  // nothing played: the total is 0
        lattice.above = {1.0};
        return lattice;
    }
    const auto lo = static_cast<long long>(std::floor(ChernoffEdge(units, -1)));
    const auto hi = static_cast<long long>(std::ceil(ChernoffEdge(units, 1)));
    const long long span = hi - lo + 1;
    if (span > mostPoints) {
        return std::nullopt;
    }
    // A power of two (at least 4) that holds the window: the totals beyond it, at most
    // 2 LeftOut in all, wrap onto it.
    std::size_t size = 4;
    while (static_cast<long long>(size) < span) {
        size *= 2;
    }
    const UnitRoots roots(size);
    const auto reduce = [size](long long u) {
        const auto m = static_cast<long long>(size);
        return static_cast<std::size_t>(((u % m) + m) % m);
    };
    // The transform of the total less lo, on the half spectrum j = 0..size/2: each play's
    // transform to the power of its times. A play of few amounts is summed at each
    // frequency; one of many (the tickets of a ledger on one draw) costs less through its
    // own transform.
    Eigen::FFT<double> fft;
    fft.SetFlag(Eigen::FFT<double>::HalfSpectrum);
    std::vector<Complex> spectrum(size / 2 + 1);
    for (std::size_t j = 0; j < spectrum.size(); ++j) {
        spectrum[j] = std::conj(roots((j * reduce(lo)) % size));
    }
    constexpr std::size_t SummedAmounts = 32;
    std::vector<Complex> one(size / 2 + 1);
    std::vector<double> mass;
    for (const UnitPlay& p : units) {
        if (p.units.size() <= SummedAmounts) {
            for (std::size_t j = 0; j < one.size(); ++j) {
                Complex sum(0.0, 0.0);
                for (std::size_t i = 0; i < p.units.size(); ++i) {
                    sum += p.chances[i] *
                           roots((j * reduce(static_cast<long long>(p.units[i]))) % size);
                }
                one[j] = sum;
            }
        } else {
            mass.assign(size, 0.0);
            for (std::size_t i = 0; i < p.units.size(); ++i) {
                mass[reduce(static_cast<long long>(p.units[i]))] += p.chances[i];
            }
            fft.fwd(one.data(), mass.data(), static_cast<Eigen::Index>(size));
        }
        for (std::size_t j = 0; j < spectrum.size(); ++j) {
            spectrum[j] *= Power(one[j], p.times);
        }
    }
    std::vector<double> chance(size);
    fft.inv(chance.data(), spectrum.data(), static_cast<Eigen::Index>(size));
    const auto points = static_cast<std::size_t>(span);
    lattice.lo = lo;
    lattice.below.resize(points);
    lattice.above.resize(points);
    // Rounding leaves specks of either sign where there is no chance at all.
    double sum = 0.0;
    for (std::size_t i = 0; i < points; ++i) {
        sum += std::max(0.0, chance[i]);
        lattice.below[i] = std::min(1.0, sum);
    }
    sum = 0.0;
    for (std::size_t i = points; i-- > 0;) {
        sum += std::max(0.0, chance[i]);
        lattice.above[i] = std::min(1.0, sum);
    }
    return lattice;
}

double TotalPayout::Lattice::AtMost(double amount) const {
    const double scaled = amount / step;
    const auto at = static_cast<long long>(std::floor(scaled + Tolerance(scaled))) - lo;
    if (at < 0) {
        return 0.0;
    }
    return at >= static_cast<long long>(below.size()) ? 1.0 : below[static_cast<std::size_t>(at)];
}

double TotalPayout::Lattice::AtLeast(double amount) const {
    const double scaled = amount / step;
    const auto at = static_cast<long long>(std::ceil(scaled - Tolerance(scaled))) - lo;
    if (at <= 0) {
        return 1.0;
    }
    return at >= static_cast<long long>(above.size()) ? 0.0 : above[static_cast<std::size_t>(at)];
}

double TotalPayout::Lattice::Quantile(double q) const {
    const auto at = std::lower_bound(below.begin(), below.end(), q);
    const auto index =
        at == below.end() ? below.size() - 1 : static_cast<std::size_t>(at - below.begin());
    return static_cast<double>(lo + static_cast<long long>(index)) * step;
}

TotalPayout::TotalPayout(const std::vector<RepeatedPlay>& plays, long long mostPoints) {
    std::vector<double> amounts;
    double logLeast = 0.0;  // the log chance of the least total, and of the greatest
    double logGreatest = 0.0;
    bool constant = true;
    for (const RepeatedPlay& r : plays) {
        double mean = 0.0;
        double square = 0.0;
        double least = std::numeric_limits<double>::infinity();
        double greatest = -least;
        for (std::size_t i = 0; i < r.play.amounts.size(); ++i) {
            const double a = r.play.amounts[i];
            const double c = r.play.chances[i];
            mean += c * a;
            square += c * a * a;
            if (c > 0) {
                amounts.push_back(a);
                least = std::min(least, a);
                greatest = std::max(greatest, a);
            }
        }
        double atLeast = 0.0;
        double atGreatest = 0.0;
        for (std::size_t i = 0; i < r.play.amounts.size(); ++i) {
            atLeast += r.play.amounts[i] == least ? r.play.chances[i] : 0.0;
            atGreatest += r.play.amounts[i] == greatest ? r.play.chances[i] : 0.0;
        }
        const auto times = static_cast<double>(r.times);
        mean_ += times * mean;
        variance_ += times * std::max(0.0, square - mean * mean);
        if (r.times > 0 && least < greatest) {
            constant = false;
            logLeast += times * std::log(atLeast);
            logGreatest += times * std::log(atGreatest);
        }
    }
    smallest_ = constant ? 1.0 : std::min(1.0, 2.0 * std::exp(std::min(logLeast, logGreatest)));

    const double step = CommonStep(amounts);
    if (step > 0) {
        if (std::optional<Lattice> exact = Build(plays, step, Rounding::Nearest, mostPoints)) {
            lower_ = std::move(*exact);
            return;
        }
    }
    // Too fine a lattice: a coarser step, a multiple of the common one where there is one,
    // doubled until both bounds fit.
    double coarse = step > 0 ? step * 2 : std::max(1e-6, std::sqrt(variance_) / 1000);
    for (;;) {
        std::optional<Lattice> down = Build(plays, coarse, Rounding::Down, mostPoints);
        std::optional<Lattice> up = Build(plays, coarse, Rounding::Up, mostPoints);
        if (down && up) {
            lower_ = std::move(*down);
            upper_ = std::move(*up);
            return;
        }
        coarse *= 2;
    }
}

double TotalPayout::AtMost(double amount) const {
    // The amounts rounded down give a total no greater than the true one.
    return lower_.AtMost(amount);
}

double TotalPayout::AtLeast(double amount) const {
    return upper_ ? upper_->AtLeast(amount) : lower_.AtLeast(amount);
}

double TotalPayout::TwoSided(double amount) const {
    return std::min(1.0, 2.0 * std::min(AtMost(amount), AtLeast(amount)));
}

double TotalPayout::Quantile(double q) const {
    return upper_ && q >= 0.5 ? upper_->Quantile(q) : lower_.Quantile(q);
}

}  // namespace keno
