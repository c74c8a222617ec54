// The Frequency Chart as the program knows it: its window over its date selection, its
// help and its figures for `report`.
#include "framework/core/Ids.h"
#include "framework/core/ScreenEntry.h"
#include "screens/dates/frequency-chart/FrequencyChart.h"
#include "screens/dates/selection/DateSelection.h"

namespace keno::frequency_chart {

namespace {

// Turns the draw picked on the date selection into the Frequency Chart's painted window, spoken
// words and report. All three take their figures from Shown, which computes them anew from the
// stored draws and SelectedDraw, so they agree as long as that state is unchanged. SelectedDraw
// has to be set before the chart opens, because nothing here moves it. Entries ties these
// functions to the window and places it as a second stage over the selection.
FrequencyChartFigures Shown(const AppState& state) {
    return ComputeFrequencyChart(state.history.store.Occurrences(), state.selection.SelectedDraw,
                                 state.selection.DateDrawsText());
}

ScreenWords Words(const AppState& state) {
    const FrequencyChartFigures f = Shown(state);
    ScreenWords words;
    words.Fact("From", Spoken(FirstDrawText))
        .Fact("To", Spoken(f.dateDrawsText))
        .Fact("Greatest count", std::to_string(f.Max))
        .Fact("Least count", std::to_string(f.Min));
    // The callback borrows f, which lives only until Words returns, so the table has to be filled
    // by then. The number indexes counts directly because entry 0 is unused, whereas the bars hold
    // number n at n - 1.
    words.tables.push_back(PerNumberTable("Times drawn per number", "Times", [&f](int n) {
        return std::to_string(f.counts[static_cast<std::size_t>(n)]);
    }));
    return words;
}

ScreenDefinition Window() {
    ScreenDefinition screen;
    screen.code = Code;
    screen.title = "Frequency Chart";
    screen.menu = {"menu_1", {}};
    screen.buttons = {{ids::SecondStageExitButton, "Exit", 403, 396, 230, 40}};
    screen.paint = [](const AppState& state, DeviceContext& dc) {
        PaintFrequencyChart(Shown(state), dc);
    };
    screen.words = Words;
    return screen;
}

Report Figures(const AppState& state) {
    const FrequencyChartFigures f = Shown(state);
    ReportValue::Array ticks;
    // Unlabelled ticks are listed too. The height is in pixels above the axis, so h = 100 is
    // painted at row 355 - 100 = 255. The list is empty when every number has the same count.
    for (const FrequencyChartTick& tick : f.ticks) {
        ticks.push_back(ReportValue::Object{
            {"h", tick.height}, {"value", tick.value}, {"labelled", tick.labelled}});
    }
    Report report;
    report.Set("SelectedDraw", f.selectedDraw)
        .Set("DateDrawsText", f.dateDrawsText)
        .Set("counts", PerNumber(f.counts))
        .Set("Max", f.Max)
        .Set("Min", f.Min)
        .Set("Scale", f.Scale)
        .Set("LabelEvery", f.LabelEvery)
        .Set("ticks", ticks)
        .Set("bars", BarTops(f.bars));
    return report;
}

}  // namespace

std::vector<ScreenEntry> Entries() {
    ScreenEntry entry;
    entry.definition = Window();
    entry.stage = Stage::SecondStage;
    entry.opensOver = date_selection::FrequencyChartSelection;
    entry.help = {
        1132, "Frequency Chart Help",
        DialogResource{
            "DIALOG_5b",
            "Frequency Chart Help",
            {85, 14, 141, 54},
            {DialogText(6, 3, 130, 26,
                        "Analyze Number of Times Numbers were drawn from Monday April 29, 1996 to "
                        "Selected Date."),
             OkButton(50, 33)}}};
    entry.cliName = "frequency-chart";
    // --draw picks the end date on the selection first.
    entry.settings = {date_selection::DrawSetting()};
    entry.report = Figures;
    return {std::move(entry)};
}

}  // namespace keno::frequency_chart
