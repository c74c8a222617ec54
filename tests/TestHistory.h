#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "data/DrawStore.h"
#include "data/History.h"
#include "data/HistoryBuild.h"

// Builders of valid draw histories for the tests and the bench.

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

// The store holding exactly these draws (at least 182), laid out as if each had been
// saved in turn as a new draw.
inline DrawStore StoreOf(const std::vector<DrawRecord>& draws) {
    StoreError error;
    std::optional<DrawStore> store = StoreFromHistory(draws, DrawStore::BuiltIn(), &error);
    if (!store) {
        throw std::invalid_argument("not a valid history: " + error.message);
    }
    return *store;
}

// drawCount random draws (20 distinct numbers each, ascending), the same for one seed.
inline std::vector<DrawRecord> RandomDraws(int drawCount, unsigned seed) {
    std::mt19937 random(seed);
    std::array<std::uint8_t, HighestNumber> numbers{};
    std::iota(numbers.begin(), numbers.end(), std::uint8_t{1});
    std::vector<DrawRecord> draws(static_cast<std::size_t>(drawCount));
    for (DrawRecord& draw : draws) {
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::copy_n(numbers.begin(), NumbersPerDraw, draw.begin());
        std::sort(draw.begin(), draw.end());
    }
    return draws;
}

// A store of drawCount (>= 182) random draws.
inline DrawStore MakeStore(int drawCount, unsigned seed = 1) {
    return StoreOf(RandomDraws(drawCount, seed));
}

// A full working window of random draws: 20 distinct numbers, ascending, in every position
// 1..183 (the next-draw row included), the same for one seed.
inline DrawStore::Window RandomFullWindow(unsigned seed) {
    const std::vector<DrawRecord> draws = RandomDraws(NewDrawPosition, seed);
    DrawStore::Window window{};
    std::copy(draws.begin(), draws.end(), window.begin());
    return window;
}

// A history saved to the data file at path, its writer taking store as what the file
// holds (a file not there yet, or one that holds the same draws).
inline History SavedTo(DrawStore store, const QString& path) {
    auto writer =
        std::make_unique<DataFileWriter>(path, DataFileLock::Holder::Command, "a save of draws");
    writer->Adopt(store, FileStamp{});
    return History(std::move(store), std::move(writer));
}

}  // namespace keno::test
