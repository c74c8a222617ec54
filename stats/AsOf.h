#pragma once

#include <optional>
#include <string>

#include "data/DrawStore.h"

namespace keno {

// The earliest draw a history can be taken back to: draws 0..181 fill the working window.
inline constexpr int FirstAsOfDraw = RingSlots - 1;

// The store as it stood after draw `last`: draws 0..last, with the header, ring and
// working window exactly as if the later draws had never been entered (the reserved header
// bytes stay the store's). Refused, with the reason, when `last` is below 181 or not a
// stored draw. Nothing is written anywhere.
std::optional<DrawStore> StoreAsOf(const DrawStore& store, int last, std::string* error);

}  // namespace keno
