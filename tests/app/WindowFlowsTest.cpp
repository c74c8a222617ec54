/*
 * Drives the program's windows from the outside with Qt Test and checks what the user would see.
 * Tests build an AppState and a WindowStack over a screen catalog, create the main window, then
 * send mouse clicks, menu triggers or hand-made events. They read the outcome from three places:
 * the state (screen code, tested number, period), the stack of open windows, and the widgets with
 * their backing images. Closing a window is followed by Settle before the test checks what
 * remains. The main window has to be created before anything can be launched from it, and dialogs
 * need their closer armed before the command that opens them.
 */
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <set>

#include "framework/core/AppState.h"
#include "framework/window/MenuBuilder.h"
#include "framework/window/WindowStack.h"
#include "screens/ScreenRegistry.h"
#include "screens/random/RandomGenerator.h"
#include "tests/CatalogGuard.h"
#include "tests/app/FlowHelpers.h"

using namespace keno;

namespace {

using namespace keno::test;

// Gives the eleven ids 12 and 109 to 118. The launch test expects them enabled while the main
// window stands alone and disabled while a screen is open.
std::vector<int> MainMenuItems() {
    std::vector<int> ids{12};
    for (int id = 109; id <= 118; ++id)
        ids.push_back(id);
    return ids;
}

// The program's windows, not shown, with the main window constructed.
struct Program {
    AppState state;
    // Member order matters: the stack is built from state and main is bound through the stack, so
    // both must be declared before their users. Destruction runs in reverse, so the stack goes
    // before the state it was given.
    WindowStack windows{state, Screens()};
    ScreenWindow& main;

    // The comma operator forces the order: showing is switched off first, then the main window is
    // created and its reference bound to main.
    Program() : main((windows.SetShowWindows(false), windows.CreateMainWindow())) {}
    // Presses a launch button of the main window; returns the top window after it.
    ScreenWindow* Launch(int button) {
        // If the click opens nothing, the window returned is whichever was already on top, so
        // callers that depend on a launch check the screen code or other state.
        QTest::mouseClick(main.Button(button), Qt::LeftButton);
        return windows.Top();
    }
};

// Closes the modal dialog that opens next, remembering its caption and resource name.
struct DialogCloser {
    QString caption;
    QString name;
    // Must be called before the dialog opens. The zero timer fires once an event loop runs, which
    // is the dialog's own loop, while the code that opened it is still blocked. The lambda keeps
    // this, so the closer must live until the timer has fired.
    void Arm() {
        QTimer::singleShot(0, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QDialog*>(modal);
            // With no modal dialog the caption stays empty, so the caller's comparison with the
            // expected text fails.
            if (dialog == nullptr) {
                return;
            }
            caption = dialog->windowTitle();
            name = dialog->objectName();
            // Pressing the button closes the dialog the way a user would; the lookup goes by
            // object name, not by text.
            auto* ok = dialog->findChild<QPushButton*>("ok");
            if (ok != nullptr) {
                QTest::mouseClick(ok, Qt::LeftButton);
            } else {
                // A dialog without such a button still has to end, or its event loop would keep
                // the test waiting.
                dialog->reject();
            }
        });
    }
};

}  // namespace

// Qt Test runs the private slots in the order declared. A failed QCOMPARE or QVERIFY returns from
// its slot at once, so later checks there may rely on earlier ones, such as a pointer found not
// null.
class WindowFlowsTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this once before the other slots, and a skip raised here leaves out all of
    // them.
    void initTestCase() {
        KENO_SKIP_WITHOUT_SOUND_CATALOG();
        PrepareApplication();
    }

    void mainWindowStartsAsDescribed() {
        AppState state;
        WindowStack windows(state, Screens());
        ScreenWindow& main = windows.CreateMainWindow();
        QCOMPARE(main.windowTitle(), QString("Tarlowen 'Keno' Lottery Analyzer"));
        QCOMPARE(state.navigation.ScreenCode(), 0);
        QCOMPARE(state.selection.TestedNumber, 1);
        QCOMPARE(state.history.store.DrawCount(), 248);
        // The set drops duplicates, so a size of 10 shows ten different numbers. It is also
        // sorted, so checking its first and last element against 1 and 70 bounds the ones between.
        std::set<int> distinct(random_numbers::Own(state).RandomSet.begin(),
                               random_numbers::Own(state).RandomSet.end());
        QCOMPARE(distinct.size(), std::size_t{10});
        QVERIFY(*distinct.begin() >= 1 && *distinct.rbegin() <= 70);

        struct Expected {
            int id;
            const char* caption;
            QRect geometry;
        };
        // The two columns lean towards each other: going down, rows are 35 apart, the left column
        // moves 20 right and the right one 20 left. The fourth row is thus at y 260 + 3 * 35 =
        // 365, with x 10 + 60 = 70 and 399 - 60 = 339. On the right, ids do not follow the rows.
        const Expected buttons[] = {
            {1000, "Frequency Analyses", {10, 260, 229, 35}},
            {1001, "Regression Analyses", {30, 295, 229, 35}},
            {1002, "Conjunction Analyses", {50, 330, 229, 35}},
            {1003, "'OVERDUE' Chart", {70, 365, 229, 35}},
            {1004, "Frequency Chart", {90, 400, 229, 35}},
            {1005, "Patterns", {399, 260, 229, 35}},
            {1008, "Skipping Habit Table", {379, 295, 229, 35}},
            {1007, "Archives and Trend Analyses", {359, 330, 229, 35}},
            {1006, "Enter New or Change Old Data", {339, 365, 229, 35}},
            {1009, "Random Generator", {319, 400, 229, 35}},
            {1010, "Exit Program", {259, 260, 120, 70}},
        };
        for (const Expected& e : buttons) {
            QPushButton* button = main.Button(e.id);
            QVERIFY2(button != nullptr, e.caption);
            QCOMPARE(button->text(), QString(e.caption));
            QCOMPARE(button->geometry(), e.geometry);
            QVERIFY(!button->isDefault());
        }
        QCOMPARE(main.Client()->size(), QSize(640, 440));
        // The menu bar is one line: About on the left and Help at the right end on one row,
        // the bar no taller than that row.
        QMenuBar* bar = main.MenuBar();
        const QRect about = bar->actionGeometry(bar->actions().first());
        const QRect help = bar->actionGeometry(bar->actions().last());
        QCOMPARE(help.top(), about.top());
        // The client is 640 wide, so a left edge beyond 320 puts Help in the right half.
        QVERIFY(help.left() > 320);
        // Asks for the height the bar needs at the client's width. A bar wrapped onto two rows
        // would need at least twice an item's height; the value is printed on failure.
        QVERIFY2(bar->heightForWidth(640) < 2 * about.height(),
                 qPrintable(QString::number(bar->heightForWidth(640))));
        for (int id : MainMenuItems())
            QVERIFY(IsMenuItemEnabled(main.MenuBar(), id));

        // The logo stands at (150, 50): its ground is light grey, the area left of it too.
        const QImage image = main.BackingImage();
        // Column 149 is the last one left of the logo.
        QCOMPARE(image.pixelColor(149, 60), QColor(192, 192, 192));
        // Scans rows 50 to 221 and columns 150 to 486 and stops at the first pixel that is not the
        // ground colour. This shows that something is drawn there, not that the picture is right.
        bool logoDrawn = false;
        for (int y = 50; y < 222 && !logoDrawn; ++y)
            for (int x = 150; x < 487 && !logoDrawn; ++x)
                logoDrawn = image.pixelColor(x, y) != QColor(192, 192, 192);
        QVERIFY(logoDrawn);
    }

    // One Program serves all ten screens, so a pass must leave the main window alone on the stack
    // with code 0, or the next launch starts from a wrong state.
    void eachLaunchButtonOpensItsScreenAndExitReturns() {
        struct Expected {
            int button;
            int code;
            const char* title;
        };
        // Button 1000 + n leads to screen code n + 1, for example 1006 to code 7.
        const Expected screens[] = {
            {1000, 1, "Frequency Analyzer"},
            {1001, 2, "Regression Analyzer"},
            {1002, 3, "Conjunction Analyzer"},
            {1003, 4, "'OVERDUE' Chart"},
            {1004, 5, "Frequency Chart - Select Date"},
            {1005, 6, "Patterns"},
            {1006, 7, "Enter New or Change Old Data - Select Date"},
            {1007, 8, "Archives - Trend Graph Select Date"},
            {1008, 9, "Skipping Habit Table"},
            {1009, 10, "Random Numbers Generator"},
        };
        Program program;
        AppState& state = program.state;
        WindowStack& windows = program.windows;
        ScreenWindow& main = program.main;
        for (const Expected& e : screens) {
            QTest::mouseClick(main.Button(e.button), Qt::LeftButton);
            QCOMPARE(windows.Windows().size(), std::size_t{2});
            ScreenWindow* screen = windows.Top();
            QCOMPARE(screen->windowTitle(), QString(e.title));
            QCOMPARE(state.navigation.ScreenCode(), e.code);
            QCOMPARE(screen->pos(), main.pos());
            QCOMPARE(screen->size(), main.size());
            for (int id : MainMenuItems())
                QVERIFY(!IsMenuItemEnabled(main.MenuBar(), id));

            // A second launch and Exit Program are ignored while the screen is open.
            main.Handle(Event{EventKind::Button, e.button});
            // The events go straight to the handler, so the refusal is checked in the window's own
            // logic and not in whether a button widget accepts a click.
            main.Handle(Event{EventKind::Button, 1010});
            QCOMPARE(windows.Windows().size(), std::size_t{2});
            QCOMPARE(state.navigation.ScreenCode(), e.code);

            QPushButton* exit = screen->Button(1013);
            QVERIFY(exit != nullptr);
            // A QPointer turns null when its object is destroyed, so this shows the screen was
            // deleted and not merely hidden. After that, screen must not be used.
            QPointer<ScreenWindow> watch(screen);
            QTest::mouseClick(exit, Qt::LeftButton);
            Settle();
            QVERIFY(watch.isNull());
            QCOMPARE(state.navigation.ScreenCode(), 0);
            QCOMPARE(windows.Windows().size(), std::size_t{1});
            for (int id : MainMenuItems())
                QVERIFY(IsMenuItemEnabled(main.MenuBar(), id));
        }
    }

    void secondStageScreenOpensOverItsDateSelection() {
        struct Expected {
            int launch, selection, second;
            const char* title;
            int helpItem;
            bool goMenus;
        };
        // Reads as launch button, code of the date selection, code of the second stage: 1004 opens
        // screen 5, whose button 1023 opens screen 11. The last flag tells whether items 301 and
        // 404 are checked as well.
        const Expected cases[] = {
            {1004, 5, 11, "Frequency Chart", 1131, true},
            {1007, 8, 12, "Trend Graph", 1161, true},
            {1006, 7, 13, "Enter New Data", 1151, false},
        };
        for (const Expected& e : cases) {
            // A fresh state and stack per case keep dates or selections of one flow from reaching
            // the next.
            AppState state;
            WindowStack windows(state, Screens());
            windows.SetShowWindows(false);
            ScreenWindow& main = windows.CreateMainWindow();
            QTest::mouseClick(main.Button(e.launch), Qt::LeftButton);
            ScreenWindow* selection = windows.Top();
            QCOMPARE(state.navigation.ScreenCode(), e.selection);
            selection->Handle(Event{EventKind::Button, 1023});
            QCOMPARE(windows.Windows().size(), std::size_t{3});
            ScreenWindow* second = windows.Top();
            QCOMPARE(state.navigation.ScreenCode(), e.second);
            QCOMPARE(second->windowTitle(), QString(e.title));
            QCOMPARE(second->pos(), selection->pos());
            // Opening the second stage disables these items in the menu of the selection beneath
            // it; they are checked again, enabled, once it has closed.
            QVERIFY(!IsMenuItemEnabled(selection->MenuBar(), e.helpItem));
            if (e.goMenus) {
                QVERIFY(!IsMenuItemEnabled(selection->MenuBar(), 301));
                QVERIFY(!IsMenuItemEnabled(selection->MenuBar(), 404));
            }

            // The selection's own Exit does nothing while the second stage is open.
            QTest::mouseClick(selection->Button(1013), Qt::LeftButton);
            QCOMPARE(state.navigation.ScreenCode(), e.second);
            QCOMPARE(windows.Windows().size(), std::size_t{3});

            QPointer<ScreenWindow> watch(second);
            // The second stage closes with 1012 while the selection closes with 1013, so the stack
            // unwinds one window at a time: for the first case codes 11, 5, 0 and sizes 3, 2, 1.
            QTest::mouseClick(second->Button(1012), Qt::LeftButton);
            Settle();
            QVERIFY(watch.isNull());
            QCOMPARE(state.navigation.ScreenCode(), e.selection);
            QCOMPARE(windows.Top(), selection);
            QVERIFY(IsMenuItemEnabled(selection->MenuBar(), e.helpItem));
            if (e.goMenus) {
                QVERIFY(IsMenuItemEnabled(selection->MenuBar(), 301));
                QVERIFY(IsMenuItemEnabled(selection->MenuBar(), 404));
            }
            QTest::mouseClick(selection->Button(1013), Qt::LeftButton);
            Settle();
            QCOMPARE(state.navigation.ScreenCode(), 0);
            QCOMPARE(windows.Windows().size(), std::size_t{1});
        }
    }

    void exitProgramEndsTheProgramFromTheMainWindow() {
        AppState state;
        int quits = 0;
        // The third argument is called when the program is to end. Here it only counts, so the
        // test process keeps running.
        WindowStack windows(state, Screens(), [&quits] { ++quits; });
        windows.SetShowWindows(false);
        ScreenWindow& main = windows.CreateMainWindow();
        QTest::mouseClick(main.Button(1001), Qt::LeftButton);
        // Pressed while a screen is open, so it must not count as a quit; only the press after
        // that screen has closed does.
        QTest::mouseClick(main.Button(1010), Qt::LeftButton);
        QCOMPARE(quits, 0);
        QTest::mouseClick(windows.Top()->Button(1013), Qt::LeftButton);
        Settle();
        QTest::mouseClick(main.Button(1010), Qt::LeftButton);
        QCOMPARE(quits, 1);
    }

    // The tested number starts at 1 and runs from 1 to 70 in a ring: down from 1 gives 70, and up
    // from 70 gives 1.
    void numberDownOnRegressionWrapsAndRepaints() {
        Program program;
        AppState& state = program.state;
        ScreenWindow* screen = program.Launch(1001);
        QCOMPARE(state.navigation.ScreenCode(), 2);
        // The deep copy keeps these pixels apart from whatever the window paints later.
        const QImage before = screen->BackingImage().copy();
        QTest::mouseClick(screen->Button(1015), Qt::LeftButton);
        QCOMPARE(state.selection.TestedNumber, 70);
        const QImage after = screen->BackingImage();
        QVERIFY(before != after);
        // The buttons' row below the work area is never touched by the repaint.
        for (int y = 394; y < 440; ++y)
            for (int x = 0; x < 640; x += 7)
                QCOMPARE(after.pixel(x, y), before.pixel(x, y));
        QTest::mouseClick(screen->Button(1016), Qt::LeftButton);
        QCOMPARE(state.selection.TestedNumber, 1);
        // The whole image must match again, so a repaint depends on the number alone and leaves no
        // traces of the previous one.
        QCOMPARE(screen->BackingImage(), before);
    }

    void numberToTestMenuOnRegressionRepaints() {
        Program program;
        AppState& state = program.state;
        ScreenWindow* screen = program.Launch(1001);
        const QImage numberOne = screen->BackingImage().copy();
        // The command id is 600 plus the number, so 617 selects 17.
        QAction* item = MenuAction(*screen, 617);
        QVERIFY(item != nullptr);
        QCOMPARE(WithoutAccessKey(item->text()), QString("17"));
        item->trigger();
        QCOMPARE(state.selection.TestedNumber, 17);
        QVERIFY(screen->BackingImage() != numberOne);
        // The number stays chosen for the next screen that tests one.
        QTest::mouseClick(screen->Button(1013), Qt::LeftButton);
        Settle();
        program.Launch(1001);
        QCOMPARE(state.selection.TestedNumber, 17);
    }

    void periodButtonsRepaintTheFrequencyChart() {
        Program program;
        AppState& state = program.state;
        // A value other than 1 is set beforehand, so the check after launch proves that opening
        // resets the period.
        state.selection.SelectedPeriod = 4;
        ScreenWindow* screen = program.Launch(1000);
        QCOMPARE(state.selection.SelectedPeriod, 1);  // the screen always opens on six months
        const QImage sixMonths = screen->BackingImage().copy();
        // Button 1021 selects period 5; 1017 below must bring back the very picture of period 1.
        QTest::mouseClick(screen->Button(1021), Qt::LeftButton);
        QCOMPARE(state.selection.SelectedPeriod, 5);
        QVERIFY(screen->BackingImage() != sixMonths);
        QTest::mouseClick(screen->Button(1017), Qt::LeftButton);
        QCOMPARE(screen->BackingImage(), sixMonths);
    }

    void redrawRequestReachesTheScreenWithFocusOnAButton() {
        // A screen of our own that redraws a part after a selection and counts the redraws.
        static int redraws = 0;
        // A static counter can be used by the redraw lambda without a capture, but it outlives the
        // test, so it is reset here.
        redraws = 0;
        ScreenEntry mainEntry;
        mainEntry.stage = Stage::Main;
        mainEntry.definition.code = MainWindowCode;
        mainEntry.definition.title = "main";
        ScreenEntry tableEntry;
        tableEntry.launch = MainWindowPlace{.button = {1000, "Open", 10, 10, 100, 30}};
        ScreenDefinition& screenDef = tableEntry.definition;
        screenDef.code = 9;
        screenDef.title = "table";
        screenDef.menu = {"menu9", {NumberToTestPopup()}};
        screenDef.buttons = {{1015, "Number DN", 7, 395, 208, 40},
                             {1013, "Exit", 423, 395, 209, 40}};
        // The same id is named as the command for a new selection and as one that leads to the
        // redraw callback, which counts only this id.
        screenDef.selectionRedraw = 11117;
        screenDef.redrawCommands = {11117};
        screenDef.redraw = [](const AppState&, DeviceContext&, int command) {
            if (command == 11117)
                ++redraws;
        };
        std::vector<ScreenEntry> entries;
        entries.push_back(mainEntry);
        entries.push_back(tableEntry);
        const ScreenCatalog screens(std::move(entries));
        AppState state;
        WindowStack windows(state, screens);
        ScreenWindow& main = windows.CreateMainWindow();
        // Unlike the tests built on Program, this one shows its windows, because a button can hold
        // keyboard focus only in a visible window.
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.Handle(Event{EventKind::Button, 1000});
        ScreenWindow* screen = windows.Top();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        QPushButton* down = screen->Button(1015);
        down->setFocus();
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(state.selection.TestedNumber, 70);
        QCOMPARE(redraws, 1);  // delivered synchronously
        // Command 644 picks number 44 from the menu, so the redraw is shown to follow a menu
        // choice as well as a button. The count is read with no event loop in between.
        screen->Handle(Event{EventKind::Command, 644});
        QCOMPARE(state.selection.TestedNumber, 44);
        QCOMPARE(redraws, 2);
    }

    void everyHelpItemOpensItsDialog() {
        struct Expected {
            int command;
            const char* screenButton;  // nullptr: from the main window
            const char* caption;
        };
        Program program;
        ScreenWindow& main = program.main;
        // The captions are compared in full, including the trailing space of the first.
        const std::pair<int, const char*> mainItems[] = {
            {12, "About "},
            {109, "Frequency Analyses Help"},
            {110, "Regression Analyses Help"},
            {111, "Conjunction Analyses Help"},
            {112, "'OVERDUE' Chart Analyses Help"},
            {113, "Frequency Chart Help"},
            {114, "'PATTERNS' Analyses Help"},
            {115, "Enter New or Change Old Data Help"},
            {116, "Archives and Trend Graph Help"},
            {117, "Skipping Habit Table Help"},
            {118, "Random Number Generator Help"},
        };
        for (const auto& [command, caption] : mainItems) {
            // A new closer per pass starts with an empty caption, so a dialog that fails to open
            // cannot pass on the text of the one before.
            DialogCloser closer;
            closer.Arm();
            QAction* action = nullptr;
            // The search goes down through the submenus and matches the command id kept in the
            // action's data. Actions without a number there give 0, which is not among the ids
            // sought.
            for (QAction* a : main.MenuBar()->findChildren<QAction*>())
                if (a->data().toInt() == command)
                    action = a;
            QVERIFY2(action != nullptr, qPrintable(QString::number(command)));
            // Returns only after the armed closer has ended the dialog, so the caption can be read
            // on the next line.
            action->trigger();
            QCOMPARE(closer.caption, QString(caption));
        }
        // The date screens' own help items (their menus carry them).
        const std::pair<int, const char*> screenItems[] = {
            {1131, "Frequency Chart - Select Date Help"},
            {1132, "Frequency Chart Help"},
            {1151, "Enter New or Change Old Data - Select Date Help"},
            {1152, "Enter New or Change Old Data Help"},
            {1161, "Archives and Trend Graph - Select Date Help"},
            {1162, "Trend Graph Help"},
        };
        for (const auto& [command, caption] : screenItems) {
            DialogCloser closer;
            closer.Arm();
            // These items are not looked up in a menu: the command is handed to the main window,
            // which opens the dialog without the date screen being open.
            main.Handle(Event{EventKind::Command, command});
            QCOMPARE(closer.caption, QString(caption));
        }
    }
};

// Supplies main, which creates the application object and runs the slots. The moc output is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(WindowFlowsTest)
#include "WindowFlowsTest.moc"
