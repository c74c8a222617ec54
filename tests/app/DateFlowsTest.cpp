/*
 * Drives the date selection screens without showing their windows, through clicks, menu actions
 * and commands, and compares shared AppState, drawn pixels and menu state with fixed expectations.
 * A WindowStack built over that state opens the screens, so a click on one window is checked
 * through the state, the navigation code and the window now on top. One test steps through the
 * dates and compares each incremental redraw with a full repaint. The other opens a second stage
 * over each of three selections, checks that the selection underneath holds still, then closes
 * both in turn.
 */
#include <QAction>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "framework/core/AppState.h"
#include "framework/window/MenuBuilder.h"
#include "framework/window/WindowStack.h"
#include "screens/ScreenRegistry.h"
#include "tests/CatalogGuard.h"
#include "tests/app/FlowHelpers.h"

using namespace keno;

namespace {

using namespace keno::test;

// The left edge of grid cell 0..41, inside its width-3 outline.
QPoint CellEdge(int cell) {
    // Rows count from 1, so cell 0 lies one 36-pixel row below the base offset. Cell 30 gives r =
    // 5 and col = 2, hence the point (105, 245).
    const int r = cell / 7 + 1;
    const int col = cell % 7;
    return {25 + 40 * col, 55 + 36 * r + 10};
}

}  // namespace

class DateFlowsTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this before the test functions, and a skip raised here skips them all.
    void initTestCase() {
        KENO_SKIP_WITHOUT_SOUND_CATALOG();
        PrepareApplication();
    }

    void navigationRedrawsTheCalendarAsAFullRepaintWould() {
        AppState state;
        WindowStack windows(state, Screens());
        windows.SetShowWindows(false);
        ScreenWindow& main = windows.CreateMainWindow();
        QTest::mouseClick(main.Button(1004), Qt::LeftButton);
        ScreenWindow* selection = windows.Top();
        QCOMPARE(state.navigation.ScreenCode(), 5);
        // Draws count from zero, so 247 is the last of the 248 draws in the text below.
        QCOMPARE(state.selection.SelectedDraw, 247);
        QCOMPARE(state.selection.DateDrawsText(),
                 std::string("Wednesday January  1, 1997    (248 Draws)"));
        const QPoint first = CellEdge(3);  // Wednesday January 1, 1997
        QCOMPARE(Pixel(*selection, first.x(), first.y()), Red);

        // Back into December: another month, the mark in another cell.
        QTest::mouseClick(selection->Button(1024), Qt::LeftButton);
        QCOMPARE(state.selection.SelectedDraw, 246);
        QCOMPARE(state.selection.DateText(), std::string("Tuesday December 31, 1996"));
        // Taken before FullRepaint runs, so the comparison is against what the step itself drew.
        const QImage redrawn = selection->BackingImage();
        QCOMPARE(Pixel(*selection, CellEdge(30).x(), CellEdge(30).y()), Red);
        QCOMPARE(Pixel(*selection, first.x(), first.y()), LightGrey);  // the old mark is gone
        QCOMPARE(redrawn, FullRepaint(*selection));

        // A menu command, and a step that cannot move still redraws to the same picture.
        MenuAction(*selection, 302)->trigger();
        // 200 draws back from 246.
        QCOMPARE(state.selection.SelectedDraw, 46);
        const QImage back200 = selection->BackingImage().copy();
        QCOMPARE(back200, FullRepaint(*selection));
        QTest::mouseClick(selection->Button(1028), Qt::LeftButton);
        QTest::mouseClick(selection->Button(1024), Qt::LeftButton);
        // 1024 took 247 to 246 above; at the first draw it must stay on 0 and not go to -1.
        QCOMPARE(state.selection.SelectedDraw, 0);
        QCOMPARE(state.selection.DateDrawsText(),
                 std::string("Monday April 29, 1996         (1 Draw)"));
        const QImage atFirst = selection->BackingImage().copy();
        QCOMPARE(atFirst, FullRepaint(*selection));
    }

    // Each case takes its selection to a known draw, opens the second stage, tries to move the
    // selection behind it, then closes the second stage and checks that the selection moves again.
    void secondStageFreezesTheSelectionUntilItsExit() {
        struct Expected {
            // The main window button to press, then the screen codes expected for the selection
            // and its second stage.
            int launch, selection, second;
            // A menu item of the selection that must be disabled just while the second stage is
            // open.
            int helpItem;
            // Whether items 301 to 304 and 401 to 404 are checked; for screen 7 they are neither
            // looked up nor sent.
            bool goMenus;
            int startDraw;
            std::vector<int> steps;  // navigation pressed before the second stage
            int draw;                // SelectedDraw after them
            int position;            // RecentPosition after them (screen 7)
        };
        // The draws fit steps of eight for 1026 and 1027 and of one for 1024 and 1025: 247 - 8 - 1
        // = 238, and 0 + 8 + 8 + 1 = 17. The third case ends on 248, one past the last stored
        // draw.
        const Expected cases[] = {
            {1004, 5, 11, 1131, true, 247, {1026, 1024}, 238, 0},
            {1007, 8, 12, 1161, true, 0, {1027, 1027, 1025}, 17, 0},
            {1006, 7, 13, 1151, false, 247, {1025}, 248, 183},
        };
        for (const Expected& e : cases) {
            // Fresh for each case, and declared before the windows that work on it so that it
            // outlives them.
            AppState state;
            WindowStack windows(state, Screens());
            windows.SetShowWindows(false);
            ScreenWindow& main = windows.CreateMainWindow();
            QTest::mouseClick(main.Button(e.launch), Qt::LeftButton);
            ScreenWindow* selection = windows.Top();
            QCOMPARE(state.navigation.ScreenCode(), e.selection);
            QCOMPARE(state.selection.SelectedDraw, e.startDraw);
            for (int id : e.steps)
                QTest::mouseClick(selection->Button(id), Qt::LeftButton);
            QCOMPARE(state.selection.SelectedDraw, e.draw);
            const std::string dateText = state.selection.DateText();
            const std::string drawsText = state.selection.DateDrawsText();

            QTest::mouseClick(selection->Button(1023), Qt::LeftButton);
            ScreenWindow* second = windows.Top();
            QVERIFY(second != selection);
            QCOMPARE(state.navigation.ScreenCode(), e.second);
            QVERIFY(!IsMenuItemEnabled(selection->MenuBar(), e.helpItem));
            if (e.goMenus) {
                for (int id : {301, 302, 303, 304, 401, 402, 403, 404})
                    QVERIFY(!IsMenuItemEnabled(selection->MenuBar(), id));
            }

            // Every navigation control of the selection behind is inert, menus included.
            const QImage before = selection->BackingImage();
            for (int id : {1024, 1025, 1026, 1027, 1028, 1029}) {
                // A selection need not have every one of these buttons; a missing one is passed
                // over.
                if (QPushButton* button = selection->Button(id))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
            if (e.goMenus) {
                // Sent straight to the window, past the disabled menu items, so the handler itself
                // has to ignore the command.
                for (int id : {303, 404})
                    selection->Handle(Event{EventKind::Command, id});
            }
            QCOMPARE(state.selection.SelectedDraw, e.draw);
            // Checked for all three screens: 5 and 8 must leave the position at 0.
            QCOMPARE(state.selection.RecentPosition, e.position);
            QCOMPARE(state.navigation.ScreenCode(), e.second);
            QCOMPARE(state.selection.DateText(), dateText);
            QCOMPARE(state.selection.DateDrawsText(), drawsText);
            QCOMPARE(selection->BackingImage(), before);

            // Uncovered while the second stage is open, the selection repaints its own prompt.
            QCOMPARE(FullRepaint(*selection), before);

            // Becomes null when the window object is destroyed, which merely hiding it would not
            // do. The plain pointer must not be used after that.
            QPointer<ScreenWindow> watch(second);
            QTest::mouseClick(second->Button(1012), Qt::LeftButton);
            Settle();
            QVERIFY(watch.isNull());
            QCOMPARE(windows.Top(), selection);
            QCOMPARE(state.navigation.ScreenCode(), e.selection);
            QCOMPARE(state.selection.SelectedDraw, e.draw);
            QVERIFY(IsMenuItemEnabled(selection->MenuBar(), e.helpItem));
            if (e.goMenus) {
                for (int id : {301, 302, 303, 304, 401, 402, 403, 404})
                    QVERIFY(IsMenuItemEnabled(selection->MenuBar(), id));
            }

            // The selection moves again.
            QTest::mouseClick(selection->Button(1029), Qt::LeftButton);
            // Each case stood on another draw (238, 17 or 248), so reaching 247 proves a real
            // move.
            QCOMPARE(state.selection.SelectedDraw, 247);
            // The position follows the draw: 183 at draw 248, 182 at 247.
            if (e.selection == 7)
                QCOMPARE(state.selection.RecentPosition, 182);

            // Exit, and the next opening starts over.
            QTest::mouseClick(selection->Button(1013), Qt::LeftButton);
            Settle();
            QCOMPARE(state.navigation.ScreenCode(), 0);
            QTest::mouseClick(main.Button(e.launch), Qt::LeftButton);
            // Screen 8 shows the reset most clearly: it was left on 247 and opens on 0 again.
            QCOMPARE(state.selection.SelectedDraw, e.startDraw);
        }
    }
};

QTEST_MAIN(DateFlowsTest)
#include "DateFlowsTest.moc"
