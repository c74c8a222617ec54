// The Conjunction Analyzer as the program knows it: its window and its click, its place
// on the main window, its help and its figures for `report`.
#include "framework/core/ScreenEntry.h"
#include "screens/analyses/conjunction/ConjunctionAnalyzer.h"
#include "screens/common/PeriodButtons.h"

namespace keno::conjunction {

namespace {

// A click over a number's label or bar tests that number on every screen from now on;
// the paint derives the same number from the kept x.
void LeftButtonDown(AppState& state, ScreenHandle& window, const Event& e) {
    // A press that is accepted leaves its x in the screen's own state and its number in the shared
    // selection. ConjunctionTestedNumber prefers the kept x while it stands, so the two have to be
    // set together.
    ConjunctionState& own = state.screens.Own<ConjunctionState>();
    if (!ConjunctionAcceptsClick(e.x, e.y)) {
        // The default clickX of 1000 stands for no click, so after a refused press the tested
        // number comes from TestedNumber again. That value is left alone, and no repaint is asked
        // for.
        own.clickX = ConjunctionState{}.clickX;
        return;
    }
    own.clickX = e.x;
    // Columns are 8 pixels wide: x 100 to 107 all pick number 8, since 8 * 8 + 36 = 100.
    state.selection.TestedNumber = ConjunctionNumberAt(e.x);
    window.InvalidateWorkArea();
}

// The paint, the words and the report all take their figures from here, so they agree for the same
// state. Nothing is cached: each call counts the window again.
ConjunctionFigures Shown(const AppState& state) {
    return ComputeConjunction(state.history.store.RecentWindow(), ConjunctionTestedNumber(state),
                              state.selection.SelectedPeriod);
}

ScreenWords Words(const AppState& state) {
    const ConjunctionFigures f = Shown(state);
    ScreenWords words;
    const int cursor = Own(state).cursor.number;
    // A cursor of 0 means that the keyboard is on no number, and the cursor text stays unset. The
    // tested number needs its own wording because its entry in counts is 0, which would read as
    // never drawn.
    if (cursor != 0) {
        words.cursor = cursor == f.testedNumber
                           ? std::to_string(cursor) + ", the tested number"
                           : std::to_string(cursor) + ", drawn with " +
                                 std::to_string(f.testedNumber) + " " +
                                 std::to_string(f.counts[static_cast<std::size_t>(cursor)]) +
                                 " times; Enter tests it";
    }
    words.Fact("Tested number", std::to_string(f.testedNumber))
        .Fact("Period", f.heading)
        .Fact("Drawn", std::to_string(f.drawn) + " " + f.timesText)
        .Fact("Greatest count", std::to_string(f.max))
        .Fact("Least count", std::to_string(f.min));
    // The rows come from the bars, not from counts, so the tested number has no row and the table
    // has 69.
    WordsTable table{"Times drawn with " + std::to_string(f.testedNumber), "Number", {"Times"}, {}};
    for (const ConjunctionBar& bar : f.bars) {
        table.rows.push_back({std::to_string(bar.number), {std::to_string(bar.count)}});
    }
    words.tables.push_back(std::move(table));
    return words;
}

ScreenDefinition Window() {
    ScreenDefinition screen;
    screen.code = Code;
    screen.title = "Conjunction Analyzer";
    screen.menu = {"menu3", {}};
    screen.buttons = PeriodButtonsAndExit("1 Weeks");
    // Each opening starts on period 1 with no kept click and no cursor. TestedNumber is not reset,
    // so the screen opens on the number chosen last.
    screen.onOpen = [](AppState& state) {
        state.selection.SelectedPeriod = 1;
        state.screens.Fresh<ConjunctionState>();
    };
    screen.paint = [](const AppState& state, DeviceContext& dc) {
        PaintConjunction(Shown(state), dc);
    };
    screen.ownEntries.OnLeftButtonDown(LeftButtonDown);
    // The keys go along the numbers; Space or Enter clicks the bar under the cursor.
    UseNumberKeys<ConjunctionState>(
        screen, ConjunctionTestedNumber, LeftButtonDown,
        [](int n) {
            // The key is turned into a press on the bar and goes through LeftButtonDown like a
            // real one. For number 10 the bar is at x 120, inside its click column 116 to 123, so
            // ConjunctionNumberAt gives 10 back. A change to the columns must keep this round
            // trip.
            return Event{EventKind::LeftButtonDown, 0, ConjunctionClickXOf(n), ConjunctionClickY};
        },
        ConjunctionColumn);
    screen.words = Words;
    return screen;
}

Report Figures(const AppState& state) {
    const ConjunctionFigures f = Shown(state);
    // Only the height and the value of each labelled step are reported; the padded text is a
    // matter of display.
    ReportValue::Array marks;
    for (const ConjunctionMark& mark : f.marks) {
        marks.push_back(ReportValue::Object{{"y", mark.y}, {"value", mark.value}});
    }
    Report report;
    // The number the screen shows: a kept click decides it at every paint.
    report.Set("TestedNumber", f.testedNumber)
        .Set("SelectedPeriod", f.selectedPeriod)
        .Set("counts", PerNumber(f.counts))
        .Set("drawn", f.drawn)
        .Set("max", f.max)
        .Set("min", f.min)
        .Set("scale", f.scale)
        .Set("step", f.step)
        .Set("marks", marks)
        .Set("bars", BarTops(f.bars));
    return report;
}

}  // namespace

std::vector<ScreenEntry> Entries() {
    ScreenEntry entry;
    entry.definition = Window();
    entry.launch = MainWindowPlace{.button = {1002, "Conjunction Analyses", 50, 330, 229, 35}};
    entry.help = {
        111, "Conjunction Analyzer Help",
        DialogResource{
            "DIALOG_3",
            "Conjunction Analyses Help",
            {59, 14, 199, 82},
            {DialogText(6, 3, 175, 18,
                        "Analyze how many Times Numbers were drawn with Particular Number during "
                        "Indicated Period of Time."),
             DialogText(6, 25, 169, 9, "Select Time-Period by clicking Appropriate Button."),
             DialogText(
                 6, 38, 196, 18,
                 "Select Number to test by Clicking the Left Mouse Button over the Number or "
                 "Vertical Line on Graph for that Number."),
             OkButton(79, 60)}}};
    entry.cliName = "conjunction";
    entry.report = Figures;
    // The vector copies its element out of the braced list, so ScreenEntry has to stay copyable;
    // the move only spares the copy into the list.
    return {std::move(entry)};
}

}  // namespace keno::conjunction
