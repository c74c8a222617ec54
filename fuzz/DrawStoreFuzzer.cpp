// Any bytes given to the store's loader: it either names a fault or gives a store that
// holds exactly those bytes and keeps the ring invariant.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "data/DrawStore.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/StoreChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    keno::StoreError error;
    const std::optional<keno::DrawStore> store = keno::DrawStore::FromBytes(bytes, &error);
    if (!store) {
        KENO_FUZZ_CHECK(!error.message.empty());
        return 0;
    }
    keno::fuzz::CheckAcceptedStore(*store, bytes);
    return 0;
}
