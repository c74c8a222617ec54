// The text helpers every layer shares.
#include "data/Text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include <pwd.h>

namespace keno {

// Changes only A to Z, byte by byte and without a locale, so the length stays the same and the
// bytes of a multi-byte UTF-8 character pass through untouched.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// The result is a view into the caller's text and must not outlive it. Only spaces and tabs go; a
// carriage return or line feed stays.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view Blanks = " \t";
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

namespace {

// The text of a number with commas between the thousands of its whole part.
std::string WithThousands(std::string_view text) {
    const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
    // Without a point, find gives npos, and min turns that into the end of the text, so whole
    // numbers take the same path.
    const std::size_t point = std::min(text.find('.'), text.size());
    std::string grouped(text.substr(0, sign));
    for (std::size_t at = sign; at < point; ++at) {
        // Counts digits back from the point: "-1234567.5" has its point at 8, so commas go in
        // before 2 and 5, giving "-1,234,567.5". The first test keeps "123" from becoming ",123".
        if (at > sign && (point - at) % 3 == 0) {
            grouped += ',';
        }
        grouped += text[at];
    }
    grouped += text.substr(point);
    return grouped;
}

}  // namespace

std::string Grouped(long long value) {
    return WithThousands(std::to_string(value));
}

std::string GroupedFixed(double value, int decimals) {
    return WithThousands(FixedText(value, decimals));
}

// Width counts bytes, not characters, so text beyond ASCII gets less padding. Text already as wide
// or wider comes back whole, never cut.
std::string PadLeft(std::string_view text, int width) {
    std::string padded;
    const int missing = width - static_cast<int>(text.size());
    if (missing > 0) {
        padded.assign(static_cast<std::size_t>(missing), ' ');
    }
    padded.append(text);
    return padded;
}

namespace {

// std::to_chars writes as printf does in the C locale, and reads no locale at all.
std::string CText(double value, std::chars_format format, int precision) {
    // Most numbers fit a buffer on the stack, and their text is then made once, short
    // enough to need no allocation: a paint writes dozens.
    char small[64];
    const auto [smallEnd, smallError] =
        std::to_chars(small, small + sizeof small, value, format, precision);
    if (smallError == std::errc()) {
        return std::string(small, smallEnd);
    }
    // Running out of room is the only error to_chars reports, so doubling must end: 1e300 with two
    // decimals takes 304 characters and fits after 128 and 256 fail.
    std::string text(2 * sizeof small, '\0');
    while (true) {
        const auto [end, error] =
            std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
        if (error == std::errc()) {
            text.resize(static_cast<std::size_t>(end - text.data()));
            return text;
        }
        text.resize(text.size() * 2);  // a large value with its fixed digits
    }
}

}  // namespace

std::string FixedText(double value, int decimals) {
    // A negative precision would count as not given and yield six decimals, hence the floor of 0.
    return CText(value, std::chars_format::fixed, std::max(decimals, 0));
}

std::string SignificantText(double value, int digits) {
    return CText(value, std::chars_format::general, std::max(digits, 1));
}

// Gives one part more than there are separators: "a;;b" makes "a", "" and "b", and empty text
// makes one empty part. The parts are views, so the text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

std::string SystemReason(int code) {
    return std::strerror(code);
}

std::string UserName(unsigned uid) {
    const passwd* user = ::getpwuid(static_cast<uid_t>(uid));
    // The entry belongs to the C library and a later lookup may overwrite it, so the name is
    // copied out. Null means no such user or a failed lookup; both fall back to the number.
    return user != nullptr ? std::string(user->pw_name) : "with id " + std::to_string(uid);
}

// Length of the valid character starting at i, or 0 if none does; i must be inside the text. The
// second byte's range, narrowed for some leads, rules out overlong forms, surrogates and values
// above U+10FFFF.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test must come first: it keeps the byte reads here and in the loop below inside
    // the text.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

std::string NumberList(const std::vector<int>& numbers) {
    std::string list;
    for (const int n : numbers) {
        if (!list.empty()) {
            list += ' ';
        }
        list += std::to_string(n);
    }
    return list;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // For example U+20AC becomes E2 82 AC: the top four bits, then six and six.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8Length(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string Windows1252ToUtf8(std::string_view text) {
    // 0x80..0x9F; 0 where the code page defines nothing, which then reads as Latin-1.
    static constexpr char16_t High[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        char32_t c = byte;
        // The range test guards the table index, so it has to precede the lookup.
        if (byte >= 0x80 && byte <= 0x9F && High[byte - 0x80] != 0) {
            c = High[byte - 0x80];
        }
        AppendUtf8(out, c);
    }
    return out;
}

// Each bad byte becomes one U+FFFD and the scan moves on by just that byte, so a good character
// after a broken lead survives. Shown may cut a character at 160 bytes, but at least 40 characters
// precede the damage, so its own cut drops it.
std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8Length(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace keno
