// Button and command ids that more than one window answers.
#pragma once

#include <cstddef>

// The ids the shared responses and several screens answer. A screen's own ids (its launch
// button, its help command) stand in its entry, and the catalog checks them against these.
namespace keno::ids {

// Main window
inline constexpr int ExitProgramButton = 1010;
inline constexpr int AboutCommand = 12;

// Screens
inline constexpr int SecondStageExitButton = 1012;
inline constexpr int FirstStageExitButton = 1013;
inline constexpr int NumberDownButton = 1015;
inline constexpr int NumberUpButton = 1016;
inline constexpr int FirstPeriodButton = 1017;  // 1017..1021: periods 1..5
inline constexpr int LastPeriodButton = 1021;
constexpr int PeriodButton(int period) {
    return FirstPeriodButton + period - 1;
}
inline constexpr int GenerateButton = 1022;
inline constexpr int OpenSecondStageButton = 1023;
inline constexpr int SaveDrawButton = 1000;  // on "Enter New Data" only

inline constexpr int FirstTimePeriodCommand = 101;  // 101..106: periods 1..6
inline constexpr int LastTimePeriodCommand = 106;
inline constexpr int FirstGoBackCommand = 301;  // 301..304
inline constexpr int LastGoBackCommand = 304;
inline constexpr int FirstGoForwardCommand = 401;  // 401..404
inline constexpr int LastGoForwardCommand = 404;
inline constexpr int FirstNumberCommand = 601;  // 601..670: tested number 1..70
inline constexpr int LastNumberCommand = 670;
inline constexpr int FirstCountCommand = 201;  // 201..209: 2..10 random numbers
inline constexpr int LastCountCommand = 209;

// Redraw commands a screen answers by redrawing one variable part
inline constexpr int RedrawCalendar = 11115;
inline constexpr int RedrawPatterns = 11116;
inline constexpr int RedrawSkippingTable = 11117;
inline constexpr int RedrawEnteredNumbers = 11118;

// Where the catalog starts looking for a new screen's launch button id and help command.
inline constexpr int FirstCatalogButton = 1030;
inline constexpr int FirstCatalogCommand = 119;

struct IdRange {
    int first;
    int last;
    const char* name;
};

// The buttons the shared table answers on every window.
inline constexpr IdRange SharedButtons[] = {
    {ExitProgramButton, ExitProgramButton, "Exit Program"},
    {SecondStageExitButton, SecondStageExitButton, "second stage's Exit"},
    {FirstStageExitButton, FirstStageExitButton, "Exit"},
    {NumberDownButton, NumberDownButton, "number down"},
    {NumberUpButton, NumberUpButton, "number up"},
    {FirstPeriodButton, LastPeriodButton, "period"},
    {OpenSecondStageButton, OpenSecondStageButton, "open second stage"},
};

// The command ranges several windows answer alike: the shared table's, the pop-ups
// several menus share, and the redraw commands.
inline constexpr IdRange SharedCommands[] = {
    {FirstTimePeriodCommand, LastTimePeriodCommand, "\"Time Period\" command"},
    {FirstCountCommand, LastCountCommand, "\"Numbers to Generate\" command"},
    {FirstGoBackCommand, LastGoBackCommand, "\"Go Back\" command"},
    {FirstGoForwardCommand, LastGoForwardCommand, "\"Go Forward\" command"},
    {FirstNumberCommand, LastNumberCommand, "\"Number to Test\" command"},
    {RedrawCalendar, RedrawEnteredNumbers, "redraw command"},
};

// The name of the range that holds id, or nullptr.
template <std::size_t N>
constexpr const char* RangeName(const IdRange (&ranges)[N], int id) {
    for (const IdRange& range : ranges) {
        if (id >= range.first && id <= range.last) {
            return range.name;
        }
    }
    return nullptr;
}
constexpr const char* SharedButtonName(int id) {
    return RangeName(SharedButtons, id);
}
constexpr const char* SharedCommandName(int id) {
    return RangeName(SharedCommands, id);
}

}  // namespace keno::ids
