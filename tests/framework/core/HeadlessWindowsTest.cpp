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
        shownState.RandomSeed = unshownState.RandomSeed = 7;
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
        EXPECT_EQ(shownState.ScreenCode, unshownState.ScreenCode);
        EXPECT_EQ(shownState.TestedNumber, unshownState.TestedNumber);
        EXPECT_EQ(shownState.SelectedPeriod, unshownState.SelectedPeriod);
        EXPECT_EQ(shownState.SelectedDraw, unshownState.SelectedDraw);
        EXPECT_EQ(shownState.RecentPosition, unshownState.RecentPosition);
        EXPECT_EQ(shownState.RandomSet, unshownState.RandomSet);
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
