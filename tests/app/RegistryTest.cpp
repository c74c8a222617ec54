// Invariants every entry of the registry keeps, checked over all of them, so that a new
// screen is covered by adding its entry.

#include <gtest/gtest.h>

#include <set>

#include "app/ScreenRegistry.h"
#include "framework/Ids.h"

namespace keno {
namespace {

// Text for SCOPED_TRACE: the tests loop over all entries in one body, and this tells which entry a
// failed check belongs to.
std::string Name(const ScreenEntry& entry) {
    return "screen " + std::to_string(entry.definition.code) + " '" + entry.definition.title + "'";
}

// An event counts as answered if either the screen's own table or the table shared by all screens
// has a response for it; a screen need not repeat the shared ones.
bool Answered(const ScreenDefinition& d, const Event& event) {
    return d.ownEntries.Find(event) != nullptr ||
           Screens().SharedResponses().Find(event) != nullptr;
}

// A set, for membership checks only: a repeated id would vanish here, and is caught where the
// buttons are checked one by one.
std::set<int> ButtonIds(const ScreenDefinition& d) {
    std::set<int> ids;
    for (const ButtonDef& button : d.buttons) {
        ids.insert(button.id);
    }
    return ids;
}

TEST(RegistryTest, CodesTitlesAndMenuNamesAreTheirScreensOwn) {
    std::set<int> codes;
    std::set<std::string> titles;
    std::set<std::string> menus;
    int mains = 0;
    for (const ScreenEntry& entry : Screens().Entries()) {
        SCOPED_TRACE(Name(entry));
        // insert() reports false in second when the value was already there, so the later of two
        // entries with the same code is the one that fails.
        EXPECT_TRUE(codes.insert(entry.definition.code).second);
        EXPECT_TRUE(titles.insert(entry.definition.title).second);
        EXPECT_TRUE(menus.insert(entry.definition.menu.name).second);
        // Compares addresses, not contents: Find must return this very entry, which also fails if
        // an earlier entry has the same code.
        EXPECT_EQ(Screens().Find(entry.definition.code), &entry);
        mains += entry.stage == Stage::Main ? 1 : 0;
    }
    EXPECT_EQ(mains, 1);
    EXPECT_EQ(Screens().Main().definition.code, MainWindowCode);
}

TEST(RegistryTest, EveryButtonAndMenuCommandIsAnsweredAndFits) {
    for (const ScreenEntry& entry : Screens().Entries()) {
        const ScreenDefinition& d = entry.definition;
        SCOPED_TRACE(Name(entry));
        std::set<int> ids;
        for (const ButtonDef& button : d.buttons) {
            EXPECT_TRUE(ids.insert(button.id).second) << "button " << button.id << " twice";
            EXPECT_TRUE(Answered(d, {EventKind::Button, button.id, 0, 0}))
                << "nothing answers button " << button.id;
            EXPECT_GE(button.x, 0);
            // The right edge may touch the limit but not pass it: x 560 with width 80 gives 640
            // and fits, x 561 does not.
            EXPECT_LE(button.x + button.width, 640) << button.id;
            EXPECT_LE(button.y + button.height, 440) << button.id;
        }
        std::set<int> commands;
        // Commands have a set of their own, so a menu item may share its number with a button; the
        // event kind keeps the two apart.
        ForEachMenuItem(d.menu, [&](const MenuItem& item) {
            EXPECT_TRUE(commands.insert(item.id).second) << "command " << item.id << " twice";
            EXPECT_TRUE(Answered(d, {EventKind::Command, item.id, 0, 0}))
                << "nothing answers command " << item.id << " '" << item.text << "'";
        });
        // A command listed for redrawing needs a drawing function to run, so a screen without one
        // must leave the list empty.
        for (int command : d.redrawCommands) {
            EXPECT_TRUE(d.redraw) << "redraw " << command << " without a drawing";
        }
    }
}

// Each stage has the Exit that returns where it came from, and the way in that its
// stage implies.
TEST(RegistryTest, EachStageHasItsWayInAndItsExit) {
    for (const ScreenEntry& entry : Screens().Entries()) {
        SCOPED_TRACE(Name(entry));
        const std::set<int> ids = ButtonIds(entry.definition);
        switch (entry.stage) {
            case Stage::Main:
                EXPECT_FALSE(entry.launch);
                EXPECT_TRUE(ids.count(ids::ExitProgramButton));
                break;
            case Stage::Selection:
                EXPECT_TRUE(ids.count(ids::OpenSecondStageButton));
                // ASSERT ends the whole test here, so entries after this one go unchecked, whereas
                // EXPECT would carry on.
                ASSERT_NE(Screens().SecondStageOver(entry.definition.code), nullptr);
                // The link has to hold both ways: the selection names a second stage, and looking
                // under that stage's code must lead back to this same entry.
                EXPECT_EQ(Screens().SelectionUnder(entry.secondStage), &entry);
                // A selection is opened from the main window and left like any other first-stage
                // screen, so it has to pass those checks as well.
                [[fallthrough]];
            case Stage::FirstStage:
                // Must be an ASSERT, since launch is dereferenced for the help item below.
                ASSERT_TRUE(entry.launch);
                EXPECT_TRUE(ids.count(ids::FirstStageExitButton));
                EXPECT_FALSE(ids.count(ids::SecondStageExitButton));
                EXPECT_EQ(Screens().DialogOfCommand(entry.launch->help.id) != nullptr, true)
                    << "main menu help item " << entry.launch->help.id;
                break;
            case Stage::SecondStage:
                // A second stage has no launch button of its own; the selection found beneath it
                // is its way in.
                EXPECT_FALSE(entry.launch);
                EXPECT_NE(Screens().SelectionUnder(entry.definition.code), nullptr);
                EXPECT_TRUE(ids.count(ids::SecondStageExitButton));
                EXPECT_FALSE(ids.count(ids::FirstStageExitButton));
                break;
        }
    }
}

// The main window carries every first-stage screen's launch button and help item, in the
// same order, and then its own buttons.
TEST(RegistryTest, TheMainWindowIsMadeFromTheEntries) {
    const ScreenDefinition& main = Screens().Main().definition;
    std::vector<int> launchIds;
    std::vector<int> helpIds;
    // The outer loop follows the buttons, so both lists come out in button order. Each launch
    // button adds its entry's help id at the same position, and buttons that match no entry, such
    // as the exit, add nothing.
    for (const ButtonDef& button : main.buttons) {
        for (const ScreenEntry& entry : Screens().Entries()) {
            if (entry.launch && entry.launch->button.id == button.id) {
                launchIds.push_back(button.id);
                helpIds.push_back(entry.launch->help.id);
            }
        }
    }
    std::size_t launched = 0;
    for (const ScreenEntry& entry : Screens().Entries()) {
        launched += entry.launch ? 1 : 0;
    }
    // A launch button left off the main window makes the list too short, and one placed twice
    // makes it too long.
    EXPECT_EQ(launchIds.size(), launched);
    std::vector<int> menuHelp;
    for (const MenuPopup& popup : main.menu.popups) {
        if (popup.title == "Help") {
            for (const MenuItem& item : popup.items) {
                menuHelp.push_back(item.id);
            }
        }
    }
    // Vector equality compares order and length too. If the buttons lead to help ids 1, 2, a Help
    // menu holding 2, 1 fails, and so does one with a further item.
    EXPECT_EQ(menuHelp, helpIds);
    EXPECT_EQ(main.buttons.back().id, ids::ExitProgramButton);
}

TEST(RegistryTest, EveryDialogCommandOpensOneDialogOfItsOwnName) {
    // Both sets live outside the loops, so commands and dialog names must be unique across all
    // screens, not just within one.
    std::set<int> commands;
    std::set<std::string_view> names;
    for (const ScreenEntry& entry : Screens().Entries()) {
        for (const DialogCommand& dialog : entry.dialogs) {
            SCOPED_TRACE(std::string(dialog.dialog.name));
            EXPECT_TRUE(commands.insert(dialog.command).second) << dialog.command;
            EXPECT_TRUE(names.insert(dialog.dialog.name).second);
            // The lookup by name and the lookup by command must lead to the same dialog.
            EXPECT_EQ(Screens().FindDialog(dialog.dialog.name),
                      Screens().DialogOfCommand(dialog.command));
            bool ok = false;
            for (const DialogControl& control : dialog.dialog.controls) {
                // Only a push button with id 1 counts as OK; another kind of control with that id
                // does not.
                ok = ok || (control.kind == DialogControlKind::PushButton && control.id == 1);
            }
            EXPECT_TRUE(ok) << "no OK button";
        }
    }
}

TEST(RegistryTest, CommandLineNamesAndSettingsAreUsable) {
    for (const ScreenEntry& entry : Screens().Entries()) {
        // An empty name means the screen is not offered on the command line, so none of the rules
        // below apply to it.
        if (entry.cliName.empty()) {
            continue;
        }
        SCOPED_TRACE(entry.cliName);
        EXPECT_NE(entry.cliName, "store");  // the store report's own name
        EXPECT_TRUE(entry.report) << "a named screen reports its figures";
        EXPECT_GE(entry.maxPeriod, 1);
        for (const CliSetting& setting : entry.settings) {
            EXPECT_FALSE(setting.name.empty());
            // The two limits and the apply step must all be set for a setting to be usable.
            EXPECT_TRUE(setting.low && setting.high && setting.apply) << setting.name;
            // These names are reserved, so a screen's own setting called "period", for example,
            // fails here.
            for (const char* common :
                 {"number", "period", "press", "click", "screen", "seed", "data", "out", "help"}) {
                EXPECT_NE(setting.name, common);
            }
        }
        // Screens that share a name are told apart by --screen; a second stage has its own.
        if (Screens().Named(entry.cliName).size() > 1) {
            // Named returns every entry with this name, the current one included. A second stage
            // may therefore have a name only if no other screen uses it.
            for (const ScreenEntry* other : Screens().Named(entry.cliName)) {
                EXPECT_NE(other->stage, Stage::SecondStage);
            }
        }
    }
}

}  // namespace
}  // namespace keno
