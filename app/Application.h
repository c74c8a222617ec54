// The window program's start-up and run.
#pragma once

#include <QString>

#include "app/DataMenu.h"
#include "framework/window/WindowStack.h"

namespace keno {

class StandardOutput;

// The window program over the catalog's windows: one running copy, the data file loaded,
// the main window shown, the message loop run until the main window closes. subcommands
// lists the subcommands for --help, one line each; --help and --version print to out.
int RunApplication(int argc, char** argv, const QString& subcommands, const ScreenCatalog& screens,
                   StandardOutput& out);

// The main window as the program shows it over the state's history (its title says when
// that is the history as of a past date), with its Data menu, which it owns. Without
// prompts the Data menu asks with the program's own dialogs.
DataMenu& OpenMainWindow(WindowStack& windows, AppState& state,
                         std::optional<DataMenuPrompts> prompts = {});

}  // namespace keno
