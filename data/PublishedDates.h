// Dates as lotteries, sites and spreadsheets print them, read before the file's order is known.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/DrawDays.h"

namespace keno {

enum class DateFault : std::uint8_t {
    None,
    NoDate,        // the field is empty
    NotADate,      // no form reads it
    TwoDigitYear,  // a date whose year has two digits
};

struct PublishedDate {
    DateFault fault = DateFault::NotADate;
    // «02/01/1997» reads both ways: dayFirst and monthFirst hold the two readings, either
    // empty when it names no real day. Any other form has its one reading in dayFirst.
    bool bothWays = false;
    std::optional<std::chrono::year_month_day> dayFirst;
    std::optional<std::chrono::year_month_day> monthFirst;
    std::int8_t weekday = -1;       // the weekday written in front, 0 = Sunday; -1 when none
    std::int32_t secondOfDay = -1;  // the time written after it, -1 when none
};

// Reads «1997-01-02», «1997.01.02.», «02.01.1997.», «01/02/1997», «Jan 2 1997»,
// «2 January 1997», «January 2, 1997», «02-Jan-1997», «1997-Jan-02», each maybe after a
// weekday («Thursday, January 02, 1997», «Thu, 02 Jan 1997») and before a time of day
// («01/02/1997 12:00:00 AM», «1997-01-02T00:00:00.000Z»). compact also reads «19970102»,
// only in a column the header names as the date. The weekday is checked by DayIn.
PublishedDate ReadPublishedDate(std::string_view text, bool compact);

// The second of the day of a time written alone («19:00:00», «7:00 PM»), or -1.
int ReadTimeOfDay(std::string_view text);

// The day the date names in this order (Iso reads no date written both ways); empty when
// it names none, or the weekday written in front is another day's.
std::optional<std::chrono::year_month_day> DayIn(const PublishedDate& date, DateOrder order);
// The same without the weekday check, for saying which weekday it is.
std::optional<std::chrono::year_month_day> WrittenDayIn(const PublishedDate& date, DateOrder order);

// 0 = Sunday .. 6 = Saturday, as DayNames.
int WeekdayOf(std::chrono::year_month_day day);

}  // namespace keno
