#pragma once

#include <optional>
#include <span>

#include "data/DrawStore.h"

namespace keno {

// The store that holds exactly the given history (draw 0 first), with the header and ring
// the stored layout gives that many draws: the same bytes as saving the draws one by one
// as new draws. The reserved header bytes are taken from base. Refused like a loaded block:
// fewer than 182 draws, more than MaxDrawCount, or a record that is not 20 distinct
// numbers in 1..70.
std::optional<DrawStore> StoreFromHistory(std::span<const DrawRecord> history,
                                          const DrawStore& base, StoreError* error);

// base with the draws appended after its last one, in the given order.
std::optional<DrawStore> StoreWithAppended(const DrawStore& base, std::span<const DrawRecord> draws,
                                           StoreError* error);

}  // namespace keno
