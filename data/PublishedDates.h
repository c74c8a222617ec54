#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/DrawDays.h"

namespace keno {

// Dates as lotteries, sites and spreadsheets print them, read without knowing the file's
// date order: a date written day and month as numbers, year last, is read both ways.

enum class DateFault : std::uint8_t {
    None,
    NoDate,        // the field is empty
    NotADate,      // no form reads it
    TwoDigitYear,  // a date whose year has two digits
};

struct PublishedDate {
    DateFault fault = DateFault::NotADate;
    // Day and month as numbers, year last («02/01/1997»): dayFirst and monthFirst are the
    // two readings, either empty when it names no real day. Otherwise the one reading is
    // in dayFirst.
    bool bothWays = false;
    std::optional<std::chrono::year_month_day> dayFirst;
    std::optional<std::chrono::year_month_day> monthFirst;
    std::int8_t weekday = -1;  // the weekday written in front, 0 = Sunday; -1 when none
};

// Reads «1997-01-02», «1997.01.02.», «02.01.1997.», «01/02/1997», «Jan 2 1997»,
// «2 January 1997», «January 2, 1997», «02-Jan-1997», «1997-Jan-02», each maybe after a
// weekday («Thursday, January 02, 1997», «Thu, 02 Jan 1997») and before a time of day
// («01/02/1997 12:00:00 AM», «1997-01-02T00:00:00.000Z»). compact also reads «19970102»
// (for a column named as the date). The weekday is not checked here: see DayIn.
PublishedDate ReadPublishedDate(std::string_view text, bool compact);

// The day the date names when the file's dates are in this order: Iso reads no date
// written both ways, Dmy and Mdy read those day or month first; every other form reads
// the same in any order. Empty when it names no day, or when the weekday written in front
// is not that day's.
std::optional<std::chrono::year_month_day> DayIn(const PublishedDate& date, DateOrder order);
// The same day without the weekday check.
std::optional<std::chrono::year_month_day> WrittenDayIn(const PublishedDate& date, DateOrder order);

// 0 = Sunday .. 6 = Saturday.
int WeekdayOf(std::chrono::year_month_day day);

}  // namespace keno
