// The Trend Graph as the program knows it: its window over its date selection, its help
// and its figures for `report`.
#include "data/Calendar.h"
#include "data/Text.h"
#include "framework/core/Ids.h"
#include "framework/core/ScreenEntry.h"
#include "screens/dates/selection/DateSelection.h"
#include "screens/dates/trend/TrendGraph.h"

namespace keno::trend {

namespace {

// Painting, the spoken words and the report each call this and compute the figures anew from the
// state, so nothing is cached that could go stale. The history and the selection are both read at
// the time of the call.
TrendFigures Shown(const AppState& state) {
    return ComputeTrend(state.history.store.Occurrences(), state.selection.SelectedDraw,
                        state.selection.TestedNumber, state.selection.DateText());
}

// A level with its sign: "+1.39", "-0.50", "0.00".
std::string LevelText(int y) {
    // Row 195 gives (220 - 195) / 18 = 1.39 and so "+1.39"; a row below the base line brings its
    // own minus sign. Rows are whole pixels, so the smallest level above zero is 1/18, shown as
    // "+0.06": a plus never stands before "0.00".
    const std::string text = FixedText(GridLevel(y), 2);
    return GridLevel(y) > 0 ? "+" + text : text;
}

// The dates, the line's end and the line draw by draw.
ScreenWords Words(const AppState& state) {
    const TrendFigures f = Shown(state);
    const DrawOccurrences& history = state.history.store.Occurrences();
    // The number comes from the figures, already held to 1..70, so the heading, the facts and the
    // lookups below agree even when the selection holds another value.
    const std::string number = std::to_string(f.testedNumber);
    WordsTable table{"The line draw by draw", "Draw", {"Holds " + number, "Level"}, {}};
    int drawn = 0;
    // Point 0 is the line's start at (7, 220) and belongs to no draw, so the walk begins at 1 and
    // point k stands for draw selectedDraw + k - 1. With an empty history that point is the only
    // one: the table gets no rows, and the level at the end reads "0.00".
    for (std::size_t k = 1; k < f.points.size(); ++k) {
        const int draw = f.selectedDraw + static_cast<int>(k) - 1;
        const bool holds = history.Holds(f.testedNumber, draw);
        drawn += holds ? 1 : 0;
        table.rows.push_back({Spoken(LongDateText(DateOfDraw(draw))),
                              {holds ? "yes" : "no", LevelText(f.points[k].y)}});
    }
    ScreenWords words;
    words.Fact("Tested number", number)
        .Fact("From", Spoken(f.startText))
        .Fact("To", Spoken(f.endText))
        .Fact("Draws", Spoken(f.spanLabel))
        .Fact("Drawn", std::to_string(drawn) + " of them")
        .Fact("Level at the end", LevelText(f.points.back().y) +
                                      " grid lines (it stays level while 2 in 7 draws "
                                      "hold the number)");
    words.tables.push_back(std::move(table));
    return words;
}

ScreenDefinition Window() {
    ScreenDefinition screen;
    screen.code = Code;
    screen.title = "Trend Graph";
    screen.menu = {"menu_2", {NumberToTestPopup()}};
    screen.buttons = {
        {ids::NumberDownButton, "Number DN", 7, 395, 208, 40},
        {ids::NumberUpButton, "Number UP", 215, 395, 208, 40},
        {ids::SecondStageExitButton, "Exit", 423, 395, 209, 40},
    };
    screen.paint = [](const AppState& state, DeviceContext& dc) { PaintTrend(Shown(state), dc); };
    screen.words = Words;
    return screen;
}

Report Figures(const AppState& state) {
    const TrendFigures f = Shown(state);
    ReportValue::Array points;
    // The start point is included, so there is one pair more than draws, at most 601. The values
    // are client pixels, where a smaller y is higher, not the grid levels that the words give.
    for (const TrendPoint& p : f.points) {
        points.push_back(ReportValue::Array{p.x, p.y});
    }
    Report report;
    // Both numbers are reported as ComputeTrend limited them, which can differ from what the
    // selection holds.
    report.Set("SelectedDraw", f.selectedDraw)
        .Set("TestedNumber", f.testedNumber)
        .Set("span_label", f.spanLabel)
        .Set("start_text", f.startText)
        .Set("end_text", f.endText)
        .Set("points", points);
    return report;
}

}  // namespace

std::vector<ScreenEntry> Entries() {
    ScreenEntry entry;
    entry.definition = Window();
    entry.stage = Stage::SecondStage;
    entry.opensOver = date_selection::TrendGraphSelection;
    entry.help = {
        1162, "Trend Graph Help",
        DialogResource{
            "DIALOG_8b",
            "Trend Graph Help",
            {57, 14, 206, 99},
            {DialogText(
                 6, 3, 196, 20,
                 "Graph shows Frequency Trend of Number Drawing between two Indicated Dates."),
             DialogText(
                 7, 28, 198, 26,
                 "When Red Line goes Up, it means the Frequency of Drawing a Particular Number "
                 "was Increasing, when it goes Down, Frequency was Decreasing."),
             DialogText(
                 6, 57, 200, 18,
                 "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
                 "'Number to Test' Menu."),
             OkButton(83, 79)}}};
    entry.cliName = "trend";
    // --draw picks the start date on the selection first.
    entry.settings = {date_selection::DrawSetting()};
    entry.report = Figures;
    return {std::move(entry)};
}

}  // namespace keno::trend
