// A store taken back to how it stood after a past draw.
#pragma once

#include <optional>
#include <string>

#include "data/DrawStore.h"

namespace keno {

// The earliest draw a history can be taken back to: draws 0..181 fill the working window.
inline constexpr int FirstAsOfDraw = RingSlots - 1;

// The store as it stood after draw `last`, its ring and working window as if the later draws
// had never been entered (the reserved header bytes stay). Refused, with the reason, below
// 181 or past the stored draws.
std::optional<DrawStore> StoreAsOf(const DrawStore& store, int last, std::string* error);

}  // namespace keno
