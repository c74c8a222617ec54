// The stored draws: header, ring and history, and their bytes.
#include "data/DrawStore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "data/Text.h"

namespace keno {

// Bytes of resources/builtin_draws.bin, compiled in by EmbedBytes.cmake.
extern const std::uint8_t BuiltInDrawsData[];
extern const std::size_t BuiltInDrawsSize;

// A row of the file is a record as it lies in memory.
static_assert(sizeof(DrawRecord) == RowBytes);

namespace {

std::string RowName(int row) {
    std::string name = "row " + std::to_string(row);
    if (row == 0) {
        return name + " (header)";
    }
    if (row <= RingSlots) {
        return name + " (ring slot " + std::to_string(row) + ")";
    }
    return name + " (draw " + std::to_string(row - 1 - RingSlots) + ")";
}

std::string WrapsText(int wraps) {
    return std::to_string(wraps) + (wraps == 1 ? " wrap" : " wraps");
}

// The first fault of a record in its own order: a number outside 1..70 or one seen
// before. Empty when the record holds 20 distinct numbers in 1..70.
std::string RecordFault(const DrawRecord& record) {
    std::array<bool, HighestNumber + 1> seen{};
    for (int number : record) {
        if (number < 1 || number > HighestNumber) {
            return "number " + std::to_string(number) + " is outside 1..70";
        }
        if (seen[static_cast<std::size_t>(number)]) {
            return "number " + std::to_string(number) + " appears more than once";
        }
        seen[static_cast<std::size_t>(number)] = true;
    }
    return {};
}

// Ring slot (1..182) that holds draw index d while d is among the last 182 draws.
int SlotOfDraw(int d) {
    return d % RingSlots + 1;
}

template <typename T>
std::optional<T> Fail(StoreError* error, std::string message) {
    if (error != nullptr) {
        error->message = std::move(message);
    }
    return std::nullopt;
}

}  // namespace

// The first fault is reported, checked in this order: the length for header and ring; the
// header (last slot 1..182, a draw count of 182..MaxDrawCount); the exact block size; each
// row's numbers in file order; each ring slot against its history draw. Rows come before the
// ring so that a bad number is named as such, not as two rows disagreeing.
std::optional<DrawStore> DrawStore::FromBytes(std::span<const std::uint8_t> bytes,
                                              StoreError* error) {
    const int size = static_cast<int>(bytes.size());
    if (bytes.size() < static_cast<std::size_t>(HistoryOffset)) {
        return Fail<DrawStore>(error, "the file holds " + Grouped(size) +
                                          " bytes, fewer than the " + Grouped(HistoryOffset) +
                                          " of the header and the 182 ring slots");
    }

    const int lastSlot = bytes[0];
    const int wraps = bytes[1];
    if (lastSlot < 1 || lastSlot > RingSlots) {
        return Fail<DrawStore>(
            error, RowName(0) + ": last slot " + std::to_string(lastSlot) + " is outside 1..182");
    }
    const int drawCount = wraps * RingSlots + lastSlot;
    const std::string headerText =
        "last slot " + std::to_string(lastSlot) + ", " + WrapsText(wraps);
    if (drawCount < RingSlots) {
        return Fail<DrawStore>(error, RowName(0) + ": " + headerText + " give " +
                                          Grouped(drawCount) +
                                          " draws, fewer than the 182 a full ring needs");
    }
    if (drawCount > MaxDrawCount) {
        return Fail<DrawStore>(error, RowName(0) + ": " + headerText + " give " +
                                          Grouped(drawCount) + " draws, more than " +
                                          Grouped(MaxDrawCount) +
                                          ", the most the calendar can date");
    }
    const int expectedSize = HistoryOffset + RowBytes * drawCount;
    if (bytes.size() != static_cast<std::size_t>(expectedSize)) {
        return Fail<DrawStore>(
            error, "the file holds " + Grouped(static_cast<long long>(bytes.size())) +
                       " bytes but its header (" + headerText + ") needs " + Grouped(expectedSize));
    }

    DrawStore store;
    store.lastSlot_ = lastSlot;
    store.wraps_ = wraps;
    for (int k = 0; k < static_cast<int>(store.reserved_.size()); ++k) {
        store.reserved_[static_cast<std::size_t>(k)] = bytes[static_cast<std::size_t>(2 + k)];
    }
    // The rows as they lie in the file; the first faulty one is named, the ring's first.
    std::memcpy(store.ring_.data(), &bytes[RowBytes], sizeof store.ring_);
    for (int slot = 1; slot <= RingSlots; ++slot) {
        if (std::string fault = RecordFault(store.Ring(slot)); !fault.empty()) {
            return Fail<DrawStore>(error, RowName(slot) + ": " + fault);
        }
    }
    store.history_.resize(static_cast<std::size_t>(drawCount));
    std::memcpy(store.history_.data(), &bytes[(1 + RingSlots) * RowBytes],
                store.history_.size() * sizeof(DrawRecord));
    // The index counts only numbers 1..70, each once a draw: 20 for every draw when all are
    // sound, and the long history is looked at row by row only when one is not.
    store.BuildDerived();
    if (store.occurrences_.Total() != static_cast<long long>(NumbersPerDraw) * drawCount) {
        for (int d = 0; d < drawCount; ++d) {
            if (std::string fault = RecordFault(store.History(d)); !fault.empty()) {
                return Fail<DrawStore>(error, RowName(1 + RingSlots + d) + ": " + fault);
            }
        }
    }

    for (int d = drawCount - RingSlots; d < drawCount; ++d) {
        const int slot = SlotOfDraw(d);
        if (store.Ring(slot) != store.History(d)) {
            return Fail<DrawStore>(error, RowName(slot) + ": differs from draw " +
                                              std::to_string(d) + " (row " +
                                              std::to_string(1 + RingSlots + d) + ")");
        }
    }
    return store;
}

std::vector<std::uint8_t> DrawStore::ToBytes() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(HistoryOffset + RowBytes * DrawCount()));
    bytes.push_back(static_cast<std::uint8_t>(lastSlot_));
    bytes.push_back(static_cast<std::uint8_t>(wraps_));
    bytes.insert(bytes.end(), reserved_.begin(), reserved_.end());
    for (const DrawRecord& record : ring_) {
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    for (const DrawRecord& record : history_) {
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

std::span<const std::uint8_t> DrawStore::BuiltInBytes() {
    return {BuiltInDrawsData, BuiltInDrawsSize};
}

const DrawStore& DrawStore::BuiltIn() {
    static const DrawStore store = [] {
        StoreError error;
        std::optional<DrawStore> built = FromBytes(BuiltInBytes(), &error);
        if (!built) {
            // The compiled-in block is checked by the tests; reaching this is a build fault.
            std::fprintf(stderr, "built-in draws are damaged: %s\n", error.message.c_str());
            std::abort();
        }
        return *std::move(built);
    }();
    return store;
}

std::optional<DrawStore> DrawStore::WithDraw(int position, const DrawRecord& numbers,
                                             StoreError* error) const {
    if (position < 1 || position > NewDrawPosition) {
        return Fail<DrawStore>(error,
                               "position " + std::to_string(position) + " is outside 1..183");
    }
    if (std::string fault = RecordFault(numbers); !fault.empty()) {
        return Fail<DrawStore>(error, fault);
    }

    DrawStore changed = *this;
    if (position == NewDrawPosition) {
        if (DrawCount() >= MaxDrawCount) {
            return Fail<DrawStore>(error, "the store is full: " + Grouped(MaxDrawCount) +
                                              " draws is the most the calendar can date");
        }
        // The new draw goes into the slot after the last one written; passing slot 182
        // starts the ring over at slot 1 and counts one more wrap.
        changed.lastSlot_ = lastSlot_ + 1;
        if (changed.lastSlot_ > RingSlots) {
            changed.lastSlot_ = 1;
            changed.wraps_ = wraps_ + 1;
        }
        changed.history_.push_back(numbers);
        changed.ring_[static_cast<std::size_t>(changed.lastSlot_ - 1)] = numbers;
    } else {
        const int d = DrawIndexOfPosition(position);
        changed.history_[static_cast<std::size_t>(d)] = numbers;
        changed.ring_[static_cast<std::size_t>(SlotOfDraw(d) - 1)] = numbers;
    }
    changed.BuildDerived();
    return changed;
}

// Positions 1..182 take the ring from the slot after the last one written, oldest
// first, wrapping after slot 182; position 183 is the empty row for the next draw.
void DrawStore::BuildDerived() {
    occurrences_ = DrawOccurrences(history_);
    int slot = lastSlot_;
    for (int p = 1; p <= RingSlots; ++p) {
        ++slot;
        if (slot > RingSlots) {
            slot = 1;
        }
        window_[static_cast<std::size_t>(p - 1)] = Ring(slot);
    }
    window_[static_cast<std::size_t>(NewDrawPosition - 1)] = DrawRecord{};
}

}  // namespace keno
