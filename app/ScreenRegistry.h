#pragma once

#include "framework/ScreenCatalog.h"

namespace keno {

// Every window of the program, from the entries of the screens' modules.
const ScreenCatalog& Screens();
// The entries themselves, for a catalog of one's own (a test that wraps a screen).
std::vector<ScreenEntry> ScreenEntries();

}  // namespace keno
