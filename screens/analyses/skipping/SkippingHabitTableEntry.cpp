// The Skipping Habit Table as the program knows it: its window, its place on the main
// window, its help and its figures for `report`.
#include "framework/core/Ids.h"
#include "framework/core/ScreenEntry.h"
#include "screens/analyses/skipping/SkippingHabitTable.h"

namespace keno::skipping {

namespace {

// Describes one screen to the program: its window, its launch button, its help dialog and its
// report. Painting, partial redraw, the worded table and the report each recompute the figures
// from the stored draws and the current selection, so nothing is cached and no output can lag
// behind a changed number or period. The window and the report function are then bundled into a
// single entry, which is what the rest of the program receives.
SkippingFigures Shown(const AppState& state) {
    return ComputeSkipping(state.history.store, state.selection.TestedNumber,
                           state.selection.SelectedPeriod);
}

// The tally as the screen's table: rows of ten by the tens of the skip, columns by its
// units, so the cell of row 20 and column 3 counts skips of 23 draws.
ScreenWords Words(const AppState& state) {
    const SkippingFigures f = Shown(state);
    const std::string period = Spoken(f.label);
    ScreenWords words;
    // The draw count goes in front of the period only when it has text; joined unconditionally,
    // the other periods would begin with a stray space.
    words.Fact("Tested number", std::to_string(f.testedNumber))
        .Fact("Period", f.drawCountText.empty() ? period : f.drawCountText + " " + period);
    WordsTable table{
        "Skips by length: the row's tens and the column's units give the draws "
        "skipped; 99 counts 99 or more",
        "Draws skipped",
        {},
        {}};
    for (int q = 0; q < 10; ++q) {
        table.columns.push_back(std::to_string(q));
    }
    for (int r = 0; r < 10; ++r) {
        WordsTable::Row row{std::to_string(10 * r), {}};
        for (int q = 0; q < 10; ++q) {
            // This reads the counter itself, not the cell's text, which is blank for 0, so an
            // empty count is written out as "0". The last pass, r = 9 and q = 9, reaches counter
            // 99.
            row.cells.push_back(std::to_string(f.counters[static_cast<std::size_t>(10 * r + q)]));
        }
        table.rows.push_back(std::move(row));
    }
    words.tables.push_back(std::move(table));
    return words;
}

ScreenDefinition Window() {
    ScreenDefinition screen;
    screen.code = Code;
    screen.title = "Skipping Habit Table";
    screen.menu = {"menu9", {NumberToTestPopup(), TimePeriodPopup()}};
    // The buttons adjoin: 7 + 208 = 215 and 215 + 208 = 423. Changing one width means moving those
    // to its right.
    screen.buttons = {
        {ids::NumberDownButton, "Number DN", 7, 395, 208, 40},
        {ids::NumberUpButton, "Number UP", 215, 395, 208, 40},
        {ids::FirstStageExitButton, "Exit", 423, 395, 209, 40},
    };
    // Opening resets only the period; the tested number stays as the state holds it.
    screen.onOpen = [](AppState& state) { state.selection.SelectedPeriod = 1; };
    screen.paint = [](const AppState& state, DeviceContext& dc) {
        PaintSkipping(Shown(state), dc);
    };
    // A new number or period redraws only the table.
    screen.selectionRedraw = ids::RedrawSkippingTable;
    screen.redrawCommands = {ids::RedrawSkippingTable};
    screen.redraw = [](const AppState& state, DeviceContext& dc, int command) {
        // The command must also stand in redrawCommands above. Other commands draw nothing, and
        // the table part relies on the frame being on the window already.
        if (command == ids::RedrawSkippingTable) {
            PaintSkippingTable(Shown(state), dc);
        }
    };
    screen.words = Words;
    return screen;
}

Report Figures(const AppState& state) {
    const SkippingFigures f = Shown(state);
    Report report;
    // Number and period come from the computed figures, not from the state, so the report names
    // the values the tally was made with.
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
    // The vector copies its element out of the braced list, whose elements are const, so
    // ScreenEntry has to stay copyable despite the move.
    return {std::move(entry)};
}

}  // namespace keno::skipping
