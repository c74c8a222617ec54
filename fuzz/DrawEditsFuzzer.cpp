// Any sequence of saves (a position byte and 20 number bytes each) applied to a small
// valid store: every accepted change gives a store that the loader reads back whole, with
// the changed draw in place and every other draw kept; a refused one names its fault.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/DrawStore.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/StoreChecks.h"

namespace {

// 182 draws (header 182 / 0): the smallest full store, so that appends soon wrap the ring.
keno::DrawStore SmallStore() {
    std::vector<std::uint8_t> block(keno::HistoryOffset + keno::RowBytes * keno::RingSlots);
    block[0] = keno::RingSlots;
    for (int d = 0; d < keno::RingSlots; ++d) {
        for (int k = 0; k < keno::NumbersPerDraw; ++k) {
            const auto n = static_cast<std::uint8_t>((d + 3 * k) % keno::HighestNumber + 1);
            block[static_cast<std::size_t>(keno::HistoryOffset + keno::RowBytes * d + k)] = n;
            block[static_cast<std::size_t>(keno::RowBytes * (d + 1) + k)] = n;
        }
    }
    keno::StoreError error;
    std::optional<keno::DrawStore> store = keno::DrawStore::FromBytes(block, &error);
    KENO_FUZZ_CHECK(store.has_value());
    return *std::move(store);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const keno::DrawStore start = SmallStore();
    keno::DrawStore store = start;
    constexpr std::size_t EditBytes = 1 + keno::NumbersPerDraw;
    for (std::size_t at = 0; at + EditBytes <= size; at += EditBytes) {
        // Positions 0..191 reach both sides of the valid range 1..183.
        const int position = data[at] % 192;
        keno::DrawRecord numbers{};
        for (int j = 0; j < keno::NumbersPerDraw; ++j) {
            numbers[static_cast<std::size_t>(j)] = data[at + 1 + static_cast<std::size_t>(j)];
        }
        keno::StoreError error;
        const std::optional<keno::DrawStore> changed = store.WithDraw(position, numbers, &error);
        if (!changed) {
            KENO_FUZZ_CHECK(!error.message.empty());
            continue;
        }
        const int index = store.DrawIndexOfPosition(position);
        KENO_FUZZ_CHECK(changed->History(index) == numbers);
        KENO_FUZZ_CHECK(changed->DrawCount() ==
                        store.DrawCount() + (position == keno::NewDrawPosition ? 1 : 0));
        for (int i = 0; i < store.DrawCount(); ++i) {
            if (i != index) {
                KENO_FUZZ_CHECK(changed->History(i) == store.History(i));
            }
        }
        const std::vector<std::uint8_t> bytes = changed->ToBytes();
        const std::optional<keno::DrawStore> reread = keno::DrawStore::FromBytes(bytes, &error);
        KENO_FUZZ_CHECK(reread.has_value());
        keno::fuzz::CheckAcceptedStore(*reread, bytes);
        store = *changed;
    }
    return 0;
}
