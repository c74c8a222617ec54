// The program on its history as it stood after a past draw (--as-of).
#pragma once

#include <QString>

#include "data/History.h"

namespace keno {

// Puts the history as it stood after draw `last` in place of history, so every screen
// shows what it showed that evening: read only from then on, still naming its data file.
// Refused below 181 or past the stored draws: the error starts with `option` as given,
// and the history is unchanged.
bool UseHistoryAsOf(History& history, int last, const QString& option, QString* error);

}  // namespace keno
