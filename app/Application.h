// The window program's start-up and run.
#pragma once

#include <QString>

#include "app/DataMenu.h"
#include "framework/WindowStack.h"

namespace keno {

class StandardOutput;

// The window program: one running copy, the data file loaded, the main window shown,
// the message loop run until the main window closes. subcommands lists the subcommands
// for --help, one line each; --help and --version print to out.
int RunApplication(int argc, char** argv, const QString& subcommands, StandardOutput& out);

// The main window as the program shows it over the state's history (its title says when
// that is the history as of a past date), with its Data menu, which it owns.
DataMenu& OpenMainWindow(WindowStack& windows, AppState& state,
                         DataMenuPrompts prompts = ProgramPrompts());

}  // namespace keno
