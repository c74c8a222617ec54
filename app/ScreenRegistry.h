#pragma once

#include <QJsonObject>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/AppState.h"
#include "framework/ScreenDefinition.h"

namespace keno {

// An option of `render` and `report` that one screen accepts besides the common ones
// (--number, --period, --press, --click).
struct CliSetting {
    std::string name;       // "draw" for --draw
    std::string valueName;  // "I"
    std::string help;       // one line for --help
    // The allowed range, read from the state when the option is applied.
    std::function<int(const AppState&)> low;
    std::function<int(const AppState&)> high;
    // Sets the state; the command line repaints the open window afterwards.
    std::function<void(AppState&, int value)> apply;
    // For a second-stage screen: applied on its selection screen before button 1023.
    bool beforeSecondStage = false;
};

// The one place that names a screen: its definition, how the command line reaches it, and
// what `report` prints of it.
struct ScreenEntry {
    ScreenDefinition definition;
    // Name for `render` and `report` ("" = none). Entries may share a name; `--screen CODE`
    // then picks one.
    std::string cliName;
    // First-stage screens: the main-window button that opens it (0 for the main window and
    // the second stages, which open through framework/SecondStage.h).
    int launchButton = 0;
    int maxPeriod = 5;  // --period accepts 1..maxPeriod
    std::vector<CliSetting> settings;
    std::vector<int> savingIds;  // presses that write the data file (refused by the command line)
    // The figures `report` prints (the command line adds ScreenCode).
    std::function<QJsonObject(const AppState&)> report;
};

// Every window of the program, the main window (code 0) first, then by code.
const std::vector<ScreenEntry>& ScreenEntries();
const ScreenEntry* FindScreenEntry(int code);
// The definition for a code, or nullptr: the lookup the window stack is given.
const ScreenDefinition* FindScreenDefinition(int code);
// The entries with this command-line name.
std::vector<const ScreenEntry*> FindScreenEntries(std::string_view cliName);

}  // namespace keno
