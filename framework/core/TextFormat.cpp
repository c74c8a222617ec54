// Numbers written as the screens write them.
#include "framework/core/TextFormat.h"

#include <charconv>

namespace keno {

std::string RightAligned(int value, int width) {
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return PadLeft(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)),
                   width);
}

std::string FixedPoint(double value, int decimals) {
    std::string text = FixedText(value, decimals);
    // A negative value keeps its minus even when it rounds to zero ("-0.00"); printf also
    // writes one for negative zero, which is not negative.
    if (!(value < 0.0) && !text.empty() && text[0] == '-') {
        text.erase(0, 1);
    }
    return text;
}

std::string Cut(std::string_view text, int n) {
    if (n <= 0) {
        return {};
    }
    return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

}  // namespace keno
