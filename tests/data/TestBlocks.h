#pragma once

#include <cstdint>
#include <vector>

#include "data/DrawStore.h"

namespace keno::test {

// A valid record for draw d: the 20 numbers (d + 3k) mod 70 + 1, which are distinct,
// rotated by d / 70 so that any two draws less than 1400 apart differ in stored order.
inline DrawRecord TestRecord(int d) {
    DrawRecord record{};
    const int rotation = (d / 70) % NumbersPerDraw;
    for (int k = 0; k < NumbersPerDraw; ++k) {
        const int source = (k + rotation) % NumbersPerDraw;
        record[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((d + 3 * source) % 70 + 1);
    }
    return record;
}

inline void PutRow(std::vector<std::uint8_t>& block, int row, const DrawRecord& record) {
    for (int j = 0; j < NumbersPerDraw; ++j) {
        block[static_cast<std::size_t>(row * RowBytes + j)] = record[static_cast<std::size_t>(j)];
    }
}

inline DrawRecord GetRow(const std::vector<std::uint8_t>& block, int row) {
    DrawRecord record{};
    for (int j = 0; j < NumbersPerDraw; ++j) {
        record[static_cast<std::size_t>(j)] = block[static_cast<std::size_t>(row * RowBytes + j)];
    }
    return record;
}

// A valid stored block of drawCount (>= 182) draws: the header that gives that count,
// history draw d = TestRecord(d), and the ring holding the last 182 of them.
inline std::vector<std::uint8_t> MakeBlock(int drawCount) {
    const int lastSlot = (drawCount - 1) % RingSlots + 1;
    const int wraps = (drawCount - lastSlot) / RingSlots;
    std::vector<std::uint8_t> block(static_cast<std::size_t>(HistoryOffset + RowBytes * drawCount));
    block[0] = static_cast<std::uint8_t>(lastSlot);
    block[1] = static_cast<std::uint8_t>(wraps);
    for (int d = 0; d < drawCount; ++d) {
        PutRow(block, 1 + RingSlots + d, TestRecord(d));
    }
    for (int d = drawCount - RingSlots; d < drawCount; ++d) {
        PutRow(block, d % RingSlots + 1, TestRecord(d));
    }
    return block;
}

// 20 distinct numbers in 1..70, descending from `highest`.
inline DrawRecord Descending(int highest) {
    DrawRecord record{};
    for (int k = 0; k < NumbersPerDraw; ++k) {
        record[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(highest - k);
    }
    return record;
}

}  // namespace keno::test
