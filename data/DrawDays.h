// Draw indices and calendar days, and dates as text.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace keno {

// Dates of draws by the civil calendar: one draw a day, draw 0 on Monday April 29, 1996.
inline constexpr std::chrono::sys_days FirstDrawDay =
    std::chrono::year{1996} / std::chrono::April / 29;

// How a date is written: year-month-day, day-month-year or month-day-year.
enum class DateOrder { Iso, Dmy, Mdy };

// How dates in this order look: «DD/MM/YYYY».
const char* DateFormText(DateOrder order);

// The day of draw index i (any i; negative ones fall before the first draw).
std::chrono::year_month_day DayOfDraw(int index);

// The draw index of a day: days since the first draw (negative before it).
int DrawIndexOfDay(std::chrono::year_month_day day);

// «1996-04-29».
std::string IsoDate(std::chrono::year_month_day day);
std::string IsoDateOfDraw(int index);

// A run of minDigits..maxDigits decimal digits (nothing else) as a whole number.
std::optional<int> Digits(std::string_view text, std::size_t minDigits, std::size_t maxDigits);

// A date in the given order, its parts separated by '-', '/' or '.' (the same one twice),
// the year in four digits, day and month in one or two. An ISO date may carry a time of
// day after a 'T' («2024-01-05T00:00:00.000»), which is ignored. Empty when the text is
// not such a date or names no real day (February 30).
std::optional<std::chrono::year_month_day> ParseDate(std::string_view text, DateOrder order);

// The day a command-line option names (YYYY-MM-DD), or nothing with *error saying so:
// "--as-of must be a day written YYYY-MM-DD (got 'x')".
std::optional<std::chrono::year_month_day> DayOption(std::string_view option, std::string_view text,
                                                     std::string* error);

}  // namespace keno
