// Building a store from a whole history.
#include "data/HistoryBuild.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/Text.h"

namespace keno {

// Lays a whole run of draws out as the block of bytes a store is loaded from: one header row, a
// ring of the latest 182 draws, then every draw in order. FromBytes has the last word on whether
// that block is valid. Appending takes the same path, copying the stored draws out, putting the
// new ones behind them and building the block afresh.
std::optional<DrawStore> StoreFromHistory(std::span<const DrawRecord> history,
                                          const DrawStore& base, StoreError* error) {
    // Clamped to one past the limit before the cast, so a huge span cannot overflow the int and is
    // still refused as too long.
    const int count = static_cast<int>(std::min<std::size_t>(history.size(), MaxDrawCount + 1));
    if (count < RingSlots || count > MaxDrawCount) {
        if (error != nullptr) {
            error->message = count < RingSlots
                                 ? "a history of " + std::to_string(count) +
                                       " draws is shorter than the 182 a full ring needs"
                                 : "a history of more than " + Grouped(MaxDrawCount) +
                                       " draws is longer than the calendar can date";
        }
        return std::nullopt;
    }

    // Saving draw d as a new draw puts it in slot d mod 182 + 1 and leaves the header
    // naming that slot, with one wrap for each pass from slot 182 back to slot 1.
    const int last = count - 1;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(HistoryOffset + RowBytes * count));
    const std::vector<std::uint8_t> baseBytes = base.ToBytes();
    std::copy_n(baseBytes.begin(), RowBytes, bytes.begin());
    // With 182 draws last is 181, giving slot 182 and no wrap; with 183 it is 182, giving slot 1
    // and one wrap.
    bytes[0] = static_cast<std::uint8_t>(last % RingSlots + 1);
    bytes[1] = static_cast<std::uint8_t>(last / RingSlots);
    // Any 182 draws in a row have different remainders, so each slot is filled once: of 200 draws,
    // draw 18 goes to slot 19 and draw 182 to slot 1.
    for (int d = count - RingSlots; d < count; ++d) {
        const DrawRecord& record = history[static_cast<std::size_t>(d)];
        std::copy(record.begin(), record.end(), bytes.begin() + RowBytes * (d % RingSlots + 1));
    }
    for (int d = 0; d < count; ++d) {
        const DrawRecord& record = history[static_cast<std::size_t>(d)];
        std::copy(record.begin(), record.end(), bytes.begin() + HistoryOffset + RowBytes * d);
    }
    return DrawStore::FromBytes(bytes, error);
}

std::optional<DrawStore> StoreWithAppended(const DrawStore& base, std::span<const DrawRecord> draws,
                                           StoreError* error) {
    std::vector<DrawRecord> history;
    history.reserve(static_cast<std::size_t>(base.DrawCount()) + draws.size());
    for (int i = 0; i < base.DrawCount(); ++i) {
        history.push_back(base.History(i));
    }
    history.insert(history.end(), draws.begin(), draws.end());
    return StoreFromHistory(history, base, error);
}

}  // namespace keno
