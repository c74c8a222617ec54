// The screen catalog's rules: the program's entries keep every one, and each rule, broken
// once in a copy of them, is named with the screen, the value and the rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>

#include "framework/core/Ids.h"
#include "screens/ScreenRegistry.h"
#include "tests/AddedScreen.h"

namespace keno {
namespace {

// Starts each message on a new indented line, so the result can follow a heading directly. An
// empty list gives an empty text.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

// The one test that says what is wrong with the program's screens; every other test that
// needs them is skipped while it fails.
TEST(RegistryTest, TheCatalogHasNoFaults) {
    EXPECT_TRUE(Screens().Faults().empty())
        << "the screens' entries break the catalog's rules:" << Lines(Screens().Faults());
}

// Every folder under screens/ that holds a module (an *Entry.cpp) has its registry line,
// and every line names such a folder.
TEST(RegistryTest, EveryModuleFolderIsRegistered) {
    namespace fs = std::filesystem;
    // The folders are read from the source tree while the test runs, so the tree has to be present
    // at KENO_SOURCE_DIR.
    const fs::path screens = fs::path(KENO_SOURCE_DIR) / "screens";
    std::set<std::string> folders;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(screens)) {
        const std::string name = file.path().filename().string();
        // "Entry.cpp" has nine characters, and the size check demands at least one more in front:
        // a file named just Entry.cpp does not count as a module.
        if (name.size() > 9 && name.ends_with("Entry.cpp")) {
            // Made relative to screens/ and written with forward slashes on every platform, the
            // form the registered names are compared in. A file in screens/analyses/regression
            // gives "analyses/regression", and a folder with two such files is still listed once.
            folders.insert(fs::relative(file.path().parent_path(), screens).generic_string());
        }
    }
    // A scan that found nothing would let the first loop below pass without comparing anything.
    ASSERT_FALSE(folders.empty());
    const std::vector<std::string> registered = ScreenModuleFolders();
    // The comparison goes both ways: this loop finds folders without a registry line, the next one
    // finds lines without a folder.
    for (const std::string& folder : folders) {
        EXPECT_NE(std::count(registered.begin(), registered.end(), folder), 0)
            << "screens/" << folder << " is not registered: add its line to "
            << "screens/ScreenRegistry.cpp";
    }
    for (const std::string& folder : registered) {
        // folders is a std::set, so the count can only be 0 or 1.
        EXPECT_EQ(folders.count(folder), 1u) << "screens/ScreenRegistry.cpp names screens/"
                                             << folder << ", which holds no *Entry.cpp";
    }
}

// Looks an entry up by its code, so the rows below don't depend on the order of the entries. The
// reference points into the caller's vector: changes through it alter that copy, and it must not
// be kept once the vector grows. An unknown code throws, so a row naming a screen that is gone
// stops with a clear message.
ScreenEntry& EntryWithCode(std::vector<ScreenEntry>& entries, WindowCode code) {
    const auto found = std::find_if(entries.begin(), entries.end(), [code](const ScreenEntry& e) {
        return e.definition.code == code;
    });
    if (found == entries.end()) {
        throw std::logic_error("no screen " + std::to_string(code));
    }
    return *found;
}

// The tests below start from the program's own entries: with faults among them, only the
// test above says anything.
#define KENO_NEEDS_SOUND_ENTRIES()                                   \
    if (!Screens().Faults().empty()) {                               \
        GTEST_SKIP() << "the screen catalog has faults (see above)"; \
    }

// Each rule broken once in a copy of the real entries: the catalog names it in these words.
TEST(RegistryTest, EachBrokenRuleIsNamedWithTheScreenTheValueAndTheRule) {
    // Skipping returns from the test body, so the macro has to stand directly in the test and
    // before the first use of the entries.
    KENO_NEEDS_SOUND_ENTRIES();
    using Entries = std::vector<ScreenEntry>;
    // The entries come in as a parameter because each row is given its own copy, made only in the
    // loop at the end.
    const auto at = [](Entries& e, WindowCode code) -> ScreenEntry& {
        return EntryWithCode(e, code);
    };
    // Each row gives a rule, a change that breaks it and the whole message expected. The text must
    // match exactly, titles, codes and positions included, so moving a button or renaming a screen
    // in the real entries can mean changing rows here.
    const struct {
        const char* rule;
        std::function<void(Entries&)> spoil;
        std::string said;
    } rows[] = {
        {"a code of its own", [&](Entries& e) { at(e, 10).definition.code = 11; },
         "code 11 is used twice: by 'Frequency Chart' (code 11) and by 'Random Numbers "
         "Generator'; every window needs a code of its own"},
        {"one main window",
         [&](Entries& e) {
             // Code 2 becomes a main window beside the one with code 0, which makes the 2 in the
             // message.
             at(e, 2).stage = Stage::Main;
             at(e, 2).launch.reset();
         },
         "2 main windows; there must be one"},
        {"the main window's code", [&](Entries& e) { at(e, 0).definition.code = 20; },
         "the main window's code is not 0"},
        {"a title of its own", [&](Entries& e) { at(e, 2).definition.title = "Patterns"; },
         "'Patterns' (code 6): the title is 'Patterns' (code 2)'s too; every window needs a "
         "title of its own"},
        {"a menu of its own", [&](Entries& e) { at(e, 2).definition.menu.name = "menu1"; },
         "'Regression Analyzer' (code 2): the menu \"menu1\" is 'Frequency Analyzer' (code 1)'s "
         "too; every window needs its own"},
        {"a first stage's launch", [&](Entries& e) { at(e, 3).launch.reset(); },
         "'Conjunction Analyzer' (code 3): no launch button; the main window opens every first "
         "stage"},
        {"a first stage's Exit",
         [&](Entries& e) { at(e, 6).definition.buttons.front().id = ids::SecondStageExitButton; },
         "'Patterns' (code 6): no button 1013 (Exit); a first stage returns to the main window"},
        {"a second stage's selection", [&](Entries& e) { at(e, 12).opensOver = 1; },
         "'Trend Graph' (code 12): it opens over code 1, which is no selection; a second stage "
         "names its selection"},
        {"a selection's second stage", [&](Entries& e) { at(e, 12).opensOver = 1; },
         "'Archives - Trend Graph Select Date' (code 8): no second stage names it; a selection "
         "has one over it"},
        {"a screen's help", [&](Entries& e) { at(e, 4).help.reset(); },
         "''OVERDUE' Chart' (code 4): no help; every screen has a \"Help\" pop-up with its help"},
        {"the main window's help item", [&](Entries& e) { at(e, 4).help.reset(); },
         "''OVERDUE' Chart' (code 4): no help for the main window's \"Help\" menu"},
        {"a button once",
         [&](Entries& e) {
             // The window already has a button 1017. The message gives the place of the added one,
             // in the order of its fields: x 7, y 300, width 104, height 40.
             at(e, 1).definition.buttons.push_back({1017, "Again", 7, 300, 104, 40});
         },
         "'Frequency Analyzer' (code 1): button 1017 at 7,300 104x40 is there twice; a window's "
         "button ids are its own"},
        {"a button that answers",
         [&](Entries& e) {
             // Same place and size as the button added in the row above, but with an id that
             // nothing answers.
             at(e, 4).definition.buttons.push_back({1099, "Nothing", 7, 300, 104, 40});
         },
         "''OVERDUE' Chart' (code 4): button 1099 at 7,300 104x40 answers nothing; every button "
         "does something"},
        {"a button inside", [&](Entries& e) { at(e, 1).definition.buttons.back().x = 600; },
         "'Frequency Analyzer' (code 1): button 1013 at 600,395 105x40 is outside the 640 x 440 "
         "client area"},
        {"a button off the picture",
         [&](Entries& e) { at(e, 0).definition.buttons.front().y = 200; },
         "'Tarlowen 'Keno' Lottery Analyzer' (code 0): button 1010 at 259,200 120x70 covers "
         "the picture at 150,50 337x172; buttons stand clear of it"},
        {"a redraw with its drawing", [&](Entries& e) { at(e, 6).definition.redraw = nullptr; },
         "'Patterns' (code 6): redraw command 11116 has no drawing"},
        {"a menu command once",
         [&](Entries& e) {
             // Repeats are looked for across the whole menu, not within one popup: this 617 stands
             // in a popup of its own. The message quotes the label of the item, "17".
             at(e, 2).definition.menu.popups.push_back({"Again", {{617, "17"}}, {}, false});
         },
         "'Regression Analyzer' (code 2): menu command 617 \"17\" is there twice; a menu's "
         "command ids are its own"},
        {"a menu command that answers",
         [&](Entries& e) {
             // Here the id is new to the menu, and the fault is that no response exists for it.
             at(e, 4).definition.menu.popups.push_back({"More", {{150, "Nothing"}}, {}, false});
         },
         "''OVERDUE' Chart' (code 4): menu command 150 \"Nothing\" answers nothing; every menu "
         "command does something"},
        {"a dialog on its window", [&](Entries& e) { at(e, 1).help->dialog.rect.x = 200; },
         "'Frequency Analyzer' (code 1): dialog DIALOG_1 at 200,14 169x61 does not fit the "
         "window's 320 x 220 dialog units"},
        {"a dialog's OK", [&](Entries& e) { at(e, 1).help->dialog.controls.pop_back(); },
         "'Frequency Analyzer' (code 1): dialog DIALOG_1 has no \"OK\" button (id 1) to close "
         "it"},
        {"a help command no menu uses: Go Back", [&](Entries& e) { at(e, 2).help->command = 304; },
         "dialog DIALOG_2 of 'Regression Analyzer' (code 2): command 304 is \"1000 Draws\" of "
         "the \"Go Back\" menu of 'Frequency Chart - Select Date' (code 5); a dialog's command "
         "opens only it"},
        {"a help command no menu uses: a random count",
         [&](Entries& e) { at(e, 2).help->command = 205; },
         "dialog DIALOG_2 of 'Regression Analyzer' (code 2): command 205 is \"  6 Numbers\" of "
         "the \"Numbers to Generate\" menu of 'Random Numbers Generator' (code 10); a dialog's "
         "command opens only it"},
        {"a help command no menu uses: a redraw",
         [&](Entries& e) { at(e, 2).help->command = 11117; },
         "dialog DIALOG_2 of 'Regression Analyzer' (code 2): command 11117 is a redraw command "
         "of 'Skipping Habit Table' (code 9); a dialog's command opens only it"},
        {"a help command in no shared range",
         [&](Entries& e) {
             // Both changes are needed. Once the last popup of code 9 is gone, no menu lists 105,
             // so it has to be the shared range that refuses the command. The pop_back relies on
             // that popup standing last in its menu.
             at(e, 2).help->command = 105;
             at(e, 9).definition.menu.popups.pop_back();  // no "Time Period" in any menu
         },
         "dialog DIALOG_2 of 'Regression Analyzer' (code 2): command 105 is a shared \"Time "
         "Period\" command; a dialog's command opens only it"},
        {"a help command once", [&](Entries& e) { at(e, 2).help->command = 109; },
         "dialog DIALOG_2 of 'Regression Analyzer' (code 2): command 109 already opens dialog "
         "DIALOG_1 of 'Frequency Analyzer' (code 1)"},
        {"a dialog name once", [&](Entries& e) { at(e, 2).help->dialog.name = "DIALOG_1"; },
         "dialog DIALOG_1 of 'Regression Analyzer' (code 2): the name is already dialog "
         "DIALOG_1 of 'Frequency Analyzer' (code 1)'s"},
        {"a launch id of its own: shared",
         [&](Entries& e) { at(e, 1).launch->button.id = ids::FirstStageExitButton; },
         "'Frequency Analyzer' (code 1): launch button id 1013 is the shared Exit button's; a "
         "launch button needs an id of its own"},
        {"a launch id of its own: another's",
         [&](Entries& e) { at(e, 2).launch->button.id = 1000; },
         "'Regression Analyzer' (code 2): launch button id 1000 is already 'Frequency Analyzer' "
         "(code 1)'s; a launch button needs an id of its own"},
        {"a launch button inside", [&](Entries& e) { at(e, 10).launch->button.y = 420; },
         "'Random Numbers Generator' (code 10): launch button at 319,420 229x35 is outside the "
         "640 x 440 main window"},
        {"a launch button off another", [&](Entries& e) { at(e, 2).launch->button.y = 270; },
         "'Regression Analyzer' (code 2): launch button at 30,270 229x35 covers 'Frequency "
         "Analyzer' (code 1)'s at 10,260 229x35 on the main window; buttons may not overlap"},
        {"a launch button off the logo", [&](Entries& e) { at(e, 2).launch->button.y = 100; },
         "'Regression Analyzer' (code 2): launch button at 30,100 229x35 covers the main "
         "window's picture at 150,50 337x172"},
        {"figures for a named window", [&](Entries& e) { at(e, 4).report = nullptr; },
         "''OVERDUE' Chart' (code 4): the command-line name 'overdue' without figures; report "
         "prints every named window's"},
        {"a period to take", [&](Entries& e) { at(e, 1).maxPeriod = 0; },
         "'Frequency Analyzer' (code 1): --period up to 0; a window takes period 1 at least"},
        {"a setting's own name", [&](Entries& e) { at(e, 10).settings.front().name = "number"; },
         "'Random Numbers Generator' (code 10): the setting --number is an option every screen "
         "takes; a setting needs a name of its own"},
        {"a setting that does something",
         [&](Entries& e) { at(e, 10).settings.front().apply = nullptr; },
         "'Random Numbers Generator' (code 10): the setting --count lacks its name, range or "
         "action"},
        {"the store report's name", [&](Entries& e) { at(e, 2).cliName = "store"; },
         "'Regression Analyzer' (code 2): the command-line name 'store' is the store report's"},
        {"a command-line name of its own", [&](Entries& e) { at(e, 2).cliName = "frequency"; },
         "the command-line name 'frequency' is used by 'Frequency Analyzer' (code 1) and "
         "'Regression Analyzer' (code 2); only selections share one"},
    };
    for (const auto& row : rows) {
        // All rows go through the same check below, so the trace is what tells which rule a
        // failure belongs to.
        SCOPED_TRACE(row.rule);
        // A new copy for every row, so the damage done by one cannot add faults to the next.
        std::vector<ScreenEntry> entries = ScreenEntries();
        row.spoil(entries);
        // Building a catalog from broken entries does not fail; it collects what is wrong in
        // Faults(). The spoiling has to come first, as the entries are moved in here.
        const ScreenCatalog catalog(std::move(entries));
        const std::vector<std::string>& faults = catalog.Faults();
        // One change can break several rules, so the row's message only has to be among the
        // faults. Taking the help from code 4, for example, gives both "no help; every screen
        // has..." and "no help for the main window's...", each with its own row above.
        EXPECT_NE(std::find(faults.begin(), faults.end(), row.said), faults.end())
            << "wanted:\n  " << row.said << "\nsaid:" << Lines(faults);
    }
}

// A new screen states no code, ids or names: the catalog gives it the next free ones,
// which break no rule, and puts it on the main window.
TEST(RegistryTest, ANewScreenTakesItsCodeIdsAndNamesFromTheCatalog) {
    KENO_NEEDS_SOUND_ENTRIES();
    std::vector<ScreenEntry> entries = ScreenEntries();
    // The sound catalog is passed along with the title. The new entry goes in at the end, and the
    // checks below find it there with back().
    entries.push_back(test::AddedScreen(Screens(), "A Screen the Test Adds"));
    const ScreenCatalog catalog(std::move(entries));
    // An ASSERT, because the lines below read the help and launch of the new entry without testing
    // that they exist.
    ASSERT_TRUE(catalog.Faults().empty()) << Lines(catalog.Faults());

    // The next code, and ids past the catalog's starts that no other screen has.
    const ScreenEntry& entry = catalog.Entries().back();
    // One past the code of the last entry, and the names follow from it: after a last code of 12
    // the new screen would get 13, "menu13" and "DIALOG_13".
    const WindowCode code = Screens().Entries().back().definition.code + 1;
    EXPECT_EQ(entry.definition.code, code);
    EXPECT_EQ(entry.definition.menu.name, "menu" + std::to_string(code));
    EXPECT_EQ(entry.help->dialog.name, "DIALOG_" + std::to_string(code));
    const int launch = entry.launch->button.id;
    const int help = entry.help->command;
    // A lower bound is enough here, since the loop that follows checks the two ids against every
    // existing screen. That way the test does not depend on how many ids are already taken.
    EXPECT_GE(launch, ids::FirstCatalogButton);
    EXPECT_GE(help, ids::FirstCatalogCommand);
    for (const ScreenEntry& other : Screens().Entries()) {
        // Launch and help are optional, so each is tested before its id is read; an entry without
        // one cannot clash.
        EXPECT_FALSE(other.launch && other.launch->button.id == launch) << other.definition.title;
        EXPECT_FALSE(other.help && other.help->command == help) << other.definition.title;
    }
    // Looking the dialog up by its command and by its name must lead to the same one.
    EXPECT_EQ(catalog.DialogOfCommand(help), catalog.FindDialog(entry.help->dialog.name));
    // The added entry only describes its launch button. The catalog has to put that button on the
    // main window and also register a response for it, or the button would be visible and do
    // nothing.
    const ScreenDefinition& main = catalog.Main().definition;
    EXPECT_TRUE(std::any_of(main.buttons.begin(), main.buttons.end(),
                            [launch](const ButtonDef& b) { return b.id == launch; }));
    EXPECT_NE(catalog.SharedResponses().Find({EventKind::Button, launch}), nullptr);

    // The screens the program always had keep what they name.
    for (const ScreenEntry& pinned : Screens().Entries()) {
        // Looked up by code, so the check does not depend on where the catalog keeps the entry.
        // Adding a screen must not renumber or rename the ones before it.
        const ScreenEntry* same = catalog.Find(pinned.definition.code);
        ASSERT_NE(same, nullptr);
        EXPECT_EQ(same->definition.title, pinned.definition.title);
        EXPECT_EQ(same->definition.menu.name, pinned.definition.menu.name);
    }
}

// The main window's launch buttons run down its left half and then its right half, its
// "Help" items follow them, and its own Exit Program comes last. Held on the ten screens
// it has always opened (a screen added later takes its place among them).
TEST(RegistryTest, TheMainWindowListsTheScreensLeftHalfFirst) {
    KENO_NEEDS_SOUND_ENTRIES();
    const ScreenDefinition& main = Screens().Main().definition;
    // Keeps the ids found in among, in the order they have in ids, so the id of a screen added
    // later simply drops out. With 1000 and 1001 in among, the list 1000, 1050, 1001 becomes 1000,
    // 1001.
    const auto known = [](const std::vector<int>& ids, const std::set<int>& among) {
        std::vector<int> kept;
        std::copy_if(ids.begin(), ids.end(), std::back_inserter(kept),
                     [&among](int id) { return among.count(id) != 0; });
        return kept;
    };
    std::vector<int> buttons;
    for (const ButtonDef& button : main.buttons) {
        buttons.push_back(button.id);
    }
    // The order goes by place on the window, not by id, which is why 1008 and 1007 come before
    // 1006.
    EXPECT_EQ(known(buttons, {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009}),
              (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1005, 1008, 1007, 1006, 1009}));
    // Not among the ids passed to known above, so its place at the end is checked on the full
    // list.
    EXPECT_EQ(buttons.back(), ids::ExitProgramButton);
    std::vector<int> help;
    for (const MenuPopup& popup : main.menu.popups) {
        if (popup.title == "Help") {
            for (const MenuItem& item : popup.items) {
                help.push_back(item.id);
            }
        }
    }
    // Each button except Exit Program has its help item: with ten screens that makes eleven
    // buttons and ten items.
    EXPECT_EQ(help.size(), buttons.size() - 1);
    // The items follow the buttons position by position: 109 goes with 1000 and 117 with 1008, so
    // the same three stand in reverse.
    EXPECT_EQ(known(help, {109, 110, 111, 112, 113, 114, 115, 116, 117, 118}),
              (std::vector<int>{109, 110, 111, 112, 113, 114, 117, 116, 115, 118}));
}

}  // namespace
}  // namespace keno
