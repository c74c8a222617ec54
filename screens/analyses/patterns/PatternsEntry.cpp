// Patterns as the program knows it: its window and its click on the grid, its place on
// the main window, its help and its figures for `report`.
#include <algorithm>

#include "data/Calendar.h"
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

PatternsFigures Shown(const AppState& state) {
    return ComputePatterns(state.history.store.RecentWindow(), state.selection.TestedNumber);
}

// Each draw of the grid with its date and numbers, and whether it holds the indicated one.
ScreenWords Words(const AppState& state) {
    const PatternsFigures f = Shown(state);
    const std::string number = std::to_string(f.testedNumber);
    WordsTable table{
        "The last 182 draws, oldest first", "Draw", {"Numbers", "Holds " + number}, {}};
    int drawn = 0;
    for (std::size_t first = 0; first + NumbersPerDraw <= f.ticks.size(); first += NumbersPerDraw) {
        std::vector<int> numbers;
        bool holds = false;
        for (std::size_t j = first; j < first + NumbersPerDraw; ++j) {
            numbers.push_back(f.ticks[j].number);
            holds = holds || f.ticks[j].tested;
        }
        drawn += holds ? 1 : 0;
        const int index = state.history.store.DrawIndexOfPosition(f.ticks[first].position);
        table.rows.push_back(
            {Spoken(LongDateText(DateOfDraw(index))), {NumberList(numbers), holds ? "yes" : "no"}});
    }
    ScreenWords words;
    if (const int cursor = Own(state).cursor.number; cursor != 0) {
        const auto times =
            std::count_if(f.ticks.begin(), f.ticks.end(),
                          [cursor](const PatternsTick& t) { return t.number == cursor; });
        words.cursor =
            std::to_string(cursor) + ", drawn in " + std::to_string(times) + " of the last " +
            std::to_string(RingSlots) + " draws" +
            (cursor == f.testedNumber ? ", the indicated number" : "; Enter indicates it");
    }
    words.Fact("Indicated number", number)
        .Fact("Drawn",
              std::to_string(drawn) + " of the last " + std::to_string(RingSlots) + " draws");
    words.tables.push_back(std::move(table));
    return words;
}

ScreenDefinition Window() {
    ScreenDefinition screen;
    screen.code = Code;
    screen.title = "Patterns";
    screen.menu = {"menu6", {}};
    screen.buttons = {{ids::FirstStageExitButton, "Exit", 7, 395, 625, 40}};
    // This screen does not read the period, but opening it starts the period afresh.
    screen.onOpen = [](AppState& state) {
        state.selection.SelectedPeriod = 1;
        state.screens.Fresh<PatternsState>();
    };
    screen.paint = [](const AppState& state, DeviceContext& dc) {
        PaintPatternsFrame(dc);
        PaintPatternsGrid(Shown(state), dc);
    };
    screen.redrawCommands = {ids::RedrawPatterns};
    screen.redraw = [](const AppState& state, DeviceContext& dc, int command) {
        if (command == ids::RedrawPatterns) {
            PaintPatternsGrid(Shown(state), dc);
        }
    };
    screen.ownEntries.OnLeftButtonDown(LeftButtonDown);
    // The keys go along the rows; Space or Enter clicks the row under the cursor.
    UseNumberKeys<PatternsState>(
        screen, [](const AppState& state) { return state.selection.TestedNumber; }, LeftButtonDown,
        [](int n) {
            return Event{EventKind::LeftButtonDown, 0, 300, PatternsClickYOf(n)};
        },
        PatternsRow);
    screen.words = Words;
    return screen;
}

Report Figures(const AppState& state) {
    const PatternsFigures f = Shown(state);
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
