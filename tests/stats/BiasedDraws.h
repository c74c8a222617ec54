// Histories with one kind of bias each, for the audit's power in the tests and in
// bench/Calibration: each the same for one seed.
#pragma once

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include "data/DrawStore.h"
#include "tests/TestHistory.h"

namespace keno::test {

// 20 distinct numbers: `in` (which must not hold more than 20), then others not in `out`
// taken at random, ascending.
inline DrawRecord DrawWith(const std::vector<int>& in, const std::vector<int>& out,
                           std::mt19937& random) {
    std::vector<std::uint8_t> rest;
    for (int n = 1; n <= HighestNumber; ++n) {
        if (std::find(in.begin(), in.end(), n) == in.end() &&
            std::find(out.begin(), out.end(), n) == out.end()) {
            rest.push_back(static_cast<std::uint8_t>(n));
        }
    }
    std::shuffle(rest.begin(), rest.end(), random);
    DrawRecord draw{};
    std::size_t at = 0;
    for (const int n : in) {
        draw[at++] = static_cast<std::uint8_t>(n);
    }
    for (std::size_t k = 0; at < draw.size(); ++k) {
        draw[at++] = rest[k];
    }
    std::sort(draw.begin(), draw.end());
    return draw;
}

// Draws d = from..count-1 hold `number` with the chance `chance` instead of 2/7.
inline std::vector<DrawRecord> HotNumberDraws(int count, int number, double chance, unsigned seed,
                                              int from = 0) {
    std::vector<DrawRecord> draws = RandomDraws(count, seed);
    std::mt19937 random(seed + 1);
    std::bernoulli_distribution holds(chance);
    for (int d = from; d < count; ++d) {
        draws[static_cast<std::size_t>(d)] =
            holds(random) ? DrawWith({number}, {}, random) : DrawWith({}, {number}, random);
    }
    return draws;
}

// On a share of the days the draw keeps `kept` numbers of a random earlier draw, the rest
// drawn afresh.
inline std::vector<DrawRecord> NearCopyDraws(int count, double share, int kept, unsigned seed) {
    std::vector<DrawRecord> draws = RandomDraws(count, seed);
    std::mt19937 random(seed + 1);
    std::bernoulli_distribution copies(share);
    for (int d = 1; d < count; ++d) {
        if (copies(random)) {
            DrawRecord earlier = draws[std::uniform_int_distribution<std::size_t>(
                0, static_cast<std::size_t>(d - 1))(random)];
            std::shuffle(earlier.begin(), earlier.end(), random);
            const std::vector<int> in(earlier.begin(), earlier.begin() + kept);
            const std::vector<int> out(earlier.begin() + kept, earlier.end());
            draws[static_cast<std::size_t>(d)] = DrawWith(in, out, random);
        }
    }
    return draws;
}

// On a share of the days one more of the day before's numbers comes back: one of the draw's
// numbers the day before lacked gives way to one of the day before's the draw lacks.
inline std::vector<DrawRecord> SerialDraws(int count, double share, unsigned seed) {
    std::vector<DrawRecord> draws = RandomDraws(count, seed);
    std::mt19937 random(seed + 1);
    std::bernoulli_distribution repeats(share);
    for (std::size_t d = 1; d < draws.size(); ++d) {
        if (!repeats(random)) {
            continue;
        }
        const DrawRecord& before = draws[d - 1];
        DrawRecord& draw = draws[d];
        const auto holds = [](const DrawRecord& r, int n) {
            return std::find(r.begin(), r.end(), n) != r.end();
        };
        std::vector<std::size_t> fresh;
        for (std::size_t k = 0; k < draw.size(); ++k) {
            if (!holds(before, draw[k])) {
                fresh.push_back(k);
            }
        }
        std::vector<int> back;
        for (const std::uint8_t n : before) {
            if (!holds(draw, n)) {
                back.push_back(n);
            }
        }
        if (!fresh.empty() && !back.empty()) {
            draw[fresh[std::uniform_int_distribution<std::size_t>(0, fresh.size() - 1)(random)]] =
                static_cast<std::uint8_t>(
                    back[std::uniform_int_distribution<std::size_t>(0, back.size() - 1)(random)]);
            std::sort(draw.begin(), draw.end());
        }
    }
    return draws;
}

// Counts kept too even: on a share of the days the draw's most drawn number so far gives way
// to the least drawn one it lacks.
inline std::vector<DrawRecord> EvenDraws(int count, double share, unsigned seed) {
    std::vector<DrawRecord> draws = RandomDraws(count, seed);
    std::mt19937 random(seed + 1);
    std::bernoulli_distribution evens(share);
    std::array<int, HighestNumber + 1> counts{};
    for (DrawRecord& draw : draws) {
        if (evens(random)) {
            auto most = std::max_element(
                draw.begin(), draw.end(),
                [&](std::uint8_t a, std::uint8_t b) { return counts[a] < counts[b]; });
            int least = 0;
            for (int n = 1; n <= HighestNumber; ++n) {
                if (std::find(draw.begin(), draw.end(), n) == draw.end() &&
                    (least == 0 || counts[static_cast<std::size_t>(n)] <
                                       counts[static_cast<std::size_t>(least)])) {
                    least = n;
                }
            }
            *most = static_cast<std::uint8_t>(least);
            std::sort(draw.begin(), draw.end());
        }
        for (const std::uint8_t n : draw) {
            ++counts[n];
        }
    }
    return draws;
}

// Numbers a and b drawn together with the chance `together` (2/7 2/7 69/... is 0.0787 for
// fair draws) while each alone stays drawn at 2/7.
inline std::vector<DrawRecord> PairDraws(int count, int a, int b, double together, unsigned seed) {
    std::vector<DrawRecord> draws;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    const double alone = 2.0 / 7 - together;
    for (int d = 0; d < count; ++d) {
        const double u = chance(random);
        draws.push_back(u < together               ? DrawWith({a, b}, {}, random)
                        : u < together + alone     ? DrawWith({a}, {b}, random)
                        : u < together + 2 * alone ? DrawWith({b}, {a}, random)
                                                   : DrawWith({}, {a, b}, random));
    }
    return draws;
}

}  // namespace keno::test
