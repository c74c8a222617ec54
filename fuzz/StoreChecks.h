#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "data/DrawStore.h"
#include "fuzz/FuzzCheck.h"

namespace keno::fuzz {

// What every store the loader accepts must satisfy: it writes back to the very bytes it
// was read from, its ring and window agree with the history, and every record is valid.
inline void CheckAcceptedStore(const DrawStore& store, std::span<const std::uint8_t> bytes) {
    const std::vector<std::uint8_t> written = store.ToBytes();
    KENO_FUZZ_CHECK(written.size() == bytes.size());
    KENO_FUZZ_CHECK(std::equal(written.begin(), written.end(), bytes.begin()));

    const int count = store.DrawCount();
    KENO_FUZZ_CHECK(count >= RingSlots && count <= MaxDrawCount);
    KENO_FUZZ_CHECK(count == store.Wraps() * RingSlots + store.LastSlot());
    KENO_FUZZ_CHECK(store.Ring(store.LastSlot()) == store.History(count - 1));
    for (int p = 1; p <= RingSlots; ++p) {
        KENO_FUZZ_CHECK(store.Recent(p) == store.History(store.DrawIndexOfPosition(p)));
    }
    KENO_FUZZ_CHECK(store.Recent(NewDrawPosition) == DrawRecord{});
    for (int i = 0; i < count; ++i) {
        std::array<bool, HighestNumber + 1> seen{};
        for (int j = 1; j <= NumbersPerDraw; ++j) {
            const int n = store.HistoryNumber(i, j);
            KENO_FUZZ_CHECK(n >= 1 && n <= HighestNumber && !seen[static_cast<std::size_t>(n)]);
            seen[static_cast<std::size_t>(n)] = true;
        }
    }
}

}  // namespace keno::fuzz
