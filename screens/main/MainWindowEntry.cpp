// The main window as the program knows it: the logo, Exit Program, the About box and its
// figures for `report`. Its launch buttons and "Help" items come from the other screens'
// entries.
#include "framework/Ids.h"
#include "framework/RandomSet.h"
#include "framework/ScreenEntry.h"

namespace keno::main_window {

namespace {

ScreenDefinition Window() {
    ScreenDefinition screen;
    screen.code = MainWindowCode;
    screen.title = "Tarlowen 'Keno' Lottery Analyzer";
    screen.menu = {
        "menum",
        {MenuPopup{"About", {{ids::AboutCommand, "About Tarlowen 'Keno' Analyzer"}}, {}, false}}};
    screen.buttons = {{ids::ExitProgramButton, "Exit Program", 259, 260, 120, 70}};
    // Its construction makes the first random set and starts on tested number 1.
    screen.onOpen = [](AppState& state) {
        GenerateRandomSet(state, 9);
        state.TestedNumber = 1;
    };
    screen.paint = [](const AppState&, DeviceContext& dc) {
        dc.DrawPicture(Picture::Logo, 150, 50);
    };
    screen.fixedPicture = true;
    return screen;
}

Report Figures(const AppState& state) {
    Report report;
    report.Set("TestedNumber", state.TestedNumber)
        .Set("RandomSet", IntArray(state.RandomSet))
        .Set("DrawCount", state.store.DrawCount());
    return report;
}

}  // namespace

std::vector<ScreenEntry> Entries() {
    ScreenEntry entry;
    entry.definition = Window();
    entry.stage = Stage::Main;
    entry.dialogs = {
        {ids::AboutCommand,
         DialogResource{
             "About",
             "About ",
             {89, 14, 141, 145},
             {{DialogControlKind::BlackFrame, -1, "", {10, 8, 120, 106}},
              {DialogControlKind::CentredText,
               102,
               "Tarlowen 'Keno' Lottery Analyzer",
               {16, 15, 108, 9}},
              {DialogControlKind::Icon, -1, "ON", {62, 40, 0, 0}},
              {DialogControlKind::CentredText, 103, "for MS-Windows 3.0 and Up", {20, 64, 100, 10}},
              OkButton(50, 121)}}}};
    entry.cliName = "main";
    entry.report = Figures;
    return {std::move(entry)};
}

}  // namespace keno::main_window
