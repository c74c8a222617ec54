#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

// Outcome of reading or changing a store: an error text when it failed.
struct StoreError {
    std::string message;
};

// The whole draw history in the stored layout, plus the working window of the last
// 182 draws built from the ring. All indexes and sums of indexes are plain int.
class DrawStore {
  public:
    // Validates a whole stored block and builds the working window. On a fault the
    // error names the row (0 = header, 1..182 ring slots, 183 + i history draw i) and
    // what is wrong.
    static std::optional<DrawStore> FromBytes(std::span<const std::uint8_t> bytes,
                                              StoreError* error);
    // The stored layout: header row, 182 ring rows, DrawCount history rows.
    std::vector<std::uint8_t> ToBytes() const;

    // The draws compiled into the program (248 draws, header 66 / 1).
    static const DrawStore& BuiltIn();
    static std::span<const std::uint8_t> BuiltInBytes();

    int DrawCount() const { return static_cast<int>(history_.size()); }
    int LastSlot() const { return lastSlot_; }
    int Wraps() const { return wraps_; }

    // DrawHistory[i], 0 <= i < DrawCount.
    const DrawRecord& History(int i) const { return history_[static_cast<std::size_t>(i)]; }
    // RecentRing slot s, 1..182.
    const DrawRecord& Ring(int slot) const { return ring_[static_cast<std::size_t>(slot - 1)]; }
    // RecentWindow position p, 1..183 (183 is all zero: the next draw).
    const DrawRecord& Recent(int p) const { return window_[static_cast<std::size_t>(p - 1)]; }
    // The whole RecentWindow, element p-1 holding position p.
    using Window = std::array<DrawRecord, NewDrawPosition>;
    const Window& RecentWindow() const { return window_; }
    // RecentWindow[p][j], j = 1..20.
    int RecentNumber(int p, int j) const { return Recent(p)[static_cast<std::size_t>(j - 1)]; }
    // DrawHistory[i][j], j = 1..20.
    int HistoryNumber(int i, int j) const { return History(i)[static_cast<std::size_t>(j - 1)]; }

    // Draw index of a RecentWindow position and back (position 183 <-> DrawCount).
    int DrawIndexOfPosition(int p) const { return DrawCount() - 183 + p; }

    // The store with RecentWindow position p (1..182 changes a stored draw, 183 appends
    // the next one) set to the given numbers. The numbers must be 20 distinct values in
    // 1..70; appending to a store of MaxDrawCount draws is refused. This store is left
    // untouched, so a caller can write the result first and adopt it only on success.
    std::optional<DrawStore> WithDraw(int position, const DrawRecord& numbers,
                                      StoreError* error) const;

  private:
    void BuildRecentWindow();

    int lastSlot_ = 0;
    int wraps_ = 0;
    std::array<std::uint8_t, 18> reserved_{};
    std::array<DrawRecord, RingSlots> ring_{};
    std::vector<DrawRecord> history_;
    Window window_{};
};

}  // namespace keno
