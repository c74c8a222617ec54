// Draw dates as the screens write them, and the month grids of the calendar.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace keno {

// Draw index 0 is Monday April 29, 1996; draw i falls i calendar days later.

// Weekday names, 0 = Sunday .. 6 = Saturday.
inline constexpr std::array<std::string_view, 7> DayNames{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Month names, index 1..12 (index 0 unused).
inline constexpr std::array<std::string_view, 13> MonthNames{
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};

// Month lengths, index 1..12, with February at 28: each computation sets February by
// its own leap rule (see WalkFebruaryLength and GridFebruaryLength).
inline constexpr std::array<int, 13> MonthLengths{0,  31, 28, 31, 30, 31, 30,
                                                  31, 31, 30, 31, 30, 31};

// The largest draw index that has a date: the walk counts days in a signed 16-bit
// integer starting at index + 29.
inline constexpr int MaxDatedIndex = 32767 - 29;

struct CalendarDate {
    int weekday = 0;  // 0 = Sunday .. 6 = Saturday
    int day = 1;      // 1..31
    int month = 1;    // 1..12
    int year = 1996;

    bool operator==(const CalendarDate&) const = default;
};

// February's length as the date walk counts it: every fourth year from 1984.
int WalkFebruaryLength(int year);
// February's length as the month grid counts it: years divisible by 4 but not by 100,
// and 2000. Both rules agree on every year a dated index reaches.
int GridFebruaryLength(int year);

// The date of draw index i, walked month by month from April 1, 1996. An index outside
// 0..MaxDatedIndex is taken as the nearest end.
CalendarDate DateOfDraw(int i);

// «Monday April 29, 1996», «Monday May  6, 1996»: the day has a leading space when it has
// one digit. weekdaySpaces is the gap after the weekday name (the Trend Graph's end date
// uses two).
std::string LongDateText(const CalendarDate& date, int weekdaySpaces = 1);

// dateText padded with spaces to 29 characters, then « (N Draw)» or « (N Draws)» with
// N = selectedDraw + 1, the number of draws up to and including the selected one.
std::string DateDrawsText(std::string_view dateText, int selectedDraw);

// Weekday (0 = Sunday) of the 1st of a month, by the day-count formula
// trunc(1.25 Y') + trunc(2.59 (M' - 2)) with January and February counted as months 13
// and 14 of the year before. True for every month a dated index reaches.
int FirstWeekday(int month, int year);

inline constexpr int GridRows = 6;
inline constexpr int GridColumns = 7;  // Sunday .. Saturday
inline constexpr int GridCells = GridRows * GridColumns;

// A month laid out in six week rows, always six even when four or five would do.
struct MonthGrid {
    int month = 1;
    int year = 1996;
    int firstWeekday = 0;  // column of day 1
    int length = 31;       // days in the month (February by the grid's rule)
    // Row by row, Sunday first: the day number, 0 for a blank cell.
    std::array<int, GridCells> cells{};

    // The cell (0..41) that holds day d of the month.
    int CellOfDay(int d) const { return firstWeekday + d - 1; }
};

MonthGrid MonthGridOf(int month, int year);

}  // namespace keno
