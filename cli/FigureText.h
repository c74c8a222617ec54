#pragma once

#include <array>
#include <charconv>
#include <cstdio>
#include <string>

namespace keno {

// The shortest text that reads back as the same double, for JSON.
inline std::string JsonNumber(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), end.ptr);
}

// One value through a printf format («%.2f»).
inline std::string Formatted(const char* format, double value) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), format, value);
    return text.data();
}

// A p-value below this is called a difference from chance.
inline constexpr double Significance = 0.05;

}  // namespace keno
