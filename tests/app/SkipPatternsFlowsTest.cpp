// Window flows of the Skipping Habit Table and the Patterns screen: presses, menus,
// clicks, and the redraw commands that reach the screen while one of its buttons has the
// focus.

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "framework/core/AppState.h"
#include "framework/window/ImageDeviceContext.h"
#include "framework/window/MenuBuilder.h"
#include "framework/window/WindowStack.h"
#include "screens/ScreenRegistry.h"
#include "tests/CatalogGuard.h"
#include "tests/app/FlowHelpers.h"

using namespace keno;

namespace {

using namespace keno::test;

// The whole client area as a fresh full paint of the screen draws it on light grey.
QImage FreshPaint(int code, const AppState& state) {
    QImage image(ScreenWindow::ClientWidth, ScreenWindow::ClientHeight, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    ImageDeviceContext dc(image);
    Screens().FindDefinition(code)->paint(state, dc);
    return image;
}

// The program's screens, with the one under test wrapped so that its paints and redraws
// are counted.
struct Program {
    int paints = 0;
    std::vector<int> redraws;
    ScreenCatalog screens;
    AppState state;
    WindowStack windows;
    ScreenWindow& main;

    Program(int code, bool show)
        : screens(Counted(code)),
          windows(state, screens),
          main((windows.SetShowWindows(show), windows.CreateMainWindow())) {
        if (show) {
            main.show();
        }
    }
    // The program's entries with the screen's paint and redraw counted.
    std::vector<ScreenEntry> Counted(int code) {
        std::vector<ScreenEntry> entries = ScreenEntries();
        for (ScreenEntry& entry : entries) {
            if (entry.definition.code != code) {
                continue;
            }
            ScreenDefinition& counted = entry.definition;
            const ScreenDefinition original = counted;
            counted.paint = [this, original](const AppState& s, DeviceContext& dc) {
                ++paints;
                original.paint(s, dc);
            };
            counted.redraw = [this, original](const AppState& s, DeviceContext& dc, int command) {
                redraws.push_back(command);
                original.redraw(s, dc, command);
            };
        }
        return entries;
    }
    ScreenWindow* Launch(int button) {
        QTest::mouseClick(main.Button(button), Qt::LeftButton);
        return windows.Top();
    }
};

}  // namespace

class SkipPatternsFlowsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        KENO_SKIP_WITHOUT_SOUND_CATALOG();
        PrepareApplication();
    }

    void skippingOpensOnSixMonthsWithTheNumberKept() {
        Program program(9, false);
        program.state.selection.SelectedPeriod = 5;
        program.state.selection.TestedNumber = 23;
        ScreenWindow* screen = program.Launch(1008);
        QCOMPARE(screen->Code(), 9);
        QCOMPARE(program.state.navigation.ScreenCode(), 9);
        QCOMPARE(program.state.selection.SelectedPeriod, 1);
        QCOMPARE(program.state.selection.TestedNumber, 23);
        QCOMPARE(screen->windowTitle(), QString("Skipping Habit Table"));
        QCOMPARE(screen->BackingImage(), FreshPaint(9, program.state));
    }

    // Every selection on this screen redraws only the table, through redraw 11117: the
    // paint does not run again, and the picture is what a fresh paint would show.
    void skippingSelectionsRedrawOnlyTheTable() {
        Program program(9, false);
        AppState& state = program.state;
        state.selection.TestedNumber = 1;
        ScreenWindow* screen = program.Launch(1008);
        const int paints = program.paints;

        QTest::mouseClick(screen->Button(1015), Qt::LeftButton);  // Number DN
        QCOMPARE(state.selection.TestedNumber, 70);
        QTest::mouseClick(screen->Button(1016), Qt::LeftButton);  // Number UP
        QTest::mouseClick(screen->Button(1016), Qt::LeftButton);
        QCOMPARE(state.selection.TestedNumber, 2);

        QAction* allDraws = MenuAction(*screen, 106);
        QVERIFY(allDraws != nullptr);
        QCOMPARE(WithoutAccessKey(allDraws->text()), QString("Since April 29, 1996"));
        allDraws->trigger();
        QCOMPARE(state.selection.SelectedPeriod, 6);
        QCOMPARE(screen->BackingImage(), FreshPaint(9, state));

        // Back to the week: cells that became 0 are blank again, the draw count is gone.
        MenuAction(*screen, 105)->trigger();
        QCOMPARE(state.selection.SelectedPeriod, 5);
        QCOMPARE(screen->BackingImage(), FreshPaint(9, state));

        MenuAction(*screen, 644)->trigger();
        QCOMPARE(state.selection.TestedNumber, 44);
        QCOMPARE(screen->BackingImage(), FreshPaint(9, state));

        QCOMPARE(program.paints, paints);
        QCOMPARE(program.redraws, std::vector<int>(6, 11117));
    }

    void skippingPeriodLastsOnlyWhileTheScreenIsOpen() {
        Program program(9, false);
        ScreenWindow* screen = program.Launch(1008);
        MenuAction(*screen, 106)->trigger();
        QTest::mouseClick(screen->Button(1013), Qt::LeftButton);
        Settle();
        QCOMPARE(program.state.navigation.ScreenCode(), 0);
        QCOMPARE(program.state.selection.SelectedPeriod, 6);
        ScreenWindow* frequency = program.Launch(1000);
        QCOMPARE(frequency->Code(), 1);
        QCOMPARE(program.state.selection.SelectedPeriod, 1);
    }

    // With the windows shown and a button holding the focus, the redraw command that the
    // menu sends goes to the focused window's screen.
    void skippingRedrawReachesTheScreenWithFocusOnAButton() {
        Program program(9, true);
        QVERIFY(QTest::qWaitForWindowExposed(&program.main));
        ScreenWindow* screen = program.Launch(1008);
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        QPushButton* up = screen->Button(1016);
        up->setFocus();
        QApplication::setActiveWindow(screen);
        QCOMPARE(QApplication::focusWidget(), up);
        MenuAction(*screen, 103)->trigger();
        QCOMPARE(program.state.selection.SelectedPeriod, 3);
        QCOMPARE(program.redraws, std::vector<int>{11117});
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(program.redraws, (std::vector<int>{11117, 11117}));
        QCOMPARE(screen->BackingImage(), FreshPaint(9, program.state));
        QTest::mouseClick(screen->Button(1013), Qt::LeftButton);
        Settle();
    }

    void patternsOpensOnTheTestedNumber() {
        Program program(6, false);
        program.state.selection.TestedNumber = 61;
        program.state.selection.SelectedPeriod = 3;
        ScreenWindow* screen = program.Launch(1005);
        QCOMPARE(screen->Code(), 6);
        QCOMPARE(screen->windowTitle(), QString("Patterns"));
        QCOMPARE(program.state.selection.SelectedPeriod, 1);
        QCOMPARE(program.state.selection.TestedNumber, 61);
        QCOMPARE(screen->BackingImage(), FreshPaint(6, program.state));
    }

    // A click on a row redraws the grid through redraw 11116: the ticks are recoloured in
    // place and the picture equals a fresh paint for the new number. Clicks above or below
    // the grid do nothing.
    void patternsClicksSelectRows() {
        Program program(6, false);
        AppState& state = program.state;
        state.selection.TestedNumber = 5;
        ScreenWindow* screen = program.Launch(1005);
        const int paints = program.paints;
        const QImage five = screen->BackingImage().copy();

        QTest::mouseClick(screen->Client(), Qt::LeftButton, {}, QPoint(620, 5 * 40 + 15));
        QCOMPARE(state.selection.TestedNumber, 40);
        QCOMPARE(screen->BackingImage(), FreshPaint(6, state));

        for (int y : {17, 368, 400}) {
            QTest::mouseClick(screen->Client(), Qt::LeftButton, {}, QPoint(300, y));
            QCOMPARE(state.selection.TestedNumber, 40);
        }
        QTest::mouseClick(screen->Client(), Qt::RightButton, {}, QPoint(300, 100));
        QCOMPARE(state.selection.TestedNumber, 40);

        QTest::mouseClick(screen->Client(), Qt::LeftButton, {}, QPoint(2, 5 * 5 + 13));
        QCOMPARE(state.selection.TestedNumber, 5);
        QCOMPARE(screen->BackingImage(), five);

        QCOMPARE(program.paints, paints);
        QCOMPARE(program.redraws, (std::vector<int>{11116, 11116}));

        // A whole-window repaint shows the same.
        screen->RepaintAll();
        QCOMPARE(screen->BackingImage(), five);
    }

    void patternsClickReachesTheScreenWithFocusOnExitAndTheNumberStays() {
        Program program(6, true);
        QVERIFY(QTest::qWaitForWindowExposed(&program.main));
        ScreenWindow* screen = program.Launch(1005);
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        QPushButton* exit = screen->Button(1013);
        exit->setFocus();
        QApplication::setActiveWindow(screen);
        QCOMPARE(QApplication::focusWidget(), exit);
        QTest::mouseClick(screen->Client(), Qt::LeftButton, {}, QPoint(300, 5 * 12 + 14));
        QCOMPARE(program.state.selection.TestedNumber, 12);
        QCOMPARE(program.redraws, std::vector<int>{11116});
        QCOMPARE(QApplication::focusWidget(), exit);
        QCOMPARE(screen->BackingImage(), FreshPaint(6, program.state));

        // The indicated number is the tested number of the next screen.
        QTest::mouseClick(exit, Qt::LeftButton);
        Settle();
        QCOMPARE(program.state.navigation.ScreenCode(), 0);
        ScreenWindow* regression = program.Launch(1001);
        QCOMPARE(regression->Code(), 2);
        QCOMPARE(program.state.selection.TestedNumber, 12);
        QTest::mouseClick(regression->Button(1013), Qt::LeftButton);
        Settle();
    }
};

QTEST_MAIN(SkipPatternsFlowsTest)
#include "SkipPatternsFlowsTest.moc"
