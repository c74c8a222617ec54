// Random sets of distinct numbers 1..70, seeded by the clock or by a given seed.
#pragma once

#include <array>
#include <cstdint>

namespace keno {

// The time of day in nanoseconds since midnight (UTC): two presses within one second
// still seed differently.
std::uint64_t TimeOfDaySeed();

// Fills slots 0..last of the set with distinct random numbers 1..70 in the order drawn
// (no sorting), from the seed: one seed always gives the same set. Slots above last are
// left untouched.
void GenerateRandomSet(std::array<std::uint8_t, 10>& set, int last, std::uint64_t seed);

}  // namespace keno
