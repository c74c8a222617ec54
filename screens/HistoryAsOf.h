#pragma once

#include <QString>
#include <optional>

#include "framework/AppState.h"

namespace keno {

// Puts the program on its history as it stood after draw `last`: draws 0..last with the
// ring and working window rebuilt as if the later draws had never been entered, so every
// screen shows what it showed that evening; read only from then on. Refused when `last`
// is below 181 or not stored: the error starts with `option` (as given, "--as-of
// 1996-10-26") and the state is unchanged.
bool UseHistoryAsOf(AppState& state, int last, const QString& option, QString* error);

// The main window's title; a history as of a past date adds " (as of <that date>)".
QString MainWindowTitle(const AppState& state);

}  // namespace keno
