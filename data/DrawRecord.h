// One draw as stored: its 20 numbers.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace keno {

// One draw: 20 distinct numbers in 1..70 (a never-filled record holds zeros).
// Element j-1 is number j of the draw, in stored order.
using DrawRecord = std::array<std::uint8_t, 20>;

inline constexpr int NumbersPerDraw = 20;

// Whether the draw holds number n: its 20 bytes compared eight at a time, without a branch a
// byte (a window's 182 draws are searched on every paint). A byte of x is 0 where the draw
// holds n, and (x - 0x01..) & ~x & 0x80.. is not 0 exactly when x has a 0 byte.
inline bool DrawHolds(const DrawRecord& draw, int n) {
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    constexpr std::uint64_t Highs = 0x8080808080808080u;
    const std::uint64_t pattern = Ones * (static_cast<std::uint64_t>(n) & 0xffu);
    std::uint64_t low = 0;
    std::uint64_t middle = 0;
    std::uint32_t high = 0;  // bytes 16..19
    std::memcpy(&low, draw.data(), sizeof low);
    std::memcpy(&middle, draw.data() + 8, sizeof middle);
    std::memcpy(&high, draw.data() + 16, sizeof high);
    const auto zeroByte = [&](std::uint64_t x, std::uint64_t bytes) {
        x ^= pattern;
        return (x - Ones) & ~x & bytes;
    };
    const std::uint64_t found =
        zeroByte(low, Highs) | zeroByte(middle, Highs) | zeroByte(high, Highs & 0xffffffffu);
    return found != 0 && n >= 0 && n <= 0xff;
}

inline constexpr int HighestNumber = 70;
inline constexpr int RingSlots = 182;        // RecentRing slots 1..182
inline constexpr int NewDrawPosition = 183;  // RecentWindow position of the next draw
inline constexpr int RowBytes = 20;          // one stored row
inline constexpr int HistoryOffset = 3660;   // header row + 182 ring rows
// The calendar dates draw index i only while i + 29 fits a signed 16-bit integer, and
// the next draw (index DrawCount) must still have a date: 32738 + 29 = 32767.
inline constexpr int MaxDrawCount = 32738;

// Look-back period tables, indexed from 1 (index 0 unused).
inline constexpr std::array<int, 7> PeriodStart{0, 1, 92, 141, 162, 176, 183};
inline constexpr std::array<int, 6> PeriodLength{0, 182, 91, 42, 21, 7};
inline constexpr std::array<int, 6> OverdueDivisor{0, 91, 42, 21, 7, 7};

}  // namespace keno
