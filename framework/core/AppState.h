// What the program holds while it runs, each fact with its one owner.
#pragma once

#include "data/History.h"
#include "framework/core/Navigation.h"
#include "framework/core/ScreenStates.h"
#include "framework/core/Selection.h"

namespace keno {

// The application owns one and passes it by reference; every test starts from a fresh one.
struct AppState {
    History history;        // the draws and their one writer (none: read only)
    Selection selection;    // the tested number, the period, the selected draw
    Navigation navigation;  // which windows are open; the window stacks change it
    ScreenStates screens;   // what each screen alone keeps
};

}  // namespace keno
