// The Skipping Habit Table as the program knows it: its window, its place on the main
// window, its help and its figures for `report`.
#include "framework/core/Ids.h"
#include "framework/core/ScreenEntry.h"
#include "screens/analyses/skipping/SkippingHabitTable.h"

namespace keno::skipping {

namespace {

ScreenDefinition Window() {
    ScreenDefinition screen;
    screen.code = Code;
    screen.title = "Skipping Habit Table";
    screen.menu = {"menu9", {NumberToTestPopup(), TimePeriodPopup()}};
    screen.buttons = {
        {ids::NumberDownButton, "Number DN", 7, 395, 208, 40},
        {ids::NumberUpButton, "Number UP", 215, 395, 208, 40},
        {ids::FirstStageExitButton, "Exit", 423, 395, 209, 40},
    };
    screen.onOpen = [](AppState& state) { state.selection.SelectedPeriod = 1; };
    screen.paint = [](const AppState& state, DeviceContext& dc) {
        PaintSkipping(ComputeSkipping(state.history.store, state.selection.TestedNumber,
                                      state.selection.SelectedPeriod),
                      dc);
    };
    // A new number or period redraws only the table.
    screen.selectionRedraw = ids::RedrawSkippingTable;
    screen.redrawCommands = {ids::RedrawSkippingTable};
    screen.redraw = [](const AppState& state, DeviceContext& dc, int command) {
        if (command == ids::RedrawSkippingTable) {
            PaintSkippingTable(ComputeSkipping(state.history.store, state.selection.TestedNumber,
                                               state.selection.SelectedPeriod),
                               dc);
        }
    };
    return screen;
}

Report Figures(const AppState& state) {
    const SkippingFigures f = ComputeSkipping(state.history.store, state.selection.TestedNumber,
                                              state.selection.SelectedPeriod);
    Report report;
    report.Set("TestedNumber", f.testedNumber)
        .Set("SelectedPeriod", f.selectedPeriod)
        .Set("label", f.label)
        .Set("counters", IntArray(f.counters));
    return report;
}

}  // namespace

std::vector<ScreenEntry> Entries() {
    ScreenEntry entry;
    entry.definition = Window();
    entry.launch = MainWindowPlace{.button = {1008, "Skipping Habit Table", 379, 295, 229, 35}};
    entry.help = {
        117, "Skipping Habit Table Help",
        DialogResource{
            "DIALOG_9",
            "Skipping Habit Table Help",
            {56, 14, 207, 121},
            {DialogText(
                 6, 4, 185, 18,
                 "Analyze Skipping Habit of Drawing of Particular Number during Indicated Period "
                 "of Time."),
             DialogText(6, 27, 175, 9, "Select Time-Period from 'Time-Period' Pop-Up Menu."),
             DialogText(6, 40, 71, 9, "Possible Selections:"),
             DialogText(86, 41, 57, 9, "1. Past 6 Months"),
             DialogText(148, 41, 56, 9, "2. Past 3 Months"),
             DialogText(20, 52, 59, 9, "3. Past 6 Weeks"),
             DialogText(86, 52, 60, 9, "4. Past 3 Weeks"),
             DialogText(148, 52, 49, 9, "5. Past Week"),
             DialogText(20, 64, 125, 9, "6. Since Monday April 29, 1996."),
             DialogText(
                 7, 77, 180, 17,
                 "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
                 "'Number to Test' Menu."),
             OkButton(83, 98)}}};
    entry.cliName = "skipping";
    entry.maxPeriod = 6;  // the only screen with "Since April 29, 1996"
    entry.report = Figures;
    return {std::move(entry)};
}

}  // namespace keno::skipping
