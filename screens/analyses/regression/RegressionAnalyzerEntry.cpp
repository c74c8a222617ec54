// The Regression Analyzer as the program knows it: its window, its place on the main
// window, its help and its figures for `report`.
#include "framework/core/Ids.h"
#include "framework/core/ScreenEntry.h"
#include "screens/analyses/regression/RegressionAnalyzer.h"

namespace keno::regression {

namespace {

// Connects the regression figures to the program as a window, as words, as a report and as help.
// Shown computes the figures from the recent draws and the tested number in the state, and
// painting, Words and Figures each call it anew. Nothing is cached here, so a changed number or
// history shows up at the next call without any invalidation. Window gathers the callbacks into a
// screen definition, and Entries joins that definition with the launch button, the help dialog and
// the report function.
RegressionFigures Shown(const AppState& state) {
    return ComputeRegression(state.history.store.RecentWindow(), state.selection.TestedNumber);
}

// A percentage as drawn, without its brackets and with its sign where the screen cut it.
std::string Percent(std::string_view drawn) {
    std::string text(drawn);
    // The brackets belong to the drawn layout only: "{28.57%}" becomes "28.57%".
    std::erase(text, '{');
    std::erase(text, '}');
    text = Spoken(text);
    // This test comes before the sign is added, so an undefined "--.---%" is given as "none" and
    // not as a percentage.
    if (text.find("--") != std::string::npos) {
        return "none";
    }
    // A frequency of 100 is drawn as "100.00" because its text is cut to six characters; the sign
    // is put back here. Texts that still have their sign pass unchanged.
    return text.ends_with('%') ? text : text + "%";
}

// The factor, correlation and frequency of each period, and the draws that hold the number.
ScreenWords Words(const AppState& state) {
    const RegressionFigures f = Shown(state);
    std::vector<int> ago;
    // Walking from the newest position back lists the distances in ascending order: position 182
    // gives 0 and position 1 gives 181.
    for (int p = RingSlots; p >= 1; --p) {
        if (f.flags[static_cast<std::size_t>(p - 1)]) {
            ago.push_back(RingSlots - p);
        }
    }
    ScreenWords words;
    words.Fact("Tested number", std::to_string(f.testedNumber))
        .Fact("Drawn",
              std::to_string(ago.size()) + " of the last " + std::to_string(RingSlots) + " draws")
        .Fact("Draws ago (0 is the last draw)", ago.empty() ? "none" : NumberList(ago));
    WordsTable table{"Regression per period",
                     "Period",
                     {"Regression factor", "Correlation", "Correlation in percent", "Frequency",
                      "Expected frequency"},
                     {}};
    // The cells are made from the drawn texts and not from the raw doubles, so the words carry the
    // same rounding as the screen. Their order has to follow the column headings above.
    for (const RegressionPeriod& period : f.periods) {
        // Two dashes mark an undefined correlation. A single one is the minus of a negative value,
        // so the search has to be for the pair.
        const std::string correlation = Spoken(period.correlationText);
        table.rows.push_back({period.label,
                              {Spoken(period.factorText),
                               correlation.find("--") != std::string::npos ? "none" : correlation,
                               Percent(period.percentText), Percent(period.frequencyText),
                               Percent(ExpectedFrequencyText)}});
    }
    words.tables.push_back(std::move(table));
    return words;
}

ScreenDefinition Window() {
    ScreenDefinition screen;
    screen.code = Code;
    screen.title = "Regression Analyzer";
    screen.menu = {"menu2", {NumberToTestPopup()}};
    // The three buttons join edge to edge: 7 + 208 = 215, 215 + 208 = 423, and the last ends at
    // 632. Changing one width means moving the buttons after it.
    screen.buttons = {
        {ids::NumberDownButton, "Number DOWN", 7, 395, 208, 40},
        {ids::NumberUpButton, "Number UP", 215, 395, 208, 40},
        {ids::FirstStageExitButton, "Exit", 423, 395, 209, 40},
    };
    // This screen does not read the period, but opening it starts the period afresh.
    screen.onOpen = [](AppState& state) { state.selection.SelectedPeriod = 1; };
    // The figures are worked out on every paint, so the callback needs nothing prepared by onOpen.
    screen.paint = [](const AppState& state, DeviceContext& dc) {
        PaintRegression(Shown(state), dc);
    };
    screen.words = Words;
    return screen;
}

Report Figures(const AppState& state) {
    const RegressionFigures f = Shown(state);
    ReportValue::Array periods;
    // Raw values stand beside the drawn texts and can differ from them. On an exactly flat line b
    // and r may hold a tiny rounding error, while the texts show a plain zero. When there is no
    // correlation, r is set to an empty value and correlation_text holds the dashes.
    for (const RegressionPeriod& period : f.periods) {
        Report p;
        p.Set("label", period.label)
            .Set("mx", period.mx)
            .Set("my", period.my)
            .Set("b", period.b)
            .Set("a", period.a)
            .Set("r", period.r ? ReportValue(*period.r) : ReportValue())
            .Set("correlation_text", period.correlationText)
            .Set("percent_text", period.percentText)
            .Set("factor_text", period.factorText)
            .Set("frequency_text", period.frequencyText)
            .Set("yA", period.yA)
            .Set("yE", period.yE)
            .Set("line", ReportValue::Array{period.line.x1, period.line.y1, period.line.x2,
                                            period.line.y2});
        periods.push_back(p.AsValue());
    }
    Report report;
    // The flags go out in position order, oldest draw first, so the last one belongs to the newest
    // draw.
    report.Set("TestedNumber", f.testedNumber)
        .Set("flags", IntArray(f.flags))
        .Set("periods", periods);
    return report;
}

}  // namespace

std::vector<ScreenEntry> Entries() {
    ScreenEntry entry;
    entry.definition = Window();
    entry.launch = MainWindowPlace{.button = {1001, "Regression Analyses", 30, 295, 229, 35}};
    // The help text describes the number buttons, the 'Number to Test' menu and the coloured
    // lines, so it has to be kept in step with Window and PaintRegression.
    entry.help = {
        110, "Regression Analyzer Help",
        DialogResource{
            "DIALOG_2",
            "Regression Analyses Help",
            {24, 14, 272, 155},
            {DialogText(
                 6, 3, 264, 9,
                 "Analyze Frequency and Regression of Drawings during Indicated Period of Time."),
             DialogText(
                 6, 16, 254, 18,
                 "Colored Text show Regression Factor, Correlation Coefficient, and Frequency "
                 "(Expected Frequency in Brackets) of Drawing for Indicated Number."),
             DialogText(6, 35, 167, 9, "Each Color is attributed to a Particular Time-Period."),
             DialogText(
                 6, 45, 259, 18,
                 "Positive Regression Factor means Increasing the Number Drawing Frequency during "
                 "Tested Time-Period, Negative means Decreasing."),
             DialogText(
                 6, 64, 269, 27,
                 "Correlation Coefficient indicates how Closely the Line of Regression is Related "
                 "to Actual Increasing or Decreasing of Drawing Frequency. In Brackets "
                 "Correlation "
                 "Coefficient shown in Percents. The Best Possible Correlation = 1 or -1 (100 "
                 "%)."),
             DialogText(
                 6, 92, 243, 18,
                 "Graphic Representation of Regression for Particular Time-Period is shown on "
                 "Graph as a Colored Line. Vertical Lines show Actual Drawings."),
             DialogText(
                 6, 113, 232, 18,
                 "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
                 "'Number to Test' Menu."),
             OkButton(116, 134)}}};
    entry.cliName = "regression";
    // Only the function is stored here; the figures are computed when it is called with a state.
    entry.report = Figures;
    // A vector built from a braced list copies its elements out of the list, so ScreenEntry has to
    // stay copyable despite the move.
    return {std::move(entry)};
}

}  // namespace keno::regression
