// The 'OVERDUE' Chart as the program knows it: its window, its place on the main window,
// its help and its figures for `report`.
#include "data/Text.h"
#include "framework/core/Ids.h"
#include "framework/core/ScreenEntry.h"
#include "screens/analyses/overdue/OverdueChart.h"

namespace keno::overdue {

namespace {

// Each number's rating, as the bars stand for it.
ScreenWords Words(const AppState& state) {
    // The ratings always cover all five segments of the window, so SelectedPeriod plays no part
    // here, in the paint or in the report.
    const OverdueFigures f = ComputeOverdue(state.history.store.RecentWindow());
    ScreenWords words;
    // Frequent numbers rate low because each segment subtracts its weighted surplus over the
    // expected share. A number absent from all five gets (1 + 2 + 3 + 4 + 5) * 0.285714, about
    // 4.29, before the shift that brings the least rating to 0.
    words.Fact("Ratings", "0 is hot, drawn often lately; about 10 is overdue")
        .Fact("Lowest rating", FixedText(f.lo, 2))
        .Fact("Highest rating", FixedText(f.hi, 2));
    // The table shows the ratings after the shift, the ones the bars are drawn from, to two
    // decimals. The lambda borrows f and must not outlive this call.
    words.tables.push_back(PerNumberTable("Rating per number", "Rating", [&f](int n) {
        return FixedText(f.ratings[static_cast<std::size_t>(n)], 2);
    }));
    return words;
}

ScreenDefinition Window() {
    ScreenDefinition screen;
    screen.code = Code;
    screen.title = "'OVERDUE' Chart";
    screen.menu = {"menu4", {}};
    // Exit is the only button, as there is no period to choose.
    screen.buttons = {{ids::FirstStageExitButton, "Exit", 7, 395, 625, 40}};
    // The screen shows every period at once; it still starts the others on the first.
    screen.onOpen = [](AppState& state) { state.selection.SelectedPeriod = 1; };
    screen.paint = [](const AppState& state, DeviceContext& dc) {
        PaintOverdue(ComputeOverdue(state.history.store.RecentWindow()), dc);
    };
    screen.words = Words;
    return screen;
}

Report Figures(const AppState& state) {
    const OverdueFigures f = ComputeOverdue(state.history.store.RecentWindow());
    ReportValue::Array bars;
    for (const OverdueBar& bar : f.bars) {
        // Heights move in steps of 4, so they need not equal rating * scale. With scale 40, a
        // rating of 2.58 gives 4 * Trunc(25.8) = 100, not 103, and a top at 255.
        bars.push_back(
            ReportValue::Object{{"number", bar.number}, {"height", bar.height}, {"top", bar.top}});
    }
    Report report;
    // These are the ratings as drawn. When some rating was negative, lo is 0 and hi has been
    // raised by the same amount as every rating.
    report.Set("ratings", PerNumber(f.ratings))
        .Set("lo", f.lo)
        .Set("hi", f.hi)
        .Set("scale", f.scale)
        .Set("bars", bars);
    return report;
}

}  // namespace

std::vector<ScreenEntry> Entries() {
    ScreenEntry entry;
    entry.definition = Window();
    entry.launch = MainWindowPlace{.button = {1003, "'OVERDUE' Chart", 70, 365, 229, 35}};
    entry.help = {
        112, "'OVERDUE' Chart Help",
        DialogResource{
            "DIALOG_4",
            "'OVERDUE' Chart Analyses Help",
            {22, 14, 274, 72},
            {DialogText(
                 6, 3, 270, 18,
                 "Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near "
                 "Future, if there is a Tendency for the Frequencies to become 'Equal'."),
             DialogText(
                 6, 25, 264, 18,
                 "Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number; drawn very Often "
                 "Recently, and 10 meaning very 'COLD' Number, 'overdue' for Drawing(?)."),
             OkButton(117, 48)}}};
    entry.cliName = "overdue";
    entry.report = Figures;
    // The entry is copied from the braced list into the vector, so it must remain copyable.
    return {std::move(entry)};
}

}  // namespace keno::overdue
