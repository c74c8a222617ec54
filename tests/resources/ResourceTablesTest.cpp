// The rules the menu pop-ups and the dialogs follow, checked over every menu and dialog
// of the program's entries rather than retyped.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "resources/Dialogs.h"
#include "resources/Menus.h"
#include "screens/ScreenRegistry.h"

namespace keno {
namespace {

// A dialog's name, caption and texts view their characters: only literals, which last the
// whole run, may make them; a string or view built at run time is refused when compiled.
static_assert(std::is_constructible_v<ResourceText, const char (&)[3]>);
static_assert(!std::is_constructible_v<ResourceText, std::string>);
static_assert(!std::is_constructible_v<ResourceText, std::string_view>);
static_assert(!std::is_constructible_v<ResourceText, const char*>);
static_assert(std::is_same_v<decltype(DialogResource::name), ResourceText>);
static_assert(std::is_same_v<decltype(DialogResource::caption), ResourceText>);
static_assert(std::is_same_v<decltype(DialogControl::text), ResourceText>);

constexpr ResourceText Ok = "OK";
static_assert(Ok == std::string_view("OK") && Ok.size() == 2);

TEST(MenuPopups, NumberToTestHasTenRowsOfSevenNumbers) {
    const MenuPopup popup = NumberToTestPopup();
    EXPECT_EQ(popup.title, "Number to Test");
    EXPECT_TRUE(popup.items.empty());
    ASSERT_EQ(popup.popups.size(), 10u);
    int n = 0;
    for (const MenuPopup& row : popup.popups) {
        EXPECT_TRUE(row.popups.empty());
        ASSERT_EQ(row.items.size(), 7u);
        for (const MenuItem& item : row.items) {
            ++n;
            EXPECT_EQ(item.id, 600 + n);
            // One-digit numbers stand two blanks in from the left (8 and 9 in the items).
            EXPECT_EQ(item.text, (n == 8 || n == 9 ? "  " : "") + std::to_string(n));
        }
        // The row's title names its numbers.
        EXPECT_NE(row.title.find(std::to_string(n)), std::string::npos) << row.title;
    }
    EXPECT_EQ(popup.popups[0].title, "   1    2    3    4    5    6    7");
    EXPECT_EQ(popup.popups[9].title, " 64  65  66  67  68  69  70");
}

TEST(MenuPopups, TimePeriodAndGoBackGoForwardCountInOrder) {
    const MenuPopup period = TimePeriodPopup();
    ASSERT_EQ(period.items.size(), 6u);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(period.items[static_cast<std::size_t>(k - 1)].id, 100 + k);
    }
    const MenuPopup back = GoBackPopup();
    const MenuPopup forward = GoForwardPopup();
    ASSERT_EQ(back.items.size(), 4u);
    ASSERT_EQ(forward.items.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(back.items[i].id, 301 + static_cast<int>(i));
        EXPECT_EQ(forward.items[i].id, 401 + static_cast<int>(i));
        EXPECT_EQ(back.items[i].text, forward.items[i].text);
    }
    const MenuPopup help = HelpPopup(109, "Frequency Analyzer Help");
    EXPECT_EQ(help.title, "Help");
    EXPECT_TRUE(help.atRightEnd);
}

// Every menu: unique ids, texts without mnemonic or tab, its "Help" pop-up last and at
// the right end, and every help item opening a dialog.
TEST(MenuTables, EveryMenuEndsInItsHelpThatOpensDialogs) {
    for (const ScreenEntry& entry : Screens().Entries()) {
        const MenuResource& menu = entry.definition.menu;
        SCOPED_TRACE(menu.name);
        std::set<int> ids;
        int count = 0;
        ForEachMenuItem(menu, [&](const MenuItem& item) {
            ids.insert(item.id);
            ++count;
            EXPECT_EQ(item.text.find_first_of("&\t"), std::string::npos) << item.text;
        });
        EXPECT_EQ(static_cast<int>(ids.size()), count);
        ASSERT_FALSE(menu.popups.empty());
        const MenuPopup& help = menu.popups.back();
        EXPECT_EQ(help.title, "Help");
        EXPECT_TRUE(help.atRightEnd);
        ASSERT_FALSE(help.items.empty());
        for (const MenuItem& item : help.items) {
            EXPECT_NE(Screens().DialogOfCommand(item.id), nullptr) << item.id;
        }
        for (std::size_t i = 0; i + 1 < menu.popups.size(); ++i) {
            EXPECT_FALSE(menu.popups[i].atRightEnd) << menu.popups[i].title;
        }
    }
}

// Every dialog: an "OK" button (id 1) of 40 x 18 inside it, and every control starting
// inside it (some texts' boxes reach past the right edge, as the layouts were made).
TEST(DialogTables, EveryDialogHoldsItsControlsAndAnOkButton) {
    for (const DialogResource* dialog : Screens().AllDialogs()) {
        SCOPED_TRACE(std::string(dialog->name));
        EXPECT_FALSE(dialog->caption.empty());
        int oks = 0;
        for (const DialogControl& control : dialog->controls) {
            const DialogRect& r = control.rect;
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LT(r.x, dialog->rect.width) << control.text;
            EXPECT_LT(r.y, dialog->rect.height) << control.text;
            if (control.kind == DialogControlKind::PushButton && control.id == 1) {
                ++oks;
                EXPECT_LE(r.x + r.width, dialog->rect.width);
                EXPECT_LE(r.y + r.height, dialog->rect.height);
                EXPECT_EQ(control.text, "OK");
                EXPECT_EQ(r.width, 40);
                EXPECT_EQ(r.height, 18);
            }
            if (control.kind == DialogControlKind::LeftText) {
                EXPECT_FALSE(control.text.empty());
            }
        }
        EXPECT_EQ(oks, 1);
    }
}

}  // namespace
}  // namespace keno
