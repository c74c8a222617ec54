// The main window as the program knows it: the logo, Exit Program, the About box and its
// figures for `report`. Its launch buttons and "Help" items come from the other screens'
// entries.
#include "ProgramVersion.h"
#include "framework/core/Ids.h"
#include "framework/core/ScreenEntry.h"
#include "screens/random/RandomGenerator.h"

namespace keno::main_window {

namespace {

// The logo stands above the launch buttons.
constexpr PicturePlace Logo{Picture::Logo, 150, 50};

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
        random_numbers::MakeStartUpSet(state);
        state.selection.TestedNumber = 1;
    };
    screen.pictures = {Logo};
    screen.paint = [](const AppState&, DeviceContext& dc) {
        dc.DrawPicture(Logo.picture, Logo.x, Logo.y);
    };
    screen.fixedPicture = true;
    return screen;
}

// The history the screens work on and the number they test.
ScreenWords Words(const AppState& state) {
    ScreenWords words;
    words.Fact("Draws", std::to_string(state.history.store.DrawCount()))
        .Fact("Last draw", Spoken(state.history.LastDate()))
        .Fact("Tested number", std::to_string(state.selection.TestedNumber));
    return words;
}

Report Figures(const AppState& state) {
    Report report;
    report.Set("TestedNumber", state.selection.TestedNumber)
        .Set("RandomSet", IntArray(random_numbers::Own(state).RandomSet))
        .Set("DrawCount", state.history.store.DrawCount());
    return report;
}

}  // namespace

std::vector<ScreenEntry> Entries() {
    ScreenEntry entry;
    entry.definition = Window();
    entry.definition.words = Words;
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
              // Below the box's own texts, inside its frame: which version this is.
              {DialogControlKind::CentredText,
               104,
               ResourceText(ProgramVersionLine, ResourceText::Kept{}),
               {20, 84, 100, 10}},
              OkButton(50, 121)}}}};
    entry.cliName = "main";
    entry.report = Figures;
    return {std::move(entry)};
}

}  // namespace keno::main_window
