#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace keno {

// Small text helpers shared by the readers of published results.

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

inline std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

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

// Longer texts are cut in messages.
inline constexpr std::size_t MaxShownField = 40;

inline std::string Shown(std::string_view text) {
    return text.size() <= MaxShownField ? std::string(text)
                                        : std::string(text.substr(0, MaxShownField)) + "...";
}

inline std::string Quoted(std::string_view text) {
    return "\"" + Shown(text) + "\"";
}

}  // namespace keno
