// Building a store from a whole history.
#pragma once

#include <optional>
#include <span>

#include "data/DrawStore.h"

namespace keno {

// The store of exactly this history (draw 0 first), the same bytes as entering the draws one
// by one, its reserved header bytes from base. Refused as a loaded block would be.
std::optional<DrawStore> StoreFromHistory(std::span<const DrawRecord> history,
                                          const DrawStore& base, StoreError* error);

// base with the draws appended after its last one, in the given order.
std::optional<DrawStore> StoreWithAppended(const DrawStore& base, std::span<const DrawRecord> draws,
                                           StoreError* error);

}  // namespace keno
