#include "app/ScreenRegistry.h"

#include <QJsonArray>
#include <algorithm>

#include "app/RandomSet.h"
#include "app/ReportJson.h"
#include "framework/Ids.h"
#include "screens/analyses/ConjunctionAnalyzer.h"
#include "screens/analyses/FrequencyAnalyzer.h"
#include "screens/analyses/OverdueChart.h"
#include "screens/analyses/RegressionAnalyzer.h"

namespace keno {

namespace {

// --- Settings more than one screen accepts -------------------------------------------

// --- Screens not built yet -------------------------------------------------------------

// A screen whose analysis is not built yet: its title, code, menu and Exit button on an
// empty light grey work area.
ScreenDefinition Pending(int code, std::string title, std::string menu, ButtonDef exit,
                         bool resetsPeriod) {
    ScreenDefinition screen;
    screen.code = code;
    screen.title = std::move(title);
    screen.menu = std::move(menu);
    screen.buttons.push_back(std::move(exit));
    if (resetsPeriod) {
        screen.onOpen = [](AppState& state) { state.SelectedPeriod = 1; };
    }
    return screen;
}

ScreenEntry PendingEntry(ScreenDefinition definition, int launchButton) {
    ScreenEntry entry;
    entry.definition = std::move(definition);
    entry.launchButton = launchButton;
    return entry;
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
        GenerateRandomSet(state.RandomSet, 9);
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
        QJsonArray counts;
        for (int n = 1; n <= HighestNumber; ++n) {
            counts.append(f.counts[static_cast<std::size_t>(n)]);
        }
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
        report["counts"] = counts;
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
        QJsonArray counts;
        for (int n = 1; n <= HighestNumber; ++n) {
            counts.append(f.counts[static_cast<std::size_t>(n)]);
        }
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
        report["counts"] = counts;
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
        QJsonArray ratings;
        for (int n = 1; n <= HighestNumber; ++n) {
            ratings.append(f.ratings[static_cast<std::size_t>(n)]);
        }
        QJsonArray bars;
        for (const OverdueBar& bar : f.bars) {
            bars.append(
                QJsonObject{{"number", bar.number}, {"height", bar.height}, {"top", bar.top}});
        }
        QJsonObject report;
        report["ratings"] = ratings;
        report["lo"] = f.lo;
        report["hi"] = f.hi;
        report["scale"] = f.scale;
        report["bars"] = bars;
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
    entries.push_back(PendingEntry(Pending(5, "Frequency Chart - Select Date", "menu5",
                                           ButtonDef{1013, "Exit", 318, 370, 310, 60}, false),
                                   1004));
    entries.push_back(PendingEntry(
        Pending(6, "Patterns", "menu6", ButtonDef{1013, "Exit", 7, 395, 625, 40}, true), 1005));
    entries.push_back(PendingEntry(Pending(7, "Enter New or Change Old Data - Select Date", "menu7",
                                           ButtonDef{1013, "Exit", 318, 370, 310, 60}, false),
                                   1006));
    entries.push_back(PendingEntry(Pending(8, "Archives - Trend Graph Select Date", "menu8",
                                           ButtonDef{1013, "Exit", 318, 370, 310, 60}, false),
                                   1007));
    entries.push_back(PendingEntry(Pending(9, "Skipping Habit Table", "menu9",
                                           ButtonDef{1013, "Exit", 423, 395, 209, 40}, true),
                                   1008));
    entries.push_back(PendingEntry(Pending(10, "Random Numbers Generator", "menu0",
                                           ButtonDef{1013, "Exit", 417, 386, 215, 50}, false),
                                   1009));
    entries.push_back(PendingEntry(
        Pending(11, "Frequency Chart", "menu_1", ButtonDef{1012, "Exit", 403, 396, 230, 40}, false),
        0));
    entries.push_back(PendingEntry(
        Pending(12, "Trend Graph", "menu_2", ButtonDef{1012, "Exit", 423, 395, 209, 40}, false),
        0));
    entries.push_back(
        PendingEntry(Pending(13, "Enter New Data", "menu_3",
                             ButtonDef{1012, "Exit without Saving", 360, 366, 273, 70}, false),
                     0));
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
