// Behaviour every entry of the registry shows in the program's windows, one named row an
// entry: a new screen is covered by adding its entry.
#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "framework/core/Ids.h"
#include "framework/window/MenuBuilder.h"
#include "framework/window/WindowStack.h"
#include "screens/ScreenRegistry.h"
#include "tests/CatalogGuard.h"
#include "tests/app/FlowHelpers.h"

using namespace keno;

namespace {

using namespace keno::test;

using Program = HiddenProgram;

// Whether every item of the window's menu is enabled (or every one greyed).
bool AllItems(const ScreenWindow& window, bool enabled) {
    // The ids come from the screen's definition and the answers from the live menu bar. A menu
    // with some items greyed gives false for either value of enabled; one without items gives true
    // for both.
    bool all = true;
    ForEachMenuItem(window.Definition().menu, [&](const MenuItem& item) {
        all = all && IsMenuItemEnabled(window.MenuBar(), item.id) == enabled;
    });
    return all;
}

// Fills the table for a _data slot: one row for each registry entry that wanted accepts, named by
// the screen's title. As wanted is a plain function pointer, the lambdas passed in cannot capture
// anything.
void EntryRows(bool (*wanted)(const ScreenEntry&)) {
    QTest::addColumn<int>("code");
    for (const ScreenEntry& entry : Screens().Entries()) {
        if (wanted(entry)) {
            QTest::newRow(entry.definition.title.c_str()) << entry.definition.code;
        }
    }
}

// The screen with this code, opened the way a user opens it: a second stage over its
// selection.
ScreenWindow* OpenAsAUserDoes(Program& program, int code) {
    // The result is used unchecked, so code must be in the registry; the callers' codes come from
    // EntryRows, which reads the same registry.
    const ScreenEntry& entry = *Screens().Find(code);
    if (entry.stage == Stage::Main) {
        return &program.main;
    }
    const ScreenEntry* selection = Screens().SelectionUnder(code);
    // A second stage has no direct way in here: its selection is launched first and then opens it.
    // With no selection underneath, the entry's own launch button is pressed.
    const ScreenEntry& first = selection != nullptr ? *selection : entry;
    program.Press(program.main, first.launch->button.id);
    if (selection != nullptr) {
        program.Press(*program.windows.Top(), ids::OpenSecondStageButton);
    }
    return program.windows.Top();
}

// The window whose menu offers the command, opened the way a user opens it.
ScreenWindow* WindowOffering(Program& program, int command) {
    const auto offers = [command](const ScreenEntry& entry) {
        bool found = false;
        ForEachMenuItem(entry.definition.menu,
                        [&](const MenuItem& item) { found = found || item.id == command; });
        return found;
    };
    // Takes the first entry in registry order whose menu has the command and opens only that one;
    // later entries with the same command are not tried. Gives nullptr when no menu has it.
    for (const ScreenEntry& entry : Screens().Entries()) {
        if (!offers(entry)) {
            continue;
        }
        if (entry.stage == Stage::Main) {
            return &program.main;
        }
        const ScreenEntry* selection = Screens().SelectionUnder(entry.definition.code);
        const ScreenEntry& first = selection != nullptr ? *selection : entry;
        program.Press(program.main, first.launch->button.id);
        if (selection != nullptr) {
            program.Press(*program.windows.Top(), ids::OpenSecondStageButton);
        }
        return program.windows.Top();
    }
    return nullptr;
}

}  // namespace

// QTest calls the slot ending in _data first, then runs the test of the same name once for each
// row. Programs are built inside the tests, so no open window carries over from one row to the
// next.
class RegistryFlowsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        KENO_SKIP_WITHOUT_SOUND_CATALOG();
        PrepareApplication();
    }

    void eachFirstStageScreenOpensAndExitsToTheMainWindow_data() {
        // The filter is also the test's precondition: it reads entry.launch without checking it.
        EntryRows([](const ScreenEntry& e) { return e.launch.has_value(); });
    }
    void eachFirstStageScreenOpensAndExitsToTheMainWindow() {
        QFETCH(int, code);
        const ScreenEntry& entry = *Screens().Find(code);
        Program program;
        program.Press(program.main, entry.launch->button.id);
        ScreenWindow* screen = program.windows.Top();
        QCOMPARE(screen->Code(), code);
        QCOMPARE(program.state.navigation.ScreenCode(), code);
        QCOMPARE(screen->windowTitle(), QString::fromStdString(entry.definition.title));
        QVERIFY(AllItems(program.main, false));

        // The main window's buttons do nothing while the screen covers it.
        program.main.Handle(Event{EventKind::Button, entry.launch->button.id});
        // The events go straight to Handle, past the button widgets, so it is the window's own
        // handling that has to ignore both a second launch and the exit.
        program.main.Handle(Event{EventKind::Button, ids::ExitProgramButton});
        QCOMPARE(program.windows.Top(), screen);

        program.Press(*screen, ids::FirstStageExitButton);
        QCOMPARE(program.state.navigation.ScreenCode(), MainWindowCode);
        QCOMPARE(program.windows.Top(), &program.main);
        QVERIFY(AllItems(program.main, true));
    }

    void eachSelectionOpensItsSecondStageAndGetsItBack_data() {
        EntryRows([](const ScreenEntry& e) { return e.stage == Stage::Selection; });
    }
    void eachSelectionOpensItsSecondStageAndGetsItBack() {
        QFETCH(int, code);
        const ScreenEntry& entry = *Screens().Find(code);
        Program program;
        program.Press(program.main, entry.launch->button.id);
        ScreenWindow* selection = program.windows.Top();
        program.Press(*selection, ids::OpenSecondStageButton);
        ScreenWindow* second = program.windows.Top();
        // Every selection needs a second stage in the registry, as the result is used unchecked.
        const WindowCode secondStage = Screens().SecondStageOver(code)->definition.code;
        QCOMPARE(second->Code(), secondStage);
        // The window's code and the navigation's are read from different places, so both have to
        // name the second stage.
        QCOMPARE(program.state.navigation.ScreenCode(), secondStage);
        QVERIFY(AllItems(*selection, false));

        // The selection's Exit waits while its second stage is open.
        selection->Handle(Event{EventKind::Button, ids::FirstStageExitButton});
        QCOMPARE(program.windows.Top(), second);
        QCOMPARE(program.state.navigation.ScreenCode(), secondStage);

        program.Press(*second, ids::SecondStageExitButton);
        QCOMPARE(program.state.navigation.ScreenCode(), code);
        // Compared with the pointer taken before the second stage opened: the selection must have
        // stayed beneath it, not been built again.
        QCOMPARE(program.windows.Top(), selection);
        QVERIFY(AllItems(*selection, true));
    }

    // Escape, the close button and Enter on the focused Exit button all do what a click on
    // Exit does: a second stage goes back to its selection, a first stage to the main window.
    void eachScreenClosesTheUsualWays_data() {
        EntryRows([](const ScreenEntry& e) { return e.stage != Stage::Main; });
    }
    void eachScreenClosesTheUsualWays() {
        QFETCH(int, code);
        const ScreenEntry& entry = *Screens().Find(code);
        const ScreenEntry* selection = Screens().SelectionUnder(code);
        // Where an exit has to lead: a second stage returns to its selection's code, any other
        // screen here to the main window.
        const int back = selection != nullptr ? selection->definition.code : MainWindowCode;
        int exits = 0;
        for (const ButtonDef& button : entry.definition.buttons) {
            exits += button.id == ids::FirstStageExitButton ||
                             button.id == ids::SecondStageExitButton ||
                             button.id == ids::ExitProgramButton
                         ? 1
                         : 0;
        }
        // Escape, the close button and Enter all stand for one Exit button, so a screen must
        // define exactly one of the three ids.
        QCOMPARE(exits, 1);
        for (const QString way : {"Escape", "close button", "Enter on Exit"}) {
            // Each way closes the screen, so each starts with a new Program.
            Program program;
            ScreenWindow* screen = OpenAsAUserDoes(program, code);
            QCOMPARE(screen->Code(), code);
            QVERIFY(screen->windowFlags().testFlag(Qt::WindowCloseButtonHint));
            const std::vector<ScreenWindow*> open = program.windows.Windows();
            // The window just below the top, noted before the exit. The rows leave out the main
            // window, so at least two are open: with main, selection and second stage, index 3 - 2
            // = 1 is the selection.
            ScreenWindow* under = open[open.size() - 2];
            QPushButton* exit = screen->Button(screen->ExitButton());
            QVERIFY(exit != nullptr);
            if (way == "Escape") {
                QTest::keyClick(screen->Client(), Qt::Key_Escape);
            } else if (way == "close button") {
                QVERIFY(!screen->close());  // the program closes it, as Exit does
            } else {
                exit->setFocus();
                QTest::keyClick(exit, Qt::Key_Return);
            }
            // Lets the closed screen be deleted; screen and exit must not be used after this,
            // while under is still open.
            Settle();
            // QVERIFY2 puts the way into the failure message, as the row's name tells only the
            // screen.
            QVERIFY2(program.state.navigation.ScreenCode() == back, qPrintable(way));
            QVERIFY2(program.windows.Top() == under, qPrintable(way));
            QVERIFY(AllItems(*under, true));
        }
    }

    // Every window's menus can be reached by keyboard: each title and item has its letter.
    void eachMenuHasUniqueAccessKeys_data() {
        // The main window is included, since OpenAsAUserDoes returns it without pressing anything.
        EntryRows([](const ScreenEntry&) { return true; });
    }
    void eachMenuHasUniqueAccessKeys() {
        QFETCH(int, code);
        Program program;
        ScreenWindow* window = OpenAsAUserDoes(program, code);
        const QStringList faults = AccessKeyFaults(*window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    void eachDialogCommandOpensItsDialog_data() {
        // These rows stand for dialog commands, not screens, so they have columns of their own and
        // do not use EntryRows. An entry without dialogs adds no row.
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("dialog");
        for (const ScreenEntry& entry : Screens().Entries()) {
            for (const DialogCommand& d : entry.dialogs) {
                // The command id in the name keeps rows apart when one dialog belongs to several
                // commands.
                const std::string row =
                    std::string(d.dialog.name) + " (" + std::to_string(d.command) + ")";
                QTest::newRow(row.c_str())
                    << d.command
                    << QString::fromUtf8(d.dialog.name.data(),
                                         static_cast<int>(d.dialog.name.size()));
            }
        }
    }
    void eachDialogCommandOpensItsDialog() {
        QFETCH(int, command);
        QFETCH(QString, dialog);
        Program program;
        ScreenWindow* window = WindowOffering(program, command);
        QVERIFY2(window != nullptr, "no menu offers the command");
        QAction* action = MenuAction(*window, command);
        // The item must be enabled too, which holds only while no other screen covers the window.
        QVERIFY(action != nullptr && action->isEnabled());
        // Returns without anyone closing the dialog, because HiddenProgram turns modal running
        // off; otherwise the test would wait here.
        action->trigger();
        // Has to come before back(), which is undefined on an empty list; a failed check leaves
        // the test first.
        QVERIFY(!program.windows.DialogsRun().empty());
        QCOMPARE(QString::fromStdString(program.windows.DialogsRun().back()), dialog);
    }
};

QTEST_MAIN(RegistryFlowsTest)
#include "RegistryFlowsTest.moc"
