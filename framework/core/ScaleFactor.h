// The whole-number factors a window is shown or a picture written at.
#pragma once

#include <optional>
#include <string_view>

#include "data/Text.h"

namespace keno {

// Each picture pixel as an N x N block.
inline constexpr int LowestScale = 1;
inline constexpr int HighestScale = 4;

// The factor of a --scale value, or nothing when it is not a whole number in 1..4.
inline std::optional<int> ParseScale(std::string_view text) {
    return ParseWholeNumber(text, LowestScale, HighestScale);
}

}  // namespace keno
