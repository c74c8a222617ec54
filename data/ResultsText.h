// How the readers of published results match column names and show fields in messages.
#pragma once

#include <cstdint>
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

// How the bytes of a file of results are turned into text for messages: a file that is not
// UTF-8 throughout is taken as Windows-1252, as spreadsheets save text in western Europe.
enum class TextEncoding : std::uint8_t { Utf8, Windows1252 };

inline const char* EncodingName(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? "UTF-8" : "Windows-1252";
}

// Longer fields are cut in messages, so a runaway line cannot flood the report.
inline constexpr std::size_t MaxShownField = 40;

// The text as valid UTF-8, cut after MaxShownField characters.
inline std::string Shown(std::string_view text, TextEncoding encoding = TextEncoding::Utf8) {
    const bool cut = text.size() > 4 * MaxShownField;
    std::string utf8 =
        encoding == TextEncoding::Utf8
            ? ValidUtf8(text.substr(0, cut ? 4 * MaxShownField : text.size()))
            : Windows1252ToUtf8(text.substr(0, cut ? MaxShownField + 1 : text.size()));
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && characters++ == MaxShownField) {
            return utf8.substr(0, i) + "...";
        }
    }
    return cut ? utf8 + "..." : utf8;
}

inline std::string Quoted(std::string_view text, TextEncoding encoding = TextEncoding::Utf8) {
    return "\"" + Shown(text, encoding) + "\"";
}

}  // namespace keno
