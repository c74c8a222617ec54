/*
 * Checks the menu bars built from the program's menu resources: their titles, item ids and texts,
 * their layout, what a screen reader finds, and what triggering or greying an item does. Most
 * tests call the fixture's Build, which finds a resource by name, builds its bar in a fresh window
 * and shows it. The ids of triggered items arrive in the fixture's commands_, where a test can
 * compare them. The helpers work on the bar's QActions, whose data holds the command id.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <vector>

#include "framework/window/MenuBuilder.h"
#include "framework/window/ProgramStyle.h"
#include "resources/Menus.h"
#include "screens/ScreenRegistry.h"

namespace keno {
namespace {

// The program's menu resource of this name.
const MenuResource& Menu(const std::string& name) {
    for (const ScreenEntry& entry : Screens().Entries()) {
        if (entry.definition.menu.name == name) {
            return entry.definition.menu;
        }
    }
    // The function returns a reference, so the fallback has to be static to outlive the call.
    // ADD_FAILURE marks the test failed without leaving it, and the caller goes on with this empty
    // resource.
    static const MenuResource none;
    ADD_FAILURE() << "no menu " << name;
    return none;
}

// The bar's titles before its separator and those after it, which stand at the right end.
struct BarTitles {
    QStringList left;
    QStringList right;
};

// Sorts the titles by one flag that flips at the separator. A bar with no separator puts every
// title in left and leaves right empty. Texts are compared without their access keys, so the tests
// can use the plain words.
BarTitles Titles(const QMenuBar* bar) {
    BarTitles titles;
    bool right = false;
    for (const QAction* action : bar->actions()) {
        if (action->isSeparator()) {
            EXPECT_FALSE(right) << "a second separator on " << bar->objectName().toStdString();
            right = true;
        } else {
            (right ? titles.right : titles.left) << WithoutAccessKey(action->text());
        }
    }
    return titles;
}

// Searches the bar's descendants at every depth, which reaches items in nested pop-ups. Actions
// that open a menu are passed over. The isValid test matters because an action without data would
// read as 0 from toInt and match a search for id 0.
QAction* CommandAction(const QMenuBar* bar, int id) {
    for (QAction* action : bar->findChildren<QAction*>()) {
        if (action->menu() == nullptr && action->data().isValid() && action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

// A 640-pixel window holding the bar, laid out as a screen shows it.
class MenuBarFixture : public ::testing::Test {
  protected:
    QMenuBar* Build(const char* name) {
        // The program's style, which lays the titles after a separator flush right.
        if (dynamic_cast<ProgramStyle*>(QApplication::style()) == nullptr) {
            // QApplication takes ownership of the style, and it stays for the tests that follow,
            // so the cast above finds it and no second one is made.
            QApplication::setStyle(new ProgramStyle);
        }
        // A second Build in the same test destroys the window of the first, so a bar returned
        // earlier must not be used after this.
        window_ = std::make_unique<QWidget>();
        window_->resize(640, 440);
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The callback writes into this fixture, so the bar may send commands only while the
        // fixture lives. Build does not clear commands_; it starts empty because each test gets a
        // fixture of its own.
        QMenuBar* bar =
            BuildMenuBar(Menu(name), window_.get(), [this](int id) { commands_.push_back(id); });
        layout->setMenuBar(bar);
        // Showing the window activates the layout. Before that the bar has no final width, and the
        // geometry some tests ask for would mean little.
        window_->show();
        return bar;
    }

    std::unique_ptr<QWidget> window_;
    std::vector<int> commands_;
};

TEST_F(MenuBarFixture, MainMenuHasAboutOnTheLeftAndHelpAtTheRightEnd) {
    QMenuBar* bar = Build("menum");
    const BarTitles titles = Titles(bar);
    EXPECT_EQ(titles.left, QStringList{"About"});
    EXPECT_EQ(titles.right, QStringList{"Help"});

    // The bar's actions are About, the separator and Help, in this order. QRect's right() is the
    // last column inside the rectangle, so on a bar 640 wide Help has to end at column 632 or
    // later.
    const QRect about = bar->actionGeometry(bar->actions().first());
    const QRect help = bar->actionGeometry(bar->actions().last());
    // Flush with the right edge of the bar, well clear of "About", on the same line.
    EXPECT_GE(help.right(), bar->width() - 8);
    EXPECT_GT(help.left(), bar->width() / 2);
    EXPECT_GT(help.left(), about.right());
    EXPECT_EQ(help.top(), about.top());
    // The separator before it takes no room and draws nothing.
    EXPECT_TRUE(bar->actionGeometry(bar->actions()[1]).isEmpty());
}

// A screen reader reads a bar's titles from the bar's own accessible children: a title on
// another widget in its corner was never heard.
TEST_F(MenuBarFixture, AScreenReaderHearsEveryTitleHelpIncluded) {
    QMenuBar* bar = Build("menu9");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(face, nullptr);
    QStringList heard;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        // The role test keeps children that are not menu items, such as the separator, out of the
        // list.
        if (child != nullptr && child->role() == QAccessible::MenuItem) {
            heard << WithoutAccessKey(child->text(QAccessible::Name));
        }
    }
    EXPECT_EQ(heard, (QStringList{"Number to Test", "Time Period", "Help"}));
}

TEST_F(MenuBarFixture, ItemsCarryTheirIdsAndExactTextsInEveryMenu) {
    for (const ScreenEntry& entry : Screens().Entries()) {
        const MenuResource& menu = entry.definition.menu;
        SCOPED_TRACE(menu.name);
        QMenuBar* bar = Build(menu.name.c_str());
        int count = 0;
        // Checks both directions: each item of the resource must be found in the bar, and the
        // count further down shows that the bar has no command beyond them. The ASSERT inside the
        // lambda leaves only the lambda, so the remaining items are still checked.
        ForEachMenuItem(menu, [&](const MenuItem& item) {
            ++count;
            QAction* action = CommandAction(bar, item.id);
            ASSERT_NE(action, nullptr) << item.id;
            EXPECT_EQ(WithoutAccessKey(action->text()).toStdString(), item.text);
            EXPECT_TRUE(action->isEnabled());
        });
        int actions = 0;
        for (QAction* action : bar->findChildren<QAction*>()) {
            actions += action->menu() == nullptr && action->data().isValid() ? 1 : 0;
        }
        EXPECT_EQ(actions, count);
    }
}

TEST_F(MenuBarFixture, NumberToTestBecomesTenSubmenus) {
    QMenuBar* bar = Build("menu9");
    EXPECT_EQ(Titles(bar).left, (QStringList{"Number to Test", "Time Period"}));
    EXPECT_EQ(Titles(bar).right, QStringList{"Help"});
    QMenu* numbers = bar->actions().first()->menu();
    ASSERT_NE(numbers, nullptr);
    // Rows hold seven numbers each and an item's id is 600 plus its number. Row 1 therefore runs
    // from 8 to 14, with ids 608 to 614.
    const QList<QAction*> rows = numbers->actions();
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(WithoutAccessKey(rows[1]->text()), QStringLiteral("   8    9  10  11  12  13  14"));
    QMenu* second = rows[1]->menu();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->actions().size(), 7);
    EXPECT_EQ(WithoutAccessKey(second->actions()[0]->text()), QStringLiteral("  8"));
    EXPECT_EQ(second->actions()[0]->data().toInt(), 608);
    EXPECT_EQ(second->actions()[6]->data().toInt(), 614);
}

TEST_F(MenuBarFixture, TriggeringAnItemCallsOnCommandWithItsId) {
    QMenuBar* bar = Build("menu9");
    for (int id : {617, 106, 117}) {
        QAction* action = CommandAction(bar, id);
        ASSERT_NE(action, nullptr) << id;
        action->trigger();
    }
    EXPECT_EQ(commands_, (std::vector<int>{617, 106, 117}));
}

TEST_F(MenuBarFixture, GreyingAndEnablingItemsByIdIncludingTheHelpPopup) {
    QMenuBar* bar = Build("menum");
    const std::vector<int> ids = {12, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118};
    for (int id : ids) {
        SetMenuItemEnabled(bar, id, false);
    }
    // A separate loop, run after all ids are greyed, also shows that greying a later id did not
    // enable an earlier one again.
    for (int id : ids) {
        EXPECT_FALSE(IsMenuItemEnabled(bar, id)) << id;
        EXPECT_FALSE(CommandAction(bar, id)->isEnabled()) << id;
    }
    // A greyed item sends nothing.
    CommandAction(bar, 109)->trigger();
    EXPECT_TRUE(commands_.empty());

    SetMenuItemEnabled(bar, 113, true);
    EXPECT_TRUE(IsMenuItemEnabled(bar, 113));
    EXPECT_FALSE(IsMenuItemEnabled(bar, 112));

    // Ids the menu lacks are ignored and read as not enabled.
    SetMenuItemEnabled(bar, 301, false);
    SetMenuItemEnabled(bar, 404, true);
    EXPECT_FALSE(IsMenuItemEnabled(bar, 301));
    EXPECT_FALSE(IsMenuItemEnabled(bar, 0));
    EXPECT_TRUE(IsMenuItemEnabled(bar, 113));
}

TEST(MenuBuilder, AMenuWithoutPopupsGivesAnEmptyBar) {
    QWidget window;
    // A resource without pop-ups still gives a bar, not null, and no separator is added to it.
    QMenuBar* bar = BuildMenuBar(MenuResource{"menu10", {}}, &window, [](int) {});
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->actions().isEmpty());
}

}  // namespace
}  // namespace keno
