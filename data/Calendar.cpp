// Draw dates as the screens write them, and the month grids of the calendar.
#include "data/Calendar.h"

#include <algorithm>
#include <cmath>

namespace keno {

// Turns draw indexes into dates, dates into screen text, and months into grids of day numbers. The
// date walk and the grid are separate calculations with their own February rules; a date's weekday
// comes from the draw index, a grid's from a formula. No state is kept between calls.
int WalkFebruaryLength(int year) {
    return (year - 1984) % 4 == 0 ? 29 : 28;
}

int GridFebruaryLength(int year) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year == 2000;
    return leap ? 29 : 28;
}

CalendarDate DateOfDraw(int i) {
    i = std::clamp(i, 0, MaxDatedIndex);
    std::array<int, 13> lengths = MonthLengths;

    // Index 0 gives day 29, April 29; index 2 gives 31, which the walk turns into May 1.
    int d = i + 29;  // days from April 1, 1996 = day 1
    int m = 4;
    int y = 1996;
    while (d > 2922) {  // eight years
        d -= 2922;
        y += 8;
    }
    while (d > 1461) {  // four years
        d -= 1461;
        y += 4;
    }
    do {
        lengths[2] = WalkFebruaryLength(y);
        if (d > lengths[static_cast<std::size_t>(m)]) {
            d -= lengths[static_cast<std::size_t>(m)];
            ++m;
        }
        // Must come before the loop condition, which would otherwise read lengths[13], past the
        // end.
        if (m > 12) {
            m = 1;
            ++y;
            lengths[2] = 28;
        }
    } while (d > lengths[static_cast<std::size_t>(m)]);

    return CalendarDate{(i + 1) % 7, d, m, y};
}

std::string LongDateText(const CalendarDate& date, int weekdaySpaces) {
    std::string text(DayNames[static_cast<std::size_t>(date.weekday)]);
    text.append(static_cast<std::size_t>(std::max(weekdaySpaces, 0)), ' ');
    text += MonthNames[static_cast<std::size_t>(date.month)];
    text += date.day < 10 ? "  " : " ";
    text += std::to_string(date.day);
    text += ", ";
    text += std::to_string(date.year);
    return text;
}

std::string DateDrawsText(std::string_view dateText, int selectedDraw) {
    std::string text(dateText);
    if (text.size() < 29) {
        text.append(29 - text.size(), ' ');
    }
    text += " (";
    text += std::to_string(selectedDraw + 1);
    text += selectedDraw == 0 ? " Draw)" : " Draws)";
    return text;
}

int FirstWeekday(int month, int year) {
    int y = year;
    int m = month;
    if (m < 3) {
        y = year - 1;
        m = month + 12;
    }
    // April 1996 gives 2495 + 5 = 2500, remainder 1, Monday. January 1997 counts as month 13 of
    // 1996: 2495 + 28 = 2523, remainder 3, Wednesday.
    int w = static_cast<int>(std::trunc(1.25 * y)) + static_cast<int>(std::trunc(2.59 * (m - 2)));
    if (y > 2000) {
        w -= static_cast<int>(std::trunc(0.01 * (y - 2000)));
    }
    return ((w % 7) + 7) % 7;
}

MonthGrid MonthGridOf(int month, int year) {
    MonthGrid grid;
    grid.month = month;
    grid.year = year;
    grid.firstWeekday = FirstWeekday(month, year);
    grid.length =
        month == 2 ? GridFebruaryLength(year) : MonthLengths[static_cast<std::size_t>(month)];
    for (int cell = 0; cell < GridCells; ++cell) {
        // With day 1 on Monday, cell 0 gives k = 0 and stays blank, and cell 1 gives 1. Even 31
        // days from Saturday end at cell 36.
        const int k = cell - grid.firstWeekday + 1;
        grid.cells[static_cast<std::size_t>(cell)] = (k >= 1 && k <= grid.length) ? k : 0;
    }
    return grid;
}

}  // namespace keno
