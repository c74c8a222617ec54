// The catalog made from every screen module's entry.
#pragma once

#include <string>
#include <vector>

#include "framework/core/ScreenCatalog.h"

namespace keno {

// Every window of the program, from the entries of the screens' modules. A faulty catalog
// is built all the same: its Faults() say what is wrong (main() refuses to run with any).
const ScreenCatalog& Screens();
// The entries themselves, for a catalog of one's own (a test that wraps a screen).
std::vector<ScreenEntry> ScreenEntries();
// The folder under screens/ of every registered module ("analyses/frequency"), in order.
std::vector<std::string> ScreenModuleFolders();

}  // namespace keno
