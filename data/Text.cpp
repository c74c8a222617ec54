// The text helpers every layer shares.
#include "data/Text.h"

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
