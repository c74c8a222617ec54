#pragma once

#include "framework/AppState.h"
#include "framework/ScreenEntry.h"
#include "screens/dates/selection/CalendarPanel.h"

namespace keno::date_selection {

// The three date selections (Part of one module: they share their calendar and
// navigation). Their entries are in DateSelectionEntry.cpp.
inline constexpr ScreenCode FrequencyChartSelection = 5;  // "Frequency Chart - Select Date"
inline constexpr ScreenCode DataEntrySelection = 7;  // "Enter New or Change Old Data - Select Date"
inline constexpr ScreenCode TrendGraphSelection = 8;  // "Archives - Trend Graph Select Date"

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

// Moves the selection as the control (one of the buttons above, or Go Back 301..304 /
// Go Forward 401..404 by 100, 200, 500, 1000 draws) does on the open date selection (the
// Frequency Chart's and the Trend Graph's: SelectedDraw within the stored draws; data
// entry's: RecentPosition 1..183 with SelectedDraw along), and publishes the date texts.
// Returns false, changing nothing, while a second stage is open over the selection or
// when the control is not one of the open selection's; true otherwise, also when the
// selection stayed where it was.
bool MoveSelection(AppState& state, int control);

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
