/*
 * Dispatches single button and menu events through the shared response table to fake windows, then
 * reads back what each response asked of its window, its parent and the state. Window codes are
 * pushed on the state's navigation first, because the answer to an id can depend on what is on
 * top. A fake that holds the navigation also moves it when it opens or closes; one without it just
 * records the request, which shows what the response does by itself.
 */
#include <gtest/gtest.h>

#include "framework/core/ResponseTable.h"
#include "screens/ScreenRegistry.h"
#include "tests/framework/core/FakeScreenHandle.h"

namespace keno {
namespace {

using test::FakeScreenHandle;

// The program's shared responses over its own screens.
void Press(AppState& state, FakeScreenHandle& window, int id) {
    // The null screen table leaves the shared table as the only one that can answer. A failed
    // ASSERT here returns from this helper alone, so the calling test still runs its later checks.
    window.shared = &Screens().SharedResponses();
    ASSERT_TRUE(Dispatch(nullptr, state, window, {EventKind::Button, id}));
}
void Choose(AppState& state, FakeScreenHandle& window, int id) {
    window.shared = &Screens().SharedResponses();
    ASSERT_TRUE(Dispatch(nullptr, state, window, {EventKind::Command, id}));
}

// The windows with these codes open over the main window, as the stacks leave them.
void OpenOver(AppState& state, std::initializer_list<WindowCode> codes) {
    // The last code ends up on top: {5, 11} gives the windows 0, 5, 11 and the screen code 11.
    for (const WindowCode code : codes) {
        state.navigation.Push(code);
    }
}

std::vector<int> MainMenuItems() {
    std::vector<int> ids{12};
    for (int id = 109; id <= 118; ++id)
        ids.push_back(id);
    return ids;
}

TEST(SharedResponses, LaunchButtonsOpenTheirScreenOnlyFromTheMainWindow) {
    for (int button = 1000; button <= 1009; ++button) {
        AppState state;
        // This fake gets no navigation, so the launch is recorded without moving the state. Button
        // 1000 must open code 1 and button 1009 code 10.
        FakeScreenHandle main;
        Press(state, main, button);
        ASSERT_EQ(main.opened, std::vector<int>{button - 999}) << button;
        for (int id : MainMenuItems()) {
            // at() throws for an id that was never set, so an item the response skipped fails the
            // test too.
            EXPECT_FALSE(main.menu.at(id)) << "item " << id << " not greyed";
        }
    }
    // With a screen open the launch does nothing at all.
    AppState state;
    OpenOver(state, {1});
    FakeScreenHandle main;
    Press(state, main, 1000);
    EXPECT_TRUE(main.opened.empty());
    EXPECT_TRUE(main.menu.empty());
}

TEST(SharedResponses, ExitProgramOnlyWhenNoScreenIsOpen) {
    AppState state;
    FakeScreenHandle main;
    OpenOver(state, {2});
    Press(state, main, 1010);
    EXPECT_EQ(main.closes, 0);
    // Drops level 1 and everything above it, leaving the main window alone; the same press now
    // closes it.
    state.navigation.CloseFrom(1);
    Press(state, main, 1010);
    EXPECT_EQ(main.closes, 1);
}

TEST(SharedResponses, FirstStageExitReturnsToTheMainWindow) {
    AppState state;
    FakeScreenHandle main;
    FakeScreenHandle screen(&main, &state.navigation, 1);
    // Greyed beforehand, so a true value afterwards shows that the exit restored its parent's
    // menu.
    for (int id : MainMenuItems())
        main.menu[id] = false;
    OpenOver(state, {10});
    Press(state, screen, 1013);
    EXPECT_EQ(state.navigation.ScreenCode(), 0);
    EXPECT_EQ(screen.closes, 1);
    for (int id : MainMenuItems())
        EXPECT_TRUE(main.menu.at(id)) << id;

    // Under an open second-stage screen the date selection's Exit does nothing.
    for (const auto& [under, code] : {std::pair{5, 11}, {8, 12}, {7, 13}}) {
        AppState s;
        OpenOver(s, {under, code});
        FakeScreenHandle m;
        // Level 1 lies under the second stage at level 2. Had this Exit closed its window,
        // CloseFrom(1) would have taken both and left code 0 instead of 11, 12 or 13.
        FakeScreenHandle selection(&m, &s.navigation, 1);
        Press(s, selection, 1013);
        EXPECT_EQ(s.navigation.ScreenCode(), code);
        EXPECT_EQ(selection.closes, 0);
        EXPECT_TRUE(m.menu.empty());
    }
}

TEST(SharedResponses, SecondStageExitReturnsToItsDateSelection) {
    struct Case {
        int from, to, helpItem;
    };
    for (Case c : {Case{11, 5, 1131}, Case{12, 8, 1161}, Case{13, 7, 1151}}) {
        AppState state;
        OpenOver(state, {c.to, c.from});
        FakeScreenHandle selection;
        // Its menu, greyed as opening the second stage left it.
        ForEachMenuItem(Screens().Find(c.to)->definition.menu, [&](const MenuItem& item) {
            selection.items.push_back(item.id);
            selection.menu[item.id] = false;
        });
        // At level 2 closing removes the second stage alone: 0, 5, 11 becomes 0, 5.
        FakeScreenHandle second(&selection, &state.navigation, 2);
        Press(state, second, 1012);
        EXPECT_EQ(state.navigation.ScreenCode(), c.to);
        EXPECT_EQ(second.closes, 1);
        EXPECT_TRUE(selection.menu.at(c.helpItem));
        // The selection's whole menu is live again (Go Back / Go Forward where it has them).
        ForEachMenuItem(Screens().Find(c.to)->definition.menu,
                        [&](const MenuItem& item) { EXPECT_TRUE(selection.menu.at(item.id)); });
        // Item 301 is in the menus of 5 and 8 but not of 7, where enabling it would add a stray
        // key to the map.
        EXPECT_EQ(selection.menu.count(301) == 1, c.to != 7);
    }
    // Over any other window the screen still closes, and the response itself leaves the
    // open windows to the stack.
    AppState state;
    OpenOver(state, {3});
    FakeScreenHandle parent;
    // Without a navigation Close is merely counted, so a code still at 3 shows that the response
    // did not pop the window itself.
    FakeScreenHandle screen(&parent);
    Press(state, screen, 1012);
    EXPECT_EQ(state.navigation.ScreenCode(), 3);
    EXPECT_EQ(screen.closes, 1);
}

TEST(SharedResponses, DateSelectionOpensItsSecondStageScreen) {
    struct Case {
        int code, opens, helpItem;
        bool goMenus;
    };
    for (Case c : {Case{5, 11, 1131, true}, Case{8, 12, 1161, true}, Case{7, 13, 1151, false}}) {
        AppState state;
        OpenOver(state, {c.code});
        FakeScreenHandle selection(nullptr, &state.navigation, 1);
        Press(state, selection, 1023);
        EXPECT_EQ(selection.opened, std::vector<int>{c.opens});
        EXPECT_EQ(state.navigation.Windows(), (std::vector<int>{0, c.code, c.opens}));
        EXPECT_FALSE(selection.menu.at(c.helpItem));
        // The menu map starts empty, so 301 is present only if the response set it, which it must
        // not do for selection 7.
        EXPECT_EQ(selection.menu.count(301) == 1, c.goMenus);
    }
    AppState state;
    OpenOver(state, {5, 11});
    FakeScreenHandle window;
    Press(state, window, 1023);
    EXPECT_TRUE(window.opened.empty());
}

TEST(SharedResponses, NumberDownAndUpWrapAndChooseTheirRedraw) {
    struct Case {
        int screen, start, button, expected;
    };
    // Button 1015 steps down and 1016 up within 1 to 70, so 1 goes down to 70 and 70 goes up to 1.
    const Case cases[] = {
        {2, 1, 1015, 70}, {2, 70, 1016, 1}, {2, 17, 1015, 16}, {2, 17, 1016, 18},
        {9, 1, 1015, 70}, {9, 70, 1016, 1}, {12, 5, 1016, 6},
    };
    for (const Case& c : cases) {
        AppState state;
        OpenOver(state, {c.screen});
        state.selection.TestedNumber = c.start;
        FakeScreenHandle window;
        Press(state, window, c.button);
        EXPECT_EQ(state.selection.TestedNumber, c.expected);
        // Screen 9 asks for redraw command 11117 and must not invalidate the work area; the other
        // screens here do the reverse.
        if (c.screen == 9) {
            EXPECT_EQ(window.redrawRequests, std::vector<int>{11117});
            EXPECT_EQ(window.invalidations, 0);
        } else {
            EXPECT_TRUE(window.redrawRequests.empty());
            EXPECT_EQ(window.invalidations, 1);
        }
    }
}

TEST(SharedResponses, MenuSelectionsSetTheValueAndRedrawEvenWhenUnchanged) {
    AppState state;
    OpenOver(state, {2});
    FakeScreenHandle window;
    // Number items are 600 plus the number: 617 selects 17, and 601 and 670 are the ends of the
    // range.
    Choose(state, window, 617);
    EXPECT_EQ(state.selection.TestedNumber, 17);
    Choose(state, window, 617);
    EXPECT_EQ(window.invalidations, 2);
    Choose(state, window, 601);
    EXPECT_EQ(state.selection.TestedNumber, 1);
    Choose(state, window, 670);
    EXPECT_EQ(state.selection.TestedNumber, 70);

    // Screen 9 takes the place of screen 2 at level 1, so the choices now go to RequestRedraw.
    // Period items are 100 plus the period.
    state.navigation.CloseFrom(1);
    OpenOver(state, {9});
    Choose(state, window, 106);
    EXPECT_EQ(state.selection.SelectedPeriod, 6);
    Choose(state, window, 101);
    EXPECT_EQ(state.selection.SelectedPeriod, 1);
    EXPECT_EQ(window.redrawRequests, (std::vector<int>{11117, 11117}));
}

TEST(SharedResponses, PeriodButtonsAlwaysRepaintTheWorkArea) {
    AppState state;
    OpenOver(state, {1});
    FakeScreenHandle window;
    for (int k = 1; k <= 5; ++k) {
        Press(state, window, 1016 + k);
        EXPECT_EQ(state.selection.SelectedPeriod, k);
    }
    EXPECT_EQ(window.invalidations, 5);
    EXPECT_TRUE(window.redrawRequests.empty());
}

// Every dialog command of every entry opens its dialog, on any window; every redraw
// command goes to the window's own redraw.
TEST(SharedResponses, DialogAndRedrawCommandsOfEveryEntry) {
    for (const ScreenEntry& entry : Screens().Entries()) {
        for (const DialogCommand& dialog : entry.dialogs) {
            AppState state;
            // A new window for each command keeps its record to one entry, so a dialog opened
            // twice would fail as well.
            FakeScreenHandle window;
            Choose(state, window, dialog.command);
            EXPECT_EQ(window.dialogs, std::vector<std::string>{std::string(dialog.dialog.name)})
                << dialog.command;
        }
        for (int command : entry.definition.redrawCommands) {
            AppState state;
            FakeScreenHandle window;
            Choose(state, window, command);
            EXPECT_EQ(window.redrawnParts, std::vector<int>{command});
        }
    }
    AppState state;
    FakeScreenHandle window;
    Choose(state, window, 12);
    EXPECT_EQ(window.dialogs, std::vector<std::string>{"About"});
}

}  // namespace
}  // namespace keno
