// The stored draws and the file layout that holds them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/DrawOccurrences.h"
#include "data/DrawRecord.h"

namespace keno {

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

    // Which draws of the history hold each number.
    const DrawOccurrences& Occurrences() const { return occurrences_; }

  private:
    // The parts derived from the ring and the history: the window and the occurrences.
    void BuildDerived();

    int lastSlot_ = 0;
    int wraps_ = 0;
    std::array<std::uint8_t, 18> reserved_{};
    std::array<DrawRecord, RingSlots> ring_{};
    std::vector<DrawRecord> history_;
    Window window_{};
    DrawOccurrences occurrences_;
};

}  // namespace keno
