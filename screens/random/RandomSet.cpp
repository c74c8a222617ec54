// Random sets of distinct numbers 1..70.
#include "screens/random/RandomSet.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace keno {

std::uint64_t TimeOfDaySeed() {
    using namespace std::chrono;
    const auto now = duration_cast<nanoseconds>(system_clock::now().time_since_epoch());
    constexpr std::int64_t nanosPerDay = 86'400'000'000'000;
    return static_cast<std::uint64_t>(now.count() % nanosPerDay);
}

void GenerateRandomSet(std::array<std::uint8_t, 10>& set, int last, std::uint64_t seed) {
    last = std::clamp(last, 0, 9);
    std::mt19937_64 generator(seed);
    std::uniform_int_distribution<int> number(1, 70);
    for (int i = 0; i <= last; ++i) {
        std::uint8_t drawn = 0;
        do {  // draw again until it differs from every earlier slot of this set
            drawn = static_cast<std::uint8_t>(number(generator));
        } while (std::find(set.begin(), set.begin() + i, drawn) != set.begin() + i);
        set[static_cast<std::size_t>(i)] = drawn;
    }
}

}  // namespace keno
