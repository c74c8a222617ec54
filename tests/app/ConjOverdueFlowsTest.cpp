/*
 * Drives the conjunction and overdue screens in a hidden program and checks their state, pictures
 * and reports. The screen tests launch a screen by its menu number, send clicks to its drawing
 * area or buttons, then read the shared AppState and the screen's backing image. Conjunction
 * pictures are compared pixel for pixel with a second painting made from freshly computed figures,
 * while the overdue chart is probed at computed bar positions. The report test opens no window: it
 * calls the registered report functions on a bare AppState and compares their JSON with the same
 * figures.
 */
#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "cli/Reports.h"
#include "framework/core/AppState.h"
#include "framework/window/ImageDeviceContext.h"
#include "framework/window/MenuBuilder.h"
#include "framework/window/WindowStack.h"
#include "screens/ScreenRegistry.h"
#include "screens/analyses/conjunction/ConjunctionAnalyzer.h"
#include "screens/analyses/overdue/OverdueChart.h"
#include "tests/CatalogGuard.h"
#include "tests/app/FlowHelpers.h"

using namespace keno::conjunction;
using namespace keno::overdue;

using namespace keno;

namespace {

using namespace keno::test;

using Program = HiddenProgram;

// QTest delivers the press and the release before it returns, so callers can check state and
// picture on the next line.
void Click(ScreenWindow* screen, int x, int y) {
    QTest::mouseClick(screen->Client(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

// The work area (3, 3)-(637, 394) as a paint of the given Conjunction figures leaves it.
QImage ConjunctionWorkArea(const AppState& state, int number, int period) {
    // The fill is the grey the tests expect where no bar stands; painting on another colour would
    // make untouched pixels differ from the screen's.
    QImage image(640, 440, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    ImageDeviceContext dc(image);
    PaintConjunction(ComputeConjunction(state.history.store.RecentWindow(), number, period), dc);
    return image.copy(3, 3, 634, 391);
}

// Must cut the same rectangle as ConjunctionWorkArea, or equal pictures would compare as
// different. It ends at y 393, so the buttons, which start at y 395, stay out.
QImage WorkArea(ScreenWindow* screen) {
    return screen->BackingImage().copy(3, 3, 634, 391);
}

}  // namespace

// No state is kept between tests: they build their own Program or AppState, so a selection or
// click left by one cannot reach another.
class ConjOverdueFlowsTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this before the tests, and a skip here leaves out all of them, so the catalog
    // check comes first.
    void initTestCase() {
        KENO_SKIP_WITHOUT_SOUND_CATALOG();
        PrepareApplication();
    }

    // The period and the click are set to stale values before the launch. Opening must put them
    // back to 1 and 1000, yet keep the tested number.
    void conjunctionOpensOnTheTestedNumberAndSixMonths() {
        Program program;
        AppState& state = program.state;
        state.selection.TestedNumber = 12;
        state.selection.SelectedPeriod = 4;
        // A click at x 300 stands for number 33, so finding 12 after the launch also shows that
        // the old click was dropped.
        state.screens.Own<conjunction::ConjunctionState>().clickX = 300;
        ScreenWindow* screen = program.Launch(1002);
        QCOMPARE(state.navigation.ScreenCode(), 3);
        QCOMPARE(screen->windowTitle(), QString("Conjunction Analyzer"));
        QCOMPARE(state.selection.SelectedPeriod, 1);
        QCOMPARE(conjunction::Own(state).clickX, 1000);
        QCOMPARE(state.selection.TestedNumber, 12);
        QCOMPARE(screen->Button(1021)->text(), QString("1 Weeks"));
        QCOMPARE(screen->Button(1021)->geometry(), QRect(423, 395, 104, 40));
        QCOMPARE(WorkArea(screen), ConjunctionWorkArea(state, 12, 1));
        // Number 12's column has no bar; its neighbours have theirs.
        const QImage image = screen->BackingImage();
        // Column n is probed at x = 8n + 40, the middle of its click span: for 12 that is 136,
        // within 132 to 139. A y of 354 is low enough to meet even short bars.
        QCOMPARE(image.pixelColor(8 * 12 + 40, 354), QColor(192, 192, 192));
        QCOMPARE(image.pixelColor(8 * 11 + 40, 354), DarkBlue);
        QCOMPARE(image.pixelColor(8 * 13 + 40, 354), DarkBlue);
        // The menu has its help item and no number choice.
        QVERIFY(MenuAction(*screen, 111) != nullptr);
        QVERIFY(MenuAction(*screen, 617) == nullptr);
    }

    void conjunctionClicksInsideTheRectangleSelectAndRepaint() {
        struct Case {
            int x;
            int y;
            int number;  // 0: refused
        };
        // The cases sit on both sides of each edge. The number is (x - 36) / 8 rounded down: 44
        // and 51 give 1, 52 gives 2, 603 gives 70, while 43 gives 0 and 604 gives 71, both
        // refused. The accepted heights run from 31 to 392.
        const Case cases[] = {
            {43, 200, 0},  {44, 200, 1}, {51, 200, 1},  {52, 200, 2},   {603, 200, 70},
            {604, 200, 0}, {300, 30, 0}, {300, 31, 33}, {300, 392, 33}, {300, 393, 0},
        };
        for (const Case& c : cases) {
            Program program;
            AppState& state = program.state;
            // 20 is not among the numbers the table selects, so a refused click and an accepted
            // one cannot be mistaken for each other.
            state.selection.TestedNumber = 20;
            ScreenWindow* screen = program.Launch(1002);
            QTest::mouseClick(screen->Button(1019), Qt::LeftButton);  // six weeks
            // copy() makes a picture with its own pixels, which a later repaint of the screen
            // cannot change.
            const QImage before = screen->BackingImage().copy();
            Click(screen, c.x, c.y);
            const QString at = QString("%1,%2").arg(c.x).arg(c.y);
            if (c.number == 0) {
                QVERIFY2(state.selection.TestedNumber == 20, qPrintable(at));
                // 1000 is the value that stands for no kept click; a refused click leaves it
                // there, an accepted one stores its x.
                QVERIFY2(conjunction::Own(state).clickX == 1000, qPrintable(at));
                QVERIFY2(screen->BackingImage() == before, qPrintable(at));
                continue;
            }
            QVERIFY2(state.selection.TestedNumber == c.number, qPrintable(at));
            QVERIFY2(conjunction::Own(state).clickX == c.x, qPrintable(at));
            QVERIFY2(WorkArea(screen) == ConjunctionWorkArea(state, c.number, 3), qPrintable(at));
            // The buttons' row is not repainted.
            for (int y = 394; y < 440; ++y)
                for (int x = 0; x < 640; x += 5)
                    QCOMPARE(screen->BackingImage().pixel(x, y), before.pixel(x, y));
        }
    }

    void conjunctionKeepsTheClickedNumberAcrossPeriodsAndScreens() {
        Program program;
        AppState& state = program.state;
        ScreenWindow* screen = program.Launch(1002);
        Click(screen, 300, 200);
        QCOMPARE(state.selection.TestedNumber, 33);
        const QImage sixMonths = screen->BackingImage().copy();
        for (int button = 1017; button <= 1021; ++button) {
            QTest::mouseClick(screen->Button(button), Qt::LeftButton);
            // Buttons 1017 to 1021 stand for periods 1 to 5, so 1019 is period 3.
            const int period = button - 1016;
            QCOMPARE(state.selection.SelectedPeriod, period);
            QCOMPARE(state.selection.TestedNumber, 33);
            QCOMPARE(WorkArea(screen), ConjunctionWorkArea(state, 33, period));
        }
        // Period 1 is the one the screen opened with, so going back to it must give the first
        // picture again.
        QTest::mouseClick(screen->Button(1017), Qt::LeftButton);
        QCOMPARE(screen->BackingImage(), sixMonths);

        // A refused click keeps the number and the picture.
        Click(screen, 620, 200);
        // x 620 gives (620 - 36) / 8 = 73, beyond 70. The refusal shows in clickX as 1000, while
        // the number chosen earlier stays.
        QCOMPARE(conjunction::Own(state).clickX, 1000);
        QCOMPARE(state.selection.TestedNumber, 33);
        QCOMPARE(screen->BackingImage(), sixMonths);

        // Help, then Exit: the main window's items come back, the number stays chosen.
        QAction* help = MenuAction(*screen, 111);
        QVERIFY(help != nullptr);
        help->trigger();
        QCOMPARE(QString::fromStdString(program.windows.DialogsRun().back()), QString("DIALOG_3"));
        // The help item of the open screen is disabled in the main window's own menu, and enabled
        // again once the screen is closed.
        QVERIFY(!IsMenuItemEnabled(program.main.MenuBar(), 111));
        QTest::mouseClick(screen->Button(1013), Qt::LeftButton);
        Settle();
        QCOMPARE(state.navigation.ScreenCode(), 0);
        QVERIFY(IsMenuItemEnabled(program.main.MenuBar(), 111));
        // The tested number lives in the shared selection, not in the screen, so a different
        // screen opened next still finds it.
        program.Launch(1001);
        QCOMPARE(state.navigation.ScreenCode(), 2);
        QCOMPARE(state.selection.TestedNumber, 33);
    }

    void overdueShowsItsChartAndOnlyExits() {
        Program program;
        AppState& state = program.state;
        state.selection.SelectedPeriod = 3;
        ScreenWindow* screen = program.Launch(1003);
        QCOMPARE(state.navigation.ScreenCode(), 4);
        QCOMPARE(screen->windowTitle(), QString("'OVERDUE' Chart"));
        QCOMPARE(state.selection.SelectedPeriod, 1);
        QPushButton* exit = screen->Button(1013);
        QVERIFY(exit != nullptr);
        QCOMPARE(exit->text(), QString("Exit"));
        QCOMPARE(exit->geometry(), QRect(7, 395, 625, 40));
        // Exit is the sole button, so this screen offers no choice of period.
        QCOMPARE(screen->findChildren<QPushButton*>().size(), qsizetype{1});

        // Each bar in dark red to its computed top; the least-rated number a stub.
        const OverdueFigures f = ComputeOverdue(state.history.store.RecentWindow());
        const QImage image = screen->BackingImage();
        for (const OverdueBar& bar : f.bars) {
            // The probe goes no lower than y 355, so that a bar without height is still met at its
            // stub.
            QCOMPARE(image.pixelColor(bar.x, std::min(bar.top, 355)), DarkRed);
            // Two pixels above the top must be background, which catches a bar drawn too tall. A
            // bar without height is left out, as its stub may stand above its computed top.
            if (bar.height > 0)
                QCOMPARE(image.pixelColor(bar.x, bar.top - 2), QColor(192, 192, 192));
        }

        // A click and a whole repaint leave the same chart.
        const QImage chart = screen->BackingImage().copy();
        // The same point selects 33 on the conjunction screen; here it must change nothing.
        Click(screen, 300, 200);
        QCOMPARE(screen->BackingImage(), chart);
        screen->RepaintAll();
        QCOMPARE(screen->BackingImage(), chart);

        QAction* help = MenuAction(*screen, 112);
        QVERIFY(help != nullptr);
        help->trigger();
        QCOMPARE(QString::fromStdString(program.windows.DialogsRun().back()), QString("DIALOG_4"));
        QTest::mouseClick(exit, Qt::LeftButton);
        Settle();
        QCOMPARE(state.navigation.ScreenCode(), 0);
        QCOMPARE(program.windows.Top(), &program.main);
        for (int id = 109; id <= 118; ++id)
            QVERIFY(IsMenuItemEnabled(program.main.MenuBar(), id));
    }

    void reportsCarryTheScreensFigures() {
        AppState state;
        const ScreenEntry* conjunction = Screens().Find(conjunction::Code);
        QVERIFY(conjunction != nullptr && conjunction->report);
        conjunction->definition.onOpen(state);
        // Set after onOpen, since opening this screen puts the period back to 1.
        state.selection.TestedNumber = 17;
        state.selection.SelectedPeriod = 2;
        const ConjunctionFigures f = ComputeConjunction(state.history.store.RecentWindow(), 17, 2);
        QJsonObject report = ToJsonObject(conjunction->report(state));
        QCOMPARE(report["TestedNumber"].toInt(), 17);
        QCOMPARE(report["SelectedPeriod"].toInt(), 2);
        const QJsonArray counts = report["counts"].toArray();
        QCOMPARE(counts.size(), qsizetype{70});
        // The counts are indexed from 0, so number 17 is at 16. It is not counted as drawn
        // together with itself.
        QCOMPARE(counts[16].toInt(), 0);
        int sum = 0;
        for (const QJsonValue& c : counts)
            sum += c.toInt();
        QCOMPARE(report["drawn"].toInt(), f.drawn);
        // Each draw that holds the tested number adds its 19 other numbers, so the counts sum to
        // 19 times those draws.
        QCOMPARE(sum, 19 * f.drawn);
        QCOMPARE(report["max"].toInt(), f.max);
        QCOMPARE(report["min"].toInt(), f.min);
        QCOMPARE(report["scale"].toInt(), f.scale);
        QCOMPARE(report["step"].toInt(), f.step);
        const QJsonArray marks = report["marks"].toArray();
        QCOMPARE(marks.size(), qsizetype(f.marks.size()));
        // The inner parentheses keep the macro from splitting its argument at the commas inside
        // the braces.
        QCOMPARE(marks[0].toObject(),
                 (QJsonObject{{"y", f.marks[0].y}, {"value", f.marks[0].value}}));
        const QJsonArray bars = report["bars"].toArray();
        QCOMPARE(bars.size(), qsizetype{69});
        for (const QJsonValue& b : bars)
            QVERIFY(b.toObject()["number"].toInt() != 17);
        // The bars leave out the tested number, so the index shifts after it: 15 holds number 16,
        // and 16 holds 18.
        QCOMPARE(bars[16].toObject(), (QJsonObject{{"number", 18}, {"top", f.bars[16].top}}));
        // A kept click decides the number, as at the screen's next paint.
        state.screens.Own<conjunction::ConjunctionState>().clickX = 300;
        // (300 - 36) / 8 = 33, which takes the place of the 17 set above.
        QCOMPARE(ToJsonObject(conjunction->report(state))["TestedNumber"].toInt(), 33);

        const ScreenEntry* overdue = Screens().Find(overdue::Code);
        QVERIFY(overdue != nullptr && overdue->report);
        const OverdueFigures o = ComputeOverdue(state.history.store.RecentWindow());
        report = ToJsonObject(overdue->report(state));
        const QJsonArray ratings = report["ratings"].toArray();
        QCOMPARE(ratings.size(), qsizetype{70});
        double least = 100.0;
        double greatest = -100.0;
        for (const QJsonValue& r : ratings) {
            least = std::min(least, r.toDouble());
            greatest = std::max(greatest, r.toDouble());
        }
        QCOMPARE(least, 0.0);  // the built-in draws rate some number below 0: shifted
        QCOMPARE(report["lo"].toDouble(), 0.0);
        QCOMPARE(report["hi"].toDouble(), greatest);
        QCOMPARE(report["scale"].toInt(), o.scale);
        const QJsonArray overdueBars = report["bars"].toArray();
        QCOMPARE(overdueBars.size(), qsizetype{70});
        // Unlike the conjunction bars these skip no number, so the last index, 69, holds number
        // 70.
        QCOMPARE(
            overdueBars[69].toObject(),
            (QJsonObject{{"number", 70}, {"height", o.bars[69].height}, {"top", o.bars[69].top}}));
    }
};

QTEST_MAIN(ConjOverdueFlowsTest)
#include "ConjOverdueFlowsTest.moc"
