#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <utility>

#include "data/DrawStore.h"

namespace keno::test {

// The n-th save (n = 1, 2, ...) of a run with the given seed: half of them append a new
// draw (position 183), the others change one of the last 182 draws. The child that saves
// and the test that checks the file both derive the saves from here.
inline std::pair<int, DrawRecord> NthSave(std::uint32_t seed, int n) {
    std::mt19937 random(seed * 7919u + static_cast<std::uint32_t>(n));
    const int position = random() % 2 == 0 ? NewDrawPosition : static_cast<int>(random() % 182) + 1;
    std::array<std::uint8_t, HighestNumber> all{};
    std::iota(all.begin(), all.end(), std::uint8_t{1});
    std::shuffle(all.begin(), all.end(), random);
    DrawRecord numbers{};
    std::copy_n(all.begin(), NumbersPerDraw, numbers.begin());
    std::sort(numbers.begin(), numbers.end());
    return {position, numbers};
}

}  // namespace keno::test
