// Invariants every registered screen keeps, checked over the whole registry so that a new
// screen is covered by adding its entry.

#include <gtest/gtest.h>

#include <set>

#include "app/ScreenRegistry.h"
#include "framework/Ids.h"
#include "framework/ResponseTable.h"
#include "framework/SecondStage.h"
#include "resources/Dialogs.h"
#include "resources/Menus.h"

namespace keno {
namespace {

TEST(RegistryTest, HoldsEveryWindowOnceInCodeOrder) {
    const std::vector<ScreenEntry>& entries = ScreenEntries();
    ASSERT_EQ(entries.size(), 14u);
    for (int code = 0; code <= 13; ++code) {
        ASSERT_NE(FindScreenEntry(code), nullptr) << code;
        EXPECT_EQ(entries[static_cast<std::size_t>(code)].definition.code, code);
        EXPECT_EQ(FindScreenDefinition(code), &FindScreenEntry(code)->definition);
    }
    EXPECT_EQ(FindScreenEntry(14), nullptr);
    EXPECT_EQ(FindScreenDefinition(-1), nullptr);
}

TEST(RegistryTest, EveryScreenHasItsMenuTitleAndAnsweredButtons) {
    for (const ScreenEntry& entry : ScreenEntries()) {
        const ScreenDefinition& d = entry.definition;
        SCOPED_TRACE("screen " + std::to_string(d.code) + " " + d.title);
        EXPECT_FALSE(d.title.empty());
        EXPECT_NE(FindMenu(d.menu), nullptr) << "menu '" << d.menu << "'";
        std::set<int> ids;
        for (const ButtonDef& button : d.buttons) {
            EXPECT_TRUE(ids.insert(button.id).second) << "button " << button.id << " twice";
            const Event press{EventKind::Button, button.id, 0, 0};
            EXPECT_TRUE(d.ownEntries.Find(press) != nullptr ||
                        SharedResponses().Find(press) != nullptr)
                << "nothing answers button " << button.id;
            EXPECT_GE(button.x, 0);
            EXPECT_LE(button.x + button.width, 640) << button.id;
            EXPECT_LE(button.y + button.height, 440) << button.id;
        }
        // Every menu command of a built screen (one with a command-line name) reaches a
        // response.
        const MenuResource* menu = FindMenu(d.menu);
        if (menu != nullptr && !entry.cliName.empty()) {
            ForEachMenuItem(*menu, [&](const MenuItem& item) {
                const Event command{EventKind::Command, item.id, 0, 0};
                EXPECT_TRUE(d.ownEntries.Find(command) != nullptr ||
                            SharedResponses().Find(command) != nullptr)
                    << "nothing answers command " << item.id << " '" << item.text << "'";
            });
        }
    }
}

TEST(RegistryTest, ExitsAndLaunchesMatchTheStageOfEachScreen) {
    for (const ScreenEntry& entry : ScreenEntries()) {
        const ScreenDefinition& d = entry.definition;
        SCOPED_TRACE("screen " + std::to_string(d.code));
        std::set<int> ids;
        for (const ButtonDef& button : d.buttons) {
            ids.insert(button.id);
        }
        if (d.code == 0) {
            EXPECT_EQ(entry.launchButton, 0);
            EXPECT_TRUE(ids.count(ids::ExitProgramButton));
            for (int b = ids::FirstLaunchButton; b <= ids::LastLaunchButton; ++b) {
                EXPECT_TRUE(ids.count(b)) << b;
            }
        } else if (SecondStageOfScreen(d.code) != nullptr) {
            EXPECT_EQ(entry.launchButton, 0);
            EXPECT_TRUE(ids.count(ids::SecondStageExitButton));
            EXPECT_FALSE(ids.count(ids::FirstStageExitButton));
        } else {
            // The main window's launch response opens screen (button - 999).
            EXPECT_EQ(entry.launchButton, d.code + ids::FirstLaunchButton - 1);
            EXPECT_TRUE(ids.count(ids::FirstStageExitButton));
            EXPECT_FALSE(ids.count(ids::SecondStageExitButton));
        }
    }
    for (const SecondStage& stage : SecondStages) {
        ASSERT_NE(FindScreenEntry(stage.selectionCode), nullptr);
        ASSERT_NE(FindScreenEntry(stage.secondCode), nullptr);
        EXPECT_FALSE(HelpDialogForCommand(stage.helpItem).empty()) << stage.helpItem;
    }
}

TEST(RegistryTest, CommandLineNamesAreUsableAndReported) {
    std::set<std::string> names;
    for (const ScreenEntry& entry : ScreenEntries()) {
        if (entry.cliName.empty()) {
            continue;
        }
        SCOPED_TRACE(entry.cliName);
        names.insert(entry.cliName);
        EXPECT_NE(entry.cliName, "store");  // the store report's own name
        EXPECT_TRUE(entry.report) << "a named screen reports its figures";
        EXPECT_GE(entry.maxPeriod, 1);
        for (const CliSetting& setting : entry.settings) {
            EXPECT_FALSE(setting.name.empty());
            EXPECT_TRUE(setting.low && setting.high && setting.apply) << setting.name;
            for (const char* common :
                 {"number", "period", "press", "click", "screen", "seed", "data", "out", "help"}) {
                EXPECT_NE(setting.name, common);
            }
        }
        // Screens that share a name are told apart by --screen.
        if (FindScreenEntries(entry.cliName).size() > 1) {
            for (const ScreenEntry* other : FindScreenEntries(entry.cliName)) {
                EXPECT_EQ(SecondStageOfScreen(other->definition.code), nullptr);
            }
        }
    }
    EXPECT_TRUE(names.count("main"));
    EXPECT_TRUE(names.count("frequency"));
    EXPECT_TRUE(names.count("regression"));
}

}  // namespace
}  // namespace keno
