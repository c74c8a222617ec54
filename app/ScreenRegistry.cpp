#include <map>

#include "app/RandomSet.h"
#include "framework/ScreenDefinition.h"
#include "screens/analyses/FrequencyAnalyzer.h"
#include "screens/analyses/RegressionAnalyzer.h"
#include "screens/entry/EnterNewData.h"
#include "screens/random/RandomGenerator.h"

namespace keno {

namespace {

void StartOnFirstPeriod(AppState& state) {
    state.SelectedPeriod = 1;
}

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
        screen.onOpen = StartOnFirstPeriod;
    }
    return screen;
}

// The main window: the logo, ten launch buttons and Exit Program. Its construction makes
// the first random set and starts on tested number 1.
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

std::map<int, ScreenDefinition> MakeScreens() {
    std::map<int, ScreenDefinition> screens;
    const auto add = [&screens](ScreenDefinition screen) {
        const int code = screen.code;
        screens.emplace(code, std::move(screen));
    };
    add(MainWindowScreen());
    add(FrequencyAnalyzerScreen());
    add(RegressionAnalyzerScreen());
    add(Pending(3, "Conjunction Analyzer", "menu3", ButtonDef{1013, "Exit", 527, 395, 105, 40},
                true));
    add(Pending(4, "'OVERDUE' Chart", "menu4", ButtonDef{1013, "Exit", 7, 395, 625, 40}, true));
    add(Pending(5, "Frequency Chart - Select Date", "menu5",
                ButtonDef{1013, "Exit", 318, 370, 310, 60}, false));
    add(Pending(6, "Patterns", "menu6", ButtonDef{1013, "Exit", 7, 395, 625, 40}, true));
    add(Pending(7, "Enter New or Change Old Data - Select Date", "menu7",
                ButtonDef{1013, "Exit", 318, 370, 310, 60}, false));
    add(Pending(8, "Archives - Trend Graph Select Date", "menu8",
                ButtonDef{1013, "Exit", 318, 370, 310, 60}, false));
    add(Pending(9, "Skipping Habit Table", "menu9", ButtonDef{1013, "Exit", 423, 395, 209, 40},
                true));
    add(RandomGeneratorScreen([](AppState& state, int last) { GenerateRandomSet(state, last); }));
    add(Pending(11, "Frequency Chart", "menu_1", ButtonDef{1012, "Exit", 403, 396, 230, 40},
                false));
    add(Pending(12, "Trend Graph", "menu_2", ButtonDef{1012, "Exit", 423, 395, 209, 40}, false));
    add(EnterNewDataScreen());
    return screens;
}

}  // namespace

const ScreenDefinition* FindScreen(int code) {
    static const std::map<int, ScreenDefinition> screens = MakeScreens();
    const auto it = screens.find(code);
    return it == screens.end() ? nullptr : &it->second;
}

}  // namespace keno
