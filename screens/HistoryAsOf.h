// The program on its history as it stood after a past draw (--as-of).
#pragma once

#include <QString>
#include <optional>

#include "framework/core/AppState.h"

namespace keno {

// Puts the program on its history as it stood after draw `last`, so every screen shows what
// it showed that evening; read only from then on. Refused below 181 or past the stored
// draws: the error starts with `option` as given, and the state is unchanged.
bool UseHistoryAsOf(AppState& state, int last, const QString& option, QString* error);

// The main window's title; a history as of a past date adds " (as of <that date>)".
QString MainWindowTitle(const AppState& state);

}  // namespace keno
