#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "resources/Dialogs.h"
#include "resources/Menus.h"

namespace keno {
namespace {

std::vector<std::string> Titles(const MenuResource& menu) {
    std::vector<std::string> titles;
    for (const MenuPopup& popup : menu.popups) {
        titles.push_back(popup.title);
    }
    return titles;
}

const MenuPopup* FindPopup(const MenuResource& menu, std::string_view title) {
    for (const MenuPopup& popup : menu.popups) {
        if (popup.title == title) {
            return &popup;
        }
    }
    return nullptr;
}

struct MenuCase {
    const char* name;
    std::vector<std::string> titles;
    int helpId;
    const char* helpText;
};

TEST(MenuTables, ScreenMenusHavePopupsInOrderWithHelpAtTheRight) {
    const std::vector<MenuCase> cases = {
        {"menu1", {"Help"}, 109, "Frequency Analyzer Help"},
        {"menu2", {"Number to Test", "Help"}, 110, "Regression Analyzer Help"},
        {"menu3", {"Help"}, 111, "Conjunction Analyzer Help"},
        {"menu4", {"Help"}, 112, "'OVERDUE' Chart Help"},
        {"menu5", {"Go Back", "Go Forward", "Help"}, 1131, "Frequency Chart - Select Date Help"},
        {"menu6", {"Help"}, 114, "Patterns Help"},
        {"menu7", {"Help"}, 1151, "Entering New or Changing Old Data Help"},
        {"menu8",
         {"Go Back", "Go Forward", "Help"},
         1161,
         "Archives and Trend Graph - Select Date Help"},
        {"menu9", {"Number to Test", "Time Period", "Help"}, 117, "Skipping Habit Table Help"},
        {"menu0", {"Numbers to Generate", "Help"}, 118, "Random Number Generator Help"},
        {"menu_1", {"Help"}, 1132, "Frequency Chart Help"},
        {"menu_2", {"Number to Test", "Help"}, 1162, "Trend Graph Help"},
        {"menu_3", {"Help"}, 1152, "Enter New or Change Old Data Help"},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MenuResource* menu = FindMenu(c.name);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Titles(*menu), c.titles);
        const MenuPopup& help = menu->popups.back();
        EXPECT_TRUE(help.atRightEnd);
        ASSERT_EQ(help.items.size(), 1u);
        EXPECT_EQ(help.items[0].id, c.helpId);
        EXPECT_EQ(help.items[0].text, c.helpText);
        for (size_t i = 0; i + 1 < menu->popups.size(); ++i) {
            EXPECT_FALSE(menu->popups[i].atRightEnd) << menu->popups[i].title;
        }
    }
    EXPECT_EQ(AllMenus().size(), 14u);
    EXPECT_EQ(FindMenu("menu10"), nullptr);
    EXPECT_EQ(FindMenu("Menum"), nullptr);
}

TEST(MenuTables, MainMenuHasAboutAndTheTenHelpItemsInButtonOrder) {
    const MenuResource* menu = FindMenu("menum");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Titles(*menu), (std::vector<std::string>{"About", "Help"}));
    EXPECT_FALSE(menu->popups[0].atRightEnd);
    ASSERT_EQ(menu->popups[0].items.size(), 1u);
    EXPECT_EQ(menu->popups[0].items[0].id, 12);
    EXPECT_EQ(menu->popups[0].items[0].text, "About Tarlowen 'Keno' Analyzer");

    const MenuPopup& help = menu->popups[1];
    EXPECT_TRUE(help.atRightEnd);
    const std::vector<std::pair<int, std::string>> expected = {
        {109, "Frequency Analyzer Help"},
        {110, "Regression Analyzer Help"},
        {111, "Conjunction Analyzer Help"},
        {112, "'OVERDUE' Chart Help"},
        {113, "Frequency Chart Help"},
        {114, "'Patterns' Help"},
        {117, "Skipping Habit Table Help"},
        {116, "Archives and Trend Graph Help"},
        {115, "Enter New or Change Old Data Help"},
        {118, "Random Generator Help"},
    };
    ASSERT_EQ(help.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(help.items[i].id, expected[i].first);
        EXPECT_EQ(help.items[i].text, expected[i].second);
    }
}

TEST(MenuTables, NumberToTestHasTenRowsOfSevenNumbers) {
    const std::vector<std::string> rowTitles = {
        "   1    2    3    4    5    6    7", "   8    9  10  11  12  13  14",
        " 15  16  17  18  19  20  21",        " 22  23  24  25  26  27  28",
        " 29  30  31  32  33  34  35",        " 36  37  38  39  40  41  42",
        " 43  44  45  46  47  48  49",        " 50  51  52  53  54  55  56",
        " 57  58  59  60  61  62  63",        " 64  65  66  67  68  69  70",
    };
    for (const char* name : {"menu2", "menu9", "menu_2"}) {
        SCOPED_TRACE(name);
        const MenuPopup* popup = FindPopup(*FindMenu(name), "Number to Test");
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->items.empty());
        ASSERT_EQ(popup->popups.size(), 10u);
        int n = 0;
        for (size_t row = 0; row < 10; ++row) {
            const MenuPopup& rowPopup = popup->popups[row];
            EXPECT_EQ(rowPopup.title, rowTitles[row]);
            EXPECT_TRUE(rowPopup.popups.empty());
            ASSERT_EQ(rowPopup.items.size(), 7u);
            for (const MenuItem& item : rowPopup.items) {
                ++n;
                EXPECT_EQ(item.id, 600 + n);
                const std::string expected =
                    (n == 8 || n == 9) ? "  " + std::to_string(n) : std::to_string(n);
                EXPECT_EQ(item.text, expected);
            }
        }
        EXPECT_EQ(n, 70);
    }
}

TEST(MenuTables, TimePeriodGoBackGoForwardAndNumbersToGenerate) {
    auto items = [](const char* menu, const char* title) {
        std::vector<std::pair<int, std::string>> result;
        const MenuPopup* popup = FindPopup(*FindMenu(menu), title);
        if (popup != nullptr) {
            for (const MenuItem& item : popup->items) {
                result.emplace_back(item.id, item.text);
            }
        }
        return result;
    };
    using Items = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(items("menu9", "Time Period"), (Items{{101, "Past 6 Months"},
                                                    {102, "Past 3 Months"},
                                                    {103, "Past 6 Weeks"},
                                                    {104, "Past 3 Weeks"},
                                                    {105, "Past Week"},
                                                    {106, "Since April 29, 1996"}}));
    for (const char* menu : {"menu5", "menu8"}) {
        SCOPED_TRACE(menu);
        EXPECT_EQ(items(menu, "Go Back"), (Items{{301, "  100 Draws"},
                                                 {302, "  200 Draws"},
                                                 {303, "  500 Draws"},
                                                 {304, "1000 Draws"}}));
        EXPECT_EQ(items(menu, "Go Forward"), (Items{{401, "  100 Draws"},
                                                    {402, "  200 Draws"},
                                                    {403, "  500 Draws"},
                                                    {404, "1000 Draws"}}));
    }
    EXPECT_EQ(items("menu0", "Numbers to Generate"), (Items{{201, "  2 Numbers"},
                                                            {202, "  3 Numbers"},
                                                            {203, "  4 Numbers"},
                                                            {204, "  5 Numbers"},
                                                            {205, "  6 Numbers"},
                                                            {206, "  7 Numbers"},
                                                            {207, "  8 Numbers"},
                                                            {208, "  9 Numbers"},
                                                            {209, "10 Numbers"}}));
}

TEST(MenuTables, IdsAreUniquePerMenuAndNoTextHasMnemonicOrTab) {
    for (const MenuResource& menu : AllMenus()) {
        SCOPED_TRACE(menu.name);
        std::set<int> ids;
        int count = 0;
        ForEachMenuItem(menu, [&](const MenuItem& item) {
            ids.insert(item.id);
            ++count;
            EXPECT_EQ(item.text.find_first_of("&\t"), std::string::npos) << item.text;
        });
        EXPECT_EQ(static_cast<int>(ids.size()), count);
    }
}

TEST(HelpLinks, EveryHelpItemOfEveryMenuOpensAnExistingDialog) {
    std::set<int> offered;
    for (const MenuResource& menu : AllMenus()) {
        const MenuPopup* help = FindPopup(menu, "Help");
        ASSERT_NE(help, nullptr) << menu.name;
        for (const MenuItem& item : help->items) {
            SCOPED_TRACE(menu.name + " " + std::to_string(item.id));
            std::string_view dialog = HelpDialogForCommand(item.id);
            ASSERT_FALSE(dialog.empty());
            EXPECT_NE(FindDialog(dialog), nullptr);
            offered.insert(item.id);
        }
    }
    // Every help command is offered by some menu, and the commands map to distinct dialogs.
    std::set<std::string_view> dialogs;
    for (int id : HelpCommands()) {
        EXPECT_TRUE(offered.count(id)) << id;
        dialogs.insert(HelpDialogForCommand(id));
    }
    EXPECT_EQ(HelpCommands().size(), 16u);
    EXPECT_EQ(offered.size(), 16u);
    EXPECT_EQ(dialogs.size(), 16u);

    for (int other : {0, 1, 12, 101, 108, 119, 601, 1130, 1133, 1163, 11115}) {
        EXPECT_TRUE(HelpDialogForCommand(other).empty()) << other;
    }
    EXPECT_EQ(FindDialog("DIALOG_10"), nullptr);
}

struct DialogCase {
    int command;
    const char* name;
    const char* caption;
    DialogRect rect;
    size_t texts;
    int okX;
    int okY;
    const char* firstText;
};

TEST(DialogTables, HelpDialogsHaveTheirCaptionsPlacesAndOkButton) {
    const std::vector<DialogCase> cases = {
        {109,
         "DIALOG_1",
         "Frequency Analyses Help",
         {76, 14, 169, 61},
         2,
         64,
         40,
         "Analyze how many Times Numbers were drawn during Indicated Period of Time."},
        {110,
         "DIALOG_2",
         "Regression Analyses Help",
         {24, 14, 272, 155},
         7,
         116,
         134,
         "Analyze Frequency and Regression of Drawings during Indicated Period of Time."},
        {111,
         "DIALOG_3",
         "Conjunction Analyses Help",
         {59, 14, 199, 82},
         3,
         79,
         60,
         "Analyze how many Times Numbers were drawn with Particular Number during Indicated "
         "Period of Time."},
        {112,
         "DIALOG_4",
         "'OVERDUE' Chart Analyses Help",
         {22, 14, 274, 72},
         2,
         117,
         48,
         "Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near Future, "
         "if there is a Tendency for the Frequencies to become 'Equal'."},
        {113,
         "DIALOG_5",
         "Frequency Chart Help",
         {66, 14, 187, 55},
         2,
         73,
         36,
         "Analyze Number of Times Numbers were drawn from Monday April 29, 1996 to Selected "
         "Date."},
        {1131,
         "DIALOG_5a",
         "Frequency Chart - Select Date Help",
         {44, 14, 230, 140},
         6,
         100,
         117,
         "Analyze Number of Times Numbers were drawn from Monday April 29, 1996 to Selected "
         "Date."},
        {1132,
         "DIALOG_5b",
         "Frequency Chart Help",
         {85, 14, 141, 54},
         1,
         50,
         33,
         "Analyze Number of Times Numbers were drawn from Monday April 29, 1996 to Selected "
         "Date."},
        {114,
         "DIALOG_6",
         "'PATTERNS' Analyses Help",
         {60, 14, 198, 95},
         3,
         79,
         73,
         "Analyze 'Patterns' composed from Past 6 Month Draws."},
        {115,
         "DIALOG_7",
         "Enter New or Change Old Data Help",
         {40, 14, 236, 63},
         2,
         98,
         40,
         "Entering Numbers of New Draw or Changing Number(s) of Old Data."},
        {1151,
         "DIALOG_7a",
         "Enter New or Change Old Data - Select Date Help",
         {29, 14, 260, 100},
         5,
         110,
         78,
         "Enter New or Change Old Number(s) (up to 182 Draws Back)."},
        {1152,
         "DIALOG_7b",
         "Enter New or Change Old Data Help",
         {26, 14, 269, 129},
         5,
         114,
         108,
         "Enter New or Change Old Numbers for Selected Date."},
        {116,
         "DIALOG_8",
         "Archives and Trend Graph Help",
         {35, 14, 246, 51},
         2,
         103,
         30,
         "Analyze Frequency Trend Graph of Number Drawing from Selected Date."},
        {1161,
         "DIALOG_8a",
         "Archives and Trend Graph - Select Date Help",
         {38, 14, 244, 135},
         6,
         102,
         113,
         "Analyze Frequency Trend of Numbers Drawing from Selected Date."},
        {1162,
         "DIALOG_8b",
         "Trend Graph Help",
         {57, 14, 206, 99},
         3,
         83,
         79,
         "Graph shows Frequency Trend of Number Drawing between two Indicated Dates."},
        {117,
         "DIALOG_9",
         "Skipping Habit Table Help",
         {56, 14, 207, 121},
         10,
         83,
         98,
         "Analyze Skipping Habit of Drawing of Particular Number during Indicated Period of "
         "Time."},
        {118,
         "DIALOG_0",
         "Random Number Generator Help",
         {84, 14, 150, 94},
         3,
         55,
         74,
         "Generate a Set of 2, 3, 4, 5, 6, 7, 8, 9, or 10 Random Numbers."},
    };
    ASSERT_EQ(cases.size(), 16u);
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HelpDialogForCommand(c.command), c.name);
        const DialogResource* dialog = FindDialog(c.name);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->name, c.name);
        EXPECT_EQ(dialog->caption, c.caption);
        EXPECT_EQ(dialog->rect.x, c.rect.x);
        EXPECT_EQ(dialog->rect.y, c.rect.y);
        EXPECT_EQ(dialog->rect.width, c.rect.width);
        EXPECT_EQ(dialog->rect.height, c.rect.height);

        std::vector<const DialogControl*> texts;
        std::vector<const DialogControl*> buttons;
        for (const DialogControl& control : dialog->controls) {
            if (control.kind == DialogControlKind::LeftText) {
                texts.push_back(&control);
            } else {
                ASSERT_EQ(control.kind, DialogControlKind::PushButton);
                buttons.push_back(&control);
            }
        }
        ASSERT_EQ(texts.size(), c.texts);
        EXPECT_EQ(texts.front()->text, c.firstText);
        // Texts read top to bottom (side by side ones left to right).
        for (size_t i = 1; i < texts.size(); ++i) {
            EXPECT_GE(texts[i]->rect.y + 2, texts[i - 1]->rect.y) << texts[i]->text;
            EXPECT_FALSE(texts[i]->text.empty());
        }
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0]->id, 1);
        EXPECT_EQ(buttons[0]->text, "OK");
        EXPECT_EQ(buttons[0]->rect.x, c.okX);
        EXPECT_EQ(buttons[0]->rect.y, c.okY);
        EXPECT_EQ(buttons[0]->rect.width, 40);
        EXPECT_EQ(buttons[0]->rect.height, 18);
        // The button lies inside the dialog, below where every text starts.
        EXPECT_LE(c.okX + 40, c.rect.width);
        EXPECT_LE(c.okY + 18, c.rect.height);
        for (const DialogControl* text : texts) {
            EXPECT_LT(text->rect.y, c.okY) << text->text;
        }
    }
}

TEST(DialogTables, AboutBoxHasFrameCentredTextsIconAndOk) {
    const DialogResource* about = FindDialog("About");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->caption, "About ");
    EXPECT_EQ(about->rect.x, 89);
    EXPECT_EQ(about->rect.y, 14);
    EXPECT_EQ(about->rect.width, 141);
    EXPECT_EQ(about->rect.height, 145);
    ASSERT_EQ(about->controls.size(), 5u);

    struct Expected {
        DialogControlKind kind;
        int id;
        const char* text;
        DialogRect rect;
    };
    const std::vector<Expected> expected = {
        {DialogControlKind::BlackFrame, -1, "", {10, 8, 120, 106}},
        {DialogControlKind::CentredText, 102, "Tarlowen 'Keno' Lottery Analyzer", {16, 15, 108, 9}},
        {DialogControlKind::Icon, -1, "ON", {62, 40, 0, 0}},
        {DialogControlKind::CentredText, 103, "for MS-Windows 3.0 and Up", {20, 64, 100, 10}},
        {DialogControlKind::PushButton, 1, "OK", {50, 121, 40, 18}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const DialogControl& control = about->controls[i];
        EXPECT_EQ(control.kind, expected[i].kind);
        EXPECT_EQ(control.id, expected[i].id);
        EXPECT_EQ(control.text, expected[i].text);
        EXPECT_EQ(control.rect.x, expected[i].rect.x);
        EXPECT_EQ(control.rect.y, expected[i].rect.y);
        EXPECT_EQ(control.rect.width, expected[i].rect.width);
        EXPECT_EQ(control.rect.height, expected[i].rect.height);
    }
    EXPECT_TRUE(HelpDialogForCommand(12).empty());
}

}  // namespace
}  // namespace keno
