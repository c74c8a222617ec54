// "My Tickets..." from the Analysis menu on a stored history: its table and totals against
// `tickets report`, a ticket added, changed and removed through the editor (grid, keys and
// mouse), bad fields named with nothing saved, nothing typed dropped without a question, the
// status line's notice after an import and the winners standing out, and read-only cases.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/AnalysisMenu.h"
#include "app/AnalysisWidgets.h"
#include "app/Application.h"
#include "app/DataMenu.h"
#include "app/ImportPreviewDialog.h"
#include "app/TicketEditDialog.h"
#include "app/TicketsDialog.h"
#include "data/DataFile.h"
#include "data/DrawDays.h"
#include "data/Tickets.h"
#include "stats/TicketLedgerReport.h"
#include "tests/CatalogGuard.h"
#include "tests/TestHistory.h"
#include "tests/app/FlowHelpers.h"
#include "tests/app/ProgramEnvironment.h"

using namespace keno;

namespace {

using namespace keno::test;

QString Iso(int draw) {
    return QString::fromStdString(IsoDateOfDraw(draw));
}

// Stops the whole test run through qFatal when the file cannot be opened or is written short. A
// QVERIFY here would only return from this helper and let the caller go on with a broken fixture.
// Opening with WriteOnly empties a file that is already there, so the text given is all it holds
// afterwards.
void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

// A data file, a paytable and the tickets beside them, in a folder of their own.
struct HistoryFile {
    // Must stay the first member: the three paths below are built from it in declaration order.
    // The folder and all in it go when the struct is destroyed.
    QTemporaryDir dir;
    QString path = dir.filePath("draws.bin");
    // Only the name is set here. The constructor writes no tickets file, so it appears with the
    // first ticket saved, and a test can check that it does not exist to show that nothing was
    // saved.
    QString tickets = dir.filePath("tickets.json");
    QString pays = dir.filePath("pays.csv");

    explicit HistoryFile(const DrawStore& store) {
        WriteDataFile(path, store);
        // The pays are per unit of stake: "3,3,25" gives 50.00 on a stake of 2. There are lines
        // for 1, 2, 3 and 5 spots and deliberately none for 4, which the "no line for 4" row
        // needs.
        WriteText(pays, "spots,catch,pays\n1,1,2\n2,2,10\n3,2,2\n3,3,25\n5,3,2\n5,4,15\n5,5,300\n");
    }
    // The command's standard output on this history.
    QByteArray Command(QStringList arguments, const QString& home) const {
        // The list is taken by value, so adding the data file here leaves the caller's list alone.
        // The tickets file is not named: the command finds it beside the data file.
        arguments << "--data" << path;
        QProcess process;
        // One folder serves as both the runtime folder and the home of the command.
        process.setProcessEnvironment(ProgramEnvironment(home, home));
        process.start(KENO_BINARY, arguments);
        // Waits up to 60 seconds. A timeout or a non-zero status ends the run with what the
        // command said on stderr, so callers can use the output without checking it.
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            qFatal("%s failed: %s", qPrintable(arguments.join(' ')),
                   process.readAllStandardError().constData());
        }
        return process.readAllStandardOutput();
    }
    // Reads the file anew on each call, so a test sees what was really saved and not what a dialog
    // holds in memory. A file that cannot be read ends the run; call it only once a ticket has
    // been saved.
    TicketBook Book() const {
        std::string error;
        const std::optional<TicketBook> book = ReadTicketsFile(tickets, &error);
        if (!book) {
            qFatal("%s", error.c_str());
        }
        return *book;
    }
};

// The program's windows on a history, not shown; its dialogs worked by the test's handlers.
struct Program {
    // Declared before the windows, which are built on it: members are made in this order and
    // destroyed in reverse, so the state outlives them.
    AppState state;
    WindowStack windows{state, Screens()};
    AnalysisMenu* analysis = nullptr;
    DataMenu* data = nullptr;
    // What a test does in each kind of dialog. They are looked up when a dialog opens, so a
    // handler has to be set before the click that opens it. A dialog without one is closed again
    // as rejected; a preview without one is left untouched.
    std::function<void(TicketsDialog&)> onTickets;
    std::function<void(TicketEditDialog&)> onEditor;
    std::function<void(ImportPreviewDialog&)> onPreview;
    QString importFile;
    // Read at the moment a question is put, so a test can change it between two clicks inside one
    // handler.
    bool answer = true;  // to every question
    // The texts of the questions and warnings, in the order they came, from both menus.
    QStringList asked, warned;

    // The prompts given to the menus capture this object, so it has to stay where it was built for
    // as long as its windows live.
    explicit Program(const HistoryFile& history) {
        ReadIntoState(state, history.path, MissingDataFile::Refuse);
        // Both switches are set before the main window is opened, so that no window shows up and
        // no dialog starts an event loop that would wait for a user.
        windows.SetShowWindows(false);
        windows.SetRunDialogsModally(false);
        // The same prompts go to the data menu and to the analysis menu, so a question from either
        // is answered by `answer` and noted in `asked`. Plain messages, the middle one, are
        // dropped.
        const UserPrompts user{[this](QWidget*, const QString& text) {
                                   asked << text;
                                   return answer;
                               },
                               [](QWidget*, const QString&) {},
                               [this](QWidget*, const QString& text) { warned << text; }};
        // Opening the main window also gives the data menu that the tests drive. The import prompt
        // reads `importFile` when it is asked, so a test may set the file after construction. The
        // prompts that answer with an empty string stand for a user who chose no file.
        data = &OpenMainWindow(
            windows, state,
            DataMenuPrompts{[this](QWidget*, const QString&) { return importFile; },
                            [](QWidget*, const QString&) { return QString(); },
                            [this](ImportPreviewDialog& dialog) {
                                if (onPreview) {
                                    onPreview(dialog);
                                }
                            },
                            user, [](QWidget*, const QString&) { return QString(); },
                            [](QWidget*, const QString&, const QString&) {}});
        // Found among the main window's children, so this can only come after OpenMainWindow.
        analysis = Main().findChild<AnalysisMenu*>();
        // Stands in for running a dialog modally: it hands the dialog to the matching handler and
        // returns when that is done. It is entered again while a tickets handler still runs,
        // because clicking Add or Change there opens the editor through this same function.
        analysis->SetPrompts(
            {[this](QDialog& dialog) {
                 bool closed = false;
                 // Notes whether the handler closed the dialog itself, by Save or Escape for
                 // instance.
                 QObject::connect(&dialog, &QDialog::finished, &dialog,
                                  [&closed] { closed = true; });
                 if (auto* tickets = qobject_cast<TicketsDialog*>(&dialog); tickets && onTickets) {
                     onTickets(*tickets);
                 } else if (auto* editor = qobject_cast<TicketEditDialog*>(&dialog);
                            editor && onEditor) {
                     onEditor(*editor);
                 }
                 // Without this test a saved editor would be closed a second time, and done()
                 // would replace its Accepted result by Rejected before the code that opened it
                 // could read it.
                 if (!closed) {
                     dialog.done(QDialog::Rejected);  // as a modal run ends, asking nothing
                 }
             },
             [](QWidget*, const QString&, const QString&, const QString&) { return QString(); },
             [](QWidget*, const QString&, const QString&, const QString&) { return QString(); },
             user});
    }
    ScreenWindow& Main() const { return *windows.MainWindow(); }

    // Opens "My Tickets..." from its menu item and lets `use` work it.
    void Tickets(std::function<void(TicketsDialog&)> use) {
        // Shows that the menu item really led to the dialog. If it did not, `use` would not run,
        // none of its checks would be made, and the test would pass empty.
        bool opened = false;
        onTickets = [&](TicketsDialog& dialog) {
            opened = true;
            use(dialog);
        };
        QAction* item = analysis->TicketsAction();
        // Checked first because triggering a disabled action does nothing.
        QVERIFY(item->isEnabled());
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
        item->trigger();
        // The handler refers to locals of this function, so it is cleared before they go out of
        // scope.
        onTickets = {};
        QVERIFY(opened);
    }
};

// The cell must exist: the table gives a null item for one that was not filled, so check the row
// count before reading.
QString Cell(const TicketsDialog& dialog, int row, int column) {
    return dialog.Table()->item(row, column)->text();
}

// The report's JSON holds amounts, not cents. Formatting them with MoneyText gives the spelling
// the table's cells are compared with.
QString Money(const QJsonValue& value) {
    return QString::fromStdString(MoneyText(value.toDouble()));
}

// The middle of number n's cell on a grid.
QPoint CellOf(const NumberGrid& grid, int n) {
    // The grid runs down its columns: seven columns of ten numbers. Number 17 is in column 1, row
    // 6, and number 70 in column 6, row 9, both counted from 0.
    const int column = (n - 1) / 10;
    const int row = (n - 1) % 10;
    // Middles lie at odd multiples of half a cell, hence 14 for seven columns and 20 for ten rows.
    // Number 17 is at 3/14 of the width and 13/20 of the height. Multiplying before dividing keeps
    // the integer rounding below one pixel.
    return {(2 * column + 1) * (grid.width() - 1) / 14, (2 * row + 1) * (grid.height() - 1) / 20};
}

}  // namespace

// Each test builds its own history and its own windows, so none depends on another's files. The
// windows live in this process, while the commands run as the separate program on the same files;
// the two meet only through what is on disk. Checks made inside a handler return from that handler
// alone when they fail, so the rest of the test still runs after the failure is recorded.
class TicketsFlowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir settings_;
    // Shared by the commands of all tests, as their home and their runtime folder.
    QTemporaryDir home_;

  private slots:
    void initTestCase() {
        KENO_SKIP_WITHOUT_SOUND_CATALOG();
        PrepareApplication();
        UseOwnSettings(settings_.path(), "keno-tickets-test");
        // Qt takes a runtime folder only if nobody but its owner has access to it, and this one is
        // passed as such to each command.
        QFile::setPermissions(home_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Runs before each test function and each data row, so nothing that a dialog stored in the
    // settings carries over to the next.
    void init() { QSettings().clear(); }

    // Each row and the totals are what `tickets report` prints for the same files.
    void theTableIsWhatTheReportSays() {
        // 600 draws, so the last one has index 599.
        const HistoryFile history(MakeStore(600, 5));
        const QString home = home_.path();
        // Three kinds of ticket, one for each row of the table: this one is named and open-ended,
        // the next has no name and ends at draw 450, and the last starts at draw 900, after the
        // final draw of the history.
        history.Command({"tickets", "add", "3", "17", "42", "--stake", "1.50", "--from", Iso(300),
                         "--paytable", history.pays, "--name", "three"},
                        home);
        history.Command({"tickets", "add", "5", "9", "--stake", "0.25", "--from", Iso(400), "--to",
                         Iso(450), "--paytable", history.pays},
                        home);
        history.Command({"tickets", "add", "1", "2", "3", "4", "5", "--stake", "2", "--from",
                         Iso(900), "--paytable", history.pays},
                        home);
        const QByteArray json = history.Command({"tickets", "report", "--json"}, home);
        const QString text = QString::fromUtf8(history.Command({"tickets", "report"}, home));
        Program program(history);
        program.Tickets([&](TicketsDialog& dialog) {
            // One JSON object per ticket and a last one for the totals. Trimming first matters:
            // the closing newline would otherwise add an empty piece and the row count would be
            // one off.
            const QList<QByteArray> lines = json.trimmed().split('\n');
            QCOMPARE(dialog.Table()->rowCount(), lines.size() - 1);
            for (int row = 0; row < dialog.Table()->rowCount(); ++row) {
                const QJsonObject ticket = QJsonDocument::fromJson(lines[row]).object();
                const QString name = ticket["name"].toString();
                // A ticket without a name is shown by its id, as "ticket 2" is here.
                QCOMPARE(Cell(dialog, row, 0),
                         name.isEmpty() ? QString("ticket %1").arg(ticket["id"].toInt()) : name);
                QStringList numbers;
                for (const QJsonValue& n : ticket["numbers"].toArray()) {
                    numbers << QString::number(n.toInt());
                }
                QCOMPARE(Cell(dialog, row, 1), numbers.join(' '));
                QCOMPARE(Cell(dialog, row, 2), Money(ticket["stake"]));
                // A null end in the JSON means the ticket is still running, which the table words
                // as "(open)".
                QCOMPARE(Cell(dialog, row, 3),
                         ticket["from"].toString() + " to " +
                             (ticket["to"].isNull() ? "(open)" : ticket["to"].toString()));
                QCOMPARE(Cell(dialog, row, 4), QString::number(ticket["draws"].toInt()));
                QCOMPARE(Cell(dialog, row, 5), Money(ticket["staked"]));
                QCOMPARE(Cell(dialog, row, 6), Money(ticket["won"]));
                QCOMPARE(Cell(dialog, row, 7), Money(ticket["net"]));
            }
            // The totals and the fair-draw sentence close the text report.
            const QString totals = dialog.Totals()->text();
            // The added newline makes the label match whole lines up to the very end of the
            // report, so a total that was cut short would be noticed.
            QVERIFY2(text.endsWith(totals + "\n"), qPrintable(totals));
            QVERIFY(totals.contains("the range luck alone gives"));
            // The selected ticket's lines are the report's; the plot is said in words.
            dialog.Table()->selectRow(1);
            // Row 1 is the second ticket. Its details must stand in the report as one unbroken
            // block that stops at the end of a line.
            QVERIFY2(text.contains(dialog.Details()->toPlainText() + "\n"),
                     qPrintable(dialog.Details()->toPlainText()));
            QVERIFY(!dialog.Plot()->Picture().isNull());
            // The description starts from the history's last draw, 599, although the selected
            // ticket ended at draw 450.
            QVERIFY2(dialog.Plot()->accessibleDescription().startsWith("The net after " + Iso(599)),
                     qPrintable(dialog.Plot()->accessibleDescription()));
            // Fewer days: the report's --from and --to.
            dialog.FromField()->setDate(DateOfDrawIndex(420));
            dialog.ToField()->setDate(DateOfDrawIndex(430));
            // The two dates are followed by a click on Update before any figure is compared.
            dialog.UpdateButton()->click();
            // The last line of the JSON report is the total; the ticket lines before it are passed
            // over.
            const QJsonObject total =
                QJsonDocument::fromJson(history
                                            .Command({"tickets", "report", "--json", "--from",
                                                      Iso(420), "--to", Iso(430)},
                                                     home)
                                            .trimmed()
                                            .split('\n')
                                            .last())
                    .object();
            QCOMPARE(dialog.Model()->total.draws, static_cast<long long>(total["draws"].toInt()));
            QCOMPARE(dialog.Model()->total.p, total["p"].toDouble());
            // Both ends count: draws 420 to 430 are 11, and all lie within this ticket's own 400
            // to 450.
            QCOMPARE(Cell(dialog, 1, 4), QString("11"));
        });
    }

    // Add by the editor (numbers typed, by the grid's keys and by a click), change the stake,
    // remove it after a question: the file follows each time, and the command reads it.
    void aTicketIsAddedChangedAndRemoved() {
        const HistoryFile history(MakeStore(400, 3));
        Program program(history);
        program.Tickets([&](TicketsDialog& dialog) {
            QCOMPARE(dialog.Table()->rowCount(), 0);
            QVERIFY(dialog.Details()->toPlainText().startsWith("No tickets yet"));
            // Set before the Add button is clicked, because the click opens the editor and runs
            // this before it returns.
            program.onEditor = [&](TicketEditDialog& editor) {
                QCOMPARE(editor.windowTitle(), QString("Add a Ticket"));
                QTest::keyClicks(editor.NameField(), "evening");
                QTest::keyClicks(editor.NumbersField(), "3 9");
                // The grid follows the field while it is being typed in, without leaving the
                // field.
                QCOMPARE(editor.Grid()->Chosen(), (std::vector<int>{3, 9}));
                // On the grid, digits lead to a number and Space or Return picks it. Return does
                // not save here: the editor goes on taking input below.
                QTest::keyClicks(editor.Grid(), "17");
                QTest::keyClick(editor.Grid(), Qt::Key_Space);
                QTest::keyClicks(editor.Grid(), "44");
                QTest::keyClick(editor.Grid(), Qt::Key_Return);
                // The editor has not been shown or laid out, so the grid gets its preferred size
                // first. CellOf works from the actual width and height, and the click has to land
                // in the cell of 70.
                editor.Grid()->resize(editor.Grid()->sizeHint());
                QTest::mouseClick(editor.Grid(), Qt::LeftButton, {}, CellOf(*editor.Grid(), 70));
                // The other direction: what was picked on the grid is written back to the field
                // beside the numbers typed there.
                QCOMPARE(editor.NumbersField()->text(), QString("3 9 17 44 70"));
                editor.StakeField()->setText("1.25");
                editor.FromField()->setDate(DateOfDrawIndex(350));
                editor.OpenField()->setChecked(false);
                editor.ToField()->setDate(DateOfDrawIndex(380));
                editor.PaytableField()->setText(history.pays);
                QTest::mouseClick(editor.SaveButton(), Qt::LeftButton);
                QCOMPARE(editor.result(), int(QDialog::Accepted));
            };
            dialog.AddButton()->click();
            QCOMPARE(program.warned, QStringList());
            TicketBook book = history.Book();
            QCOMPARE(book.tickets.size(), 1u);
            // A copy, because `book` is read again after the change below and a reference into its
            // tickets would not survive that.
            const Ticket added = book.tickets.front();
            QCOMPARE(added.id, 1);
            QCOMPARE(added.name, std::string("evening"));
            QCOMPARE(added.numbers, (std::vector<int>{3, 9, 17, 44, 70}));
            // Stakes are kept in whole cents, so "1.25" becomes 125.
            QCOMPARE(added.stakeCents, 125LL);
            QCOMPARE(added.from, 350);
            QCOMPARE(added.to, std::optional<int>(380));
            QVERIFY(added.paytable.hasSpots[5]);
            QCOMPARE(dialog.Table()->rowCount(), 1);
            // Draws 350 to 380, both included, are 31.
            QCOMPARE(Cell(dialog, 0, 4), QString("31"));
            // With a single ticket the listing is one JSON object, so the whole output can be
            // parsed at once.
            const QJsonObject listed =
                QJsonDocument::fromJson(
                    history.Command({"tickets", "list", "--json"}, home_.path()))
                    .object();
            QCOMPARE(listed["stake"].toDouble(), 1.25);

            // The paytable field left empty keeps the ticket's own lines.
            QFile::remove(history.pays);
            // Change and Remove work on the selected row. The paytable's file is gone by now, so
            // nothing can be read from it again.
            dialog.Table()->selectRow(0);
            program.onEditor = [&](TicketEditDialog& editor) {
                QCOMPARE(editor.windowTitle(), QString("Change Ticket 1"));
                QCOMPARE(editor.StakeField()->text(), QString("1.25"));
                QCOMPARE(editor.Grid()->Chosen(), added.numbers);
                QVERIFY(!editor.OpenField()->isChecked());
                // The stake is the only field touched; the editor must carry over the numbers,
                // dates and paytable it was opened with.
                editor.StakeField()->setText("2");
                editor.SaveButton()->click();
                QCOMPARE(editor.result(), int(QDialog::Accepted));
            };
            dialog.EditButton()->click();
            book = history.Book();
            QCOMPARE(book.tickets.front().stakeCents, 200LL);
            // Equal although the CSV no longer exists, so the pay lines come from the tickets file
            // itself.
            QCOMPARE(book.tickets.front().paytable, added.paytable);
            // The staked column follows the new stake at once: 31 draws at 2.00 are 62.00.
            QCOMPARE(Cell(dialog, 0, 5), QString("62.00"));

            // A "no" must leave the ticket in the file. The second click then asks again, and only
            // the "yes" removes it.
            program.answer = false;
            dialog.RemoveButton()->click();
            QCOMPARE(history.Book().tickets.size(), 1u);
            program.answer = true;
            dialog.RemoveButton()->click();
            QCOMPARE(program.asked.last(),
                     QString("Remove ticket 1 ('evening')? Its figures go with it."));
            QCOMPARE(history.Book().tickets.size(), 0u);
            // The book is empty, but the next id stays 2: the id of a removed ticket is not given
            // out again.
            QCOMPARE(history.Book().nextId, 2);
            QCOMPARE(dialog.Table()->rowCount(), 0);
        });
    }

    // Each row spoils one field and keeps the others valid, so the message can only belong to that
    // field. `field` is the key under which the editor finds its message and `error` is how the
    // message must begin. "pays" stands for the path of the good paytable, which is known only
    // once a row's folder exists.
    void aBadFieldIsNamedBesideItAndNothingIsSaved_data() {
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("stake");
        QTest::addColumn<int>("to");  // -1: open
        QTest::addColumn<QString>("paytable");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("error");
        QTest::newRow("no numbers") << ""
                                    << "1" << -1 << "pays"
                                    << "numbers"
                                    << "A ticket has 1 to 10 numbers, not 0.";
        // All eleven numbers are different and within 1..70, so only their count is wrong.
        QTest::newRow("eleven") << "1 2 3 4 5 6 7 8 9 10 11"
                                << "1" << -1 << "pays"
                                << "numbers"
                                << "A ticket has 1 to 10 numbers, not 11.";
        QTest::newRow("71") << "3 71"
                            << "1" << -1 << "pays"
                            << "numbers"
                            << "Number 71 is outside 1..70.";
        QTest::newRow("twice") << "3 3"
                               << "1" << -1 << "pays"
                               << "numbers"
                               << "Number 3 is on the ticket twice.";
        QTest::newRow("not a number") << "3 x"
                                      << "1" << -1 << "pays"
                                      << "numbers"
                                      << "'x' is not a whole number.";
        QTest::newRow("stake 0") << "3"
                                 << "0" << -1 << "pays"
                                 << "stake"
                                 << "The stake must be an amount above 0";
        QTest::newRow("stake text") << "3"
                                    << "one" << -1 << "pays"
                                    << "stake"
                                    << "The stake must be an amount above 0";
        // The test sets the first day to draw 350, so an end at draw 340 lies before it.
        QTest::newRow("backwards") << "3"
                                   << "1" << 340 << "pays"
                                   << "to"
                                   << "The last day, " + Iso(340) + ", is before the first";
        // Four valid numbers, but the paytable written for these tests goes from 3 spots to 5.
        QTest::newRow("no line for 4") << "3 4 5 6"
                                       << "1" << -1 << "pays"
                                       << "paytable"
                                       << "The paytable has no line for 4 spots.";
        QTest::newRow("no paytable") << "3"
                                     << "1" << -1 << ""
                                     << "paytable"
                                     << "Choose the paytable that pays this ticket.";
        // The name is passed on as typed and must come back that way in the message.
        QTest::newRow("missing") << "3"
                                 << "1" << -1 << "missing.csv"
                                 << "paytable"
                                 << "The paytable missing.csv: cannot be read";
    }
    void aBadFieldIsNamedBesideItAndNothingIsSaved() {
        QFETCH(QString, numbers);
        QFETCH(QString, stake);
        QFETCH(int, to);
        QFETCH(QString, paytable);
        QFETCH(QString, field);
        QFETCH(QString, error);
        const HistoryFile history(MakeStore(400, 3));
        Program program(history);
        program.Tickets([&](TicketsDialog& dialog) {
            program.onEditor = [&](TicketEditDialog& editor) {
                editor.NumbersField()->setText(numbers);
                editor.StakeField()->setText(stake);
                editor.FromField()->setDate(DateOfDrawIndex(350));
                editor.OpenField()->setChecked(to < 0);
                // -1 is no draw, so an open ticket gets the date of draw 0 as a harmless filler.
                editor.ToField()->setDate(DateOfDrawIndex(std::max(to, 0)));
                editor.PaytableField()->setText(paytable == "pays" ? history.pays : paytable);
                editor.SaveButton()->click();
                // Saving must be refused: the click leaves the editor without an Accepted result.
                QVERIFY(editor.result() != QDialog::Accepted);
                const FieldError* shown = editor.ErrorOf(field.toStdString());
                QVERIFY2(shown->text().startsWith(error), qPrintable(shown->text()));
                // Asked relative to the editor because the windows are not on screen, where plain
                // isVisible() would be false for every label.
                QVERIFY(shown->isVisibleTo(&editor));
                for (const char* other : {"name", "numbers", "stake", "to", "paytable"}) {
                    // The other messages must be empty, so one mistake is not blamed on two
                    // fields. The expected one is skipped by comparing pointers.
                    if (editor.ErrorOf(other) != shown) {
                        QVERIFY2(editor.ErrorOf(other)->text().isEmpty(), other);
                    }
                }
            };
            dialog.AddButton()->click();
            QCOMPARE(dialog.Table()->rowCount(), 0);
        });
        // Checked after the dialog is closed: a refused ticket does not even leave an empty
        // tickets file behind.
        QVERIFY(!QFile::exists(history.tickets));
    }

    // Every field of the editor has a label with an access key, each button one of its own,
    // none twice.
    void theEditorHasAnAccessKeyForEveryControl() {
        const HistoryFile history(MakeStore(400, 3));
        Program program(history);
        program.Tickets([&](TicketsDialog& dialog) {
            program.onEditor = [&](TicketEditDialog& editor) {
                QStringList keys;
                QSet<QWidget*> labelled;
                // Takes the letter after the first "&", so "&Name" would give "n". Lower case
                // makes "&S" and "&s" count as the same key, as they are on the keyboard. A text
                // with no "&", or with one at its very end, fails.
                const auto key = [&](const QString& text) {
                    const qsizetype at = text.indexOf('&');
                    QVERIFY2(at >= 0 && at + 1 < text.size(), qPrintable(text));
                    const QString letter = text.mid(at + 1, 1).toLower();
                    QVERIFY2(!keys.contains(letter), qPrintable(letter + " twice"));
                    keys << letter;
                };
                for (QLabel* label : editor.findChildren<QLabel*>()) {
                    // A label's access key moves the focus to its buddy, so a label without one,
                    // such as plain text, needs no key.
                    if (label->buddy() != nullptr) {
                        key(label->text());
                        labelled << label->buddy();
                    }
                }
                // The search goes down into the fields' own inner widgets as well. Only buttons
                // placed directly on the editor or in its button box are held to the rule.
                for (QAbstractButton* button : editor.findChildren<QAbstractButton*>()) {
                    if (button->parentWidget() == &editor ||
                        qobject_cast<QDialogButtonBox*>(button->parentWidget()) != nullptr) {
                        key(button->text());
                    }
                }
                for (QWidget* field : std::initializer_list<QWidget*>{
                         editor.NameField(), editor.NumbersField(), editor.Grid(),
                         editor.StakeField(), editor.FromField(), editor.ToField(),
                         editor.PaytableField()}) {
                    // A field counts only if some label has it as its buddy; a label that merely
                    // stands next to it is not enough.
                    QVERIFY2(labelled.contains(field), field->metaObject()->className());
                }
            };
            dialog.AddButton()->click();
        });
    }

    // Escape (or Cancel) with something typed asks before the ticket is dropped; with nothing
    // changed it closes at once.
    void nothingTypedIsDroppedWithoutAQuestion() {
        const HistoryFile history(MakeStore(400, 3));
        Program program(history);
        program.Tickets([&](TicketsDialog& dialog) {
            program.onEditor = [&](TicketEditDialog& editor) {
                // Nothing has been typed yet, so this must close without a question.
                QTest::keyClick(&editor, Qt::Key_Escape);
                QCOMPARE(editor.result(), int(QDialog::Rejected));
                QVERIFY(program.asked.isEmpty());
            };
            dialog.AddButton()->click();
            program.onEditor = [&](TicketEditDialog& editor) {
                // Shown this time, so that isVisible() can tell whether Escape closed the editor
                // or left it open.
                editor.show();
                QTest::keyClicks(editor.NumbersField(), "5 6");
                // The user declines to discard: the question comes once and the editor stays open
                // with what was typed.
                program.answer = false;
                QTest::keyClick(&editor, Qt::Key_Escape);
                QCOMPARE(program.asked, QStringList{"Discard this new ticket?"});
                QVERIFY(editor.isVisible());
                program.answer = true;
                QTest::keyClick(&editor, Qt::Key_Escape);
                QVERIFY(!editor.isVisible());
            };
            dialog.AddButton()->click();
        });
    }

    // After an import brings new draws, the status line says which tickets won on them, and
    // the dialog shows those tickets standing out with what they won.
    void theStatusLineSaysWhichTicketsWonAfterAnImport() {
        // The stored draws are 0 to 399, so the imported draw 400 is the only new one.
        std::vector<DrawRecord> draws = RandomDraws(400, 9);
        const HistoryFile history(StoreOf(draws));
        const QString home = home_.path();
        // The tickets cover the three cases: this one wins with all its numbers, the next wins on
        // one number, and the third ended at draw 100 and takes no part in draw 400.
        history.Command({"tickets", "add", "1", "2", "3", "--stake", "2", "--from", Iso(390),
                         "--paytable", history.pays, "--name", "evening 3"},
                        home);
        history.Command(
            {"tickets", "add", "60", "--stake", "1", "--from", Iso(0), "--paytable", history.pays},
            home);
        history.Command({"tickets", "add", "40", "41", "--stake", "1", "--from", Iso(0), "--to",
                         Iso(100), "--paytable", history.pays},
                        home);
        // Draw 400 holds 1, 2, 3 and 60.
        QByteArray csv = "date,numbers\n" + Iso(400).toUtf8() + ",1 2 3 60";
        // The draw comes to 20 numbers: the four above, ten from 61 to 70 and six from 10 to 15.
        // None of them is 40 or 41, the numbers of the third ticket.
        for (int n = 61; n <= 70; ++n) {
            csv += " " + QByteArray::number(n);
        }
        for (int n = 10; n <= 15; ++n) {
            csv += " " + QByteArray::number(n);
        }
        WriteText(history.dir.filePath("new.csv"), csv + "\n");
        Program program(history);
        program.importFile = history.dir.filePath("new.csv");
        // Accepts the preview as it is. It has to be set before the import starts, because the
        // import opens the preview on its way.
        program.onPreview = [](ImportPreviewDialog& dialog) { dialog.ImportButton()->click(); };
        program.data->Import();
        QCOMPARE(program.state.history.store.DrawCount(), 401);
        const QString status = program.Main().StatusLine()->text();
        // The amounts are stake times pay: 2 at 25 for three of three is 50.00, and 1 at 2 for one
        // of one is 2.00. The notice comes first and the usual count of draws follows on a line of
        // its own.
        QVERIFY2(status.startsWith("2 tickets won on " + Iso(400) +
                                   ": 'evening 3' caught 3 of 3, pays 50.00; ticket 2 caught 1 "
                                   "of 1, pays 2.00.\n401 draws, the last on "),
                 qPrintable(status));
        program.Tickets([&](TicketsDialog& dialog) {
            QVERIFY(dialog.Notice()->isVisibleTo(&dialog));
            QVERIFY(dialog.Notice()->text().contains("'evening 3' caught 3 of 3, pays 50.00"));
            for (int row = 0; row < 3; ++row) {
                QTableWidgetItem* name = dialog.Table()->item(row, 0);
                // Rows 0 and 1 won and carry a background; row 2 must have none, and no tooltip
                // either.
                QCOMPARE(name->background().style() != Qt::NoBrush, row < 2);
                QCOMPARE(name->toolTip().isEmpty(), row == 2);
            }
            QCOMPARE(dialog.Table()->item(0, 0)->toolTip(),
                     "won on " + Iso(400) + ": caught 3 of 3, pays 50.00");
            // The colour alone tells a screen reader nothing, so the win is also part of the name
            // cell's accessible text.
            QVERIFY(dialog.Table()
                        ->item(0, 0)
                        ->data(Qt::AccessibleTextRole)
                        .toString()
                        .startsWith("evening 3 (won on "));
        });
        // A reload that brings nothing new leaves the notice as it was.
        program.data->ReloadHistory();
        QCOMPARE(program.Main().StatusLine()->text(), status);
    }

    // As of a past date the tickets are shown, not changed; a damaged tickets file is said
    // with its line and left as it was.
    void readOnlyAndDamagedTicketsChangeNothing() {
        // The first ticket is added by the command, so there is something a read-only dialog could
        // wrongly change.
        const HistoryFile history(MakeStore(400, 3));
        history.Command(
            {"tickets", "add", "7", "--stake", "1", "--from", Iso(300), "--paytable", history.pays},
            home_.path());
        {
            Program program(history);
            // Swaps in a read-only history on the same draws. This comes before the dialog is
            // opened, so the dialog finds it that way from the start.
            program.state.history = History::ReadOnly(program.state.history.store, history.path);
            program.Tickets([&](TicketsDialog& dialog) {
                QCOMPARE(dialog.Table()->rowCount(), 1);
                for (QPushButton* button :
                     {dialog.AddButton(), dialog.EditButton(), dialog.RemoveButton()}) {
                    QVERIFY(!button->isEnabled());
                    // A disabled button says why in its tooltip.
                    QVERIFY(button->toolTip().contains("read only as of"));
                }
                dialog.RemoveTicket();  // a shortcut or a stale button changes nothing either
            });
            // Read back from the file, so it also covers a removal that the table would not show.
            QCOMPARE(history.Book().tickets.size(), 1u);
        }
        // The JSON parses, but its ticket has id 0. That ticket is the first one and stands on the
        // file's second line, which is what the message below must name.
        const QByteArray damaged =
            "{\"version\": 1, \"next_id\": 1, \"tickets\": [\n{\"id\": 0}]}\n";
        WriteText(history.tickets, damaged);
        Program program(history);
        program.Tickets([&](TicketsDialog& dialog) {
            QCOMPARE(dialog.Table()->rowCount(), 0);
            QVERIFY2(dialog.Totals()->text().startsWith(
                         "The tickets cannot be shown: " + history.tickets + ": line 2: ticket 1"),
                     qPrintable(dialog.Totals()->text()));
            // This history can be written to; it is the damaged file alone that keeps tickets from
            // being added.
            QVERIFY(!dialog.AddButton()->isEnabled());
        });
        // Compared byte for byte: opening the dialog must neither repair the file nor replace it
        // by an empty book.
        QCOMPARE(WholeFile(history.tickets), damaged);
    }
};

// Makes a full QApplication, which the widgets of these tests need.
QTEST_MAIN(TicketsFlowsTest)
#include "TicketsFlowsTest.moc"
