// How the readers of published results match column names and show fields in messages.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace keno {

// Letters and digits only, in lower case: «Draw Date», «draw_date» -> «drawdate».
inline std::string Normalized(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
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
