// Reading the dates of published results in each form they are printed in.
#include "data/PublishedDates.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/Calendar.h"
#include "data/ResultsText.h"
#include "data/Text.h"

namespace keno {

namespace chr = std::chrono;

namespace {

// «12:00», «12:00:00», «00:00:00.000», each maybe followed by AM or PM, and by Z or an
// offset from UTC («+01:00», «-0500»), which leaves the day as written. Its parts are counted
// in digits (a minute is two), so Digits, not a whole-number parse. The second of the day, or
// -1 when it is no time.
int TimeOfDay(std::string_view text) {
    text = Trim(text);
    int afternoon = -1;  // -1: a 24-hour clock; 0 AM, 1 PM
    // AM or PM is taken off first because it stands last; the zone test below looks at the end of
    // what remains.
    if (text.size() >= 2) {
        const std::string tail = Lower(text.substr(text.size() - 2));
        if (tail == "am" || tail == "pm") {
            afternoon = tail == "pm" ? 1 : 0;
            text = Trim(text.substr(0, text.size() - 2));
        }
    }
    if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) {
        text.remove_suffix(1);
    } else if (const std::size_t sign = text.find_last_of("+-"); sign != std::string_view::npos) {
        // The offset has to go before the clock is split: in «12:00+01:00» its colon would be
        // taken for the one before the seconds.
        std::string_view offset = text.substr(sign + 1);
        const std::size_t colon = offset.find(':');
        const bool fits =
            colon == std::string_view::npos
                ? Digits(offset, 4, 4).has_value()
                : Digits(offset.substr(0, colon), 2, 2) && Digits(offset.substr(colon + 1), 2, 2);
        if (!fits) {
            return -1;
        }
        text = text.substr(0, sign);
    }
    const std::size_t dot = text.find('.');
    // A fraction must be 1 to 9 digits, but is then dropped: the result counts whole seconds.
    if (dot != std::string_view::npos) {
        if (!Digits(text.substr(dot + 1), 1, 9)) {
            return -1;
        }
        text = text.substr(0, dot);
    }
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos) {
        return -1;
    }
    const std::optional<int> hour = Digits(text.substr(0, first), 1, 2);
    std::string_view rest = text.substr(first + 1);
    const std::size_t second = rest.find(':');
    // With no second colon, substr takes all of rest as the minute. A third colon stays inside the
    // seconds part, which then fails as digits.
    const std::optional<int> minute = Digits(rest.substr(0, second), 2, 2);
    const std::optional<int> seconds =
        second == std::string_view::npos ? std::optional(0) : Digits(rest.substr(second + 1), 2, 2);
    if (!hour || *hour >= 24 || !minute || *minute >= 60 || !seconds || *seconds >= 60) {
        return -1;
    }
    int h = *hour;
    if (afternoon >= 0) {
        // A 12-hour clock has no hour 0 or 13, so «13:00 PM» is refused. The remainder turns 12
        // into 0 before the half day is added: 12 AM gives 0, 12 PM gives 12, and 7 PM gives 19,
        // or second 68400.
        if (h < 1 || h > 12) {
            return -1;
        }
        h = h % 12 + 12 * afternoon;
    }
    return (h * 60 + *minute) * 60 + *seconds;
}

// 1..12 for an English month name or its first three letters (also «Sept»).
std::optional<unsigned> MonthOfName(std::string_view text) {
    const std::string name = Lower(text);
    if (name.size() < 3) {
        return std::nullopt;
    }
    // Starts at 1 so that the index found is the month's number.
    for (std::size_t m = 1; m < MonthNames.size(); ++m) {
        const std::string full = Lower(MonthNames[m]);
        if (name == full || name == full.substr(0, 3) || (m == 9 && name == "sept")) {
            return static_cast<unsigned>(m);
        }
    }
    return std::nullopt;
}

// 0..6 for a weekday name or an abbreviation of at least three letters («Thu», «Thurs»).
std::optional<int> WeekdayOfName(std::string_view text) {
    const std::string name = Lower(text);
    if (name.size() < 3) {
        return std::nullopt;
    }
    for (std::size_t d = 0; d < DayNames.size(); ++d) {
        const std::string full = Lower(DayNames[d]);
        // Three letters already tell the weekday names apart, so the first match is the only one.
        if (full.starts_with(name)) {
            return static_cast<int>(d);
        }
    }
    return std::nullopt;
}

// The calendar check covers the month's length and leap years: 29 February 1999 comes back empty,
// as does month 13.
std::optional<chr::year_month_day> Day(int year, unsigned month, int day) {
    const chr::year_month_day date{chr::year{year}, chr::month{month},
                                   chr::day{static_cast<unsigned>(day)}};
    return date.ok() ? std::optional(date) : std::nullopt;
}

bool AllDigits(std::string_view text) {
    // all_of is true for an empty range, so the emptiness test is what refuses «1997--02».
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// «1997-01-02», «02/01/1997», «1997.01.02.»: the same separator twice; a dotted date may
// end in a dot. The year is four digits exactly: two are refused as TwoDigitYear.
bool NumericDate(std::string_view text, PublishedDate* date) {
    const std::size_t first = text.find_first_of("-/.");
    if (first == std::string_view::npos) {
        return false;
    }
    const char separator = text[first];
    // The size test keeps the first separator from being taken for the closing dot when it is the
    // last character.
    if (separator == '.' && text.size() > first + 1 && text.back() == '.') {
        text.remove_suffix(1);
    }
    const std::size_t second = text.find(separator, first + 1);
    if (second == std::string_view::npos) {
        return false;
    }
    const std::array<std::string_view, 3> parts{
        text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1)};
    // A fourth part or a mixed separator is left inside one of the three parts and fails here.
    if (!std::all_of(parts.begin(), parts.end(), AllDigits)) {
        return false;
    }
    if (const std::optional<int> y = Digits(parts[0], 4, 4)) {
        const std::optional<int> m = Digits(parts[1], 1, 2);
        const std::optional<int> d = Digits(parts[2], 1, 2);
        if (!m || !d) {
            return false;
        }
        date->dayFirst = Day(*y, static_cast<unsigned>(*m), *d);
        // Returning true means the form was recognised, even for a day that does not exist. False
        // means the text has another form and the caller may try the next reader. In both readers
        // the result is written only on the way to true, so a failed attempt leaves it untouched.
        date->fault = date->dayFirst ? DateFault::None : DateFault::NotADate;
        return true;
    }
    const std::optional<int> a = Digits(parts[0], 1, 2);
    const std::optional<int> b = Digits(parts[1], 1, 2);
    if (!a || !b) {
        return false;
    }
    if (Digits(parts[2], 1, 2)) {
        date->fault = DateFault::TwoDigitYear;
        return true;
    }
    const std::optional<int> y = Digits(parts[2], 4, 4);
    if (!y) {
        return false;
    }
    // Both readings are kept and the fault is set only when neither is a real day. «13/01/1997»
    // has 13 January day first and nothing month first, and still counts as a date, one that can
    // help settle the file's order.
    date->bothWays = true;
    date->dayFirst = Day(*y, static_cast<unsigned>(*b), *a);
    date->monthFirst = Day(*y, static_cast<unsigned>(*a), *b);
    date->fault = date->dayFirst || date->monthFirst ? DateFault::None : DateFault::NotADate;
    return true;
}

// «Jan 2 1997», «2 January 1997», «January 2, 1997», «02-Jan-1997», «1997-Jan-02».
bool MonthNameDate(std::string_view text, PublishedDate* date) {
    std::array<std::string_view, 3> parts;
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = text.find_first_not_of(" -/.,", i);
        if (start == std::string_view::npos) {
            break;
        }
        // The min turns "no further separator" into the end of the text, so the last part is cut
        // like the others.
        const std::size_t end = std::min(text.find_first_of(" -/.,", start), text.size());
        if (count == parts.size()) {
            return false;
        }
        parts[count++] = text.substr(start, end - start);
        i = end;
    }
    if (count != parts.size()) {
        return false;
    }
    // Positions of year, month and day among the three parts.
    constexpr std::array<std::array<std::size_t, 3>, 3> forms{
        std::array<std::size_t, 3>{2, 0, 1}, {2, 1, 0}, {0, 1, 2}};
    // The last two forms both have the month in the middle, and the digit counts separate them: in
    // «1997-Jan-02» the second form fails because 1997 is no one- or two-digit day, and the third
    // then reads it.
    for (const auto& at : forms) {
        const std::optional<unsigned> m = MonthOfName(parts[at[1]]);
        const std::optional<int> d = Digits(parts[at[2]], 1, 2);
        if (!m || !d) {
            continue;
        }
        if (const std::optional<int> y = Digits(parts[at[0]], 4, 4)) {
            date->dayFirst = Day(*y, *m, *d);
            date->fault = date->dayFirst ? DateFault::None : DateFault::NotADate;
            return true;
        }
        if (Digits(parts[at[0]], 2, 2)) {
            date->fault = DateFault::TwoDigitYear;
            return true;
        }
    }
    return false;
}

}  // namespace

// Peels the text from the outside in: the time at the end, then the weekday in front, then the
// bare date goes to one reader after another. The result starts as NotADate, so the early returns
// below report that without setting it.
PublishedDate ReadPublishedDate(std::string_view text, bool compact) {
    PublishedDate date;
    text = Trim(text);
    if (text.empty()) {
        date.fault = DateFault::NoDate;
        return date;
    }
    if (text.size() > MaxShownField) {
        return date;
    }
    // A time after the date is the draw's time: the day stands.
    int secondOfDay = -1;
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        // Searching back from the first colon finds where the time begins, and so passes over the
        // space before AM or PM. In «01/02/1997 12:00:00 AM» the colon is at 13 and the space
        // found is at 10.
        const std::size_t start = text.find_last_of(" T", colon);
        // A time with nothing before it is no date, and a bad time spoils the whole field rather
        // than being ignored.
        secondOfDay = start == std::string_view::npos ? -1 : TimeOfDay(text.substr(start + 1));
        if (secondOfDay < 0) {
            return date;
        }
        text = Trim(text.substr(0, start));
        if (!text.empty() && text.back() == ',') {
            text = Trim(text.substr(0, text.size() - 1));
        }
    }
    // A weekday in front: «Thursday, January 02, 1997», «Thu 02.01.1997».
    const std::size_t word = std::min(text.find_first_of(" ,."), text.size());
    if (const std::optional<int> weekday = WeekdayOfName(text.substr(0, word))) {
        // Only recorded here: which day it has to agree with depends on the date order, which is
        // not known yet.
        date.weekday = static_cast<std::int8_t>(*weekday);
        text = text.substr(word);
        const std::size_t rest = text.find_first_not_of(" ,.");
        text = rest == std::string_view::npos ? std::string_view{} : text.substr(rest);
    }
    // «19970102»: three fixed-width runs of digits inside one token.
    if (compact && text.size() == 8 && AllDigits(text)) {
        // Eight characters, all digits, were checked above, so each of the three optionals holds a
        // value and can be dereferenced.
        date.dayFirst = Day(*Digits(text.substr(0, 4), 4, 4),
                            static_cast<unsigned>(*Digits(text.substr(4, 2), 2, 2)),
                            *Digits(text.substr(6, 2), 2, 2));
        date.fault = date.dayFirst ? DateFault::None : DateFault::NotADate;
        date.secondOfDay = secondOfDay;
        return date;
    }
    if (NumericDate(text, &date) || MonthNameDate(text, &date)) {
        date.secondOfDay = secondOfDay;
        return date;
    }
    // Starts over so that a weekday read from text that turned out to be no date is not handed on.
    date = PublishedDate{};
    return date;
}

int ReadTimeOfDay(std::string_view text) {
    return text.size() > MaxShownField ? -1 : TimeOfDay(text);
}

// «02/01/1997» is 2 January under Dmy, 1 February under Mdy and empty under Iso. A fault of None
// does not promise a day: «13/01/1997» is still empty under Mdy.
std::optional<chr::year_month_day> WrittenDayIn(const PublishedDate& date, DateOrder order) {
    if (date.fault != DateFault::None) {
        return std::nullopt;
    }
    if (!date.bothWays) {
        return date.dayFirst;
    }
    return order == DateOrder::Dmy   ? date.dayFirst
           : order == DateOrder::Mdy ? date.monthFirst
                                     : std::nullopt;
}

std::optional<chr::year_month_day> DayIn(const PublishedDate& date, DateOrder order) {
    const std::optional<chr::year_month_day> day = WrittenDayIn(date, order);
    // This lets a written weekday rule out an order: «Thursday 02/01/1997» holds day first, as 2
    // January 1997 was a Thursday, but is empty month first, as 1 February was a Saturday.
    if (day && date.weekday >= 0 && WeekdayOf(*day) != date.weekday) {
        return std::nullopt;
    }
    return day;
}

// c_encoding counts from Sunday as 0, the numbering WeekdayOfName gives, so DayIn can compare the
// two directly. The day must be a real one, since the conversion to sys_days is unspecified for
// others.
int WeekdayOf(chr::year_month_day day) {
    return static_cast<int>(chr::weekday{chr::sys_days{day}}.c_encoding());
}

}  // namespace keno
