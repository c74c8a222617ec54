// The text helpers every layer shares.
#include "data/Text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include <pwd.h>

namespace keno {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view Blanks = " \t";
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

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
    return CText(value, std::chars_format::fixed, std::max(decimals, 0));
}

std::string SignificantText(double value, int digits) {
    return CText(value, std::chars_format::general, std::max(digits, 1));
}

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
    return user != nullptr ? std::string(user->pw_name) : "with id " + std::to_string(uid);
}

}  // namespace keno
