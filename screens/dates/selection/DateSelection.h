// The three date selections that open the dated screens.
#pragma once

#include "framework/core/AppState.h"
#include "framework/core/ScreenEntry.h"
#include "screens/common/CalendarPanel.h"

namespace keno::date_selection {

using calendar::CalendarKind;

// The three date selections, one module since they share their calendar and navigation;
// their entries are in DateSelectionEntry.cpp.
inline constexpr WindowCode FrequencyChartSelection = 5;  // "Frequency Chart - Select Date"
inline constexpr WindowCode DataEntrySelection = 7;  // "Enter New or Change Old Data - Select Date"
inline constexpr WindowCode TrendGraphSelection = 8;  // "Archives - Trend Graph Select Date"

// Navigation controls of the date selections.
inline constexpr int OneDrawBack = 1024;
inline constexpr int OneDrawAhead = 1025;
inline constexpr int EightDrawsBack = 1026;
inline constexpr int EightDrawsAhead = 1027;
inline constexpr int FirstEnteredDraw = 1028;
inline constexpr int LastEnteredDraw = 1029;

// Whether the open screen is one of the date selections: while a second stage is open
// over one, its selection no longer moves.
bool SelectionIsOpen(const AppState& state);

// Moves the open selection as the control does (the buttons above, Go Back 301..304, Go
// Forward 401..404). False, changing nothing, while a second stage is open over it or for
// a control not its own; true even when it could not move.
bool MoveSelection(AppState& state, int control);

// The draws the open selection can stand on: every stored draw, or for data entry the last
// 182 and the next new one. Empty (first above last) while a second stage is open over it.
struct SelectableDraws {
    int first = 0;
    int last = -1;
};
SelectableDraws Selectable(const AppState& state);

// Stands the open selection on this draw, as far as it can go (data entry's position moves
// with it). False, changing nothing, while a second stage is open over it.
bool SelectDraw(AppState& state, int draw);

// The draw of the day the calendar shows at (x, y) of the month grid, or -1 for a point off
// its days.
int DrawAtPoint(const AppState& state, CalendarKind kind, int x, int y);

// The window of each selection: the Frequency Chart's starts on the last draw, data
// entry's on position 182, the Trend Graph's on draw 0.
ScreenDefinition FrequencyChartSelectionWindow();
ScreenDefinition DataEntrySelectionWindow();
ScreenDefinition TrendGraphSelectionWindow();

// The command line's way to pick the selected draw (--draw I: the Frequency Chart's and
// the Trend Graph's selections and the second stages over them) and data entry's position
// (--position P), as the navigation would.
CliSetting DrawSetting();
CliSetting PositionSetting();

}  // namespace keno::date_selection
