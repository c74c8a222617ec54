// Numbers written as the screens write them.
#include "framework/core/TextFormat.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace keno {

std::string RightAligned(int value, int width) {
    return PadLeft(std::to_string(value), width);
}

std::string FixedPoint(double value, int decimals) {
    decimals = std::max(decimals, 0);
    char small[64];
    int size = std::snprintf(small, sizeof small, "%.*f", decimals, value);
    if (size < 0) {
        return {};
    }
    std::string text;
    if (static_cast<std::size_t>(size) < sizeof small) {
        text.assign(small, static_cast<std::size_t>(size));
    } else {
        std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
        std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
        text.assign(buffer.data(), static_cast<std::size_t>(size));
    }
    // A negative value keeps its minus even when it rounds to zero ("-0.00"); printf also
    // writes one for negative zero, which is not negative.
    if (!(value < 0.0) && !text.empty() && text[0] == '-') {
        text.erase(0, 1);
    }
    return text;
}

std::string PadLeft(std::string_view text, int width) {
    std::string padded;
    int missing = width - static_cast<int>(text.size());
    if (missing > 0) {
        padded.assign(static_cast<std::size_t>(missing), ' ');
    }
    padded.append(text);
    return padded;
}

std::string Cut(std::string_view text, int n) {
    if (n <= 0) {
        return {};
    }
    return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

}  // namespace keno
