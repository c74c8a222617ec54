// Number texts shared by the back-test's and the audit's reports.
#pragma once

#include <array>
#include <charconv>
#include <string>

#include "data/Text.h"  // FixedText, SignificantText, Grouped

namespace keno {

// The shortest text that reads back as the same double, for JSON.
inline std::string JsonNumber(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), end.ptr);
}

}  // namespace keno
