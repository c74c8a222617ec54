// Text helpers every layer shares.
#pragma once

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace keno {

// A whole number in low..high, written as digits only: a leading '-' only where low is
// negative, no '+', no spaces. Anything else, or a value out of range: nothing.
template <typename T>
std::optional<T> ParseWholeNumber(std::string_view text, T low = std::numeric_limits<T>::min(),
                                  T high = std::numeric_limits<T>::max()) {
    static_assert(std::is_integral_v<T>);
    if (text.empty() || (text.front() == '-' && low >= 0)) {
        return std::nullopt;
    }
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a hexadecimal digit in either case, or -1 when c is none.
inline int HexDigitValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// ASCII letters in lower case, whatever the locale; other bytes as they are.
std::string Lower(std::string_view text);

// The text without spaces and tabs at either side.
std::string_view Trim(std::string_view text);

// text with spaces in front until it has at least width characters.
std::string PadLeft(std::string_view text, int width);

// A number as every English text of the program writes it, whatever the locale: digits
// and the C locale's decimal point, rounded as printf rounds. FixedText has `decimals`
// digits after the point (printf's %.*f), SignificantText `digits` significant digits
// (printf's %.*g).
std::string FixedText(double value, int decimals);
std::string SignificantText(double value, int digits);

// A count as every text of the program writes it: commas between thousands from 1,000 up
// (11,266 draws). What names a thing rather than counting (a year, a draw's index, a line
// number, a seed) is written with digits only.
std::string Grouped(long long value);
// FixedText with the same commas in its whole part: 3,142.86.
std::string GroupedFixed(double value, int decimals);

// The parts between separators, empty ones kept: "a,,b" gives "a", "", "b".
std::vector<std::string_view> Split(std::string_view text, char separator);

// The system's words for an errno value ("Permission denied").
std::string SystemReason(int code);

// The login name of a user id, or "with id N" when it has none.
std::string UserName(unsigned uid);

// Numbers separated by single spaces: "3 17 42".
std::string NumberList(const std::vector<int>& numbers);

// The character c (below 0x110000) in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// The length of the UTF-8 character at text[i] (no overlong forms, no surrogates), or 0 when
// none starts there.
std::size_t Utf8Length(std::string_view text, std::size_t i);

// Whether the bytes are UTF-8 throughout (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text);

// Text in Windows-1252 (Latin-1 with printable characters in 0x80..0x9F) as UTF-8; the five
// bytes that code page leaves undefined stand for the Latin-1 control characters.
std::string Windows1252ToUtf8(std::string_view text);

// The text as UTF-8, each byte that is not part of a UTF-8 character replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace keno
