// Number texts shared by the back-test's and the audit's reports.
#pragma once

#include <array>
#include <charconv>
#include <string>

#include "data/Text.h"  // FixedText, SignificantText

namespace keno {

// The shortest text that reads back as the same double, for JSON.
inline std::string JsonNumber(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), end.ptr);
}

// A whole number with commas between thousands: 1,818.
inline std::string Grouped(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return (value < 0 ? "-" : "") + digits;
}

}  // namespace keno
