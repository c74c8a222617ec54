// One screen's entry in the catalog: its code, stage, help and launch button.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/AppState.h"
#include "framework/core/Report.h"
#include "framework/core/ScreenDefinition.h"
#include "resources/Dialogs.h"
#include "resources/Menus.h"

namespace keno {

// Where a window stands among the others.
enum class Stage {
    Main,         // the main window: the launch buttons, About and the help texts
    FirstStage,   // opened from the main window; its Exit returns there
    Selection,    // a first-stage screen that opens a second stage over itself (button 1023)
    SecondStage,  // opened over its selection (opensOver); its Exit returns to it
};

// A window's help: the one item of its menu's "Help" pop-up and the dialog it opens. The
// catalog makes the pop-up, the command and, for a first-stage screen, the main window's
// item from it.
struct ScreenHelp {
    int command = FromCatalog;
    std::string item;
    DialogResource dialog;  // a dialog named "" is named by the catalog
};

// A first-stage screen's launch button and its item of the main menu's "Help" pop-up (its
// own help, worded as helpItem where given, or a help of its own).
struct MainWindowPlace {
    ButtonDef button;
    std::string helpItem = {};
    std::optional<ScreenHelp> help = {};
};

// A dialog that a menu command opens modally (the About box; help comes from ScreenHelp).
struct DialogCommand {
    int command = 0;
    DialogResource dialog;
};

// An option of render and report that every screen takes. Window options apply to the
// window open when they come, in the order given; the others say what to open and how.
struct CommonOption {
    const char* name;
    const char* valueName;
    const char* help;
    bool windowOption;
    bool renderOnly;
};

inline constexpr CommonOption CommonScreenOptions[] = {
    {"out", "FILE.png", "The PNG file to write.", false, true},
    {"scale", "N", "Writes each pixel as an N x N block, 1..4.", false, true},
    {"number", "N", "Sets the tested number, 1..70.", true, false},
    {"period", "K", "Sets the time period, 1..5 (1..6 while the Skipping Habit Table is open).",
     true, false},
    {"press", "ID", "Presses a button or chooses a menu command of the open window.", true, false},
    {"click", "X,Y", "Presses the left mouse button at client X,Y.", true, false},
    {"screen", "CODE", "Picks the screen code where several share a name.", false, false},
    {"seed", "S", "Seeds the random numbers instead of the clock.", false, false},
    {"as-of", "DATE", "Works on the history as it stood after that day's draw (YYYY-MM-DD).", false,
     false},
    {"as-of-draw", "I", "Works on the history as it stood after draw I (181 or more).", false,
     false},
    {"data", "FILE", "The data file (default: the user's).", false, false},
};

// An option of `render` and `report` that one screen accepts besides the common ones
// (--number, --period, --press, --click). Checked against the window open when it applies.
struct CliSetting {
    std::string name;       // "draw" for --draw
    std::string valueName;  // "I"
    std::string help;       // one line for --help
    // The allowed range, read from the state when the option is applied.
    std::function<int(const AppState&)> low;
    std::function<int(const AppState&)> high;
    // Sets the state as the screen's own controls would; the command line then repaints
    // the open window.
    std::function<void(AppState&, int value)> apply;
    // For a second stage: given for it, applied on its selection before button 1023.
    bool beforeSecondStage = false;
};

// The one place that states a window; the main window's buttons and help menu, the launch
// mapping, help commands, Exit guards and the command line's lists are derived from these.
struct ScreenEntry {
    ScreenDefinition definition;
    Stage stage = Stage::FirstStage;
    // First-stage screens and selections: their button and help item on the main window.
    std::optional<MainWindowPlace> launch;
    // Its help, and any other dialog its menus open.
    std::optional<ScreenHelp> help = {};
    std::vector<DialogCommand> dialogs;
    // A second stage: the selection whose button 1023 opens it over itself.
    WindowCode opensOver = MainWindowCode;

    // Name for `render` and `report` ("" = none). Entries may share a name; `--screen
    // CODE` then picks one.
    std::string cliName;
    int maxPeriod = 5;  // --period accepts 1..maxPeriod while this window is open
    std::vector<CliSetting> settings;
    // Whether pressing id now would write the data file (the command line refuses it).
    std::function<bool(const AppState&, int id)> writesDataFile;
    // The figures `report` prints (the command line adds ScreenCode).
    std::function<Report(const AppState&)> report;
};

}  // namespace keno
