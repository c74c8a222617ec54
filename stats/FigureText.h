// Number and date texts shared by the reports of the back-test, the audit and the tickets.
#pragma once

#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "data/DrawDays.h"
#include "data/Text.h"  // FixedText, SignificantText, Grouped

namespace keno {

// The shortest text that reads back as the same double, for JSON.
inline std::string JsonNumber(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), end.ptr);
}

// A text as a JSON string, quoted, with its quotes, backslashes and control characters
// escaped (UTF-8 passes as it is).
inline std::string JsonString(std::string_view text) {
    constexpr std::string_view Hex = "0123456789abcdef";
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            json += "\\u00";
            json += Hex[byte >> 4];
            json += Hex[byte & 15];
        } else {
            json += c;
        }
    }
    return json + "\"";
}

// A draw's day as a JSON string ("2027-01-05"), or null for none (a negative index).
inline std::string JsonDate(int draw) {
    return draw < 0 ? "null" : "\"" + IsoDateOfDraw(draw) + "\"";
}

// "0.41 %": a chance as a percentage with two significant digits.
inline std::string PercentText(double share) {
    return share < 1e-4 ? "under 0.01 %" : SignificantText(100 * share, 2) + " %";
}

}  // namespace keno
