// Invariants every entry of the registry keeps, checked over all of them, so that a new
// screen is covered by adding its entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>

#include "cli/ScreenCommand.h"
#include "framework/core/Ids.h"
#include "screens/ScreenRegistry.h"

namespace keno {
namespace {

std::string Name(const ScreenEntry& entry) {
    return "screen " + std::to_string(entry.definition.code) + " '" + entry.definition.title + "'";
}

bool Answered(const ScreenDefinition& d, const Event& event) {
    return d.ownEntries.Find(event) != nullptr ||
           Screens().SharedResponses().Find(event) != nullptr;
}

std::set<int> ButtonIds(const ScreenDefinition& d) {
    std::set<int> ids;
    for (const ButtonDef& button : d.buttons) {
        ids.insert(button.id);
    }
    return ids;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

TEST(RegistryTest, TheCatalogHasNoFaults) {
    EXPECT_TRUE(Screens().Faults().empty())
        << "the screens' entries contradict each other:" << Lines(Screens().Faults());
}

// Every folder under screens/ that holds a module (an *Entry.cpp) has its registry line,
// and every line names such a folder.
TEST(RegistryTest, EveryModuleFolderIsRegistered) {
    namespace fs = std::filesystem;
    const fs::path screens = fs::path(KENO_SOURCE_DIR) / "screens";
    std::set<std::string> folders;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(screens)) {
        const std::string name = file.path().filename().string();
        if (name.size() > 9 && name.ends_with("Entry.cpp")) {
            folders.insert(fs::relative(file.path().parent_path(), screens).generic_string());
        }
    }
    ASSERT_FALSE(folders.empty());
    const std::vector<std::string> registered = ScreenModuleFolders();
    for (const std::string& folder : folders) {
        EXPECT_NE(std::count(registered.begin(), registered.end(), folder), 0)
            << "screens/" << folder << " is not registered: add its line to "
            << "screens/ScreenRegistry.cpp";
    }
    for (const std::string& folder : registered) {
        EXPECT_EQ(folders.count(folder), 1u) << "screens/ScreenRegistry.cpp names screens/"
                                             << folder << ", which holds no *Entry.cpp";
    }
}

// Each kind of contradiction, made in a copy of the real entries, is found and named.
TEST(RegistryTest, AFaultyCatalogSaysWhatIsWrong) {
    const auto entryWithCode = [](std::vector<ScreenEntry>& entries, WindowCode code) {
        return std::find_if(entries.begin(), entries.end(),
                            [code](const ScreenEntry& e) { return e.definition.code == code; });
    };
    const struct {
        const char* name;
        std::function<void(std::vector<ScreenEntry>&)> spoil;
        std::vector<std::string> said;
    } rows[] = {
        {"a reused code",
         [&](std::vector<ScreenEntry>& e) { entryWithCode(e, 10)->definition.code = 11; },
         {"code 11 is used twice", "'Frequency Chart'", "Random"}},
        {"the shared Exit as a launch id",
         [&](std::vector<ScreenEntry>& e) { entryWithCode(e, 1)->launch->button.id = 1013; },
         {"'Frequency Analyzer' (code 1)", "launch button id 1013", "shared Exit"}},
        {"another screen's launch id",
         [&](std::vector<ScreenEntry>& e) { entryWithCode(e, 2)->launch->button.id = 1000; },
         {"'Regression Analyzer' (code 2): launch button id 1000 is already",
          "'Frequency Analyzer' (code 1)"}},
        {"a launch button over another",
         [&](std::vector<ScreenEntry>& e) { entryWithCode(e, 2)->launch->button.y = 270; },
         {"covers", "'Frequency Analyzer' (code 1)", "30,270 229x35"}},
        {"a launch button off the window",
         [&](std::vector<ScreenEntry>& e) { entryWithCode(e, 10)->launch->button.y = 420; },
         {"outside the 640 x 440 main window", "319,420 229x35"}},
        {"a dialog name twice",
         [&](std::vector<ScreenEntry>& e) { entryWithCode(e, 2)->help->dialog.name = "DIALOG_1"; },
         {"dialog DIALOG_1 of 'Regression Analyzer' (code 2)", "already"}},
        {"a help command twice",
         [&](std::vector<ScreenEntry>& e) { entryWithCode(e, 2)->help->command = 109; },
         {"command 109 already opens dialog DIALOG_1"}},
        {"a help command of the menus everyone shares",
         [&](std::vector<ScreenEntry>& e) { entryWithCode(e, 2)->help->command = 644; },
         {"command 644 is a shared \"Number to Test\" command"}},
        {"a screen without help",
         [&](std::vector<ScreenEntry>& e) { entryWithCode(e, 3)->help.reset(); },
         {"'Conjunction Analyzer' (code 3): no help for the main window's \"Help\" menu"}},
        {"a command-line name twice",
         [&](std::vector<ScreenEntry>& e) { entryWithCode(e, 2)->cliName = "frequency"; },
         {"the command-line name 'frequency' is used by 'Frequency Analyzer' (code 1) and "
          "'Regression Analyzer' (code 2)"}},
        {"the store report's name",
         [&](std::vector<ScreenEntry>& e) { entryWithCode(e, 2)->cliName = "store"; },
         {"'store' is the store report's"}},
        {"two main windows",
         [&](std::vector<ScreenEntry>& e) {
             entryWithCode(e, 2)->stage = Stage::Main;
             entryWithCode(e, 2)->launch.reset();
         },
         {"2 main windows"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<ScreenEntry> entries = ScreenEntries();
        row.spoil(entries);
        const ScreenCatalog catalog(std::move(entries));
        const std::string said = Lines(catalog.Faults());
        ASSERT_FALSE(catalog.Faults().empty());
        for (const std::string& words : row.said) {
            EXPECT_NE(said.find(words), std::string::npos) << "'" << words << "' not in" << said;
        }
    }
}

TEST(RegistryTest, TitlesAndMenuNamesAreTheirScreensOwn) {
    std::set<std::string> titles;
    std::set<std::string> menus;
    for (const ScreenEntry& entry : Screens().Entries()) {
        SCOPED_TRACE(Name(entry));
        EXPECT_TRUE(titles.insert(entry.definition.title).second);
        EXPECT_TRUE(menus.insert(entry.definition.menu.name).second);
        EXPECT_EQ(Screens().Find(entry.definition.code), &entry);
    }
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
            EXPECT_LE(button.x + button.width, 640) << button.id;
            EXPECT_LE(button.y + button.height, 440) << button.id;
        }
        std::set<int> commands;
        ForEachMenuItem(d.menu, [&](const MenuItem& item) {
            EXPECT_TRUE(commands.insert(item.id).second) << "command " << item.id << " twice";
            EXPECT_TRUE(Answered(d, {EventKind::Command, item.id, 0, 0}))
                << "nothing answers command " << item.id << " '" << item.text << "'";
        });
        for (int command : d.redrawCommands) {
            EXPECT_TRUE(d.redraw) << "redraw " << command << " without a drawing";
        }
    }
}

// Each stage has the Exit that returns where it came from, the way in that its stage
// implies, and (but the main window) its help as the last pop-up of its menu.
TEST(RegistryTest, EachStageHasItsWayInItsExitAndItsHelp) {
    for (const ScreenEntry& entry : Screens().Entries()) {
        SCOPED_TRACE(Name(entry));
        const std::set<int> ids = ButtonIds(entry.definition);
        if (entry.stage != Stage::Main) {
            ASSERT_TRUE(entry.help);
            ASSERT_FALSE(entry.definition.menu.popups.empty());
            const MenuPopup& last = entry.definition.menu.popups.back();
            EXPECT_EQ(last.title, "Help");
            ASSERT_EQ(last.items.size(), 1u);
            EXPECT_EQ(last.items[0].id, entry.help->command);
            EXPECT_EQ(Screens().DialogOfCommand(entry.help->command)->name,
                      entry.help->dialog.name);
        }
        switch (entry.stage) {
            case Stage::Main:
                EXPECT_FALSE(entry.launch);
                EXPECT_TRUE(ids.count(ids::ExitProgramButton));
                break;
            case Stage::Selection:
                EXPECT_TRUE(ids.count(ids::OpenSecondStageButton));
                ASSERT_NE(Screens().SecondStageOver(entry.definition.code), nullptr);
                EXPECT_EQ(Screens().SelectionUnder(
                              Screens().SecondStageOver(entry.definition.code)->definition.code),
                          &entry);
                [[fallthrough]];
            case Stage::FirstStage:
                ASSERT_TRUE(entry.launch);
                EXPECT_TRUE(ids.count(ids::FirstStageExitButton));
                EXPECT_FALSE(ids.count(ids::SecondStageExitButton));
                break;
            case Stage::SecondStage:
                EXPECT_FALSE(entry.launch);
                EXPECT_NE(Screens().SelectionUnder(entry.definition.code), nullptr);
                EXPECT_TRUE(ids.count(ids::SecondStageExitButton));
                EXPECT_FALSE(ids.count(ids::FirstStageExitButton));
                break;
        }
    }
}

// The main window's launch buttons run down its left half and then its right half, its
// "Help" items follow them, and its own Exit Program comes last. Held on the ten screens
// it has always opened (a screen added later takes its place among them).
TEST(RegistryTest, TheMainWindowListsTheScreensLeftHalfFirst) {
    const ScreenDefinition& main = Screens().Main().definition;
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
    EXPECT_EQ(known(buttons, {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009}),
              (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1005, 1008, 1007, 1006, 1009}));
    EXPECT_EQ(buttons.back(), ids::ExitProgramButton);
    std::vector<int> help;
    for (const MenuPopup& popup : main.menu.popups) {
        if (popup.title == "Help") {
            for (const MenuItem& item : popup.items) {
                help.push_back(item.id);
            }
        }
    }
    EXPECT_EQ(help.size(), buttons.size() - 1);
    EXPECT_EQ(known(help, {109, 110, 111, 112, 113, 114, 115, 116, 117, 118}),
              (std::vector<int>{109, 110, 111, 112, 113, 114, 117, 116, 115, 118}));
}

TEST(RegistryTest, EveryDialogCommandOpensOneDialogOfItsOwnName) {
    std::set<int> commands;
    std::set<std::string_view> names;
    for (const ScreenEntry& entry : Screens().Entries()) {
        for (const DialogCommand& dialog : entry.dialogs) {
            SCOPED_TRACE(std::string(dialog.dialog.name));
            EXPECT_TRUE(commands.insert(dialog.command).second) << dialog.command;
            EXPECT_TRUE(names.insert(dialog.dialog.name).second);
            EXPECT_EQ(Screens().FindDialog(dialog.dialog.name),
                      Screens().DialogOfCommand(dialog.command));
            bool ok = false;
            for (const DialogControl& control : dialog.dialog.controls) {
                ok = ok || (control.kind == DialogControlKind::PushButton && control.id == 1);
            }
            EXPECT_TRUE(ok) << "no OK button";
        }
    }
}

TEST(RegistryTest, CommandLineNamesAndSettingsAreUsable) {
    for (const ScreenEntry& entry : Screens().Entries()) {
        if (entry.cliName.empty()) {
            continue;
        }
        SCOPED_TRACE(entry.cliName);
        EXPECT_NE(entry.cliName, "store");  // the store report's own name
        EXPECT_TRUE(entry.report) << "a named screen reports its figures";
        EXPECT_GE(entry.maxPeriod, 1);
        for (const CliSetting& setting : entry.settings) {
            EXPECT_FALSE(setting.name.empty());
            EXPECT_TRUE(setting.low && setting.high && setting.apply) << setting.name;
            for (const CommonOption& common : CommonScreenOptions) {
                EXPECT_NE(setting.name, common.name);
            }
            EXPECT_NE(setting.name, "help");
        }
        // Screens that share a name are told apart by --screen; a second stage has its own.
        if (Screens().Named(entry.cliName).size() > 1) {
            for (const ScreenEntry* other : Screens().Named(entry.cliName)) {
                EXPECT_NE(other->stage, Stage::SecondStage);
            }
        }
    }
}

}  // namespace
}  // namespace keno
