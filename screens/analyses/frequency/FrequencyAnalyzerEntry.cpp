// The Frequency Analyzer as the program knows it: its window, its place on the main
// window, its help and its figures for `report`.
#include "framework/core/ScreenEntry.h"
#include "screens/analyses/frequency/FrequencyAnalyzer.h"
#include "screens/common/PeriodButtons.h"

namespace keno::frequency {

namespace {

// The period is read from the shared selection at each call, so the paint, the words and the
// report follow the chosen button without keeping figures of their own.
FrequencyFigures Shown(const AppState& state) {
    return ComputeFrequency(state.history.store.RecentWindow(), state.selection.SelectedPeriod);
}

ScreenWords Words(const AppState& state) {
    const FrequencyFigures f = Shown(state);
    ScreenWords words;
    words.Fact("Period", f.label)
        .Fact("Greatest count", std::to_string(f.G))
        .Fact("Least count", std::to_string(f.L));
    // The lambda holds f by reference, so it is good only until Words returns. Entry n of counts
    // belongs to number n, so no offset is needed.
    words.tables.push_back(PerNumberTable("Times drawn per number", "Times", [&f](int n) {
        return std::to_string(f.counts[static_cast<std::size_t>(n)]);
    }));
    return words;
}

ScreenDefinition Window() {
    ScreenDefinition screen;
    screen.code = Code;
    screen.title = "Frequency Analyzer";
    screen.menu = {"menu1", {}};
    screen.buttons = PeriodButtonsAndExit("1 Week");
    // SelectedPeriod is shared between screens, so it is set back to 1 here; otherwise the period
    // left by another screen would show. There is no state of the screen's own to renew.
    screen.onOpen = [](AppState& state) { state.selection.SelectedPeriod = 1; };
    screen.paint = [](const AppState& state, DeviceContext& dc) {
        // The figures are computed anew at every paint, so a changed period or draw history shows
        // at the next one.
        PaintFrequency(Shown(state), dc);
    };
    screen.words = Words;
    return screen;
}

Report Figures(const AppState& state) {
    const FrequencyFigures f = Shown(state);
    // The list holds unlabelled steps too, so each entry says whether it is labelled.
    ReportValue::Array marks;
    for (const FrequencyMark& mark : f.marks) {
        marks.push_back(
            ReportValue::Object{{"y", mark.y}, {"value", mark.value}, {"labelled", mark.labelled}});
    }
    Report report;
    // S is the pixels per count and L the count at the base, so a reader can check any bar: its
    // height is (count - L) * S.
    report.Set("SelectedPeriod", f.selectedPeriod)
        .Set("label", f.label)
        .Set("counts", PerNumber(f.counts))
        .Set("G", f.G)
        .Set("L", f.L)
        .Set("S", f.S)
        .Set("E", f.E)
        .Set("marks", marks)
        .Set("bars", BarTops(f.bars));
    return report;
}

}  // namespace

std::vector<ScreenEntry> Entries() {
    ScreenEntry entry;
    entry.definition = Window();
    entry.launch = MainWindowPlace{.button = {1000, "Frequency Analyses", 10, 260, 229, 35}};
    entry.help = {
        109, "Frequency Analyzer Help",
        DialogResource{
            "DIALOG_1",
            "Frequency Analyses Help",
            {76, 14, 169, 61},
            {DialogText(
                 6, 5, 158, 21,
                 "Analyze how many Times Numbers were drawn during Indicated Period of Time."),
             DialogText(6, 27, 161, 9, "To Select Time-Period press Appropriate Button."),
             OkButton(64, 40)}}};
    entry.cliName = "frequency";
    entry.report = Figures;
    // Building the vector from a braced list copies the entry once more, so everything put in it,
    // the callbacks included, must be copyable.
    return {std::move(entry)};
}

}  // namespace keno::frequency
