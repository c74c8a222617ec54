// Draw indices and calendar days, both ways.
#include "data/DrawDays.h"

#include <array>
#include <cstdio>

#include "data/Text.h"

namespace keno {

namespace chr = std::chrono;

// Adding days to a sys_days value leaves month lengths and leap years to the library: index 0 is
// 1996-04-29 and index 2 is 1996-05-01.
chr::year_month_day DayOfDraw(int index) {
    return chr::year_month_day{FirstDrawDay + chr::days{index}};
}

// The inverse of DayOfDraw for real days. A day past the month's end spills over, so 2024-02-30
// would count as 2024-03-01; ParseDate refuses such days beforehand.
int DrawIndexOfDay(chr::year_month_day day) {
    return static_cast<int>((chr::sys_days{day} - FirstDrawDay).count());
}

std::string IsoDate(chr::year_month_day day) {
    // Sixteen characters hold even the longest result, a negative five-digit year with three-digit
    // month and day, and its terminator.
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text.data();
}

std::string IsoDateOfDraw(int index) {
    return IsoDate(DayOfDraw(index));
}

const char* DateFormText(DateOrder order) {
    switch (order) {
        case DateOrder::Dmy:
            return "DD/MM/YYYY";
        case DateOrder::Mdy:
            return "MM/DD/YYYY";
        case DateOrder::Iso:
            break;
    }
    return "YYYY-MM-DD";
}

std::optional<int> Digits(std::string_view text, std::size_t minDigits, std::size_t maxDigits) {
    // The length is checked on the text, so leading zeros count: "005" is refused where one or two
    // digits are allowed. The small limits used in ParseDate also keep the values well within int.
    if (text.size() < minDigits || text.size() > maxDigits) {
        return std::nullopt;
    }
    return ParseWholeNumber<int>(text, 0);
}

std::optional<chr::year_month_day> ParseDate(std::string_view text, DateOrder order) {
    if (order == DateOrder::Iso) {
        // Cut before the split; otherwise the day part of "2024-01-05T00:00:00.000" would be
        // "05T00:00:00.000" and fail.
        if (const std::size_t t = text.find('T'); t != std::string_view::npos) {
            text = text.substr(0, t);
        }
    }
    const std::size_t first = text.find_first_of("-/.");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // The first separator found sets the one required next, so "2024-01/05" is refused. The last
    // part takes all that remains: "2024-01-05-06" leaves "05-06", too long for a day.
    const char separator = text[first];
    const std::size_t second = text.find(separator, first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const std::array<std::string_view, 3> parts{
        text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1)};
    // Positions of year, month and day among the three parts.
    const std::array<int, 3> at = order == DateOrder::Iso   ? std::array<int, 3>{0, 1, 2}
                                  : order == DateOrder::Dmy ? std::array<int, 3>{2, 1, 0}
                                                            : std::array<int, 3>{2, 0, 1};
    // For Dmy, "05/01/2024" splits into "05", "01" and "2024"; the positions 2, 1, 0 give year
    // 2024, month 1 and day 5.
    const std::optional<int> y = Digits(parts[static_cast<std::size_t>(at[0])], 4, 4);
    const std::optional<int> m = Digits(parts[static_cast<std::size_t>(at[1])], 1, 2);
    const std::optional<int> d = Digits(parts[static_cast<std::size_t>(at[2])], 1, 2);
    if (!y || !m || !d) {
        return std::nullopt;
    }
    const chr::year_month_day day{chr::year{*y}, chr::month{static_cast<unsigned>(*m)},
                                  chr::day{static_cast<unsigned>(*d)}};
    // The digit counts let through month 13 or February 29 in any year; ok() accepts 2024-02-29
    // and refuses 2023-02-29.
    if (!day.ok()) {
        return std::nullopt;
    }
    return day;
}

// option comes without its dashes. error must not be null, as it is written without a check when
// the text is no date.
std::optional<std::chrono::year_month_day> DayOption(std::string_view option, std::string_view text,
                                                     std::string* error) {
    std::optional<std::chrono::year_month_day> day = ParseDate(text, DateOrder::Iso);
    if (!day) {
        *error = "--" + std::string(option) + " must be a day written YYYY-MM-DD (got '" +
                 std::string(text) + "')";
    }
    return day;
}

}  // namespace keno
