// Patterns as the program knows it: its window and its click on the grid, its place on
// the main window, its help and its figures for `report`.
#include "framework/core/Ids.h"
#include "framework/core/ScreenEntry.h"
#include "screens/analyses/patterns/Patterns.h"

namespace keno::patterns {

namespace {

// A click on a row tests that row's number, and only the grid is redrawn; the x of a
// click plays no part, and a click at y 18 selects nothing but still redraws.
void LeftButtonDown(AppState& state, ScreenHandle& window, const Event& event) {
    if (!PatternsTakesClick(event.y)) {
        return;
    }
    if (const int number = PatternsNumberAt(event.y); number != 0) {
        state.selection.TestedNumber = number;
    }
    window.RequestRedraw(ids::RedrawPatterns);
}

ScreenDefinition Window() {
    ScreenDefinition screen;
    screen.code = Code;
    screen.title = "Patterns";
    screen.menu = {"menu6", {}};
    screen.buttons = {{ids::FirstStageExitButton, "Exit", 7, 395, 625, 40}};
    // This screen does not read the period, but opening it starts the period afresh.
    screen.onOpen = [](AppState& state) { state.selection.SelectedPeriod = 1; };
    screen.paint = [](const AppState& state, DeviceContext& dc) {
        PaintPatternsFrame(dc);
        PaintPatternsGrid(
            ComputePatterns(state.history.store.RecentWindow(), state.selection.TestedNumber), dc);
    };
    screen.redrawCommands = {ids::RedrawPatterns};
    screen.redraw = [](const AppState& state, DeviceContext& dc, int command) {
        if (command == ids::RedrawPatterns) {
            PaintPatternsGrid(
                ComputePatterns(state.history.store.RecentWindow(), state.selection.TestedNumber),
                dc);
        }
    };
    screen.ownEntries.OnLeftButtonDown(LeftButtonDown);
    return screen;
}

Report Figures(const AppState& state) {
    const PatternsFigures f =
        ComputePatterns(state.history.store.RecentWindow(), state.selection.TestedNumber);
    ReportValue::Array ticks;
    ReportValue::Array column;
    for (const PatternsTick& tick : f.ticks) {
        column.emplace_back(tick.number);
        if (static_cast<int>(column.size()) == NumbersPerDraw) {
            ticks.emplace_back(std::move(column));
            column = {};
        }
    }
    Report report;
    report.Set("TestedNumber", f.testedNumber).Set("ticks", ticks);
    return report;
}

}  // namespace

std::vector<ScreenEntry> Entries() {
    ScreenEntry entry;
    entry.definition = Window();
    entry.launch = MainWindowPlace{.button = {1005, "Patterns", 399, 260, 229, 35},
                                   .helpItem = "'Patterns' Help"};
    entry.help = {
        114, "Patterns Help",
        DialogResource{
            "DIALOG_6",
            "'PATTERNS' Analyses Help",
            {60, 14, 198, 95},
            {DialogText(6, 3, 186, 9, "Analyze 'Patterns' composed from Past 6 Month Draws."),
             DialogText(
                 6, 17, 188, 28,
                 "Each Small Vertical Magenta Line represents one Draw of a Number. Numbers are "
                 "each in One Row of Magenta Lines. Indicated Number is Highlighted with Yellow "
                 "Color."),
             DialogText(
                 6, 49, 185, 20,
                 "To change Indicated Number click the Left Mouse Button over the Row or Draw of "
                 "Interest."),
             OkButton(79, 73)}}};
    entry.cliName = "patterns";
    entry.report = Figures;
    return {std::move(entry)};
}

}  // namespace keno::patterns
