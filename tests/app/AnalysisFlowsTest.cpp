// The Analysis menu's dialogs, opened from their menu items on a small stored history:
// each one's figures against the subcommand's JSON for the same inputs, bad inputs named
// beside their fields with nothing run, a cancelled back-test leaving nothing shown, and
// the as-of window opened from the calendar.

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/AnalysisMenu.h"
#include "app/AnalysisWidgets.h"
#include "app/Application.h"
#include "app/AsOfDialog.h"
#include "app/AuditDialog.h"
#include "app/BacktestDialog.h"
#include "app/CheckPickDialog.h"
#include "app/LongTask.h"
#include "data/DataFile.h"
#include "data/DrawDays.h"
#include "framework/core/Ids.h"
#include "framework/window/MenuBuilder.h"
#include "stats/AuditReport.h"
#include "tests/CatalogGuard.h"
#include "tests/TestHistory.h"
#include "tests/app/FlowHelpers.h"
#include "tests/app/ProgramEnvironment.h"

using namespace keno;

namespace {

using namespace keno::test;

// The main window's whole title when it shows the live history. The as-of test compares with it
// exactly and appends its date to it, so a change to the program's title has to be made here too.
const QString Title = "Tarlowen 'Keno' Lottery Analyzer";

// Stops the whole program with qFatal when the file cannot be written in full. A QVERIFY here
// would leave just this helper, and the test would go on without its input file.
void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

// The subcommands are given their days, and print them, in this form, while the tests count days
// by draw index.
QString Iso(int draw) {
    return QString::fromStdString(IsoDateOfDraw(draw));
}

// A data file of generated draws in a folder of its own.
struct HistoryFile {
    // Declared before path, whose initializer uses it. QTemporaryDir deletes the folder when it is
    // destroyed, so a HistoryFile has to outlive the Program and the commands that read its file.
    QTemporaryDir dir;
    QString path = dir.filePath("draws.bin");

    explicit HistoryFile(const DrawStore& store) { WriteDataFile(path, store); }
};

// The program's windows on a history, not shown; the dialogs run by the test's handler.
struct Program {
    // Has to stand before windows, which is built on it: members are constructed in the order they
    // are declared and destroyed in reverse, so the state is there for as long as the windows are.
    AppState state;
    WindowStack windows{state, Screens()};
    AnalysisMenu* menu = nullptr;
    // What the test does with the dialog that is opened first. Use sets it for one opening and
    // empties it afterwards.
    std::function<void(QDialog&)> onDialog;
    std::function<void(QDialog&)> onInner;  // a dialog opened over the one onDialog works
    int running = 0;                        // dialogs running, one over the other
    // The names the file choosers answer with, read at the moment a dialog asks. A test sets
    // saveFile before it presses a save button; while they are empty the choosers answer with an
    // empty name.
    QString openFile, saveFile;
    // What the program would have told or asked the user, kept in order so that a test can check
    // the words, or check that nothing was said.
    QStringList warned, informed, questions;
    // The answer given to every question, such as whether to replace a file.
    bool replaceAnswer = true;

    // Reads the history first, since the main window is opened on the state, and looks for the
    // menu last, since it is a child of that window. The prompts set at the end capture this
    // object, so a Program must stay where it was built and not be copied or moved.
    explicit Program(const HistoryFile& history) {
        ReadIntoState(state, history.path, MissingDataFile::Refuse);
        windows.SetShowWindows(false);
        windows.SetRunDialogsModally(false);
        OpenMainWindow(windows, state);
        menu = Main().findChild<AnalysisMenu*>();
        // Makes a prompt that appends its text to a list. The list is captured by reference, which
        // holds because the lists passed are members of this Program.
        const auto note = [](QStringList& list) {
            return [&list](QWidget*, const QString& text) { list << text; };
        };
        menu->SetPrompts(
            {[this](QDialog& dialog) {
                 // As a modal run ends: closed, by the handler or as Escape does.
                 bool closed = false;
                 QObject::connect(&dialog, &QDialog::finished, &dialog,
                                  [&closed] { closed = true; });
                 // Counted up before the handler runs, so a dialog opened from inside it sees 2
                 // and goes to onInner, while the first one sees 1 and goes to onDialog.
                 ++running;
                 if (running == 1 && onDialog) {
                     onDialog(dialog);
                 } else if (running > 1 && onInner) {
                     onInner(dialog);
                 }
                 --running;
                 // A dialog the handler has already closed is left alone: a reject after an accept
                 // would turn its result into Rejected, and the menu would take the choice for a
                 // cancel.
                 if (!closed) {
                     dialog.reject();
                 }
             },
             [this](QWidget*, const QString&, const QString&, const QString&) { return openFile; },
             [this](QWidget*, const QString&, const QString&, const QString&) { return saveFile; },
             {[this](QWidget*, const QString& text) {
                  questions << text;
                  return replaceAnswer;
              },
              note(informed), note(warned)}});
    }
    ScreenWindow& Main() const { return *windows.MainWindow(); }

    // Opens the dialog of a menu item and lets `use` work it.
    template <typename Dialog>
    void Use(QAction* item, std::function<void(Dialog&)> use) {
        // Guards against an item that opens nothing: the handler would not run, and the checks
        // inside it would be passed over without a failure. It is set after the type check, so a
        // dialog of another class fails here as well.
        bool opened = false;
        onDialog = [&](QDialog& dialog) {
            auto* typed = qobject_cast<Dialog*>(&dialog);
            QVERIFY2(typed != nullptr, qPrintable(dialog.objectName()));
            opened = true;
            use(*typed);
        };
        // Triggering a disabled action does nothing, so this is checked first to give the failure
        // its real reason.
        QVERIFY(item->isEnabled());
        item->trigger();
        // The handler refers to locals of this call, so it must not stay behind for a later
        // dialog.
        onDialog = {};
        QVERIFY(opened);
    }
};

// The subcommand's standard output, run on the history.
QByteArray Command(const HistoryFile& history, QStringList arguments, const QString& home) {
    // The list is a copy, so adding the data file leaves the caller's arguments as they were and
    // the caller can use them again with --json.
    arguments << "--data" << history.path;
    QProcess process;
    process.setProcessEnvironment(ProgramEnvironment(home, home));
    process.start(KENO_BINARY, arguments);
    // Waits up to 60 seconds. A timeout or an exit code other than 0 ends the whole program and
    // prints what the command wrote to its error output; the callers compare standard output
    // alone.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qFatal("%s failed: %s", qPrintable(arguments.join(' ')),
               process.readAllStandardError().constData());
    }
    return process.readAllStandardOutput();
}

// Parses a single JSON object. A document that failed to parse is not an object either, so the one
// test covers both, and the parser's message is printed with the line.
QJsonObject Object(const QByteArray& line) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (!document.isObject()) {
        qFatal("not a JSON object (%s): %s", qPrintable(error.errorString()), line.constData());
    }
    return document.object();
}

// Turns a model's list into the form the JSON has, so that one QCOMPARE checks length, order and
// values together.
QJsonArray Ints(const std::vector<int>& values) {
    QJsonArray array;
    for (const int v : values) {
        array.append(v);
    }
    return array;
}

// Arrays are compared value by value with ==, which asks for the same double back from the JSON
// text. A QCOMPARE of two single doubles is looser, since Qt compares those with a small relative
// tolerance.
QJsonArray Doubles(const std::vector<double>& values) {
    QJsonArray array;
    for (const double v : values) {
        array.append(v);
    }
    return array;
}

// Takes draw indexes, as the models and the generated histories count their days; the fields
// themselves hold dates.
void SetDates(QDateEdit* from, QDateEdit* to, int first, int last) {
    from->setDate(DateOfDrawIndex(first));
    to->setDate(DateOfDrawIndex(last));
}

// Types into the focused widget of a dialog, key by key.
void Keys(QWidget* widget, const QString& text) {
    QTest::keyClicks(widget, text);
}

// The error beside a field starts with `expected` and shows, or is empty and hidden.
void NamedBeside(const QDialog& dialog, const FieldError* error, const QString& expected) {
    // Only the start has to match, so a test can leave out the variable end of a message. An empty
    // expectation is tested on its own, because every text starts with the empty string and the
    // mark would pass unnoticed.
    const QString text = error->text();
    QVERIFY2(expected.isEmpty() ? text.isEmpty() : text.startsWith(expected),
             qPrintable("'" + text + "', expected '" + expected + "'"));
    // Asks whether the error would show if the dialog did. Most of the tests never show their
    // dialogs, and isVisible would then be false for every widget in them.
    QCOMPARE(error->isVisibleTo(&dialog), !expected.isEmpty());
}

}  // namespace

// Qt Test runs each private slot as a test, initTestCase once before them and init before each
// one. A slot whose name ends in _data supplies the rows for the test of the same name. Tests that
// need a history build their own file and Program, so what they share is the settings and the home
// folder.
class AnalysisFlowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir settings_;
    // Handed to the subcommands as their home, so that they do not work in the home of whoever
    // runs the tests.
    QTemporaryDir home_;

  private slots:
    void initTestCase() {
        // Has to come first: a skip in initTestCase skips every test of the object before any
        // window is built on a faulty catalog.
        KENO_SKIP_WITHOUT_SOUND_CATALOG();
        PrepareApplication();
        // Keeps the settings in a temporary folder, so that the tests neither read nor change
        // those of the person running them.
        UseOwnSettings(settings_.path(), "keno-analysis-test");
        QFile::setPermissions(home_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Dialogs remember their inputs and sizes in the settings. Without this a test would start
    // from whatever the one before it left.
    void init() { QSettings().clear(); }

    // The menu stands beside Data with its access key, its items each with one of their
    // own, and is greyed while a screen is open, as Data is.
    void theMenuStandsBesideDataAndGreysWithIt() {
        const HistoryFile history(MakeStore(400, 3));
        Program program(history);
        const QList<QAction*> bar = program.Main().MenuBar()->actions();
        QVERIFY(bar.size() >= 2);
        QCOMPARE(bar[0]->text().remove('&'), QString("Data"));
        QCOMPARE(bar[1]->text(), QString("&Analysis"));
        // Collects the letter after the first "&" of each item, in the order of the menu. The
        // comparison below therefore fixes the order and the number of items as well as their
        // letters.
        QStringList keys;
        for (QAction* item : program.menu->Menu()->actions()) {
            const qsizetype at = item->text().indexOf('&');
            QVERIFY2(at >= 0, qPrintable(item->text()));
            keys << item->text().mid(at + 1, 1).toLower();
        }
        QCOMPARE(keys, (QStringList{"b", "a", "c", "v", "m"}));
        // The Help menu says what the verdicts mean.
        QAction* help = program.menu->HelpAction();
        QVERIFY(help != nullptr);
        QVERIFY(qobject_cast<QMenu*>(help->parent()) != nullptr);
        QCOMPARE(qobject_cast<QMenu*>(help->parent())->title().remove('&'), QString("Help"));
        QCOMPARE(WithoutAccessKey(help->text()), QString("Back-Testing and the Audit"));
        // Alt+A is this menu's; every menu's letters stay unique.
        const QStringList faults = AccessKeyFaults(program.Main());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        // The help item goes through the same prompt as the other dialogs, so Use can open it; its
        // text is read as plain text, without the markup.
        program.Use<QDialog>(help, [](QDialog& dialog) {
            const QString text = dialog.findChild<QTextBrowser*>()->toPlainText();
            for (const char* words : {"better than chance", "worse than chance",
                                      "no evidence of a difference", "Holm", "adjusted p"}) {
                QVERIFY2(text.contains(words), words);
            }
        });

        // Opening any screen takes the navigation off the main window, which is the state in which
        // the items must be grey.
        QTest::mouseClick(program.Main().Button(1001), Qt::LeftButton);  // Frequency Analyses
        QVERIFY(program.state.navigation.ScreenCode() != MainWindowCode);
        for (QAction* item : program.menu->Menu()->actions()) {
            QVERIFY2(!item->isEnabled(), qPrintable(item->text()));
        }
        program.menu->CheckPick();  // a shortcut or a stale menu opens nothing either
        QTest::mouseClick(program.windows.Top()->Button(ids::FirstStageExitButton), Qt::LeftButton);
        Settle();
        for (QAction* item : program.menu->Menu()->actions()) {
            QVERIFY2(item->isEnabled(), qPrintable(item->text()));
        }
    }

    // Numbers typed and chosen on the grid by keyboard and mouse, a day range: the figures
    // and the text are the command's.
    void checkAPickShowsWhatTheCommandDoes() {
        const HistoryFile history(MakeStore(600, 5));
        Program program(history);
        program.Use<CheckPickDialog>(program.menu->CheckAction(), [&](CheckPickDialog& dialog) {
            dialog.NumbersField()->setFocus();
            // Mixed separators on purpose: a space, and a comma with a space. The grid has to
            // follow the text while it is typed, before Check is pressed.
            Keys(dialog.NumbersField(), "5 12, 33");
            QCOMPARE(dialog.Grid()->Chosen(), (std::vector<int>{5, 12, 33}));
            // 47 by typing on the grid, 61 by the arrows from there, 70 by a click.
            dialog.Grid()->setFocus();
            QTest::keyClicks(dialog.Grid(), "47");
            QTest::keyClick(dialog.Grid(), Qt::Key_Return);
            QCOMPARE(dialog.Grid()->Cursor(), 47);
            // The numbers run down the grid's columns, ten to a column, so Right adds 10 and Down
            // adds 1: from 47 to 57 to 58. Space then chooses 58.
            QTest::keyClick(dialog.Grid(), Qt::Key_Right);
            QTest::keyClick(dialog.Grid(), Qt::Key_Down);
            QTest::keyClick(dialog.Grid(), Qt::Key_Space);
            QCOMPARE(dialog.Grid()->Cursor(), 58);
            // Home and End as on the entry screen; Ctrl with an arrow is not the grid's.
            QTest::keyClick(dialog.Grid(), Qt::Key_Home);
            QCOMPARE(dialog.Grid()->Cursor(), 1);
            QTest::keyClick(dialog.Grid(), Qt::Key_End);
            QCOMPARE(dialog.Grid()->Cursor(), 70);
            QTest::keyClick(dialog.Grid(), Qt::Key_Left, Qt::ControlModifier);
            QCOMPARE(dialog.Grid()->Cursor(), 70);
            // The grid has 7 columns and 10 rows. 13/14 of the width is the middle of the last
            // column and 19/20 of the height the middle of the last row, which is the cell of 70,
            // whatever size the grid has.
            const QRect grid = dialog.Grid()->rect();
            QTest::mouseClick(dialog.Grid(), Qt::LeftButton, {},
                              QPoint(grid.width() * 13 / 14, grid.height() * 19 / 20));
            // A choice on the grid writes the field anew: all the numbers in ascending order with
            // single spaces, in place of the separators that were typed.
            QCOMPARE(dialog.NumbersField()->text(), QString("5 12 33 47 58 70"));
            // What a screen reader hears of the grid.
            QCOMPARE(dialog.Grid()->accessibleDescription(),
                     QString("6 of 10 chosen: 5 12 33 47 58 70; the cursor is on 70"));
            SetDates(dialog.FromField(), dialog.ToField(), 250, 540);
            QTest::mouseClick(dialog.CheckButton(), Qt::LeftButton);
            QVERIFY(dialog.Model().has_value());

            // The same pick and days as in the dialog, as a user would type them. The list is used
            // twice, once for the text and once with --json added to a copy.
            const QStringList arguments{"check", "5",      "12",     "33",   "47",    "58",
                                        "70",    "--from", Iso(250), "--to", Iso(540)};
            // Compares the whole text, line ends included, so the dialog has to show the command's
            // report unchanged.
            QCOMPARE(dialog.Results()->toPlainText(),
                     QString::fromUtf8(Command(history, arguments, home_.path())));
            const QJsonObject json =
                Object(Command(history, QStringList(arguments) << "--json", home_.path()));
            const PickCheck& model = *dialog.Model();
            // The text above rounds its figures for reading. Comparing the model with the JSON
            // checks the values behind it.
            QCOMPARE(Ints(model.pick), json["pick"].toArray());
            QCOMPARE(Iso(model.from), json["from"].toString());
            QCOMPARE(Iso(model.to), json["to"].toString());
            QCOMPARE(model.draws, json["draws"].toInt());
            QCOMPARE(Ints(model.matches), json["matches"].toArray());
            QCOMPARE(Doubles(model.expected), json["expected"].toArray());
            QCOMPARE(model.bestMatches, json["best_matches"].toInt());
            const QJsonArray best = json["best"].toArray();
            // The sizes are compared first: a failed QCOMPARE leaves the handler, so the loop
            // cannot read past the end of the model's list.
            QCOMPARE(static_cast<qsizetype>(model.best.size()), best.size());
            for (qsizetype i = 0; i < best.size(); ++i) {
                QCOMPARE(model.best[static_cast<std::size_t>(i)].index,
                         best[i].toObject()["index"].toInt());
            }
            QCOMPARE(model.longestMiss, json["longest_miss"].toObject()["draws"].toInt());
        });
        // The inputs are there again at the next opening.
        program.Use<CheckPickDialog>(program.menu->CheckAction(), [](CheckPickDialog& dialog) {
            // This is a new dialog, so the values have to come from what the last one stored. The
            // field and the grid are both checked, since one must be filled from the other.
            QCOMPARE(dialog.NumbersField()->text(), QString("5 12 33 47 58 70"));
            QCOMPARE(dialog.Grid()->Chosen(), (std::vector<int>{5, 12, 33, 47, 58, 70}));
            QCOMPARE(dialog.FromField()->date(), DateOfDrawIndex(250));
            QCOMPARE(dialog.ToField()->date(), DateOfDrawIndex(540));
        });
    }

    void checkAPickNamesABadInputAndKeepsTheLastResults_data() {
        // In a row, an empty error means that the mark beside that field must be absent. Days 0 to
        // 399 are the whole of the test's 400 draws, so in those rows the numbers alone are at
        // fault.
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("numbersError");
        QTest::addColumn<QString>("daysError");
        QTest::newRow("not a number") << "3 x 5" << 0 << 399 << "'x' is not a whole number"
                                      << "";
        QTest::newRow("a sign") << "3 +5" << 0 << 399 << "'+5' is not a whole number"
                                << "";
        QTest::newRow("outside") << "3 71" << 0 << 399 << "Number 71 is outside 1..70"
                                 << "";
        QTest::newRow("twice") << "3 9 3" << 0 << 399 << "Number 3 is picked twice"
                               << "";
        QTest::newRow("eleven") << "1 2 3 4 5 6 7 8 9 10 11" << 0 << 399
                                << "A pick has 1 to 10 numbers, not 11"
                                << "";
        QTest::newRow("none") << "" << 0 << 399 << "Type or choose 1 to 10 numbers"
                              << "";
        // The first day is just one after the last, the smallest step that is backwards. The same
        // day twice would be a valid range.
        QTest::newRow("days backwards") << "3 9" << 300 << 299 << ""
                                        << "The first day, " + Iso(300) + ", is after the last";
    }
    void checkAPickNamesABadInputAndKeepsTheLastResults() {
        QFETCH(QString, numbers);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, numbersError);
        QFETCH(QString, daysError);
        const HistoryFile history(MakeStore(400, 5));
        Program program(history);
        program.Use<CheckPickDialog>(program.menu->CheckAction(), [&](CheckPickDialog& dialog) {
            // A good check first: a refused one leaves its figures, said to be of the last.
            dialog.NumbersField()->setText("1 2");
            dialog.CheckButton()->click();
            QVERIFY(dialog.Model().has_value());
            const QString shown = dialog.Results()->toPlainText();
            QVERIFY(dialog.Note()->text().isEmpty());
            // Setting the fields is enough to call the results out of date; Check has not been
            // pressed again yet.
            dialog.NumbersField()->setText(numbers);
            SetDates(dialog.FromField(), dialog.ToField(), from, to);
            QVERIFY2(dialog.Note()->text().contains("out of date"),
                     qPrintable(dialog.Note()->text()));
            dialog.CheckButton()->click();
            // The refused check must not touch the model or the text: both still belong to the
            // pick 1 2.
            QCOMPARE(dialog.Model()->pick, (std::vector<int>{1, 2}));
            QCOMPARE(dialog.Results()->toPlainText(), shown);
            QCOMPARE(dialog.Note()->text(),
                     QString("Nothing was checked: see the field marked in red. The results shown "
                             "are those of the last check."));
            NamedBeside(dialog, dialog.NumbersError(), numbersError);
            NamedBeside(dialog, dialog.DaysError(), daysError);
            // Changing the field marked takes its mark away, and the message with it.
            if (!numbersError.isEmpty()) {
                Keys(dialog.NumbersField(), " ");
            } else {
                dialog.FromField()->setDate(DateOfDrawIndex(0));
            }
            NamedBeside(dialog, dialog.NumbersError(), "");
            NamedBeside(dialog, dialog.DaysError(), "");
            QVERIFY2(dialog.Note()->text().startsWith("The pick or the days have changed since"),
                     qPrintable(dialog.Note()->text()));
            // Back to the inputs of the results shown: they are up to date again.
            dialog.NumbersField()->setText("2, 1");
            SetDates(dialog.FromField(), dialog.ToField(), 0, 399);
            QVERIFY2(dialog.Note()->text().isEmpty(), qPrintable(dialog.Note()->text()));
        });
    }

    // The grid holds ten numbers at most: an eleventh click chooses nothing.
    void theGridTakesTenNumbers() {
        // The grid is tested by itself, without a program or a history, as it needs neither.
        NumberGrid grid(MaxPickSize);
        grid.resize(grid.sizeHint());
        for (int n = 1; n <= 11; ++n) {
            // The corner of n's cell: its column is (n - 1) / 10 and its row (n - 1) % 10, so 11
            // is at the top of the second column. The click lands a few pixels inside that corner.
            const QRect cell(((n - 1) / 10) * (grid.width() - 1) / 7,
                             ((n - 1) % 10) * (grid.height() - 1) / 10, 4, 4);
            QTest::mouseClick(&grid, Qt::LeftButton, {}, cell.center() + QPoint(3, 3));
        }
        QCOMPARE(grid.Chosen(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        // With ten chosen, 11 can go in once another is out. Space on a chosen number takes it
        // away, which leaves nine, and Enter then chooses the number that was typed.
        QTest::keyClick(&grid, Qt::Key_Home);
        QTest::keyClick(&grid, Qt::Key_Space);  // takes 1 out
        QTest::keyClicks(&grid, "11");
        QTest::keyClick(&grid, Qt::Key_Enter);  // now 11 goes in
        QCOMPARE(grid.Chosen(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    }

    // The calendar's day opens the history as of that day in a main window of its own,
    // read only, beside this one; closing it leaves this one as it was. Cancel opens none.
    void viewAsOfADateOpensTheAsOfWindow() {
        const HistoryFile history(MakeStore(400, 3));
        Program program(history);
        program.Use<AsOfDialog>(program.menu->AsOfAction(), [](AsOfDialog& dialog) {
            // The first day offered is draw 181, the first with 182 draws up to and including it.
            // That is the smallest history a store can hold.
            QCOMPARE(dialog.Calendar()->minimumDate(), DateOfDrawIndex(181));
            QCOMPARE(dialog.Calendar()->maximumDate(), DateOfDrawIndex(399));
            // A day is chosen and the dialog then rejected, so the check after it shows that the
            // choice by itself opens no window.
            dialog.Calendar()->setSelectedDate(DateOfDrawIndex(300));
            dialog.reject();
        });
        QVERIFY(program.menu->LastAsOfView() == nullptr);

        program.Use<AsOfDialog>(program.menu->AsOfAction(), [](AsOfDialog& dialog) {
            dialog.Calendar()->setSelectedDate(DateOfDrawIndex(300));
            QTest::mouseClick(dialog.OpenButton(), Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        });
        AsOfView* view = program.menu->LastAsOfView();
        QVERIFY(view != nullptr);
        // The title is the live window's with the date added, which tells the two windows apart.
        QCOMPARE(view->Main().windowTitle(), Title + " (as of Sunday February 23, 1997)");
        // A view as of draw 300 holds draws 0 to 300, which makes 301. The program's own history
        // must still have all 400.
        QCOMPARE(view->State().history.store.DrawCount(), 301);
        QCOMPARE(program.state.history.store.DrawCount(), 400);
        QCOMPARE(program.Main().windowTitle(), Title);
        QVERIFY(view->Main().findChild<AnalysisMenu*>() != nullptr);
        // The new window must not lie exactly on the first, where it would look as if it had
        // replaced it.
        QVERIFY(view->Main().pos() != program.Main().pos());
        // Read only from the start, as an --as-of window is.
        const DataMenu* data = view->Main().findChild<DataMenu*>();
        QVERIFY(data != nullptr && !data->ImportAction()->isEnabled());

        // Its Exit Program closes it alone.
        QTest::mouseClick(view->Main().Button(ids::ExitProgramButton), Qt::LeftButton);
        Settle();
        QVERIFY(program.menu->LastAsOfView() == nullptr);
        QVERIFY(program.Main().isEnabled());
        QCOMPARE(program.state.history.store.DrawCount(), 400);

        // The day chosen last is offered again.
        program.Use<AsOfDialog>(program.menu->AsOfAction(), [](AsOfDialog& dialog) {
            QCOMPARE(dialog.Calendar()->selectedDate(), DateOfDrawIndex(300));
        });
    }

    // Strategies made with the builder and typed as on the command line, a seed, days and
    // a paytable: each strategy's figures and the plot are the command's.
    void aBacktestShowsWhatTheCommandDoes() {
        const HistoryFile history(MakeStore(600, 7));
        const QString paytable = history.dir.filePath("pays.csv");
        // The paytable has lines for 3, 4 and 5 spots, the sizes the four strategies play. A size
        // without a line would be refused before the run.
        WriteText(paytable,
                  "spots,catch,pays\n3,2,2\n3,3,16\n4,3,5\n4,4,60\n5,3,2\n5,4,20\n"
                  "5,5,400\n");
        const QString plotOut = history.dir.filePath("window-plot");
        Program program(history);
        program.saveFile = plotOut;
        program.Use<BacktestDialog>(program.menu->BacktestAction(), [&](BacktestDialog& dialog) {
            QVERIFY(dialog.RunButton()->isDefault());
            // Kinds are looked up by their key and not by their position, so the list can be
            // reordered without changing the test.
            dialog.KindField()->setCurrentIndex(dialog.KindField()->findData("hot"));
            dialog.SizeField()->setValue(5);
            dialog.PeriodField()->setCurrentIndex(1);
            // The builder writes the text that the command line takes: the kind, the size and,
            // when the period is not the first in the list, the period. Position 1 is written as 2
            // here.
            QCOMPARE(dialog.StrategyField()->text(), QString("hot:5:2"));
            QVERIFY(dialog.AddStrategy());
            dialog.StrategyField()->setFocus();
            dialog.StrategyField()->clear();
            // Typed straight into the field, as the builder's controls are not needed for a text
            // the user already knows.
            QTest::keyClicks(dialog.StrategyField(), "fixed:1,2,3");
            QTest::keyClick(dialog.StrategyField(), Qt::Key_Return);  // adds it
            dialog.KindField()->setCurrentIndex(dialog.KindField()->findData("random"));
            dialog.SizeField()->setValue(4);
            // A random pick does not look at past draws, so a period would mean nothing and its
            // field is greyed.
            QVERIFY(!dialog.PeriodField()->isEnabled());
            QVERIFY(dialog.AddStrategy());
            dialog.KindField()->setCurrentIndex(dialog.KindField()->findData("partners"));
            dialog.PartnerField()->setValue(7);
            dialog.SizeField()->setValue(3);
            dialog.PeriodField()->setCurrentIndex(0);
            QVERIFY(dialog.AddStrategy());
            QCOMPARE(dialog.Strategies()->count(), 4);
            // The seed fixes the picks of random:4. The command gets the same one; otherwise that
            // strategy's figures could not be compared.
            dialog.SeedField()->setText("9");
            SetDates(dialog.FromField(), dialog.ToField(), 200, 520);
            dialog.PaytableField()->setText(paytable);
            QTest::mouseClick(dialog.RunButton(), Qt::LeftButton);
            QVERIFY2(dialog.Model().has_value(), qPrintable(dialog.Status()->text()));

            const QString plot = history.dir.filePath("command.png");
            // The command prints one JSON object a line for each strategy, in the order given. The
            // last line end is trimmed away, because the split would otherwise give an empty extra
            // line and the count would be wrong.
            const QList<QByteArray> lines =
                Command(history,
                        {"backtest", "hot:5:2", "fixed:1,2,3", "random:4", "partners:7:3", "--seed",
                         "9", "--from", Iso(200), "--to", Iso(520), "--paytable", paytable,
                         "--json", "--plot", plot},
                        home_.path())
                    .trimmed()
                    .split('\n');
            const BacktestResult& model = *dialog.Model();
            QCOMPARE(static_cast<qsizetype>(model.runs.size()), lines.size());
            QCOMPARE(dialog.Table()->rowCount(), 4);
            for (std::size_t i = 0; i < model.runs.size(); ++i) {
                const QJsonObject json = Object(lines[static_cast<qsizetype>(i)]);
                const MatchFigures& f = model.runs[i].figures;
                const PaytableFigures& pay = model.pays.at(i);
                QCOMPARE(QString::fromStdString(model.runs[i].strategy.text),
                         json["strategy"].toString());
                QCOMPARE(f.days, json["draws"].toInt());
                QCOMPARE(Ints(f.matches), json["matches"].toArray());
                QCOMPARE(Doubles(f.expected), json["expected"].toArray());
                QCOMPARE(f.mean, json["mean"].toDouble());
                QCOMPARE(f.expectedMean, json["expected_mean"].toDouble());
                QCOMPARE(f.z, json["z"].toDouble());
                QCOMPARE(f.test.chi2, json["chi2"].toDouble());
                QCOMPARE(f.test.dof, json["dof"].toInt());
                // The shape test may have no p, which the JSON writes as null. Both sides then
                // become -1, a value no p can have, so a p missing on one side alone still fails.
                QCOMPARE(f.test.p.value_or(-1), json["p"].isNull() ? -1 : json["p"].toDouble());
                QCOMPARE(pay.staked, json["staked"].toDouble());
                QCOMPARE(pay.paid, json["paid"].toDouble());
                QCOMPARE(pay.returned, json["return"].toDouble());
                QCOMPARE(pay.expectedReturn, json["expected_return"].toDouble());
                // The verdict's figures, judged together with the other strategies.
                QCOMPARE(f.pMean, json["p_mean"].toDouble());
                QCOMPARE(f.pAdjusted, json["p_adjusted"].toDouble());
                QCOMPARE(QString(VerdictKey(f.verdict)), json["verdict"].toString());
                QCOMPARE(f.detectable, json["detectable"].toDouble());
                QCOMPARE(pay.sd, json["return_sd"].toDouble());
                QCOMPARE(pay.z, json["return_z"].toDouble());
                QCOMPARE(pay.p, json["return_p"].toDouble());
                QCOMPARE(pay.pAdjusted, json["return_p_adjusted"].toDouble());
                QCOMPARE(dialog.Table()->item(static_cast<int>(i), 0)->text(),
                         json["strategy"].toString());
                // Each p column names its key in the JSON lines: "p" there is the shape's.
                QStringList keys;
                // Finds the columns by their headers. From a header that ends in " (p_mean)" the
                // text after the bracket is "p_mean)", and without its last character it is the
                // key to look up in the JSON.
                for (int c = 0; c < dialog.Table()->columnCount(); ++c) {
                    const QString header = dialog.Table()->horizontalHeaderItem(c)->text();
                    const qsizetype open = header.indexOf(" (");
                    if (header.contains('p') && header.endsWith(')') && open > 0) {
                        const QString key = header.mid(open + 2).chopped(1);
                        keys << key;
                        QVERIFY2(json.contains(key), qPrintable(key));
                        QCOMPARE(dialog.Table()->item(static_cast<int>(i), c)->text(),
                                 PValue(json[key].toDouble()));
                    }
                }
                // Also keeps the loop above honest: had no header matched, it would have checked
                // nothing and passed.
                QCOMPARE(keys,
                         (QStringList{"p_mean", "p_adjusted", "return_p", "return_p_adjusted"}));
            }
            // The plot in words, for a screen reader: where each line ends.
            const QString words = dialog.Plot()->accessibleDescription();
            for (const StrategyRun& run : model.runs) {
                QVERIFY2(words.contains(QString::fromStdString(run.strategy.text) + " ends "),
                         qPrintable(words));
            }
            QVERIFY2(words.contains(" the shaded band"), qPrintable(words));
            // Saved, the report is the command's, as text or as JSON lines.
            const QStringList arguments{
                "backtest", "hot:5:2", "fixed:1,2,3", "random:4", "partners:7:3", "--seed", "9",
                "--from",   Iso(200),  "--to",        Iso(520),   "--paytable",   paytable};
            // The extension chooses the form of the report. A name without one gets .txt and the
            // text, a name ending in .json gets the JSON lines.
            program.saveFile = history.dir.filePath("report");
            dialog.SaveResults();
            QCOMPARE(WholeFile(program.saveFile + ".txt"),
                     Command(history, arguments, home_.path()));
            program.saveFile = history.dir.filePath("report.json");
            dialog.SaveResults();
            QCOMPARE(WholeFile(program.saveFile),
                     Command(history, QStringList(arguments) << "--json", home_.path()));
            // The notes hold the report's closing sentences.
            QVERIFY2(dialog.Notes()->toPlainText().contains(
                         "4 strategies tested at once: unadjusted, up to 0.19 of fair histories "
                         "would show at least one"),
                     qPrintable(dialog.Notes()->toPlainText()));
            program.saveFile = plotOut;
            // Both pictures are brought to one pixel format first, because images of different
            // formats are unequal even when they look the same.
            const QImage drawn = QImage(plot).convertToFormat(QImage::Format_RGB32);
            // Without this a plot that could not be read would be a null image, and two null
            // images are equal.
            QVERIFY(!drawn.isNull());
            QCOMPARE(dialog.Plot()->Picture().convertToFormat(QImage::Format_RGB32), drawn);

            dialog.SavePlot();  // a name without an extension gets .png
            QCOMPARE(QImage(plotOut + ".png").convertToFormat(QImage::Format_RGB32), drawn);
            // The saves report failure through the warning prompt, so an empty list means that
            // each of them was carried out without one.
            QCOMPARE(program.warned, QStringList{});
        });
        // The inputs are there again at the next opening.
        program.Use<BacktestDialog>(program.menu->BacktestAction(), [&](BacktestDialog& dialog) {
            QStringList texts;
            for (int i = 0; i < dialog.Strategies()->count(); ++i) {
                texts << dialog.Strategies()->item(i)->text();
            }
            QCOMPARE(texts, (QStringList{"hot:5:2", "fixed:1,2,3", "random:4", "partners:7:3"}));
            QCOMPARE(dialog.SeedField()->text(), QString("9"));
            QCOMPARE(dialog.FromField()->date(), DateOfDrawIndex(200));
            QCOMPARE(dialog.ToField()->date(), DateOfDrawIndex(520));
            QCOMPARE(dialog.PaytableField()->text(), paytable);
            QCOMPARE(dialog.KindField()->currentData().toString(), QString("partners"));
            // The inputs are remembered, but the results are not: a new dialog has no figures
            // until Run is pressed.
            QVERIFY(!dialog.Model().has_value());
        });
    }

    void aBacktestNamesABadInputAndRunsNothing_data() {
        QTest::addColumn<QStringList>("strategies");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("paytable");  // the file's text; "-" for no file there
        QTest::addColumn<QString>("strategyError");
        QTest::addColumn<QString>("seedError");
        QTest::addColumn<QString>("daysError");
        QTest::addColumn<QString>("paytableError");
        // Stands for "no error expected" in the error columns and for "no paytable named" in the
        // paytable column.
        const QString none;
        QTest::newRow("K too large")
            << QStringList{"hot:11"} << "1" << 200 << none
            << "'hot:11': K must be a whole number from 1 to 10" << none << none << none;
        QTest::newRow("unknown kind") << QStringList{"hot:3", "warm:3"} << "1" << 200 << none
                                      << "Unknown strategy 'warm:3'" << none << none << none;
        QTest::newRow("no strategy") << QStringList{} << "1" << 200 << none
                                     << "Add at least one strategy" << none << none << none;
        QTest::newRow("seed") << QStringList{"random:3"} << "-4" << 200 << none << none
                              << "The seed must be a whole number 0 or more (got '-4')" << none
                              << none;
        QTest::newRow("seed with a sign")
            << QStringList{"random:3"} << "+4" << 200 << none << none
            << "The seed must be a whole number 0 or more (got '+4')" << none << none;
        QTest::newRow("days backwards") << QStringList{"cold:3"} << "1" << 521 << none << none
                                        << none << "The first day, " + Iso(521) << none;
        QTest::newRow("paytable line")
            << QStringList{"hot:3"} << "1" << 200 << "spots,catch,pays\n3,2,2\n3,x,1\n"
            << none << none << none << "Paytable line 3: catch must be a whole number";
        QTest::newRow("paytable spots")
            << QStringList{"hot:3", "cold:4"} << "1" << 200 << "3,2,2\n"
            << none << none << none << "The paytable has no line for 4 spots (cold:4)";
        QTest::newRow("paytable missing")
            << QStringList{"hot:3"} << "1" << 200 << "-" << none << none << none << "The paytable";
        // Four faults in one run: each must be marked beside its own field, so the checks may not
        // stop at the first one found.
        QTest::newRow("everything at once") << QStringList{} << "x" << 521 << "-"
                                            << "Add at least one strategy"
                                            << "The seed must be"
                                            << "The first day"
                                            << "The paytable";
    }
    void aBacktestNamesABadInputAndRunsNothing() {
        QFETCH(QStringList, strategies);
        QFETCH(QString, seed);
        QFETCH(int, from);
        QFETCH(QString, paytable);
        QFETCH(QString, strategyError);
        QFETCH(QString, seedError);
        QFETCH(QString, daysError);
        QFETCH(QString, paytableError);
        const HistoryFile history(MakeStore(600, 7));
        const QString paytablePath = history.dir.filePath("pays.csv");
        // For "-" no file is written, yet the field is still given the path below, so the dialog
        // meets a name with no file behind it.
        if (!paytable.isEmpty() && paytable != "-") {
            WriteText(paytablePath, paytable.toUtf8());
        }
        Program program(history);
        program.Use<BacktestDialog>(program.menu->BacktestAction(), [&](BacktestDialog& dialog) {
            // A good run first: a refused one leaves its figures, said to be of the last run.
            dialog.StrategyField()->setText("hot:2");
            QVERIFY(dialog.AddStrategy());
            dialog.RunButton()->click();
            QVERIFY(dialog.Model().has_value());
            QVERIFY(!dialog.Status()->text().contains("out of date"));
            // hot:2 picks nothing at random: another seed leaves its figures as they are.
            dialog.SeedField()->setText("77");
            QVERIFY(!dialog.Status()->text().contains("out of date"));
            dialog.Strategies()->clear();
            QVERIFY2(dialog.Status()->text().contains("out of date"),
                     qPrintable(dialog.Status()->text()));

            bool added = true;
            for (const QString& text : strategies) {
                dialog.StrategyField()->setText(text);
                // AddStrategy stands on the left so that it is called for every text. With added
                // first, the call would be skipped once one had been refused.
                added = dialog.AddStrategy() && added;
            }
            // A faulty text is refused when it is added, so Run is not reached. An empty list has
            // nothing to refuse: added stays true, and its error comes from Run.
            QCOMPARE(added, strategyError.isEmpty() || strategies.isEmpty());
            dialog.SeedField()->setText(seed);
            SetDates(dialog.FromField(), dialog.ToField(), from, 520);
            dialog.PaytableField()->setText(paytable.isEmpty() ? QString() : paytablePath);
            if (added) {
                dialog.RunButton()->click();
                // The one run left is the hot:2 from before, although the list of strategies now
                // holds others or none.
                QCOMPARE(dialog.Model()->runs.size(), std::size_t{1});
                QCOMPARE(dialog.Table()->rowCount(), 1);
                QCOMPARE(dialog.Table()->item(0, 0)->text(), QString("hot:2"));
                QVERIFY(!dialog.Plot()->Picture().isNull());
                QVERIFY(dialog.SaveResultsButton()->isEnabled());
                QCOMPARE(dialog.Status()->text(),
                         QString("Nothing was run: see the fields marked in red. The results "
                                 "shown are those of the last run."));
            }
            NamedBeside(dialog, dialog.StrategyError(), strategyError);
            NamedBeside(dialog, dialog.SeedError(), seedError);
            NamedBeside(dialog, dialog.DaysError(), daysError);
            NamedBeside(dialog, dialog.PaytableError(), paytableError);
            // The rest is about the marks that a refused Run leaves, and in this case Run was not
            // pressed.
            if (!added) {
                return;
            }
            // Each mark goes once its field is changed; "Nothing was run" with the last one.
            const auto marked = [&] {
                return dialog.StrategyError()->Shown() || dialog.SeedError()->Shown() ||
                       dialog.DaysError()->Shown() || dialog.PaytableError()->Shown();
            };
            if (dialog.StrategyError()->Shown()) {
                Keys(dialog.StrategyField(), "0");
            }
            if (dialog.SeedError()->Shown()) {
                Keys(dialog.SeedField(), "0");
            }
            // Day 200 lies before the last day, 520, so the range is in order again. The bad rows
            // start at 521, one day past it.
            if (dialog.DaysError()->Shown()) {
                dialog.FromField()->setDate(DateOfDrawIndex(200));
            }
            // The paytable comes last, so at this point its mark is the only one left, and the
            // message about the refused run must still stand.
            if (dialog.PaytableError()->Shown()) {
                QVERIFY(dialog.Status()->text().startsWith("Nothing was run"));
                Keys(dialog.PaytableField(), "x");
            }
            QVERIFY(!marked());
            // With the last mark gone the status goes back to describing the run whose results are
            // shown, the one strategy hot:2, and says that the inputs have changed since.
            QVERIFY2(dialog.Status()->text().startsWith("1 strategy played on ") &&
                         dialog.Status()->text().contains("out of date"),
                     qPrintable(dialog.Status()->text()));
        });
    }

    // A cancel during a long run shows none of it; the last run's figures stay, said to be of
    // other inputs. The progress dialog's Cancel has a key of its own in the window under it.
    void aCancelledBacktestKeepsTheLastResults() {
        // A long history as well as many strategies, so that the run lasts well past the moment
        // when the progress dialog appears.
        const HistoryFile history(MakeStore(12000, 2));
        Program program(history);
        program.Use<BacktestDialog>(program.menu->BacktestAction(), [&](BacktestDialog& dialog) {
            dialog.StrategyField()->setText("hot:2");
            QVERIFY(dialog.AddStrategy());
            dialog.RunButton()->click();
            QVERIFY(dialog.Model().has_value());
            // Far more than can be played in the time before the progress dialog shows.
            for (int i = 0; i < 1000; ++i) {
                dialog.StrategyField()->setText(i % 2 == 0 ? "overdue:10" : "partners:5:10");
                QVERIFY(dialog.AddStrategy());
            }
            bool seen = false;
            // The click on Run below returns only when the run has ended, so the test cannot act
            // on the progress dialog in its own sequence. The timer fires from the events handled
            // during the run and cancels from there.
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    auto* progress = qobject_cast<QProgressDialog*>(widget);
                    // Handles the dialog once: the timer goes on firing every 20 ms, and another
                    // Escape is not wanted while the run winds down.
                    if (progress != nullptr && progress->isVisible() && !seen) {
                        seen = true;
                        const QPushButton* cancel = progress->findChild<QPushButton*>();
                        QVERIFY(cancel != nullptr);
                        const QChar key = AccessKey(cancel->text());
                        QVERIFY2(!key.isNull(), qPrintable(cancel->text()));
                        // The letters are compared with those of the dialog underneath, so that
                        // one access key does not stand for two controls that are on the screen
                        // together.
                        QVERIFY2(!AccessKeysIn(dialog).contains(key), qPrintable(cancel->text()));
                        QTest::keyClick(progress, Qt::Key_Escape);
                    }
                }
            });
            watch.start(20);
            QElapsedTimer clock;
            clock.start();
            dialog.RunButton()->click();
            watch.stop();
            // Without this, a run that ended before any progress dialog showed would leave the
            // cancel untested.
            QVERIFY2(seen, "no progress dialog showed");
            // The progress dialog must not come before its delay is over, or short runs would
            // flash one up.
            QVERIFY(clock.elapsed() >= ProgressAfterMs);
            // The cancelled run had 1001 strategies. The single one here is the first run's, so no
            // part of the longer run has replaced it.
            QCOMPARE(dialog.Model()->runs.size(), std::size_t{1});
            QCOMPARE(dialog.Table()->rowCount(), 1);
            QVERIFY(!dialog.Plot()->Picture().isNull());
            QVERIFY(dialog.SaveResultsButton()->isEnabled());
            QVERIFY(dialog.SavePlotButton()->isEnabled());
            QVERIFY2(dialog.Status()->text().startsWith(
                         "Cancelled: nothing of that run is shown. The results shown are those of "
                         "the run before. The inputs have changed since"),
                     qPrintable(dialog.Status()->text()));
            // A progress dialog may still exist for a while as an object; what counts is that none
            // is left on the screen.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                QVERIFY(qobject_cast<QProgressDialog*>(widget) == nullptr || !widget->isVisible());
            }
        });
    }

    // The audit of a history with a repeated draw and one stored out of order: the
    // dialog's findings are the command's.
    void theAuditShowsWhatTheCommandDoes() {
        std::vector<DrawRecord> draws = RandomDraws(800, 11);
        // Day 650 becomes a copy of day 120, and day 300 is turned from ascending to descending.
        // The generated draws are sorted and the seed is fixed, so the audit has exactly one
        // repeat and one unsorted draw to find.
        draws[650] = draws[120];
        std::reverse(draws[300].begin(), draws[300].end());
        const HistoryFile history(StoreOf(draws));
        Program program(history);
        program.Use<AuditDialog>(program.menu->AuditAction(), [&](AuditDialog& dialog) {
            const QJsonObject json = Object(Command(history, {"audit", "--json"}, home_.path()));
            // There is no button to press first: the dialog has its audit as soon as it is open.
            const Audit& audit = dialog.Model();
            QCOMPARE(audit.all.draws, json["draws"].toInt());
            QCOMPARE(audit.all.chi2, json["chi2"].toDouble());
            QCOMPARE(audit.all.dof, json["dof"].toInt());
            QCOMPARE(audit.all.p, json["p"].toDouble());
            const QJsonArray years = json["years"].toArray();
            QCOMPARE(static_cast<qsizetype>(audit.years.size()), years.size());
            for (qsizetype i = 0; i < years.size(); ++i) {
                const AuditYear& year = audit.years[static_cast<std::size_t>(i)];
                const QJsonObject row = years[i].toObject();
                QCOMPARE(year.year, row["year"].toInt());
                QCOMPARE(year.test.draws, row["draws"].toInt());
                QCOMPARE(year.test.chi2, row["chi2"].toDouble());
                QCOMPARE(year.test.p, row["p"].toDouble());
            }
            // Every test of the family is a row, with the command's adjusted p.
            const QJsonArray tests = json["tests"].toArray();
            // The family is the number of tests whose p-values were adjusted together. It has to
            // equal the number of rows, or a reader would see figures adjusted for tests that are
            // not shown.
            QCOMPARE(json["family"].toInt(), tests.size());
            QCOMPARE(dialog.Tests()->rowCount(), tests.size());
            for (qsizetype i = 0; i < tests.size(); ++i) {
                const AuditCheck& check = audit.tests[static_cast<std::size_t>(i)];
                const QJsonObject row = tests[i].toObject();
                QCOMPARE(QString::fromStdString(check.name), row["name"].toString());
                QCOMPARE(check.pAdjusted, row["p_adjusted"].toDouble());
                QCOMPARE(dialog.Tests()->item(static_cast<int>(i), 0)->text(),
                         QString::fromStdString(AuditTestTitle(check)));
                QCOMPARE(dialog.Tests()->item(static_cast<int>(i), 1)->text(),
                         PValue(check.pAdjusted));
            }
            const QJsonArray furthest = json["furthest"].toArray();
            QCOMPARE(static_cast<qsizetype>(audit.furthest.size()), furthest.size());
            // The order matters here: the numbers are compared place by place, so both lists must
            // rank them alike.
            for (qsizetype i = 0; i < furthest.size(); ++i) {
                QCOMPARE(audit.furthest[static_cast<std::size_t>(i)].number,
                         furthest[i].toObject()["number"].toInt());
                QCOMPARE(audit.furthest[static_cast<std::size_t>(i)].count,
                         furthest[i].toObject()["count"].toInt());
            }
            const QJsonArray repeats = json["repeats"].toArray();
            QCOMPARE(repeats.size(), 1);
            QCOMPARE(audit.repeats.size(), std::size_t{1});
            // Of the two equal draws the later one is the finding and the earlier one is what it
            // repeats, so the two fields may not be swapped.
            QCOMPARE(audit.repeats[0].draw, repeats[0].toObject()["draw"].toInt());
            QCOMPARE(audit.repeats[0].earlier, repeats[0].toObject()["earlier_draw"].toInt());
            const QJsonArray unsorted = json["unsorted"].toArray();
            QCOMPARE(unsorted.size(), 1);
            QCOMPARE(audit.unsorted, std::vector<int>{300});
            // The repeat names both its dates.
            const QString findings = dialog.Findings()->toPlainText();
            QVERIFY2(findings.contains(Iso(650)) && findings.contains(Iso(120)),
                     qPrintable(findings));
            QVERIFY2(findings.contains(Iso(300)), qPrintable(findings));
        });
    }

    // In every dialog each field has a label with an access key, each button one of its
    // own, none twice; Escape closes it.
    void everyControlHasAnAccessKeyAndEscapeCloses() {
        const HistoryFile history(MakeStore(400, 3));
        Program program(history);
        QList<QAction*> items = program.menu->Menu()->actions();
        items << program.menu->HelpAction();
        for (QAction* item : items) {
            program.Use<QDialog>(item, [&](QDialog& dialog) {
                const QString name = dialog.windowTitle();
                QStringList keys;
                QSet<QWidget*> labelled;
                // Checks one text and remembers its letter. Labels and buttons go through it
                // together, so a letter used by a label and again by a button is caught as well.
                const auto key = [&](const QString& text, const QString& what) {
                    const qsizetype at = text.indexOf('&');
                    QVERIFY2(at >= 0 && at + 1 < text.size(), qPrintable(name + ": " + what));
                    const QString letter = text.mid(at + 1, 1).toLower();
                    QVERIFY2(!keys.contains(letter), qPrintable(name + ": " + letter + " twice"));
                    keys << letter;
                };
                for (QLabel* label : dialog.findChildren<QLabel*>()) {
                    // Qt passes the access key of a label on to its buddy, so a field counts as
                    // labelled when some label has it as buddy.
                    if (label->buddy() != nullptr) {
                        key(label->text(), label->text());
                        labelled << label->buddy();
                    }
                }
                for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
                    // Takes push buttons alone and leaves out those inside a calendar, which
                    // belong to Qt's own widget and have no text of the program's.
                    if (qobject_cast<QPushButton*>(button) != nullptr &&
                        button->parentWidget() != nullptr &&
                        !qobject_cast<QCalendarWidget*>(button->parentWidget()->parentWidget())) {
                        key(button->text(), button->text());
                    }
                }
                for (QWidget* field : dialog.findChildren<QWidget*>()) {
                    const bool input =
                        qobject_cast<QLineEdit*>(field) || qobject_cast<QAbstractSpinBox*>(field) ||
                        qobject_cast<QComboBox*>(field) ||
                        qobject_cast<QAbstractItemView*>(field) ||
                        qobject_cast<QPlainTextEdit*>(field) ||
                        qobject_cast<QCalendarWidget*>(field) || qobject_cast<NumberGrid*>(field);
                    // Compound widgets contain others of the kinds listed above: a date field has
                    // a line edit inside, and a table's header is an item view itself. Only the
                    // outer widget needs a label, so the parents are walked up to the dialog.
                    bool inner = false;  // a part of another field
                    for (QWidget* up = field->parentWidget(); up != nullptr && up != &dialog;
                         up = up->parentWidget()) {
                        inner = inner || qobject_cast<QAbstractSpinBox*>(up) ||
                                qobject_cast<QComboBox*>(up) ||
                                qobject_cast<QCalendarWidget*>(up) ||
                                qobject_cast<QAbstractItemView*>(up);
                    }
                    if (input && !inner && qobject_cast<QTextBrowser*>(field) == nullptr) {
                        QVERIFY2(labelled.contains(field),
                                 qPrintable(name + ": " + field->metaObject()->className()));
                    }
                }
                QTest::keyClick(&dialog, Qt::Key_Escape);
                QCOMPARE(dialog.result(), int(QDialog::Rejected));
                QVERIFY2(!dialog.isVisible(), qPrintable(name));
            });
        }
    }

    // Enter in the strategy's field adds it and runs nothing; on a button it presses that
    // button; elsewhere it presses Run.
    void enterAddsAStrategyOrRuns() {
        const HistoryFile history(MakeStore(400, 3));
        Program program(history);
        program.Use<BacktestDialog>(program.menu->BacktestAction(), [&](BacktestDialog& dialog) {
            dialog.show();
            dialog.StrategyField()->setText("cold:4");
            dialog.StrategyField()->setFocus();
            QTest::keyClick(dialog.StrategyField(), Qt::Key_Return);
            QCOMPARE(dialog.Strategies()->count(), 1);
            QVERIFY(!dialog.Model().has_value());
            dialog.SeedField()->setFocus();
            // The seed's field has no use of its own for Enter, so the key goes to the default
            // button, Run. The strategy added above is what it plays.
            QTest::keyClick(dialog.SeedField(), Qt::Key_Return);
            QVERIFY(dialog.Model().has_value());
            QCOMPARE(dialog.Strategies()->count(), 1);
            // On a focused button Enter presses that button.
            QPushButton* remove = nullptr;
            // The button is found by its text, access key included, and must have been found
            // before it is used.
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                if (button->text() == "Re&move") {
                    remove = button;
                }
            }
            QVERIFY(remove != nullptr);
            remove->setFocus();
            QTest::keyClick(remove, Qt::Key_Return);
            // An empty list shows that Remove was pressed. Had Enter gone to the default button,
            // the strategy would still be there.
            QCOMPARE(dialog.Strategies()->count(), 0);
        });
    }

    // On a history where 7 is drawn in most draws of 1997, fixed:7 is better than chance and
    // its row stands out (underlined on red), and the audit flags 1997's tests; the audit's figures
    // and its saved report are the command's.
    void aFindingThatDiffersStandsOut() {
        std::vector<DrawRecord> draws = RandomDraws(800, 13);
        const int from = DrawIndexOfDay(std::chrono::year{1997} / 1 / 1);
        const int to = DrawIndexOfDay(std::chrono::year{1997} / 12 / 31);
        // Every second day of the year is made to hold 7. A fair draw holds it with chance 20/70,
        // about 0.29; here it is about 0.5 + 0.5 x 0.29 = 0.64, far enough from chance for the
        // tests to see it.
        for (int d = from; d <= to; d += 2) {
            DrawRecord& draw = draws[static_cast<std::size_t>(d)];
            // A draw must keep 20 distinct numbers in ascending order. So 7 goes in only where it
            // is missing, in place of the lowest number, and the draw is sorted again; a second 7
            // or a broken order would be a fault of another kind.
            if (std::find(draw.begin(), draw.end(), 7) == draw.end()) {
                draw[0] = 7;
                std::sort(draw.begin(), draw.end());
            }
        }
        const HistoryFile history(StoreOf(draws));
        Program program(history);
        program.Use<BacktestDialog>(program.menu->BacktestAction(), [&](BacktestDialog& dialog) {
            // The second strategy is there for contrast: its numbers were not favoured, so its row
            // must stay plain beside the first.
            for (const char* text : {"fixed:7", "fixed:60,65"}) {
                dialog.StrategyField()->setText(text);
                QVERIFY(dialog.AddStrategy());
            }
            // Only the year that was altered is played. Over all 800 draws the effect would be
            // thinned by the fair ones.
            SetDates(dialog.FromField(), dialog.ToField(), from, to);
            dialog.RunButton()->click();
            QVERIFY(dialog.Model().has_value());
            QCOMPARE(dialog.Model()->runs[0].figures.verdict, Verdict::Better);
            QCOMPARE(dialog.Model()->runs[1].figures.verdict, Verdict::None);
            QCOMPARE(dialog.Table()->horizontalHeaderItem(1)->text(), QString("Verdict"));
            QCOMPARE(dialog.Table()->item(0, 1)->text(), QString("better than chance"));
            QCOMPARE(dialog.Table()->item(1, 1)->text(), QString("no evidence of a difference"));
            // The underline is checked because a colour alone would be lost on a reader who cannot
            // tell colours apart.
            QVERIFY(dialog.Table()->item(0, 0)->font().underline());
            QVERIFY(!dialog.Table()->item(1, 0)->font().underline());
        });
        program.Use<AuditDialog>(program.menu->AuditAction(), [&](AuditDialog& dialog) {
            const QJsonObject json = Object(Command(history, {"audit", "--json"}, home_.path()));
            const QJsonArray tests = json["tests"].toArray();
            QCOMPARE(dialog.Tests()->rowCount(), tests.size());
            QVERIFY(json["flagged"].toBool());
            QStringList flagged;
            for (qsizetype i = 0; i < tests.size(); ++i) {
                const QJsonObject row = tests[i].toObject();
                const bool differs = row["flagged"].toBool();
                // Ties the flag to its rule, an adjusted p below 0.05. The underline and the note
                // in the third column must then follow the flag in every row, so a row can neither
                // stand out without cause nor be missed.
                QCOMPARE(differs, row["p_adjusted"].toDouble() < 0.05);
                QCOMPARE(dialog.Tests()->item(static_cast<int>(i), 0)->font().underline(), differs);
                QCOMPARE(dialog.Tests()->item(static_cast<int>(i), 2)->text().isEmpty(), !differs);
                if (differs) {
                    flagged << row["name"].toString();
                }
            }
            // 7 in 1997 stands out by that year's counts and by itself, there and over all.
            QVERIFY2(flagged.contains("counts:1997") && flagged.contains("number:1997"),
                     qPrintable(flagged.join(' ')));
            QVERIFY(dialog.Findings()->toPlainText().contains("number 7 in 1997: drawn "));
            program.saveFile = history.dir.filePath("audit");
            dialog.SaveResults();
            QCOMPARE(WholeFile(program.saveFile + ".txt"),
                     Command(history, {"audit"}, home_.path()));
            program.saveFile = history.dir.filePath("audit.json");
            dialog.SaveResults();
            QCOMPARE(WholeFile(program.saveFile),
                     Command(history, {"audit", "--json"}, home_.path()));
            // Neither file existed before, so both saves had to go through without a question.
            QVERIFY(program.questions.isEmpty());

            // "audit" typed again, where audit.txt now is: asked about, after ".txt" was
            // added, and left as it is when the answer is no. It was once replaced unasked.
            const QString text = history.dir.filePath("audit.txt");
            QFile mine(text);
            // The file gets a text that no report could have, so the later checks can tell a file
            // left alone from one written again.
            QVERIFY(mine.open(QIODevice::WriteOnly) && mine.write("mine") == 4);
            mine.close();
            program.replaceAnswer = false;
            program.saveFile = history.dir.filePath("audit");
            dialog.SaveResults();
            // The question names audit.txt and not the "audit" that was typed, so the extension
            // must be added before the file is looked for.
            QCOMPARE(program.questions,
                     QStringList{text + " already exists.\n\nDo you want to replace it?"});
            QCOMPARE(WholeFile(text), QByteArray("mine"));
            program.replaceAnswer = true;
            // The same save with the other answer. This shows that it was the answer that held the
            // first one back and not some failure to write.
            dialog.SaveResults();
            QCOMPARE(WholeFile(text), Command(history, {"audit"}, home_.path()));
        });
    }

    // However large a size was remembered, a dialog opens within the screen.
    void theDialogsFitTheScreen() {
        const HistoryFile history(MakeStore(400, 3));
        Program program(history);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Writes the sizes straight into the settings under the dialogs' own keys, as if each had
        // been closed on a very large screen.
        for (const char* key :
             {"analysis/backtest/size", "analysis/audit/size", "analysis/check/size",
              "analysis/as-of/size", "analysis/tickets/size"}) {
            QSettings().setValue(key, QSize(4000, 3000));
        }
        // Made smaller to fit, and closed as it opened: the size remembered stays, for a
        // larger screen.
        program.Use<CheckPickDialog>(program.menu->CheckAction(), [&](QDialog& dialog) {
            QVERIFY(dialog.width() <= screen.width());
        });
        QCOMPARE(QSettings().value("analysis/check/size").toSize(), QSize(4000, 3000));
        for (QAction* item : program.menu->Menu()->actions()) {
            program.Use<QDialog>(item, [&](QDialog& dialog) {
                QVERIFY2(dialog.width() <= screen.width() && dialog.height() <= screen.height(),
                         qPrintable(dialog.objectName()));
                // Its layout fits a 1024 x 768 screen with room for a frame and a title.
                const QSize least = dialog.minimumSizeHint();
                QVERIFY2(least.width() <= 1000 && least.height() <= 700,
                         qPrintable(QString("%1: %2 x %3")
                                        .arg(dialog.objectName())
                                        .arg(least.width())
                                        .arg(least.height())));
                // A size that differs from the one it opened with, as if dragged by the user;
                // closing the dialog must store it for the check after the loop.
                dialog.resize(500, 400);
            });
        }
        // A size the user gave is the size of the next opening.
        program.Use<BacktestDialog>(program.menu->BacktestAction(), [&](QDialog& dialog) {
            QCOMPARE(dialog.size(), QSize(500, 400));
        });
    }
    // A greyed field or button says why in its tooltip (a screen reader gives it as the
    // description); once enabled it says nothing of the kind. The kinds' descriptions are
    // seen whole.
    void aGreyedControlSaysWhy() {
        const HistoryFile history(MakeStore(400, 3));
        Program program(history);
        program.Use<BacktestDialog>(program.menu->BacktestAction(), [&](BacktestDialog& dialog) {
            const QList<QWidget*> fields{dialog.SizeField(), dialog.PeriodField(),
                                         dialog.PartnerField(), dialog.FixedField()};
            // Goes through every kind, so a kind added later is covered too: for each field the
            // tooltip has to be empty exactly when the field is enabled.
            for (int k = 0; k < dialog.KindField()->count(); ++k) {
                dialog.KindField()->setCurrentIndex(k);
                for (QWidget* field : fields) {
                    QVERIFY2(field->toolTip().isEmpty() == field->isEnabled(),
                             qPrintable(dialog.KindField()->currentText() + ": " +
                                        field->metaObject()->className()));
                }
            }
            dialog.KindField()->setCurrentIndex(dialog.KindField()->findData("hot"));
            QVERIFY(dialog.PartnerField()->toolTip().contains("'partners'"));
            QVERIFY(dialog.FixedField()->toolTip().contains("'fixed'"));
            for (QPushButton* save : {dialog.SaveResultsButton(), dialog.SavePlotButton()}) {
                QVERIFY(!save->isEnabled());
                QCOMPARE(save->toolTip(),
                         QString("Nothing to save yet: Run plays the strategies first."));
            }
            dialog.StrategyField()->setText("hot:2");
            QVERIFY(dialog.AddStrategy());
            dialog.RunButton()->click();
            // The same buttons after a run: their tooltips may say something else now, but no
            // longer give a reason for being grey.
            for (QPushButton* save : {dialog.SaveResultsButton(), dialog.SavePlotButton()}) {
                QVERIFY(save->isEnabled());
                QVERIFY2(!save->toolTip().startsWith("Nothing"), qPrintable(save->toolTip()));
            }
            // At the size it opens at on a screen of 1024 x 768 or more.
            dialog.resize(1000, 700);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // At its size hint or wider, a combo box has room for its entries, so no description
            // is cut off.
            QVERIFY2(dialog.KindField()->width() >= dialog.KindField()->sizeHint().width(),
                     qPrintable(QString("%1 < %2")
                                    .arg(dialog.KindField()->width())
                                    .arg(dialog.KindField()->sizeHint().width())));
        });
    }

    // Tab leaves a date field for the next control, as it leaves any field; a day typed
    // that the field does not take is said beside it rather than dropped without a word,
    // and the word goes once the day changes.
    void aDateFieldIsLeftByTabAndSaysWhatItRefuses() {
        const HistoryFile history(MakeStore(400, 3));
        Program program(history);
        // Run on each date field in turn with the error beside it. Its QVERIFYs leave this lambda
        // alone, so a failure at one field does not keep the others from being tried.
        const auto check = [](QDialog& dialog, DrawDateField* field, FieldError* error) {
            dialog.show();
            // Keyboard focus exists only in the active window, and without it Tab would have
            // nowhere to go.
            QApplication::setActiveWindow(&dialog);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            field->setFocus();
            // A plain QDateEdit moves from its year to its month and day on Tab. Here one Tab must
            // leave the whole field, its inner line edit included, so the new focus may not be a
            // child of the field either.
            QTest::keyClick(field, Qt::Key_Tab);
            QWidget* next = QApplication::focusWidget();
            QVERIFY(next != field && !field->isAncestorOf(next));
            QTest::keyClick(next, Qt::Key_Backtab);
            QVERIFY(QApplication::focusWidget() == field ||
                    field->isAncestorOf(QApplication::focusWidget()));

            // Taken before anything is typed, because the message has to name the day the field
            // keeps.
            const QDate kept = field->date();
            const QString said = "Only days from " + field->minimumDate().toString(Qt::ISODate) +
                                 " to " + field->maximumDate().toString(Qt::ISODate) +
                                 " can be chosen here; the field keeps " +
                                 kept.toString(Qt::ISODate) + ".";
            // A year no day of the range has: its first digit is not taken.
            field->setSelectedSection(QDateTimeEdit::YearSection);
            QTest::keyClicks(field, "3");
            QCOMPARE(field->date(), kept);
            NamedBeside(dialog, error, said);
            QCOMPARE(field->accessibleDescription(), said);  // what a screen reader hears
            // A move of one day that stays within the range: forward from the first day it allows,
            // back from any other. It takes the message away because the day has really changed.
            field->setDate(kept == field->minimumDate() ? kept.addDays(1) : kept.addDays(-1));
            NamedBeside(dialog, error, "");
            QCOMPARE(field->accessibleDescription(), QString());
            // A year left half typed is put back as it was, and said so.
            const QDate before = field->date();
            field->setSelectedSection(QDateTimeEdit::YearSection);
            QTest::keyClicks(field, "19");
            QTest::keyClick(field, Qt::Key_Tab);
            QCOMPARE(field->date(), before);
            // The same sentence with another day. The old text is cut after "keeps ", which has 6
            // characters, and the day now held is put in. The full stop may be missing, since
            // NamedBeside compares the start.
            NamedBeside(dialog, error,
                        said.left(said.indexOf("keeps ") + 6) + before.toString(Qt::ISODate));
        };
        program.Use<CheckPickDialog>(program.menu->CheckAction(), [&](CheckPickDialog& dialog) {
            check(dialog, dialog.FromField(), dialog.DaysError());
            check(dialog, dialog.ToField(), dialog.DaysError());
        });
        program.Use<BacktestDialog>(program.menu->BacktestAction(), [&](BacktestDialog& dialog) {
            check(dialog, dialog.FromField(), dialog.DaysError());
            check(dialog, dialog.ToField(), dialog.DaysError());
        });
    }

    // The calendars' weeks run from Sunday, with no week numbers, as the program's own
    // calendars do; a year typed into the as-of calendar's year field and Return open that
    // year's day, not the day chosen before (Return once pressed Open before the year was
    // taken).
    void theAsOfCalendarTakesATypedYear() {
        const HistoryFile history(MakeStore(1200, 3));
        Program program(history);
        // Checks one calendar; the date fields' pop-ups and the as-of dialog's own calendar go
        // through the same two rules.
        const auto likeTheProgramsOwn = [](const QCalendarWidget* calendar) {
            QCOMPARE(calendar->firstDayOfWeek(), Qt::Sunday);
            QCOMPARE(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
        };
        program.Use<BacktestDialog>(program.menu->BacktestAction(), [&](BacktestDialog& dialog) {
            likeTheProgramsOwn(dialog.FromField()->calendarWidget());
            likeTheProgramsOwn(dialog.ToField()->calendarWidget());
        });
        program.Use<CheckPickDialog>(program.menu->CheckAction(), [&](CheckPickDialog& dialog) {
            likeTheProgramsOwn(dialog.FromField()->calendarWidget());
        });
        const QDate chosen = DateOfDrawIndex(1000);
        // The same month and day one year earlier, still inside the history, so the year is the
        // one thing that changes.
        const QDate typed(chosen.year() - 1, chosen.month(), chosen.day());
        program.Use<AsOfDialog>(program.menu->AsOfAction(), [&](AsOfDialog& dialog) {
            likeTheProgramsOwn(dialog.Calendar());
            dialog.Calendar()->setSelectedDate(chosen);
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            // Qt's calendar has no public access to its year button and year field, so they are
            // found by the object names Qt gives them. The null checks would show a Qt that names
            // them differently.
            auto* yearButton = dialog.Calendar()->findChild<QToolButton*>("qt_calendar_yearbutton");
            QVERIFY(yearButton != nullptr);
            QTest::mouseClick(yearButton, Qt::LeftButton);
            auto* year = dialog.Calendar()->findChild<QSpinBox*>("qt_calendar_yearedit");
            QVERIFY(year != nullptr && year->hasFocus());
            // With the old year selected, the digits typed replace it instead of being added to
            // it.
            year->selectAll();
            QTest::keyClicks(year, QString::number(typed.year()));
            // A single Return has to do two things in this order: take the typed year and then
            // open that day.
            QTest::keyClick(year, Qt::Key_Return);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(DateOfDrawIndex(dialog.ChosenDraw()), typed);
        });
        QVERIFY(program.menu->LastAsOfView() != nullptr);
        // The view holds every draw up to and including the day, and indexes start at 0, so the
        // count is the index plus 1.
        QCOMPARE(program.menu->LastAsOfView()->State().history.store.DrawCount(),
                 DrawIndexOfDate(typed) + 1);

        // By keyboard the day is typed into its field, which the calendar follows (digits
        // typed on the calendar's days once opened an editor that read a year as a day).
        // A year left half typed is said and put back, and Return then opens nothing.
        program.Use<AsOfDialog>(program.menu->AsOfAction(), [&](AsOfDialog& dialog) {
            QVERIFY(!dialog.Calendar()->isDateEditEnabled());
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            DrawDateField* day = dialog.DayField();
            QCOMPARE(day->date(), typed);  // the day last opened
            day->setFocus();
            day->setSelectedSection(QDateTimeEdit::YearSection);
            QTest::keyClicks(day, "19");
            QTest::keyClick(day, Qt::Key_Return);
            // Rejected is also the result of a dialog that has not been closed yet. The next line,
            // that it is still visible, shows that Return did not close it.
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(dialog.isVisible());
            QVERIFY(dialog.DayError()->Shown());
            QCOMPARE(day->date(), typed);
            day->setSelectedSection(QDateTimeEdit::YearSection);
            QTest::keyClicks(day, "1997");
            // The calendar has to follow as soon as the year is complete, before Return is
            // pressed.
            QCOMPARE(dialog.Calendar()->selectedDate(), QDate(1997, typed.month(), typed.day()));
            QVERIFY(!dialog.DayError()->Shown());
            QTest::keyClick(day, Qt::Key_Return);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(DateOfDrawIndex(dialog.ChosenDraw()), QDate(1997, typed.month(), typed.day()));
        });
    }

    // F1 in any of the dialogs opens the help of the Analysis menu over it.
    void f1InADialogOpensItsHelp() {
        const HistoryFile history(MakeStore(400, 3));
        Program program(history);
        for (QAction* item : program.menu->Menu()->actions()) {
            QStringList opened;
            // The help opens while the first dialog is still being worked, so the prompt hands it
            // to onInner. Its title and that of its parent are noted, to show which dialog it lies
            // over.
            program.onInner = [&opened](QDialog& help) {
                opened << help.windowTitle() + " over " + help.parentWidget()->windowTitle();
            };
            QString title;
            program.Use<QDialog>(item, [&](QDialog& dialog) {
                title = dialog.windowTitle();
                // The dialog has to be the active window for its F1 key to reach it, so it is
                // shown and waited for.
                dialog.show();
                QApplication::setActiveWindow(&dialog);
                QVERIFY(QTest::qWaitForWindowActive(&dialog));
                QTest::keyClick(&dialog, Qt::Key_F1);
            });
            // The handler refers to this round's list, which is gone when the round ends.
            program.onInner = {};
            // The list must hold one entry: F1 opened the help once, and over this dialog and not
            // over the main window.
            QCOMPARE(opened, QStringList{"Back-Testing and the Audit over " + title});
        }
    }

    // A placeholder ("none", an example) is drawn in the palette's placeholder colour, never
    // as a typed value is.
    void aPlaceholderIsNotDrawnAsATypedValue() {
        const HistoryFile history(MakeStore(400, 3));
        Program program(history);
        program.Use<BacktestDialog>(program.menu->BacktestAction(), [&](BacktestDialog& dialog) {
            QLineEdit* field = dialog.PaytableField();
            field->clear();
            QCOMPARE(field->placeholderText(), QString("none"));
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            const QColor text = field->palette().color(QPalette::Text);
            const QColor placeholder = field->palette().color(QPalette::PlaceholderText);
            // An opaque colour reaches the screen unmixed, so its pixels can be found by comparing
            // for equality below.
            QCOMPARE(placeholder.alpha(), 255);
            QVERIFY(placeholder != text);
            // Counts the pixels that have exactly this colour. The smoothed edges of the letters
            // blend with the background and do not match, so the checks ask for more than 10 and
            // not for an exact number.
            const auto count = [field](const QColor& colour) {
                const QImage image = field->grab().toImage();
                int found = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        found += image.pixelColor(x, y) == colour ? 1 : 0;
                return found;
            };
            QVERIFY(count(placeholder) > 10);
            // Not one pixel may have the colour of typed text, while the placeholder's own colour
            // was found just above; the field is therefore drawn and not merely empty.
            QCOMPARE(count(text), 0);
            field->setText("none");  // typed, the same word is drawn in the text's colour
            QVERIFY(count(text) > 10);
        });
    }
};

// Supplies main, which creates the application object and runs the slots. The moc file included
// after it is needed because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(AnalysisFlowsTest)
#include "AnalysisFlowsTest.moc"
