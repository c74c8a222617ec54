/*
 * Checks how GenerateRandomSet fills a set up to a given last index from a seed, and where the
 * screen's seed comes from. The early tests call the generator directly. The last one makes sets
 * in an AppState after SeedEverySet and compares them with a set generated directly from the same
 * seed.
 */
#include <gtest/gtest.h>

#include <set>

#include "screens/random/RandomGenerator.h"
#include "screens/random/RandomSet.h"

namespace keno {
namespace {

TEST(GenerateRandomSet, FillsDistinctNumbersUpToLastAndLeavesTheRest) {
    for (std::uint64_t seed = 0; seed < 500; ++seed) {
        std::array<std::uint8_t, 10> set{};
        // 99 lies outside 1 to 70, so an untouched slot cannot be mistaken for a filled one.
        set.fill(99);
        // Runs through 0 to 9: seed 23 gives last index 3, so four numbers.
        const int last = static_cast<int>(seed % 10);
        GenerateRandomSet(set, last, seed);
        std::set<int> seen;
        for (int i = 0; i <= last; ++i) {
            EXPECT_GE(set[i], 1);
            EXPECT_LE(set[i], 70);
            seen.insert(set[i]);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(last + 1)) << "seed " << seed;
        for (int i = last + 1; i < 10; ++i)
            EXPECT_EQ(set[i], 99);
    }
}

TEST(GenerateRandomSet, SameSeedSameSetAndEveryNumberReachable) {
    std::array<std::uint8_t, 10> a{}, b{};
    GenerateRandomSet(a, 9, 12345);
    GenerateRandomSet(b, 9, 12345);
    EXPECT_EQ(a, b);

    std::set<int> reached;
    for (std::uint64_t seed = 1; seed < 400; ++seed) {
        GenerateRandomSet(a, 9, seed);
        reached.insert(a.begin(), a.end());
    }
    EXPECT_EQ(reached.size(), 70u);
    EXPECT_EQ(*reached.begin(), 1);
    EXPECT_EQ(*reached.rbegin(), 70);
}

TEST(GenerateRandomSet, TimeOfDaySeedIsFinerThanASecond) {
    // Two seeds taken back to back differ, so two presses in one second give different sets.
    const std::uint64_t first = TimeOfDaySeed();
    std::uint64_t second = TimeOfDaySeed();
    // Readings within one clock tick are equal, so it asks again, up to 1000 times.
    for (int i = 0; i < 1000 && second == first; ++i)
        second = TimeOfDaySeed();
    EXPECT_NE(first, second);
    // Nanoseconds in a day: 86,400 seconds times 1,000,000,000.
    EXPECT_LT(first, 86'400'000'000'000ull);
}

TEST(GenerateRandomSet, TheRunsSeedReplacesTheClock) {
    AppState state;
    random_numbers::SeedEverySet(state, 4242);
    random_numbers::MakeStartUpSet(state);
    std::array<std::uint8_t, 10> expected{};
    GenerateRandomSet(expected, 9, 4242);
    EXPECT_EQ(random_numbers::Own(state).RandomSet, expected);
    // Every set made with the seed is the same one, as two made at the same time of day.
    random_numbers::MakeStartUpSet(state);
    EXPECT_EQ(random_numbers::Own(state).RandomSet, expected);
}

}  // namespace
}  // namespace keno
