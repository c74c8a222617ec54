// Numbers written as the screens write them.
#include "framework/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace keno {

namespace {

// The text of what to_chars wrote into buffer, padded on the left to width.
std::string Padded(const char* first, const char* last, int width) {
    const auto digits = static_cast<std::size_t>(last - first);
    const std::size_t size = std::max(digits, static_cast<std::size_t>(std::max(width, 0)));
    std::string text(size, ' ');
    std::copy(first, last, text.end() - static_cast<std::ptrdiff_t>(digits));
    return text;
}

}  // namespace

std::string RightAligned(int value, int width) {
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return Padded(digits, written.ptr, width);
}

std::string FixedPoint(double value, int decimals) {
    decimals = std::max(decimals, 0);
    // to_chars writes what printf("%.*f") writes, without its locale and its buffer.
    char small[64];
    std::vector<char> large;
    char* first = small;
    auto written =
        std::to_chars(small, small + sizeof small, value, std::chars_format::fixed, decimals);
    if (written.ec != std::errc{}) {
        large.resize(400 + static_cast<std::size_t>(decimals));  // the longest double, fixed
        first = large.data();
        written = std::to_chars(large.data(), large.data() + large.size(), value,
                                std::chars_format::fixed, decimals);
        if (written.ec != std::errc{}) {
            return {};
        }
    }
    // A negative value keeps its minus even when it rounds to zero ("-0.00"); negative
    // zero, which is not negative, loses the one to_chars writes for it.
    if (!(value < 0.0) && first != written.ptr && *first == '-') {
        ++first;
    }
    return std::string(first, written.ptr);
}

std::string PadLeft(std::string_view text, int width) {
    return Padded(text.data(), text.data() + text.size(), width);
}

std::string Cut(std::string_view text, int n) {
    if (n <= 0) {
        return {};
    }
    return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

}  // namespace keno
