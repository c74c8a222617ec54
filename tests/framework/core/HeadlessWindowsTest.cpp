// The windows report drives without a window system against the program's own: every
// button and menu command of every window, pressed in both, leaves the same window open,
// the same state and figures, and the same commands greyed.
#include "framework/core/HeadlessWindows.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <set>

#include "framework/window/MenuBuilder.h"
#include "framework/window/WindowStack.h"
#include "screens/ScreenRegistry.h"
#include "screens/random/RandomGenerator.h"

namespace keno {
namespace {

bool Same(const ReportValue& a, const ReportValue& b) {
    if (a.kind != b.kind || a.boolean != b.boolean || a.integer != b.integer || a.real != b.real ||
        a.text != b.text || a.items.size() != b.items.size() ||
        a.fields.size() != b.fields.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        if (!Same(a.items[i], b.items[i])) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.fields.size(); ++i) {
        if (a.fields[i].key != b.fields[i].key || !Same(a.fields[i].value, b.fields[i].value)) {
            return false;
        }
    }
    return true;
}

// The same start in both: the built-in draws, one seed.
struct BothWays {
    AppState shownState;
    AppState unshownState;
    WindowStack shown{shownState, Screens()};
    HeadlessWindows unshown{unshownState, Screens()};

    BothWays() {
        random_numbers::SeedEverySet(shownState, 7);
        random_numbers::SeedEverySet(unshownState, 7);
        shown.SetShowWindows(false);
        shown.SetRunDialogsModally(false);
        shown.CreateMainWindow();
        unshown.CreateMainWindow();
    }

    void Press(int id) {
        const EventKind kind = unshown.HasButton(id) ? EventKind::Button : EventKind::Command;
        EXPECT_EQ(shown.Top()->Button(id) != nullptr, unshown.HasButton(id)) << id;
        shown.Top()->Handle(Event{kind, id, 0, 0});
        unshown.Handle(Event{kind, id, 0, 0});
    }

    // The ids a user could try on the window on top.
    std::vector<int> Ids() const {
        const ScreenDefinition& top = unshown.Top();
        std::set<int> ids;
        for (const ButtonDef& button : top.buttons) {
            ids.insert(button.id);
        }
        ForEachMenuItem(top.menu, [&ids](const MenuItem& item) { ids.insert(item.id); });
        return {ids.begin(), ids.end()};
    }

    void ExpectAlike(const std::string& after) {
        SCOPED_TRACE(after);
        ASSERT_EQ(shown.Top()->Code(), unshown.Top().code);
        EXPECT_EQ(shownState.navigation.ScreenCode(), unshownState.navigation.ScreenCode());
        EXPECT_EQ(shownState.selection.TestedNumber, unshownState.selection.TestedNumber);
        EXPECT_EQ(shownState.selection.SelectedPeriod, unshownState.selection.SelectedPeriod);
        EXPECT_EQ(shownState.selection.SelectedDraw, unshownState.selection.SelectedDraw);
        EXPECT_EQ(shownState.selection.RecentPosition, unshownState.selection.RecentPosition);
        EXPECT_EQ(random_numbers::Own(shownState).RandomSet,
                  random_numbers::Own(unshownState).RandomSet);
        // Both stacks show what their navigation holds.
        EXPECT_EQ(shownState.navigation.Windows(), unshownState.navigation.Windows());
        std::vector<WindowCode> shownCodes;
        for (const ScreenWindow* window : shown.Windows()) {
            shownCodes.push_back(window->Code());
        }
        EXPECT_EQ(shownCodes, shownState.navigation.Windows());
        for (int id : Ids()) {
            EXPECT_EQ(shown.Top()->CanPress(id), unshown.CanPress(id)) << "id " << id;
        }
        const ScreenEntry& open = *Screens().Find(unshown.Top().code);
        if (open.report) {
            EXPECT_TRUE(
                Same(open.report(shownState).AsValue(), open.report(unshownState).AsValue()))
                << "the figures of " << open.definition.title << " differ";
        }
    }
};

// How a user reaches a window from the main window.
std::vector<int> WayTo(const ScreenEntry& entry) {
    if (const ScreenEntry* selection = Screens().SelectionUnder(entry.definition.code)) {
        return {selection->launch->button.id, 1023};
    }
    if (entry.launch) {
        return {entry.launch->button.id};
    }
    return {};
}

TEST(HeadlessWindows, EveryPressOfEveryWindowEndsAsInTheProgramsWindows) {
    for (const ScreenEntry& entry : Screens().Entries()) {
        SCOPED_TRACE(entry.definition.title);
        std::vector<int> ids;
        {
            BothWays both;
            for (int id : WayTo(entry)) {
                both.Press(id);
            }
            both.ExpectAlike("opening");
            ids = both.Ids();
        }
        for (int id : ids) {
            BothWays both;
            for (int step : WayTo(entry)) {
                both.Press(step);
            }
            if (entry.writesDataFile && entry.writesDataFile(both.unshownState, id)) {
                continue;
            }
            if (both.shown.Top()->CanPress(id)) {
                both.Press(id);
            }
            both.ExpectAlike("pressing " + std::to_string(id));
            // And once more on whatever is open now, for the second step of a flow.
            for (int next : both.Ids()) {
                if (both.shown.Top()->CanPress(next) &&
                    !(Screens().Find(both.unshown.Top().code)->writesDataFile &&
                      Screens()
                          .Find(both.unshown.Top().code)
                          ->writesDataFile(both.unshownState, next))) {
                    both.Press(next);
                    both.ExpectAlike("pressing " + std::to_string(id) + " then " +
                                     std::to_string(next));
                    break;
                }
            }
        }
    }
}

// Which windows are open after each way in and out that the program has always had: the
// launch buttons, the first-stage Exit, button 1023 and the second stages' Exit, and the
// presses that must change nothing. Both stacks hold the same windows as their navigation.
TEST(HeadlessWindows, TheNavigationFollowsEveryWayInAndOut) {
    struct Flow {
        std::vector<int> presses;
        std::vector<WindowCode> open;
    };
    const Flow flows[] = {
        {{}, {0}},
        {{1000}, {0, 1}},
        {{1001}, {0, 2}},
        {{1002}, {0, 3}},
        {{1003}, {0, 4}},
        {{1004}, {0, 5}},
        {{1005}, {0, 6}},
        {{1006}, {0, 7}},
        {{1007}, {0, 8}},
        {{1008}, {0, 9}},
        {{1009}, {0, 10}},
        {{1009, 1013}, {0}},
        {{1004, 1023}, {0, 5, 11}},
        {{1007, 1023}, {0, 8, 12}},
        {{1006, 1023}, {0, 7, 13}},
        {{1004, 1023, 1012}, {0, 5}},
        {{1007, 1023, 1012}, {0, 8}},
        {{1006, 1023, 1012}, {0, 7}},
        {{1006, 1023, 1012, 1013}, {0}},
        {{1004, 1023, 1012, 1023}, {0, 5, 11}},
        // A launch button's id on an open screen, Exit Program under a screen, button 1023
        // over a second stage: nothing moves.
        {{1000, 1001}, {0, 1}},
        {{1002, 1010}, {0, 3}},
        {{1004, 1023, 1023}, {0, 5, 11}},
    };
    for (const Flow& flow : flows) {
        std::string presses;
        for (int id : flow.presses) {
            presses += " " + std::to_string(id);
        }
        SCOPED_TRACE("pressing" + presses);
        BothWays both;
        for (int id : flow.presses) {
            both.Press(id);
        }
        both.ExpectAlike("the flow");
        EXPECT_EQ(both.unshownState.navigation.Windows(), flow.open);
        EXPECT_EQ(both.unshownState.navigation.ScreenCode(), flow.open.back());
    }

    // The Exit of a selection brought forward over its open second stage leaves both.
    BothWays both;
    both.Press(1004);
    both.Press(1023);
    ScreenWindow* selection = both.shown.Windows().at(1);
    selection->Handle(Event{EventKind::Button, 1013, 0, 0});
    EXPECT_EQ(both.shownState.navigation.Windows(), (std::vector<WindowCode>{0, 5, 11}));
    EXPECT_EQ(both.shown.Windows().size(), 3u);
}

TEST(HeadlessWindows, ExitsReturnWhereTheyCameFrom) {
    BothWays both;
    const ScreenEntry& entry = *Screens().Find(13);  // "Enter New Data" over its selection
    for (int id : WayTo(entry)) {
        both.Press(id);
    }
    ASSERT_EQ(both.unshown.Top().code, 13);
    both.Press(1012);  // its Exit: back to the selection
    both.ExpectAlike("second stage exit");
    EXPECT_EQ(both.unshown.Top().code, 7);
    both.Press(1013);
    both.ExpectAlike("first stage exit");
    EXPECT_EQ(both.unshown.Top().code, MainWindowCode);
    // Exit Program ends the program, which keeps its main window until then.
    both.Press(1010);
    EXPECT_EQ(both.unshown.Top().code, MainWindowCode);
}

}  // namespace
}  // namespace keno
