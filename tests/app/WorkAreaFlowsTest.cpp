// Every window's work area as a screen reader, the clipboard, a file and a printer meet it:
// its accessible tree holds its words and its report's figures, a change is told, the
// picture copied or saved is the one `render` writes, the figures copied are its words, a
// print holds the picture, and its keys and context menu work while it has the focus.

#include <QAccessible>
#include <QAccessibleEvent>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

#include "app/AnalysisMenu.h"
#include "app/Application.h"
#include "framework/core/Ids.h"
#include "framework/window/MenuBuilder.h"
#include "framework/window/WorkArea.h"
#include "screens/analyses/skipping/SkippingHabitTable.h"
#include "tests/CatalogGuard.h"
#include "tests/TestHistory.h"
#include "tests/app/FlowHelpers.h"
#include "tests/app/ProgramEnvironment.h"

using namespace keno;

namespace {

using namespace keno::test;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A data file of 300 random draws in a folder of its own.
struct HistoryFile {
    QTemporaryDir dir;
    QString path = dir.filePath("draws.bin");
    HistoryFile() { WriteDataFile(path, MakeStore(300, 8)); }
};

// The program's windows on that history, not shown, with the Data and Analysis menus.
struct Program {
    AppState state;
    WindowStack windows{state, Screens()};
    AnalysisMenu* menu = nullptr;
    QString saveFile;
    QStringList questions;

    Program(const HistoryFile& history, bool shown = false) {
        ReadIntoState(state, history.path, MissingDataFile::Refuse);
        windows.SetShowWindows(shown);
        windows.SetRunDialogsModally(false);
        OpenMainWindow(windows, state);
        if (shown) {
            windows.MainWindow()->show();
        }
        menu = windows.MainWindow()->findChild<AnalysisMenu*>();
        menu->SetPrompts(
            {[](QDialog& dialog) { dialog.reject(); },
             [](QWidget*, const QString&, const QString&, const QString&) { return QString(); },
             [this](QWidget*, const QString&, const QString&, const QString&) { return saveFile; },
             {[this](QWidget*, const QString& text) {
                  questions << text;
                  return true;
              },
              [](QWidget*, const QString&) {}, [](QWidget*, const QString&) {}}});
    }

    // Opens the window as its user does: its launch button, or its selection's and the
    // selection's button 1023.
    ScreenWindow& Open(const ScreenEntry& entry) {
        const ScreenEntry* selection = Screens().SelectionUnder(entry.definition.code);
        const ScreenEntry* first = selection != nullptr ? selection : &entry;
        if (first->launch) {
            QTest::mouseClick(windows.MainWindow()->Button(first->launch->button.id),
                              Qt::LeftButton);
        }
        if (selection != nullptr) {
            QTest::mouseClick(windows.Top()->Button(ids::OpenSecondStageButton), Qt::LeftButton);
        }
        return *windows.Top();
    }
    ScreenWindow& Open(WindowCode code) { return Open(*Screens().Find(code)); }
    // Presses a button of a window and lets a closed screen go.
    void Press(ScreenWindow& window, int id) {
        QTest::mouseClick(window.Button(id), Qt::LeftButton);
        Settle();
    }
};

QAccessibleInterface* Area(ScreenWindow& window) {
    return QAccessible::queryAccessibleInterface(window.Client());
}

// The figure children of a work area: its facts, then its tables.
QAccessibleInterface* Child(ScreenWindow& window, int index) {
    return Area(window)->child(index);
}

// The picture `render` writes for these arguments, on the history.
QImage Rendered(const HistoryFile& history, QStringList arguments) {
    QTemporaryDir out;
    const QString png = out.filePath("render.png");
    arguments.prepend("render");
    arguments << "--out" << png << "--data" << history.path;
    QProcess process;
    process.setProcessEnvironment(ProgramEnvironment(out.path(), out.path()));
    process.start(KENO_BINARY, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qFatal("render failed: %s", process.readAllStandardError().constData());
    }
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

QImage Decoded(const QByteArray& png) {
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

// What a screen reader hears.
struct Heard {
    QAccessible::Event type;
    QString name;
};

}  // namespace

class WorkAreaFlowsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        KENO_SKIP_WITHOUT_SOUND_CATALOG();
        UseOwnSettings(settings_.path(), "keno-work-area-test");
    }

    // Every window's work area: named after the window, its facts in its description and
    // as texts, its tables cell by cell with their headers, then its buttons.
    void everyWorkAreaReadsAsItsWords() {
        const HistoryFile history;
        for (const ScreenEntry& entry : Screens().Entries()) {
            Program program(history);
            ScreenWindow& window = program.Open(entry);
            QCOMPARE(window.Code(), entry.definition.code);
            const ScreenWords words = entry.definition.words(program.state);
            QVERIFY2(!words.facts.empty(), entry.definition.title.c_str());
            QCOMPARE(window.Client()->Words(), words);

            QAccessibleInterface* area = Area(window);
            QVERIFY(area != nullptr);
            QCOMPARE(area->text(QAccessible::Name), Q(entry.definition.title));
            // The window around it is a window to a screen reader, with the screen's title.
            QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&window);
            QVERIFY(frame != nullptr);
            QCOMPARE(frame->role(), QAccessible::Window);
            QCOMPARE(frame->text(QAccessible::Name), Q(entry.definition.title));
            QVERIFY(area->text(QAccessible::Description).startsWith(Q(FactsSentence(words))));
            QCOMPARE(area->role(), words.tables.empty() ? QAccessible::Pane : QAccessible::Chart);
            const int figures = static_cast<int>(words.facts.size() + words.tables.size());
            QCOMPARE(
                area->childCount(),
                figures + static_cast<int>(window.Client()->findChildren<QPushButton*>().size()));
            for (std::size_t f = 0; f < words.facts.size(); ++f) {
                QAccessibleInterface* fact = area->child(static_cast<int>(f));
                QCOMPARE(fact->role(), QAccessible::StaticText);
                QCOMPARE(fact->text(QAccessible::Name),
                         Q(words.facts[f].name + ": " + words.facts[f].value));
                QCOMPARE(fact->parent(), area);
                QCOMPARE(area->indexOfChild(fact), static_cast<int>(f));
            }
            for (std::size_t t = 0; t < words.tables.size(); ++t) {
                const WordsTable& expected = words.tables[t];
                QAccessibleInterface* table = area->child(static_cast<int>(words.facts.size() + t));
                QCOMPARE(table->role(), QAccessible::Table);
                QCOMPARE(table->text(QAccessible::Name), Q(expected.name));
                QAccessibleTableInterface* cells = table->tableInterface();
                QVERIFY(cells != nullptr);
                QCOMPARE(cells->rowCount(), static_cast<int>(expected.rows.size()));
                QCOMPARE(cells->columnCount(), static_cast<int>(expected.columns.size()));
                for (int c = 0; c < cells->columnCount(); ++c) {
                    QCOMPARE(cells->columnDescription(c), Q(expected.columns[c]));
                }
                for (int r = 0; r < cells->rowCount(); ++r) {
                    QCOMPARE(cells->rowDescription(r), Q(expected.rows[r].header));
                    for (int c = 0; c < cells->columnCount(); ++c) {
                        QAccessibleInterface* cell = cells->cellAt(r, c);
                        QCOMPARE(cell->text(QAccessible::Name), Q(expected.rows[r].cells[c]));
                        QAccessibleTableCellInterface* place = cell->tableCellInterface();
                        QCOMPARE(place->rowIndex(), r);
                        QCOMPARE(place->columnIndex(), c);
                        QCOMPARE(place->rowHeaderCells().front()->text(QAccessible::Name),
                                 Q(expected.rows[r].header));
                        QCOMPARE(place->columnHeaderCells().front()->text(QAccessible::Name),
                                 Q(expected.columns[c]));
                        QCOMPARE(cell->parent(), table);
                        QCOMPARE(table->child(table->indexOfChild(cell)), cell);
                    }
                }
            }
            // Then the buttons, by their captions.
            QAccessibleInterface* first = area->child(figures);
            QCOMPARE(first->role(), QAccessible::Button);
        }
    }

    // The Skipping Habit Table as a table of the report's counters: row r, column q holds
    // the skips of 10r + q draws.
    void theSkippingTableHoldsTheReportsCounters() {
        const HistoryFile history;
        Program program(history);
        program.state.selection.TestedNumber = 23;
        ScreenWindow& window = program.Open(skipping::Code);
        MenuAction(window, 104)->trigger();  // Past 3 Weeks
        const Report report = Screens().Find(skipping::Code)->report(program.state);
        const ReportValue& counters = report.Fields()[3].value;
        QCOMPARE(report.Fields()[3].key, std::string("counters"));
        QAccessibleTableInterface* table =
            Child(window, static_cast<int>(window.Client()->Words().facts.size()))
                ->tableInterface();
        QCOMPARE(table->rowCount(), 10);
        QCOMPARE(table->columnCount(), 10);
        int total = 0;
        for (int r = 0; r < 10; ++r) {
            QCOMPARE(table->rowDescription(r), QString::number(10 * r));
            for (int q = 0; q < 10; ++q) {
                const int counter = counters.items[static_cast<std::size_t>(10 * r + q)].integer;
                total += counter;
                QCOMPARE(table->cellAt(r, q)->text(QAccessible::Name), QString::number(counter));
            }
        }
        QVERIFY(total > 0);
        QCOMPARE(Child(window, 1)->text(QAccessible::Name),
                 QString("Period: Past 3 Weeks - 21 Draws"));
    }

    // Another period, number or date is told: the description changes, and each figure a
    // screen reader has seen says its new text; figures laid out anew are told as a
    // reorder of the work area's children.
    void aChangeIsToldToTheScreenReader() {
        const HistoryFile history;
        Program program(history);
        std::vector<Heard> heard;
        program.windows.SetScreenReaderListener([&heard](QAccessibleEvent& event) {
            QAccessibleInterface* iface = event.accessibleInterface();
            heard.push_back(
                {event.type(), iface != nullptr ? iface->text(QAccessible::Name) : QString()});
        });

        ScreenWindow& frequency = program.Open(1);
        QAccessibleTableInterface* table = Child(frequency, 3)->tableInterface();
        QAccessibleInterface* one = table->cellAt(0, 0);  // the screen reader reads number 1
        const QString before = one->text(QAccessible::Name);
        heard.clear();
        QTest::mouseClick(frequency.Button(1020), Qt::LeftButton);  // 3 Weeks
        const QString after = one->text(QAccessible::Name);
        const auto told = [&heard](QAccessible::Event type, const QString& name) {
            return std::any_of(heard.begin(), heard.end(),
                               [&](const Heard& h) { return h.type == type && h.name == name; });
        };
        QVERIFY(told(QAccessible::DescriptionChanged, "Frequency Analyzer"));
        QCOMPARE(after,
                 Q(std::to_string(
                     Screens().Find(1)->report(program.state).Fields()[2].value.items[0].integer)));
        QCOMPARE(told(QAccessible::NameChanged, after), before != after);
        // A press that changes nothing is not told.
        heard.clear();
        QTest::mouseClick(frequency.Button(1020), Qt::LeftButton);
        QVERIFY(std::none_of(heard.begin(), heard.end(), [](const Heard& h) {
            return h.type == QAccessible::DescriptionChanged || h.type == QAccessible::NameChanged;
        }));
        program.Press(frequency, 1013);

        // A click on another row of Patterns.
        ScreenWindow& patterns = program.Open(6);
        heard.clear();
        QTest::mouseClick(patterns.Client(), Qt::LeftButton, {}, QPoint(300, 5 * 44 + 15));
        QCOMPARE(program.state.selection.TestedNumber, 44);
        QVERIFY(told(QAccessible::DescriptionChanged, "Patterns"));
        QVERIFY(Area(patterns)->text(QAccessible::Description).startsWith("Indicated number: 44."));

        // The cursor comes with the first key, and is said first.
        heard.clear();
        QTest::keyClick(patterns.Client(), Qt::Key_Down);
        QVERIFY(told(QAccessible::DescriptionChanged, "Patterns"));
        QVERIFY(Area(patterns)->text(QAccessible::Description).startsWith("Cursor: 44, drawn in"));
        program.Press(patterns, 1013);

        // Another date on a calendar.
        ScreenWindow& calendar = program.Open(8);
        heard.clear();
        QTest::mouseClick(calendar.Button(1025), Qt::LeftButton);
        QVERIFY(told(QAccessible::DescriptionChanged, "Archives - Trend Graph Select Date"));
        QVERIFY(Area(calendar)
                    ->text(QAccessible::Description)
                    .startsWith("Date: Tuesday April 30, 1996. Draw number: 2."));
    }

    // Copy Picture puts the picture on the clipboard as PNG, and Save Picture writes it,
    // pixel for pixel what `render` writes; a name typed without ".png" gets it before the
    // question about replacing a file.
    void copyAndSaveGiveThePictureRenderWrites() {
        const HistoryFile history;
        QTemporaryDir folder;
        struct Case {
            WindowCode code;
            QStringList render;
            std::function<void(Program&, ScreenWindow&)> use;
        };
        const std::vector<Case> cases{
            {1,
             {"frequency", "--press", "1019"},
             [](Program& p, ScreenWindow& w) { p.Press(w, 1019); }},
            {9,
             {"skipping", "--number", "61"},
             [](Program&, ScreenWindow& w) { MenuAction(w, 661)->trigger(); }},
            {3,
             {"conjunction", "--click", "300,200"},
             [](Program&, ScreenWindow& w) {
                 QTest::mouseClick(w.Client(), Qt::LeftButton, {}, QPoint(300, 200));
             }},
            {11, {"frequency-chart", "--draw", "100"}, [](Program&, ScreenWindow&) {}},
        };
        for (const Case& c : cases) {
            Program program(history);
            if (c.code == 11) {
                program.Open(5);
                program.state.selection.SelectedDraw = 100;
                QTest::mouseClick(program.windows.Top()->Button(1023), Qt::LeftButton);
            } else {
                program.Open(c.code);
            }
            ScreenWindow& window = *program.windows.Top();
            QCOMPARE(window.Code(), c.code);
            c.use(program, window);
            const QImage rendered = Rendered(history, c.render);
            QCOMPARE(rendered.size(), QSize(640, 440));

            window.Client()->CopyPictureAction()->trigger();
            const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
            QVERIFY(copied->hasFormat("image/png"));
            QCOMPARE(Decoded(copied->data("image/png")), rendered);

            program.saveFile = folder.filePath(QString("screen%1").arg(c.code));
            window.Client()->SavePictureAction()->trigger();
            QCOMPARE(QImage(program.saveFile + ".png").convertToFormat(QImage::Format_RGB32),
                     rendered);
            QVERIFY(program.questions.isEmpty());
            window.SavePicture();  // there now: asked about, under its full name
            QCOMPARE(program.questions.size(), 1);
            QVERIFY(program.questions.front().startsWith(program.saveFile + ".png already"));
        }
    }

    // At a window's factor the copied picture has each pixel as a block, as `render
    // --scale` writes it.
    void theCopyIsAtTheWindowsScale() {
        const HistoryFile history;
        Program program(history);
        ScreenWindow& window = program.Open(4);
        const QImage one = window.Picture(1);
        const QImage two = window.Picture(2);
        QCOMPARE(two.size(), QSize(1280, 880));
        QCOMPARE(two, Rendered(history, {"overdue", "--scale", "2"}));
        for (const QPoint p : {QPoint(0, 0), QPoint(300, 200), QPoint(639, 439)}) {
            QCOMPARE(two.pixel(2 * p.x(), 2 * p.y()), one.pixel(p));
            QCOMPARE(two.pixel(2 * p.x() + 1, 2 * p.y() + 1), one.pixel(p));
        }
    }

    // Copy Figures gives the window's words as tab-separated lines: the report's figures.
    void copyFiguresGivesTheReportInWords() {
        const HistoryFile history;
        Program program(history);
        ScreenWindow& window = program.Open(1);
        program.Press(window, 1018);  // 3 Months
        window.Client()->CopyFiguresAction()->trigger();
        const QString text = QGuiApplication::clipboard()->text();
        QCOMPARE(text, Q(TabSeparated(Screens().Find(1)->definition.words(program.state))));
        const QStringList lines = text.split('\n');
        QCOMPARE(lines[0], QString("Period\tPast 3 Months - 91 Draws"));
        const int header = static_cast<int>(lines.indexOf("Number\tTimes"));
        QVERIFY(header > 0);
        const Report report = Screens().Find(1)->report(program.state);
        const ReportValue& counts = report.Fields()[2].value;
        for (int n = 1; n <= 70; ++n) {
            QCOMPARE(lines[header + n], QString("%1\t%2").arg(n).arg(
                                            counts.items[static_cast<std::size_t>(n - 1)].integer));
        }
    }

    // Print puts the picture on a page under the window's title and the dates; cancelled,
    // it prints nothing.
    void printingPutsThePictureOnAPage() {
        const HistoryFile history;
        Program program(history);
        ScreenWindow& window = program.Open(2);
        QTemporaryDir folder;
        const QString pdf = folder.filePath("printed.pdf");
        program.windows.SetChoosePrinter([](QPrinter&, QWidget*) { return false; });
        window.Client()->PrintAction()->trigger();
        QVERIFY(!QFile::exists(pdf));
        QString document;
        program.windows.SetChoosePrinter([&](QPrinter& printer, QWidget*) {
            document = printer.docName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        window.Client()->PrintAction()->trigger();
        QCOMPARE(document, QString("Regression Analyzer"));
        QVERIFY(WholeFile(pdf).startsWith("%PDF"));

        // The page itself: the picture scaled whole below the header, each pixel a block.
        QImage page(1000, 1400, QImage::Format_RGB32);
        page.fill(Qt::white);
        const QImage picture = window.Picture(1);
        {
            QPainter painter(&page);
            PaintPrintedPage(painter, page.rect(), picture, "Regression Analyzer", "dates");
        }
        const QRect placed = PrintedPictureRect(page.rect(), picture.size(), 60);
        QCOMPARE(placed.width(), 1000);
        QCOMPARE(placed.height(), 1000 * 440 / 640);
        // The picture ends where the page turns white again, below it.
        int bottom = page.height() - 1;
        while (bottom > 0 && page.pixel(500, bottom) == qRgb(255, 255, 255)) {
            --bottom;
        }
        const QRect drawn(QPoint(0, bottom - placed.height() + 1), placed.size());
        QVERIFY(drawn.top() > 0);
        bool titled = false;
        for (int y = 0; y < drawn.top() && !titled; ++y) {
            for (int x = 0; x < 300 && !titled; ++x) {
                titled = page.pixel(x, y) != qRgb(255, 255, 255);
            }
        }
        QVERIFY(titled);
        for (const QPoint p : {QPoint(3, 3), QPoint(320, 200), QPoint(600, 430)}) {
            const QPoint at(drawn.left() + p.x() * drawn.width() / 640 + 1,
                            drawn.top() + p.y() * drawn.height() / 440 + 1);
            QCOMPARE(page.pixel(at), picture.pixel(p));
        }
        QCOMPARE(PictureFileName("'OVERDUE' Chart"), QString("overdue-chart.png"));
        QCOMPARE(PictureFileName("Archives - Trend Graph Select Date"),
                 QString("archives-trend-graph-select-date.png"));
    }

    // While the work area has the focus its keys work: the context menu's shortcuts, and on
    // a screen with a cursor the arrows, whose frame shows on the screen and never in the
    // picture.
    void theKeysWorkWhileTheWorkAreaHasTheFocus() {
        const HistoryFile history;
        Program program(history, true);
        QVERIFY(QTest::qWaitForWindowExposed(program.windows.MainWindow()));
        ScreenWindow& window = program.Open(3);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        window.Client()->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), window.Client());
        const QImage picture = window.Picture(1);

        QGuiApplication::clipboard()->clear();
        QTest::keyClick(window.Client(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Decoded(QGuiApplication::clipboard()->mimeData()->data("image/png")), picture);
        QTest::keyClick(window.Client(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("Tested number\t1\n"));

        const int tested = program.state.selection.TestedNumber;
        QTest::keyClick(window.Client(), Qt::Key_Right);
        QTest::keyClick(window.Client(), Qt::Key_Right);
        QCOMPARE(window.Picture(1), picture);  // the frame is not part of the picture
        const QImage shown =
            window.Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(shown != picture);
        const ClientRect column = *window.Definition().keyMark(program.state);
        QCOMPARE(column.left, 8 * (tested + 1) + 35);
        QTest::keyClick(window.Client(), Qt::Key_Return);
        QCOMPARE(program.state.selection.TestedNumber, tested + 1);

        // The context menu's items, each with a key of its own.
        const QList<QAction*> items = window.Client()->actions();
        QCOMPARE(items.size(), 4);
        QSet<QChar> keys;
        for (QAction* item : items) {
            keys.insert(AccessKey(item->text()));
        }
        QCOMPARE(keys.size(), 4);
        QCOMPARE(window.Client()->PrintAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        program.Press(window, 1013);
    }

    // On a calendar Enter opens the second stage on the selected day, by its first press
    // only: a Return held down since a press on the window before opens nothing.
    void enterOnACalendarOpensItsSecondStageOnce() {
        const HistoryFile history;
        Program program(history);
        ScreenWindow& calendar = program.Open(5);
        QTest::keyClick(calendar.Client(), Qt::Key_Left);
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(calendar.Client(), &held);
        QCOMPARE(program.state.navigation.ScreenCode(), 5);
        QTest::keyClick(calendar.Client(), Qt::Key_Return);
        QCOMPARE(program.state.navigation.ScreenCode(), 11);
        QCOMPARE(program.state.selection.SelectedDraw, 298);
    }

  private:
    QTemporaryDir settings_;
};

QTEST_MAIN(WorkAreaFlowsTest)
#include "WorkAreaFlowsTest.moc"
