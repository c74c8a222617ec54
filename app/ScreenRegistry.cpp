#include "app/ScreenRegistry.h"

#include <QJsonArray>
#include <algorithm>

#include "app/RandomSet.h"
#include "app/ReportJson.h"
#include "data/DataFile.h"
#include "framework/Ids.h"
#include "screens/analyses/ConjunctionAnalyzer.h"
#include "screens/analyses/FrequencyAnalyzer.h"
#include "screens/analyses/OverdueChart.h"
#include "screens/analyses/Patterns.h"
#include "screens/analyses/RegressionAnalyzer.h"
#include "screens/analyses/SkippingHabitTable.h"
#include "screens/dates/CalendarPanel.h"
#include "screens/dates/DateSelection.h"
#include "screens/dates/FrequencyChart.h"
#include "screens/dates/TrendGraph.h"
#include "screens/entry/EnterNewData.h"
#include "screens/random/RandomGenerator.h"

namespace keno {

namespace {

// --- Settings more than one screen accepts -------------------------------------------

// --draw I: the selected draw of screens 5 and 8, and of the second stages over them.
// Like the navigation, it leaves the selection alone while a second stage is open.
CliSetting DrawSetting() {
    CliSetting setting;
    setting.name = "draw";
    setting.valueName = "I";
    setting.help =
        "Selects draw I, 0..DrawCount-1 (calendar screens 5 and 8, and the chart "
        "and graph over them).";
    setting.low = [](const AppState&) { return 0; };
    setting.high = [](const AppState& state) { return state.store.DrawCount() - 1; };
    setting.apply = [](AppState& state, int value) {
        if (state.ScreenCode > 10) {
            return;
        }
        state.SelectedDraw = value;
        PublishDateTexts(state);
    };
    setting.beforeSecondStage = true;
    return setting;
}

// --position P: the selected RecentWindow position of screen 7 (and of Enter New Data over
// it), with the draw it stands for.
CliSetting PositionSetting() {
    CliSetting setting;
    setting.name = "position";
    setting.valueName = "P";
    setting.help =
        "Selects RecentWindow position P, 1..183 (calendar screen 7, and the data entry over it).";
    setting.low = [](const AppState&) { return 1; };
    setting.high = [](const AppState&) { return NewDrawPosition; };
    setting.apply = [](AppState& state, int value) {
        if (state.ScreenCode > 10) {
            return;
        }
        state.RecentPosition = value;
        state.SelectedDraw = state.store.DrawIndexOfPosition(value);
        PublishDateTexts(state);
    };
    setting.beforeSecondStage = true;
    return setting;
}

// --- The main window -------------------------------------------------------------------

// The logo, ten launch buttons and Exit Program. Its construction makes the first random
// set and starts on tested number 1.
ScreenDefinition MainWindowScreen() {
    ScreenDefinition screen;
    screen.code = 0;
    screen.title = "Tarlowen 'Keno' Lottery Analyzer";
    screen.menu = "menum";
    screen.buttons = {
        {1000, "Frequency Analyses", 10, 260, 229, 35},
        {1001, "Regression Analyses", 30, 295, 229, 35},
        {1002, "Conjunction Analyses", 50, 330, 229, 35},
        {1003, "'OVERDUE' Chart", 70, 365, 229, 35},
        {1004, "Frequency Chart", 90, 400, 229, 35},
        {1005, "Patterns", 399, 260, 229, 35},
        {1008, "Skipping Habit Table", 379, 295, 229, 35},
        {1007, "Archives and Trend Analyses", 359, 330, 229, 35},
        {1006, "Enter New or Change Old Data", 339, 365, 229, 35},
        {1009, "Random Generator", 319, 400, 229, 35},
        {1010, "Exit Program", 259, 260, 120, 70},
    };
    screen.onOpen = [](AppState& state) {
        GenerateRandomSet(state, 9);
        state.TestedNumber = 1;
    };
    screen.paint = [](const AppState&, DeviceContext& dc) {
        dc.DrawPicture(Picture::Logo, 150, 50);
    };
    return screen;
}

ScreenEntry MainWindowEntry() {
    ScreenEntry entry;
    entry.definition = MainWindowScreen();
    entry.cliName = "main";
    entry.report = [](const AppState& state) {
        QJsonObject report;
        report["TestedNumber"] = state.TestedNumber;
        report["RandomSet"] = IntArray(state.RandomSet);
        report["DrawCount"] = state.store.DrawCount();
        return report;
    };
    return entry;
}

// --- Analyses --------------------------------------------------------------------------

ScreenEntry FrequencyAnalyzerEntry() {
    ScreenEntry entry;
    entry.definition = FrequencyAnalyzerScreen();
    entry.cliName = "frequency";
    entry.launchButton = 1000;
    entry.report = [](const AppState& state) {
        const FrequencyFigures f =
            ComputeFrequency(state.store.RecentWindow(), state.SelectedPeriod);
        QJsonArray marks;
        for (const FrequencyMark& mark : f.marks) {
            marks.append(
                QJsonObject{{"y", mark.y}, {"value", mark.value}, {"labelled", mark.labelled}});
        }
        QJsonArray bars;
        for (const FrequencyBar& bar : f.bars) {
            bars.append(QJsonObject{{"number", bar.number}, {"top", bar.top}});
        }
        QJsonObject report;
        report["SelectedPeriod"] = f.selectedPeriod;
        report["label"] = Json(f.label);
        report["counts"] = PerNumber(f.counts);
        report["G"] = f.G;
        report["L"] = f.L;
        report["S"] = f.S;
        report["E"] = f.E;
        report["marks"] = marks;
        report["bars"] = bars;
        return report;
    };
    return entry;
}

ScreenEntry RegressionAnalyzerEntry() {
    ScreenEntry entry;
    entry.definition = RegressionAnalyzerScreen();
    entry.cliName = "regression";
    entry.launchButton = 1001;
    entry.report = [](const AppState& state) {
        const RegressionFigures f =
            ComputeRegression(state.store.RecentWindow(), state.TestedNumber);
        QJsonArray flags;
        for (bool flag : f.flags) {
            flags.append(flag ? 1 : 0);
        }
        QJsonArray periods;
        for (const RegressionPeriod& period : f.periods) {
            QJsonObject p;
            p["label"] = Json(period.label);
            p["mx"] = period.mx;
            p["my"] = period.my;
            p["b"] = period.b;
            p["a"] = period.a;
            p["r"] = period.r ? QJsonValue(*period.r) : QJsonValue(QJsonValue::Null);
            p["correlation_text"] = Json(period.correlationText);
            p["percent_text"] = Json(period.percentText);
            p["factor_text"] = Json(period.factorText);
            p["frequency_text"] = Json(period.frequencyText);
            p["yA"] = period.yA;
            p["yE"] = period.yE;
            p["line"] = QJsonArray{period.line.x1, period.line.y1, period.line.x2, period.line.y2};
            periods.append(p);
        }
        QJsonObject report;
        report["TestedNumber"] = f.testedNumber;
        report["flags"] = flags;
        report["periods"] = periods;
        return report;
    };
    return entry;
}

ScreenEntry ConjunctionAnalyzerEntry() {
    ScreenEntry entry;
    entry.definition = ConjunctionAnalyzerScreen();
    entry.cliName = "conjunction";
    entry.launchButton = 1002;
    entry.report = [](const AppState& state) {
        const ConjunctionFigures f = ComputeConjunction(
            state.store.RecentWindow(), ConjunctionTestedNumber(state), state.SelectedPeriod);
        QJsonArray marks;
        for (const ConjunctionMark& mark : f.marks) {
            marks.append(QJsonObject{{"y", mark.y}, {"value", mark.value}});
        }
        QJsonArray bars;
        for (const ConjunctionBar& bar : f.bars) {
            bars.append(QJsonObject{{"number", bar.number}, {"top", bar.top}});
        }
        QJsonObject report;
        // The number the screen shows: a kept click decides it at every paint.
        report["TestedNumber"] = f.testedNumber;
        report["SelectedPeriod"] = f.selectedPeriod;
        report["counts"] = PerNumber(f.counts);
        report["drawn"] = f.drawn;
        report["max"] = f.max;
        report["min"] = f.min;
        report["scale"] = f.scale;
        report["step"] = f.step;
        report["marks"] = marks;
        report["bars"] = bars;
        return report;
    };
    return entry;
}

ScreenEntry OverdueChartEntry() {
    ScreenEntry entry;
    entry.definition = OverdueChartScreen();
    entry.cliName = "overdue";
    entry.launchButton = 1003;
    entry.report = [](const AppState& state) {
        const OverdueFigures f = ComputeOverdue(state.store.RecentWindow());
        QJsonArray bars;
        for (const OverdueBar& bar : f.bars) {
            bars.append(
                QJsonObject{{"number", bar.number}, {"height", bar.height}, {"top", bar.top}});
        }
        QJsonObject report;
        report["ratings"] = PerNumber(f.ratings);
        report["lo"] = f.lo;
        report["hi"] = f.hi;
        report["scale"] = f.scale;
        report["bars"] = bars;
        return report;
    };
    return entry;
}

ScreenEntry SkippingHabitTableEntry() {
    ScreenEntry entry;
    entry.definition = SkippingHabitTableScreen();
    entry.cliName = "skipping";
    entry.launchButton = 1008;
    entry.maxPeriod = 6;  // the only screen with "Since April 29, 1996"
    entry.report = [](const AppState& state) {
        const SkippingFigures f =
            ComputeSkipping(state.store, state.TestedNumber, state.SelectedPeriod);
        QJsonObject report;
        report["TestedNumber"] = f.testedNumber;
        report["SelectedPeriod"] = f.selectedPeriod;
        report["label"] = Json(f.label);
        report["counters"] = IntArray(f.counters);
        return report;
    };
    return entry;
}

ScreenEntry PatternsEntry() {
    ScreenEntry entry;
    entry.definition = PatternsScreen();
    entry.cliName = "patterns";
    entry.launchButton = 1005;
    entry.report = [](const AppState& state) {
        const PatternsFigures f = ComputePatterns(state.store.RecentWindow(), state.TestedNumber);
        QJsonArray ticks;
        QJsonArray column;
        for (const PatternsTick& tick : f.ticks) {
            column.append(tick.number);
            if (column.size() == NumbersPerDraw) {
                ticks.append(column);
                column = QJsonArray();
            }
        }
        QJsonObject report;
        report["TestedNumber"] = f.testedNumber;
        report["ticks"] = ticks;
        return report;
    };
    return entry;
}

// --- Date selections -------------------------------------------------------------------

// The calendar's figures, also while the second stage is open over the selection.
QJsonObject CalendarReport(const AppState& state, bool withPosition) {
    const CalendarFigures f = ComputeCalendar(state);
    QJsonArray cells;
    for (const CalendarCell& cell : f.cells) {
        cells.append(cell.day);
    }
    QJsonArray numbers;
    for (const CalendarBox& box : f.boxes) {
        numbers.append(box.number);
    }
    QJsonObject report;
    report["SelectedDraw"] = state.SelectedDraw;
    if (withPosition) {
        report["RecentPosition"] = state.RecentPosition;
    }
    report["DateText"] = Json(state.DateText);
    report["DateDrawsText"] = Json(state.DateDrawsText);
    report["month"] = f.date.month;
    report["year"] = f.date.year;
    report["first_weekday"] = f.grid.firstWeekday;
    report["cells"] = cells;
    report["marked_cell"] = f.markedCell;
    report["numbers"] = numbers;
    return report;
}

ScreenEntry DateSelectionEntry(ScreenDefinition definition, int launchButton) {
    ScreenEntry entry;
    const bool dataEntry = definition.code == 7;
    entry.definition = std::move(definition);
    entry.cliName = "calendar";
    entry.launchButton = launchButton;
    entry.settings = {dataEntry ? PositionSetting() : DrawSetting()};
    entry.report = [dataEntry](const AppState& state) { return CalendarReport(state, dataEntry); };
    return entry;
}

// --- Date-range views ------------------------------------------------------------------

// Opened over screen 5 by its button 1023; --draw picks the end date there first.
ScreenEntry FrequencyChartEntry() {
    ScreenEntry entry;
    entry.definition = FrequencyChartScreen();
    entry.cliName = "frequency-chart";
    entry.settings = {DrawSetting()};
    entry.report = [](const AppState& state) {
        const FrequencyChartFigures f = ComputeFrequencyChart(
            state.store.Occurrences(), state.SelectedDraw, state.DateDrawsText);
        QJsonArray ticks;
        for (const FrequencyChartTick& tick : f.ticks) {
            ticks.append(
                QJsonObject{{"h", tick.h}, {"value", tick.value}, {"labelled", tick.labelled}});
        }
        QJsonArray bars;
        for (const FrequencyChartBar& bar : f.bars) {
            bars.append(QJsonObject{{"number", bar.number}, {"top", bar.top}});
        }
        QJsonObject report;
        report["SelectedDraw"] = f.selectedDraw;
        report["DateDrawsText"] = Json(f.dateDrawsText);
        report["counts"] = PerNumber(f.counts);
        report["Max"] = f.Max;
        report["Min"] = f.Min;
        report["Scale"] = f.Scale;
        report["LabelEvery"] = f.LabelEvery;
        report["ticks"] = ticks;
        report["bars"] = bars;
        return report;
    };
    return entry;
}

// Opened over screen 8 by its button 1023; --draw picks the start date there first.
ScreenEntry TrendGraphEntry() {
    ScreenEntry entry;
    entry.definition = TrendGraphScreen();
    entry.cliName = "trend";
    entry.settings = {DrawSetting()};
    entry.report = [](const AppState& state) {
        const TrendFigures f = ComputeTrend(state.store.Occurrences(), state.SelectedDraw,
                                            state.TestedNumber, state.DateText);
        QJsonArray points;
        for (const TrendPoint& p : f.points) {
            points.append(QJsonArray{p.x, p.y});
        }
        QJsonObject report;
        report["SelectedDraw"] = f.selectedDraw;
        report["TestedNumber"] = f.testedNumber;
        report["span_label"] = Json(f.spanLabel);
        report["start_text"] = Json(f.startText);
        report["end_text"] = Json(f.endText);
        report["points"] = points;
        return report;
    };
    return entry;
}

// --- Data entry and random numbers ----------------------------------------------------

ScreenEntry EnterNewDataEntry() {
    ScreenEntry entry;
    entry.definition =
        EnterNewDataScreen([](AppState& state, const DrawRecord& numbers, StoreError* error) {
            return CommitDraw(state.store, QString::fromStdString(state.dataFilePath),
                              state.RecentPosition, numbers, error, &state.dataFileStamp);
        });
    entry.cliName = "entry";
    entry.settings = {PositionSetting()};
    entry.savingIds = {ids::SaveDrawButton};
    entry.report = [](const AppState& state) {
        QJsonObject report;
        report["RecentPosition"] = state.RecentPosition;
        report["SelectedDraw"] = state.SelectedDraw;
        report["DateText"] = Json(state.DateText);
        report["EditSlots"] = IntArray(state.EditSlots);
        report["DataValid"] = state.DataValid;
        return report;
    };
    return entry;
}

ScreenEntry RandomGeneratorEntry() {
    ScreenEntry entry;
    entry.definition =
        RandomGeneratorScreen([](AppState& state, int last) { GenerateRandomSet(state, last); });
    entry.cliName = "random";
    entry.launchButton = 1009;
    CliSetting count;
    count.name = "count";
    count.valueName = "K";
    count.help = "Makes a new set of K numbers, 2..10, as \"Numbers to Generate\" does (random).";
    count.low = [](const AppState&) { return 2; };
    count.high = [](const AppState&) { return 10; };
    // The request the menu command leaves; the repaint that follows carries it out.
    count.apply = [](AppState& state, int value) { state.RandomLastIndex = value + 8; };
    entry.settings = {count};
    entry.report = [](const AppState& state) {
        const RandomFigures f = ComputeRandomFigures(state.RandomSet, state.RandomLastIndex);
        QJsonObject report;
        report["RandomSet"] = IntArray(state.RandomSet);
        report["RandomLastIndex"] = state.RandomLastIndex;
        report["shown"] = IntArray(f.shown);
        return report;
    };
    return entry;
}

std::vector<ScreenEntry> MakeEntries() {
    std::vector<ScreenEntry> entries;
    entries.push_back(MainWindowEntry());
    entries.push_back(FrequencyAnalyzerEntry());
    entries.push_back(RegressionAnalyzerEntry());
    entries.push_back(ConjunctionAnalyzerEntry());
    entries.push_back(OverdueChartEntry());
    entries.push_back(DateSelectionEntry(FrequencyChartDateScreen(), 1004));
    entries.push_back(PatternsEntry());
    entries.push_back(DateSelectionEntry(DataEntryDateScreen(), 1006));
    entries.push_back(DateSelectionEntry(TrendGraphDateScreen(), 1007));
    entries.push_back(SkippingHabitTableEntry());
    entries.push_back(RandomGeneratorEntry());
    entries.push_back(FrequencyChartEntry());
    entries.push_back(TrendGraphEntry());
    entries.push_back(EnterNewDataEntry());
    std::sort(entries.begin(), entries.end(), [](const ScreenEntry& a, const ScreenEntry& b) {
        return a.definition.code < b.definition.code;
    });
    return entries;
}

}  // namespace

const std::vector<ScreenEntry>& ScreenEntries() {
    static const std::vector<ScreenEntry> entries = MakeEntries();
    return entries;
}

const ScreenEntry* FindScreenEntry(int code) {
    for (const ScreenEntry& entry : ScreenEntries()) {
        if (entry.definition.code == code) {
            return &entry;
        }
    }
    return nullptr;
}

const ScreenDefinition* FindScreenDefinition(int code) {
    const ScreenEntry* entry = FindScreenEntry(code);
    return entry == nullptr ? nullptr : &entry->definition;
}

std::vector<const ScreenEntry*> FindScreenEntries(std::string_view cliName) {
    std::vector<const ScreenEntry*> found;
    if (cliName.empty()) {
        return found;
    }
    for (const ScreenEntry& entry : ScreenEntries()) {
        if (entry.cliName == cliName) {
            found.push_back(&entry);
        }
    }
    return found;
}

}  // namespace keno
