// How the readers of published results match column names and show fields in messages.
#pragma once

#include <string>
#include <string_view>

#include "data/Text.h"

namespace keno {

// ASCII letters and digits only, in lower case: «Draw Date», «draw_date» -> «drawdate».
inline std::string Normalized(std::string_view name) {
    std::string out;
    for (char c : Lower(name)) {
        if (IsDigit(c) || (c >= 'a' && c <= 'z')) {
            out += c;
        }
    }
    return out;
}

// Longer fields are cut in messages, so a runaway line cannot flood the report.
inline constexpr std::size_t MaxShownField = 40;

inline std::string Shown(std::string_view text) {
    return text.size() <= MaxShownField ? std::string(text)
                                        : std::string(text.substr(0, MaxShownField)) + "...";
}

inline std::string Quoted(std::string_view text) {
    return "\"" + Shown(text) + "\"";
}

}  // namespace keno
