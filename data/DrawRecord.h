// One draw as stored: its 20 numbers.
#pragma once

#include <array>
#include <cstdint>

namespace keno {

// One draw: 20 distinct numbers in 1..70 (a never-filled record holds zeros).
// Element j-1 is number j of the draw, in stored order.
using DrawRecord = std::array<std::uint8_t, 20>;

inline constexpr int NumbersPerDraw = 20;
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
