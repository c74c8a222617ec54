#pragma once

#include "framework/AppState.h"
#include "framework/ScreenDefinition.h"

namespace keno {

// Navigation controls of the date selections.
inline constexpr int OneDrawBack = 1024;
inline constexpr int OneDrawAhead = 1025;
inline constexpr int EightDrawsBack = 1026;
inline constexpr int EightDrawsAhead = 1027;
inline constexpr int FirstEnteredDraw = 1028;
inline constexpr int LastEnteredDraw = 1029;

// Moves the selection as the control (one of the buttons above, or Go Back 301..304 /
// Go Forward 401..404 by 100, 200, 500, 1000 draws) does on the open date selection (ScreenCode 5
// or 8: SelectedDraw within the stored draws; 7: RecentPosition 1..183 with SelectedDraw along).
// Returns false, changing nothing, while a second stage is open (ScreenCode above 10) or
// when the control is not one of the open screen's; true otherwise, also when the
// selection stayed where it was.
bool MoveSelection(AppState& state, int control);

// Screen code 5, "Frequency Chart - Select Date": starts on the last draw.
ScreenDefinition FrequencyChartDateScreen();
// Screen code 7, "Enter New or Change Old Data - Select Date": starts on position 182.
ScreenDefinition DataEntryDateScreen();
// Screen code 8, "Archives - Trend Graph Select Date": starts on draw 0.
ScreenDefinition TrendGraphDateScreen();

}  // namespace keno
