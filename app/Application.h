#pragma once

namespace keno {

// The window program: one running copy, the data file loaded, the main window shown,
// the message loop run until the main window closes.
int RunApplication(int argc, char** argv);

}  // namespace keno
