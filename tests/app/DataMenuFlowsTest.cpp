/*
 * Drives the Data menu of the keno program end to end in a Qt test: importing result files,
 * previewing them, exporting the history, and updating from a web address. Program holds the
 * application state, the window stack and a DataMenu whose prompts are answered by an Answers
 * object, so that no modal dialog blocks a test; what the menu asked or reported is recorded there
 * and checked afterwards. Tests of the preview alone build an ImportPreviewDialog directly over an
 * AppState. The input files are generated from draw numbers, where a number below Stored belongs
 * to the built-in history and a higher one is new. Answers must stay in place while a menu or
 * dialog built from it is in use, because its prompts point back to it.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "app/DataMenu.h"
#include "app/ImportPreviewDialog.h"
#include "app/LongTask.h"
#include "data/DataFile.h"
#include "data/HistoryBuild.h"
#include "data/PublishedResults.h"
#include "framework/core/AppState.h"
#include "framework/window/WindowStack.h"
#include "screens/ScreenRegistry.h"
#include "tests/CatalogGuard.h"
#include "tests/TestHistory.h"
#include "tests/app/FlowHelpers.h"
#include "tests/data/LocalWebServer.h"

using namespace keno;

namespace {

using namespace keno::test;

// The built-in history ends with draw 247 on 1997-01-01.
constexpr int Stored = 248;

// Each draw becomes one line such as 1997-01-02,"5 12 ...",3. The twenty numbers are quoted and
// separated by spaces, so they form a single field between the date and the multiplier. With the
// header, the draw at position i of the list stands on line i + 2, and the fault texts expected
// further down rely on that.
std::string Csv(const std::vector<std::pair<int, DrawRecord>>& draws, bool header = true) {
    std::string text;
    if (header) {
        text = "Draw Date,Winning Numbers,Multiplier\n";
    }
    for (const auto& [index, numbers] : draws) {
        text += IsoDateOfDraw(index) + ",\"";
        for (std::size_t j = 0; j < numbers.size(); ++j) {
            text += (j == 0 ? "" : " ") + std::to_string(numbers[j]);
        }
        text += "\",3\n";
    }
    return text;
}

// Draws from..to: the stored numbers below Stored, TestRecord above.
std::vector<std::pair<int, DrawRecord>> Draws(int from, int to) {
    std::vector<std::pair<int, DrawRecord>> draws;
    for (int d = from; d <= to; ++d) {
        // Stored draws are taken from the built-in history so that they count as present. Any
        // other numbers for the same index would be reported as a conflict.
        draws.emplace_back(d, d < Stored ? DrawStore::BuiltIn().History(d) : TestRecord(d));
    }
    return draws;
}

// Gives draw d the numbers generated for draw d + 5. The tests put it in the place of a stored
// draw to cause a conflict, or beside TestRecord(d) to tell two draws of one day apart.
DrawRecord Other(int d) {
    return TestRecord(d + 5);
}

// Draws 248..260 (1997-01-02 .. 1997-01-14), dates day first, fields split by separator.
std::string DayFirstLines(char separator) {
    std::string text;
    for (int d = 248; d <= 260; ++d) {
        const std::string iso = IsoDateOfDraw(d);
        // Rearranges the ISO date by position: 1997-01-02 has the day at 8, the month at 5 and the
        // year at 0, which gives 02/01/1997.
        text += iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
        for (std::uint8_t n : TestRecord(d)) {
            // The separator goes before each number, so it also divides the date from the first
            // number and none is left at the end of the line.
            text += separator + std::to_string(n);
        }
        text += "\n";
    }
    return text;
}

// Creates the file, or replaces the content of one with the same name, and returns its full path.
// A short or failed write ends the whole run through qFatal, so callers use the path without
// checking it. The file is closed when the local QFile goes out of scope, before the caller can
// read it.
QString Write(const QTemporaryDir& dir, const QString& name, const std::string& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size())) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

// What the prompts were asked, and how the test answers them.
struct Answers {
    // Left empty, it acts like a file dialog that was cancelled: the folder is still recorded, but
    // there is no file to preview.
    QString importFile;
    QString exportFile;
    // The one answer to each yes/no question, used both for replacing the history and for
    // overwriting an exported file.
    bool confirmReplace = true;
    QStringList folders;      // the folders the import dialog started in
    QStringList suggestions;  // the names the export dialog suggested
    QStringList questions, informed, warned;
    // Runs in place of the modal preview.
    std::function<void(ImportPreviewDialog&)> onPreview;
    QStringList previewed;            // the files previewed
    QString address;                  // the answer to Update from the Web
    QStringList rememberedAddresses;  // what it offered
    QStringList helpShown;            // "title: text" of each help shown

    // The braces fill UserPrompts by position: question, information, warning. The lambdas hold a
    // pointer to this object, so it must not be moved or destroyed while they can still be called.
    UserPrompts User() {
        return {[this](QWidget*, const QString& text) {
                    questions << text;
                    return confirmReplace;
                },
                [this](QWidget*, const QString& text) { informed << text; },
                [this](QWidget*, const QString& text) { warned << text; }};
    }
    // Filled by position as well: import file, export file, preview, user prompts, web address,
    // help and downloader. The lambdas read the answer fields when they are called, so a test can
    // change an answer after the menu was built and the next call uses the new one.
    DataMenuPrompts Menu() {
        return {[this](QWidget*, const QString& folder) {
                    folders << folder;
                    return importFile;
                },
                [this](QWidget*, const QString& suggested) {
                    suggestions << suggested;
                    return exportFile;
                },
                [this](ImportPreviewDialog& dialog) {
                    // The path is noted before onPreview runs, so previewed lists the file even
                    // when the test does nothing with the dialog.
                    previewed << dialog.Preview().Path();
                    if (onPreview) {
                        onPreview(dialog);
                    }
                },
                User(),
                [this](QWidget*, const QString& remembered) {
                    rememberedAddresses << remembered;
                    return address;
                },
                [this](QWidget*, const QString& title, const QString& text) {
                    helpShown << title + ": " + text;
                },
                // The downloader linked in: the tests have no downloads' module beside them.
                DownloadResults};
    }
};

// The program's windows, not shown, with its Data menu.
struct Program {
    AppState state;
    WindowStack windows{state, Screens()};
    ScreenWindow& main;
    Answers answers;
    DataMenu* menu = nullptr;

    // The comma expression switches off showing windows and running dialogs modally before the
    // main window is created, and its last value binds to main. Done later, those settings would
    // come after the first window was already made.
    explicit Program(std::string path)
        : main((windows.SetShowWindows(false), windows.SetRunDialogsModally(false),
                windows.CreateMainWindow())) {
        // The history starts as the built-in one, tied to the path given by the test. It is set
        // before the DataMenu is built on the same state.
        state.history = SavedTo(DrawStore::BuiltIn(), QString::fromStdString(path));
        menu = new DataMenu(main, state, answers.Menu());
    }
    // The click goes to whichever window is on top at that moment, so the order of the presses in
    // a test decides which screen receives a button number.
    void Press(int button) { QTest::mouseClick(windows.Top()->Button(button), Qt::LeftButton); }
};

// Builds the dialog without the menu and without showing it. The prompts inside it point to
// answers, so the caller declares answers before the dialog; locals are destroyed in reverse
// order, and the dialog then goes first.
std::unique_ptr<ImportPreviewDialog> Preview(const QString& path, AppState& state,
                                             Answers& answers) {
    return std::make_unique<ImportPreviewDialog>(
        std::make_unique<ImportPreview>(path, state.history.store), state.history, answers.User());
}

// No text the preview shows names a command-line option.
void NoOptionNamed(const ImportPreviewDialog& dialog) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        QVERIFY2(!label->text().contains("--"), qPrintable(label->text()));
    }
    for (int i = 0; i < dialog.FaultList()->count(); ++i) {
        const QString text = dialog.FaultList()->item(i)->text();
        QVERIFY2(!text.contains("--"), qPrintable(text));
    }
}

void Click(QPushButton* button) {
    // A disabled button would swallow the click without a word, so its state is checked first.
    // isVisibleTo asks whether the button would be seen if its window were shown, which also works
    // for dialogs that are never shown.
    QVERIFY(button->isEnabled() && button->isVisibleTo(button->window()));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Opens the Frequency Analyzer in a separate Program holding the given history and returns its
// picture. The program under test is left untouched, so its own screen can be compared with this
// one.
QImage FrequencyPicture(const DrawStore& store) {
    Program program("");
    program.state.history.store = store;
    program.Press(1000);
    return FullRepaint(*program.windows.Top());
}

// Reads the whole file as bytes to compare with a store or with CSV text. A file that cannot be
// opened gives an empty vector, the same result as a file of no bytes.
std::vector<std::uint8_t> FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

}  // namespace

// Qt Test runs initTestCase first and then the other private slots in the order they are declared.
// What the menu remembers in QSettings, such as the last folder, carries over from one slot to the
// next; a test that needs a clean start clears it itself.
class DataMenuFlowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir settings;

  private slots:
    void initTestCase() {
        KENO_SKIP_WITHOUT_SOUND_CATALOG();
        PrepareApplication();
        // The settings go with a temporary directory that is a member of the test object, so it
        // lasts through all the slots and is removed when the object is destroyed.
        UseOwnSettings(settings.path(), "keno-data-menu-test");
    }

    // Checks the menu bar first, then follows the enabled state of the actions while screens open
    // and close. The menu may change the history only while no screen is using it.
    void theDataMenuComesFirstAndIsGreyedWhileAScreenIsOpen() {
        Program program("");
        const QList<QAction*> bar = program.main.MenuBar()->actions();
        QCOMPARE(bar.size(), 4);  // Data, About, then Help at the right end after a separator
        QCOMPARE(bar[0]->menu(), program.menu->Menu());
        QCOMPARE(bar[0]->text(), QString("&Data"));
        QCOMPARE(bar[1]->text(), QString("&About"));
        QVERIFY(bar[2]->isSeparator());
        QCOMPARE(bar[3]->text(), QString("&Help"));
        QCOMPARE(program.menu->ImportAction()->text(), QString("&Import Published Results..."));
        QCOMPARE(program.menu->ImportAction()->shortcut(), QKeySequence("Ctrl+I"));
        QCOMPARE(program.menu->ExportAction()->text(), QString("&Export History..."));
        QCOMPARE(program.menu->ExportAction()->shortcut(), QKeySequence("Ctrl+E"));

        // Checks the import and export actions together with one more action, found by its id 12,
        // because the three are enabled and greyed as one group. A failed QCOMPARE leaves only the
        // lambda, but the test is still marked as failed.
        const auto enabled = [&program](bool expected) {
            QCOMPARE(program.menu->ImportAction()->isEnabled(), expected);
            QCOMPARE(program.menu->ExportAction()->isEnabled(), expected);
            QCOMPARE(MenuAction(program.main, 12)->isEnabled(), expected);
        };
        enabled(true);
        program.Press(1000);  // Frequency Analyzer
        enabled(false);
        // Reached anyway (a shortcut, a queued call): nothing is asked.
        program.menu->Import();
        program.menu->Export();
        // Both prompts record their call before they answer, so empty lists prove that Import and
        // Export returned before asking anything.
        QVERIFY(program.answers.folders.isEmpty() && program.answers.suggestions.isEmpty());
        program.Press(1013);
        Settle();
        enabled(true);

        // A second stage over a date selection keeps them greyed until the first stage ends.
        program.Press(1004);
        program.Press(1023);
        // Confirms that the second stage really opened. Without this, the greyed state below could
        // be owed to the first stage alone.
        QCOMPARE(program.state.navigation.ScreenCode(), 11);
        enabled(false);
        program.Press(1012);
        Settle();
        enabled(false);
        program.Press(1013);
        Settle();
        enabled(true);
    }

    // Runs five files through the preview and compares its counts, its buttons and its first
    // fault. Import needs something new and no fault. Replace is offered for the one file here
    // that holds the history from draw 0 on.
    void thePreviewCountsAndOffersWhatTheFileAllows() {
        QTemporaryDir dir;
        // Draw 247 is stored and 248 to 250 are new, which gives 1 present and 3 added. The faulty
        // line for draw 251 is appended below as text, because a DrawRecord cannot hold only three
        // numbers.
        std::vector<std::pair<int, DrawRecord>> withError = Draws(247, 250);
        std::vector<std::pair<int, DrawRecord>> withConflict = Draws(246, 250);
        withConflict[1].second = Other(247);
        std::vector<std::pair<int, DrawRecord>> whole = Draws(0, 250);
        whole[10].second = Other(10);
        std::string errorText = Csv(withError);
        errorText += IsoDateOfDraw(251) + ",\"1 2 3\",3\n";  // line 6: three numbers
        const struct {
            const char* name;
            std::string text;
            int added, present, conflicts, errors;
            bool canImport, canReplace;
            QString firstFault;
        } cases[] = {
            {"clean", Csv(Draws(247, 250)), 3, 1, 0, 0, true, false, {}},
            {"error", errorText, 3, 1, 0, 1, false, false,
             "line 6 (1997-01-05): error: 3 numbers, a draw has 20"},
            {"conflict", Csv(withConflict), 3, 1, 1, 0, false, false,
             "line 3 (1997-01-01): conflict: stored as"},
            {"replace", Csv(whole), 3, 247, 1, 0, false, true,
             "line 12 (1996-05-09): conflict: stored as"},
            {"nothing new", Csv(Draws(240, 247)), 0, 8, 0, 0, false, false, {}},
        };
        for (const auto& c : cases) {
            AppState state;
            Answers answers;
            const QString path = Write(dir, QString(c.name) + ".csv", c.text);
            auto dialog = Preview(path, state, answers);
            const QString name = c.name;
            QVERIFY2(dialog->Preview().ReadError().empty(), qPrintable(name));
            QCOMPARE(dialog->Shown("file"), path);
            QCOMPARE(dialog->Shown("newDraws"), QString::number(c.added));
            QCOMPARE(dialog->Shown("present"), QString::number(c.present));
            QCOMPARE(dialog->Shown("conflicts"), QString::number(c.conflicts));
            QCOMPARE(dialog->Shown("errors"), QString::number(c.errors));
            QCOMPARE(dialog->ImportButton()->isEnabled(), c.canImport);
            // The default button is the one Enter presses. It is Import only when importing is
            // possible; otherwise Cancel takes that part.
            QCOMPARE(dialog->ImportButton()->isDefault(), c.canImport);
            QCOMPARE(dialog->CancelButton()->isDefault(), !c.canImport);
            // The dialog is not shown in this test, so isVisible would be false for each button.
            // isVisibleTo tells whether the dialog itself hides the Replace button.
            QCOMPARE(dialog->ReplaceButton()->isVisibleTo(dialog.get()), c.canReplace);
            // Each conflict and each error has its own row in the list.
            QCOMPARE(dialog->FaultList()->count(), c.conflicts + c.errors);
            // Numbers at fault are no reason to try another date format.
            QVERIFY(!dialog->Shown("advice").contains("date format"));
            // Files without a fault leave the list empty, and item(0) would then be null. Only the
            // start of the text is compared, since a conflict goes on with the numbers.
            if (!c.firstFault.isEmpty()) {
                QVERIFY2(dialog->FaultList()->item(0)->text().startsWith(c.firstFault),
                         qPrintable(dialog->FaultList()->item(0)->text()));
            }
            // The files that add draws all add 248 to 250, so one pair of expected dates serves
            // them. The faulty draw 251 does not count as the last new draw.
            if (c.added > 0) {
                QCOMPARE(dialog->Shown("firstNew"), QString("1997-01-02 (draw 248)"));
                QCOMPARE(dialog->Shown("lastNew"), QString("1997-01-04 (draw 250)"));
            }
            QCOMPARE(dialog->Shown("found"),
                     QString("fields separated by commas; dates read ISO (YYYY-MM-DD)"));
            QCOMPARE(dialog->Shown("header"),
                     QString("line 1: Draw Date, Winning Numbers, Multiplier"));
            QCOMPARE(dialog->Shown("dateColumn"), QString("1 (Draw Date)"));
            QCOMPARE(dialog->Shown("numberColumns"),
                     QString("2 (Winning Numbers); skipped: Multiplier"));
        }
    }

    // The file holds draws 0 to 249 with other numbers for draw 10, so it can only be taken by
    // replacing the history. The test goes through the question twice, answering no and then yes.
    void replacingAsksOnceMoreAndTakesTheWholeFile() {
        QTemporaryDir dir;
        std::vector<std::pair<int, DrawRecord>> whole = Draws(0, 249);
        whole[10].second = Other(10);
        const QString file = Write(dir, "whole.csv", Csv(whole));
        const QString data = dir.filePath("draws.bin");

        // No has to come first: both rounds use the same data path, and the first one checks that
        // no data file exists. The round that says yes creates it.
        for (const bool yes : {false, true}) {
            Program program(data.toStdString());
            program.answers.importFile = file;
            program.answers.confirmReplace = yes;
            // The lambda captures program by reference and is stored inside that same program, so
            // the two end together.
            program.answers.onPreview = [&program](ImportPreviewDialog& dialog) {
                // Every button and the fields a label names have an access key, none twice.
                const QStringList faults = ControlKeyFaults(dialog);
                QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
                QCOMPARE(AccessKey(dialog.ImportButton()->text()), QChar('i'));
                QCOMPARE(AccessKey(dialog.ReplaceButton()->text()), QChar('r'));
                QCOMPARE(AccessKey(dialog.CancelButton()->text()), QChar('c'));
                // A field has no text of its own to carry an access key, so it needs a label that
                // names it as its buddy and has a key. One such label is enough.
                for (QWidget* field : {static_cast<QWidget*>(dialog.DateFormat()),
                                       static_cast<QWidget*>(dialog.FaultList())}) {
                    bool named = false;
                    for (const QLabel* label : dialog.findChildren<QLabel*>())
                        named = named ||
                                (label->buddy() == field && !AccessKey(label->text()).isNull());
                    QVERIFY2(named, field->metaObject()->className());
                }
                // F1 opens the help of importing, titled as itself.
                dialog.show();
                // The F1 key press needs an active window, so the dialog is shown and activated,
                // and the test waits for that before sending the key.
                QApplication::setActiveWindow(&dialog);
                QVERIFY(QTest::qWaitForWindowActive(&dialog));
                QTest::keyClick(&dialog, Qt::Key_F1);
                QCOMPARE(program.answers.helpShown.size(), 1);
                QVERIFY(program.answers.helpShown[0].startsWith(
                    "Importing and Exporting Results: Importing and Exporting Results\n\n"));
                // The click leads to the question answered by confirmReplace. If a check above
                // fails, the lambda returns before this line and the count of questions below
                // fails too.
                Click(dialog.ReplaceButton());
            };
            program.menu->Import();
            QCOMPARE(program.answers.questions.size(), 1);
            const QString& question = program.answers.questions[0];
            QVERIFY2(question.startsWith("Replace the 248 stored draws (1996-04-29 .. "
                                         "1997-01-01) with the 250 draws of " +
                                         file),
                     qPrintable(question));
            // The one differing draw is number 10, the only stored draw whose numbers were changed
            // in the file.
            QVERIFY2(question.contains("1 of the stored draws has other numbers"),
                     qPrintable(question));
            if (!yes) {
                // After a no, the history in memory, the disk and the messages must all be as they
                // were.
                QCOMPARE(program.state.history.store.DrawCount(), Stored);
                QVERIFY(!QFile::exists(data));
                QVERIFY(program.answers.informed.isEmpty());
                continue;
            }
            QCOMPARE(program.state.history.store.DrawCount(), 250);
            QCOMPARE(program.state.history.store.History(10), Other(10));
            QCOMPARE(program.state.history.store.History(249), TestRecord(249));
            QCOMPARE(program.answers.informed.size(), 1);
            QVERIFY2(program.answers.informed[0].endsWith("now ends on 1997-01-03 (draw 249)."),
                     qPrintable(program.answers.informed[0]));
            StoreError error;
            // Loads the saved file again and compares it byte by byte with the history in memory,
            // so a replacement that reached only one of the two is noticed.
            const std::optional<LoadedStore> loaded =
                LoadDataFile(data, MissingDataFile::Refuse, &error);
            QVERIFY2(loaded.has_value(), error.message.c_str());
            QVERIFY(loaded->store.ToBytes() == program.state.history.store.ToBytes());
        }
    }

    // Takes one day-first file through the date formats and back. Each change must renew the
    // counts and the Import button, and returning to the right format must bring back the first
    // result.
    void theDateFormatCanBeChangedAndThePreviewFollows() {
        QTemporaryDir dir;
        // The thirteen dates run from 02/01/1997 to 14/01/1997. The last two start with 13 and 14,
        // which cannot be months, so the preview can settle the order by itself.
        const std::string text = DayFirstLines(';');
        const QString path = Write(dir, "dmy.txt", text);
        AppState state;
        Answers answers;
        auto dialog = Preview(path, state, answers);
        // Found: only day first reads every date.
        QCOMPARE(dialog->Preview().Order(), DateOrder::Dmy);
        QCOMPARE(dialog->DateFormat()->currentText(), QString("day first (DD/MM/YYYY)"));
        QCOMPARE(dialog->Shown("found"),
                 QString("fields separated by semicolons; dates read day first (DD/MM/YYYY)"));
        QCOMPARE(dialog->Shown("header"), QString("none"));
        QCOMPARE(dialog->Shown("newDraws"), QString("13"));
        QCOMPARE(dialog->Shown("lastNew"), QString("1997-01-14 (draw 260)"));
        QVERIFY(dialog->ImportButton()->isEnabled());

        // Month first reads 01/02 .. 12/01 as other days: gaps and unreadable dates.
        dialog->DateFormat()->setCurrentIndex(
            dialog->DateFormat()->findText("month first", Qt::MatchStartsWith));
        QCOMPARE(dialog->Preview().Order(), DateOrder::Mdy);
        // Read month first, 02/01/1997 is the first of February, which does not follow the stored
        // end of 1997-01-01, and 13/01/1997 is no date at all. The exact count is left open; only
        // that there are errors matters.
        QVERIFY(dialog->Shown("errors").toInt() > 0);
        QVERIFY(!dialog->ImportButton()->isEnabled());
        QVERIFY(dialog->Shown("advice").contains("choose another date format"));
        dialog->DateFormat()->setCurrentIndex(0);  // ISO: no line has a date
        QCOMPARE(dialog->Shown("errors"), QString("13"));
        QCOMPARE(dialog->Shown("newDraws"), QString("0"));
        QCOMPARE(dialog->Shown("firstNew"), QString("none"));
        // Entry 1 is day first, the order found at the start, so the errors disappear again.
        dialog->DateFormat()->setCurrentIndex(1);
        QCOMPARE(dialog->Shown("errors"), QString("0"));
        QVERIFY(dialog->ImportButton()->isEnabled());
    }

    // Every date reads both ways: the preview asks which with both orders offered, by its
    // own buttons, and imports nothing until answered.
    void aFileWhoseDatesReadBothWaysAsksWhichOrder() {
        QTemporaryDir dir;
        std::string text =
            "Tarlowen Keno - Official Results\n\nDraw Date,Winning Numbers,Multiplier\n";
        // Month first 1997-01-02 .. 1997-01-04 (draws 248 .. 250), day first February to April.
        for (int d = 248; d <= 250; ++d) {
            // The day is d - 246, so draw 248 gives 01/02/1997 and draw 250 gives 01/04/1997. The
            // zero is written in the text, so this holds only while the day has one digit.
            text += "01/0" + std::to_string(d - 246) + "/1997,\"";
            for (std::uint8_t n : TestRecord(d)) {
                text += std::to_string(n) + " ";
            }
            text += "\",3\n";
        }
        AppState state;
        Answers answers;
        auto dialog = Preview(Write(dir, "both.csv", text), state, answers);
        QVERIFY(dialog->Preview().OrderToChoose());
        QVERIFY(dialog->OrderQuestion()->isVisibleTo(dialog.get()));
        // Neither button may be usable yet, although the file has no errors: the dates are
        // readable, but it is not known which days they mean.
        QVERIFY(!dialog->ImportButton()->isEnabled());
        QVERIFY(!dialog->ReplaceButton()->isVisibleTo(dialog.get()));
        QVERIFY2(dialog->Shown("advice").contains("Choose Day First or Month First"),
                 qPrintable(dialog->Shown("advice")));
        QCOMPARE(dialog->Shown("header"),
                 QString("line 3: Draw Date, Winning Numbers, Multiplier; lines 1 .. 2 skipped"));
        QCOMPARE(dialog->Shown("errors"), QString("0"));
        NoOptionNamed(*dialog);
        // Two thirds of a 768-pixel screen high, every wrapped line keeps its room.
        dialog->resize(dialog->sizeHint().width(), 512);
        // Activating the layout places the labels for the new size at once, without showing the
        // dialog. Their heights would otherwise still be those from before the resize.
        dialog->layout()->activate();
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                     qPrintable(label->text()));
        }

        // Answering through the button must have the same effect as the format list: the order is
        // set, the question disappears and the list shows the choice.
        Click(dialog->MonthFirstButton());
        QCOMPARE(dialog->Preview().Order(), DateOrder::Mdy);
        QVERIFY(!dialog->Preview().OrderToChoose());
        QVERIFY(!dialog->OrderQuestion()->isVisibleTo(dialog.get()));
        QVERIFY(dialog->DateFormat()->currentText().startsWith("month first"));
        QCOMPARE(dialog->Shown("found"),
                 QString("fields separated by commas; dates read month first (MM/DD/YYYY)"));
        QCOMPARE(dialog->Shown("newDraws"), QString("3"));
        QCOMPARE(dialog->Shown("lastNew"), QString("1997-01-04 (draw 250)"));
        QVERIFY(dialog->ImportButton()->isEnabled());
        // Day first reads them a month apart: the other answer, and it shows.
        dialog->DateFormat()->setCurrentIndex(
            dialog->DateFormat()->findText("day first", Qt::MatchStartsWith));
        QCOMPARE(dialog->Preview().Order(), DateOrder::Dmy);
        QVERIFY(!dialog->OrderQuestion()->isVisibleTo(dialog.get()));
        // Day first turns the dates into the first of February, March and April, which neither
        // follow the stored history nor one another.
        QVERIFY(dialog->Shown("errors").toInt() > 0);
        QVERIFY(!dialog->ImportButton()->isEnabled());
    }

    // The preview names its own controls, never a command-line option, and reads the file
    // once: another date order checks the same rows again.
    void thePreviewSpeaksOfItsOwnControlsAndReadsTheFileOnce() {
        QTemporaryDir dir;
        const std::string text = DayFirstLines(',');
        AppState state;
        Answers answers;
        const QString path = Write(dir, "dmy.csv", text);
        auto dialog = Preview(path, state, answers);
        QCOMPARE(dialog->Shown("newDraws"), QString("13"));
        // Replaces the file on disk after the dialog has read it. If a change of date format
        // opened the file again, the 13 draws expected below could not come back.
        Write(dir, "dmy.csv", "nothing to read here\n");

        dialog->DateFormat()->setCurrentIndex(0);  // ISO
        QCOMPARE(dialog->Shown("errors"), QString("13"));
        // 02/01/1997 is a date in both orders, so the hint names both formats.
        QCOMPARE(dialog->FaultList()->item(0)->text(),
                 QString("line 1 (02/01/1997): error: \"02/01/1997\" is not a date written "
                         "YYYY-MM-DD (the date format \"day first\" or \"month first\" reads it)"));
        // Row 12 is the thirteenth line, 14/01/1997. There is no month 14, so the hint names day
        // first alone.
        QVERIFY(dialog->FaultList()->item(12)->text().endsWith(
            "(the date format \"day first\" reads it)"));
        NoOptionNamed(*dialog);
        dialog->DateFormat()->setCurrentIndex(
            dialog->DateFormat()->findText("day first", Qt::MatchStartsWith));
        QCOMPARE(dialog->Shown("errors"), QString("0"));
        QCOMPARE(dialog->Shown("newDraws"), QString("13"));
        QVERIFY(dialog->ImportButton()->isEnabled());
    }

    // A conflict names both sets of numbers; the list wraps it so it reads whole.
    void everyFaultReadsWholeAtTheDefaultSize() {
        QTemporaryDir dir;
        std::vector<std::pair<int, DrawRecord>> draws = Draws(240, 250);
        // Position 2 of a list that starts at 240 is draw 242, a stored draw, so this makes
        // exactly one conflict.
        draws[2].second = Other(242);
        AppState state;
        Answers answers;
        auto dialog = Preview(Write(dir, "conflict.csv", Csv(draws)), state, answers);
        QCOMPARE(dialog->Shown("conflicts"), QString("1"));
        // At most two thirds of a 768-pixel screen high, as wide as it asks.
        QVERIFY(dialog->sizeHint().width() <= 1024);
        dialog->resize(dialog->sizeHint().width(), 512);
        dialog->show();
        // The list has its final width only once the window is on the screen, and the measurements
        // below depend on that width.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QListWidget* list = dialog->FaultList();
        QCOMPARE(list->count(), 1);
        const QString fault = list->item(0)->text();
        QVERIFY2(fault.contains("stored as ") && fault.contains(", the file has "),
                 qPrintable(fault));
        const QFontMetrics metrics(list->font());
        // On a single line the text would be wider than the list. This makes sure that the checks
        // below really test wrapping and do not pass because the text is short.
        QVERIFY(metrics.horizontalAdvance(fault) > list->viewport()->width());
        const QRect shown = list->visualItemRect(list->item(0));
        QVERIFY2(shown.left() >= 0 && shown.right() < list->viewport()->width(),
                 qPrintable(QString("%1..%2 of %3")
                                .arg(shown.left())
                                .arg(shown.right())
                                .arg(list->viewport()->width())));
        // Works out the height the text needs when wrapped at the width of the row. The 10000 is
        // merely more height than the text can fill, so that it does not limit the result.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, shown.width(), 10000), Qt::TextWordWrap, fault);
        QVERIFY2(shown.height() >= needed.height(),
                 qPrintable(QString("%1 < %2").arg(shown.height()).arg(needed.height())));
        dialog->hide();
    }

    // One path does not exist and the other is a directory, which exists but cannot be read as a
    // file. Both must end as a single error naming the path, with nothing to import or replace.
    void aFileThatCannotBeReadIsShownAndRefused() {
        QTemporaryDir dir;
        AppState state;
        Answers answers;
        for (const QString& path : {dir.filePath("missing.csv"), dir.path()}) {
            auto dialog = Preview(path, state, answers);
            QVERIFY(!dialog->Preview().ReadError().empty());
            QCOMPARE(dialog->Shown("errors"), QString("1"));
            QVERIFY2(dialog->FaultList()->item(0)->text().startsWith("file: error: " + path + ": "),
                     qPrintable(dialog->FaultList()->item(0)->text()));
            QVERIFY(!dialog->ImportButton()->isEnabled());
            QVERIFY(!dialog->ReplaceButton()->isVisibleTo(dialog.get()));
        }
    }

    // Follows one import from the click to the message, the data file and the next screen,
    // comparing each with a history built separately from the same three draws.
    void anImportIsSavedAndTheScreensOpenedAfterItShowIt() {
        QTemporaryDir dir;
        // The folder keno does not exist yet, so saving has to create it before the data file can
        // be written.
        const QString data = dir.filePath("keno/draws.bin");
        const QString file = Write(dir, "results.csv", Csv(Draws(246, 250)));
        Program program(data.toStdString());
        // Taken before the import, so the screen opened later can be shown to have changed.
        const QImage before = FrequencyPicture(program.state.history.store);
        program.answers.importFile = file;
        program.answers.onPreview = [](ImportPreviewDialog& dialog) {
            Click(dialog.ImportButton());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        };
        program.menu->Import();
        QCOMPARE(program.answers.previewed, QStringList{file});
        QCOMPARE(program.answers.informed,
                 QStringList{"Added 3 draws from " + file +
                             ". The history now ends on 1997-01-04 (draw 250)."});
        QVERIFY(program.answers.warned.isEmpty());

        std::vector<DrawRecord> fresh{TestRecord(248), TestRecord(249), TestRecord(250)};
        // Appends the three new draws straight to the built-in history, without the file or the
        // preview, which gives a result that does not depend on the import being tested.
        const std::optional<DrawStore> expected =
            StoreWithAppended(DrawStore::BuiltIn(), fresh, nullptr);
        QVERIFY(expected.has_value());
        QVERIFY(program.state.history.store.ToBytes() == expected->ToBytes());
        QVERIFY(FileBytes(data) == expected->ToBytes());

        // The next screen shows the new history.
        program.Press(1000);
        const QImage shown = FullRepaint(*program.windows.Top());
        // The screen must match a picture made from the expected history. The next check shows
        // that the picture differs from the old one, as otherwise a screen that ignored the new
        // draws would pass as well.
        QCOMPARE(shown, FrequencyPicture(*expected));
        QVERIFY(shown != before);
        // The screen has to be closed before the import below, because the menu asks nothing while
        // one is open.
        program.Press(1013);
        Settle();

        // The import dialog starts where the last file came from.
        program.answers.importFile.clear();
        // With no file chosen the import stops after the prompt, but the prompt has already
        // recorded the folder it was offered.
        program.menu->Import();
        QCOMPARE(program.answers.folders.last(), dir.path());
    }

    void thePreviewFitsALaptopScreenWithItsLinesWrapped() {
        QTemporaryDir dir;
        // Builds the header date,n1,...,n20. With 21 separate columns the description of the
        // header becomes long enough to need several lines.
        QString columns = "date";
        for (int k = 1; k <= 20; ++k) {
            columns += QString(",n%1").arg(k);
        }
        std::string text = columns.toStdString() + "\n";
        for (const auto& [index, numbers] : Draws(240, 250)) {
            text += IsoDateOfDraw(index);
            for (const auto n : numbers) {
                text += "," + std::to_string(n);
            }
            text += "\n";
        }
        AppState state;
        Answers answers;
        auto dialog = Preview(Write(dir, "long-header.csv", text), state, answers);
        QCOMPARE(dialog->Shown("newDraws"), QString("3"));
        // A window opens at most two thirds of the screen high: 512 pixels on a 768-pixel
        // screen. Laid out in that, the header's wrapped lines must keep their room.
        dialog->resize(dialog->sizeHint().width(), 512);
        dialog->layout()->activate();
        // Finds the label by its object name, to measure the widget itself and not only read its
        // text.
        const auto* header = dialog->findChild<QLabel*>("header");
        QVERIFY(header != nullptr);
        // The wrapped text must need more than one line at this width. If it fitted on one, the
        // height check after it would say nothing about wrapping.
        QVERIFY(header->heightForWidth(header->width()) > header->fontMetrics().height());
        QVERIFY2(header->height() >= header->heightForWidth(header->width()),
                 qPrintable(QString("%1 < %2")
                                .arg(header->height())
                                .arg(header->heightForWidth(header->width()))));
    }

    void aFirstImportStartsInAFolderThatIsThere() {
        // Earlier tests left a folder behind in the settings. Without clearing them, the import
        // would start there and the choice of a first folder would not be tested.
        QSettings().clear();  // nothing remembered yet
        Program program("");
        program.answers.importFile.clear();
        program.menu->Import();
        QCOMPARE(program.answers.folders.size(), 1);
        // A standard folder that is missing (no Downloads folder) would be taken for a file
        // name by the file dialog.
        QVERIFY2(QFileInfo(program.answers.folders.first()).isDir(),
                 qPrintable(program.answers.folders.first()));
    }

    // Makes saving impossible and checks that the import then changes nothing: not the history in
    // memory, not the disk, and the dialog stays open with the Import button enabled, so the user
    // can try again.
    void aFailedWriteKeepsEverything() {
        QTemporaryDir dir;
        QFile blocker(dir.filePath("plain"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString data = dir.filePath("plain/draws.bin");  // a file stands in for the folder
        const QString file = Write(dir, "results.csv", Csv(Draws(247, 250)));
        Program program(data.toStdString());
        const std::vector<std::uint8_t> before = program.state.history.store.ToBytes();
        // The state of the dialog is noted inside the callback, while the dialog is still open,
        // and checked after Import has returned. It starts as false, so a callback that never runs
        // fails the test.
        bool stayedOpen = false;
        program.answers.importFile = file;
        program.answers.onPreview = [&stayedOpen](ImportPreviewDialog& dialog) {
            // The dialog is shown here because isVisible is what tells whether the failed import
            // closed it.
            dialog.show();
            Click(dialog.ImportButton());
            stayedOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted &&
                         dialog.ImportButton()->isEnabled();
            dialog.hide();
        };
        program.menu->Import();
        QVERIFY(stayedOpen);
        QCOMPARE(program.answers.warned.size(), 1);
        const QString& message = program.answers.warned[0];
        QVERIFY2(message.contains(data + ": a part of the path is a file"), qPrintable(message));
        QVERIFY2(message.contains("unchanged"), qPrintable(message));
        QVERIFY(program.answers.informed.isEmpty());
        QVERIFY(program.state.history.store.ToBytes() == before);
        QVERIFY(!QFile::exists(data));
        // Hidden entries are listed as well, so a temporary file left over from the failed save
        // would be found. Only the blocking file and the CSV may remain.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"plain", "results.csv"}));
    }

    // Sends the drag and drop events directly to the main window. The preview must open for a
    // single local file, and only while no screen and no other preview is open.
    void aFileDroppedOnTheMainWindowOpensThePreview() {
        QTemporaryDir dir;
        const QString file = Write(dir, "dropped.csv", Csv(Draws(247, 249)));
        Program program("");
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        const QPoint at(320, 200);

        // While the preview is open, another drop or import is not taken.
        bool takenDuring = true;
        program.answers.onPreview = [&](ImportPreviewDialog&) {
            QDragEnterEvent again(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&program.main, &again);
            program.menu->Import();
            // A dropped file goes to the preview without asking for a file name, so folders stays
            // empty unless the nested Import got as far as its prompt.
            takenDuring = again.isAccepted() || !program.answers.folders.isEmpty();
        };
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&program.main, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&program.main, &drop);
        QVERIFY(drop.isAccepted());
        // Runs the event loop until the preview has been recorded or the time is up, so the
        // preview may open after the drop event itself has been handled.
        QTRY_COMPARE(program.answers.previewed, QStringList{file});
        QVERIFY(!takenDuring);

        // Two files, or a screen open: not taken.
        QMimeData two;
        two.setUrls({QUrl::fromLocalFile(file), QUrl::fromLocalFile(file)});
        QDragEnterEvent twoEnter(at, Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&program.main, &twoEnter);
        QVERIFY(!twoEnter.isAccepted());
        program.Press(1005);
        QDragEnterEvent covered(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&program.main, &covered);
        QVERIFY(!covered.isAccepted());
        QDropEvent late(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&program.main, &late);
        // Gives a preview that might have been queued by the late drop the chance to open before
        // the count is checked. It must still be 1, from the first drop.
        QCoreApplication::processEvents();
        QCOMPARE(program.answers.previewed.size(), 1);
    }

    // Exports to a new name, a name without extension, an existing file, a folder and the data
    // file in turn. Each step starts with the files left by the one before, so their order
    // matters.
    void exportWritesTheCsvOfTheCommandLineOrSaysWhyNot() {
        QTemporaryDir dir;
        const QString data = dir.filePath("draws.bin");
        Program program(data.toStdString());
        // Adds draw 248 in memory only, so the history has 249 draws and the exported file cannot
        // be mistaken for the built-in history.
        program.state.history.store =
            *StoreWithAppended(DrawStore::BuiltIn(), {{TestRecord(248)}}, nullptr);
        const QString out = dir.filePath("out/history.csv");
        QVERIFY(QDir().mkpath(dir.filePath("out")));
        program.answers.exportFile = out;
        program.menu->Export();
        QVERIFY(program.answers.suggestions.last().endsWith("/keno-history.csv"));
        QVERIFY(program.answers.warned.isEmpty());
        const std::string csv = HistoryCsv(program.state.history.store);
        QVERIFY(FileBytes(out) == std::vector<std::uint8_t>(csv.begin(), csv.end()));
        // Read back, it is the stored history: all present, and a whole history to replace.
        auto dialog = Preview(out, program.state, program.answers);
        QCOMPARE(dialog->Shown("dateColumn"), QString("1 (date)"));
        QCOMPARE(dialog->Shown("numberColumns"), QString("2 .. 21 (n1 .. n20)"));
        // The 248 built-in draws and the added one are all found again, so there is nothing to
        // import. The file does hold the history from draw 0, so Replace is offered.
        QCOMPARE(dialog->Shown("present"), QString::number(Stored + 1));
        QVERIFY(!dialog->ImportButton()->isEnabled());
        QVERIFY(dialog->ReplaceButton()->isVisibleTo(dialog.get()));
        // The next export suggests the folder of the last one.
        program.menu->Export();
        QCOMPARE(program.answers.suggestions.last(), dir.filePath("out/keno-history.csv"));

        QCOMPARE(program.answers.informed.last(), QString("Exported 249 draws to " + out + "."));

        // A name without an extension gets ".csv"; an existing file is replaced only when
        // the user says so.
        program.answers.questions.clear();
        program.answers.exportFile = dir.filePath("out/typed");
        program.menu->Export();
        QVERIFY(FileBytes(dir.filePath("out/typed.csv")) ==
                std::vector<std::uint8_t>(csv.begin(), csv.end()));
        QVERIFY(!QFile::exists(dir.filePath("out/typed")));
        QVERIFY(program.answers.questions.isEmpty());
        // Puts three known bytes in the file, to tell a refused export from one that wrote. It is
        // closed before the export so that the bytes are on disk.
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        program.answers.confirmReplace = false;
        program.answers.exportFile = out;
        program.menu->Export();
        QCOMPARE(program.answers.questions.size(), 1);  // after ".csv" was settled
        QVERIFY(program.answers.questions[0].startsWith(out + " already exists"));
        QVERIFY(FileBytes(out) == std::vector<std::uint8_t>({'o', 'l', 'd'}));
        // The same export with yes as the answer replaces the three bytes with the full CSV.
        program.answers.confirmReplace = true;
        program.menu->Export();
        QVERIFY(FileBytes(out) == std::vector<std::uint8_t>(csv.begin(), csv.end()));

        // A folder in the way, and the data file itself (asked about nothing): refused,
        // nothing written.
        QVERIFY(QFile(data).open(QIODevice::WriteOnly));
        const std::vector<std::uint8_t> dataBytes = FileBytes(data);
        QVERIFY(QDir().mkpath(dir.filePath("folder.csv")));
        for (const QString& bad : {dir.filePath("folder.csv"), data}) {
            program.answers.warned.clear();
            // Cleared in each round, so the check after the loop speaks for the last target, the
            // data file.
            program.answers.questions.clear();
            program.answers.exportFile = bad;
            program.menu->Export();
            QCOMPARE(program.answers.warned.size(), 1);
            QVERIFY2(program.answers.warned[0].contains("cannot write " + bad),
                     qPrintable(program.answers.warned[0]));
        }
        QVERIFY(program.answers.questions.isEmpty());
        QVERIFY(FileBytes(data) == dataBytes);
    }

    // The columns' roles are the reader's, set from the values; setting them reads the rows
    // again at once, and only a role of each kind that places a draw lets the import go.
    void eachColumnsRoleCanBeSetAndTheRowsAreReadAgain() {
        QTemporaryDir dir;
        // A bonus number of 1..70 after the 20: which 20 are the draw's the values leave open.
        std::string text;
        for (int d = 248; d <= 250; ++d) {
            // Works on a sorted copy, so each row lists its twenty numbers in ascending order with
            // the extra one at the end.
            DrawRecord numbers = TestRecord(d);
            std::sort(numbers.begin(), numbers.end());
            text += IsoDateOfDraw(d);
            for (std::uint8_t n : numbers) {
                text += "," + std::to_string(n);
            }
            int bonus = 1;
            // Takes the smallest number from 1 up that is not in the draw: with 1, 2 and 4 drawn
            // it is 3. Twenty numbers cannot cover 1 to 21, so the search ends at 21 at the
            // latest, and the row has 21 different numbers.
            while (std::find(numbers.begin(), numbers.end(), bonus) != numbers.end()) {
                ++bonus;
            }
            text += "," + std::to_string(bonus) + "\n";
        }
        AppState state;
        Answers answers;
        auto dialog = Preview(Write(dir, "bonus.csv", text), state, answers);
        // One date, twenty numbers and the bonus make 22 columns, each with its own role box.
        QCOMPARE(dialog->ColumnRoles().size(), 22);
        QVERIFY(!dialog->ImportButton()->isEnabled());
        QVERIFY2(dialog->FaultList()->item(0)->text().contains(
                     "set the role of the draw's 20 columns to Number and of the others to Skip"),
                 qPrintable(dialog->FaultList()->item(0)->text()));
        NoOptionNamed(*dialog);
        QCOMPARE(dialog->ColumnRoles()[0]->accessibleName(), QString("Role of column 1"));
        // Picks a role by its text, as a user would, so the test does not depend on the order of
        // the entries. Each call makes the preview read the rows again, and the states in between
        // may be incomplete.
        const auto set = [&dialog](int column, const QString& role) {
            QComboBox* box = dialog->ColumnRoles()[column];
            box->setCurrentIndex(box->findText(role));
        };
        set(0, "Date");
        for (int c = 1; c <= 20; ++c) {
            set(c, "Number");
        }
        set(21, "Number");  // 21 numbers place no draw: said, and nothing imports
        QVERIFY2(dialog->Shown("advice").contains("21 to Number"),
                 qPrintable(dialog->Shown("advice")));
        QVERIFY(!dialog->ImportButton()->isEnabled());
        set(21, "Skip");
        QCOMPARE(dialog->Shown("newDraws"), QString("3"));
        // The file has no header line, so the skipped column can only be named by its position.
        QCOMPARE(dialog->Shown("numberColumns"), QString("2 .. 21; skipped: column 22"));
        QVERIFY(dialog->ImportButton()->isEnabled());
    }

    // Two draws a day: nothing imports until the draw to keep is chosen, then that one does.
    void theDrawOfTheDayIsAskedForAndTaken() {
        QTemporaryDir dir;
        std::string text = "Draw Date,Draw Time,Winning Numbers\n";
        for (int d = 248; d <= 250; ++d) {
            // Each day gets a 12:00 row with the numbers of Other(d) and a 19:00 row with those of
            // TestRecord(d). The numbers differ, so the result shows which of the two rows was
            // taken.
            for (const auto& [time, record] :
                 {std::pair{"12:00", Other(d)}, {"19:00", TestRecord(d)}}) {
                text += IsoDateOfDraw(d) + "," + time + ",\"";
                for (std::size_t j = 0; j < record.size(); ++j) {
                    text += (j == 0 ? "" : " ") + std::to_string(record[j]);
                }
                text += "\"\n";
            }
        }
        AppState state;
        Answers answers;
        auto dialog = Preview(Write(dir, "two.csv", text), state, answers);
        QVERIFY(dialog->DrawOfDay()->isVisibleTo(dialog.get()));
        QVERIFY(!dialog->ImportButton()->isEnabled());
        QVERIFY2(dialog->Shown("advice").contains("up to 2 draws a day"),
                 qPrintable(dialog->Shown("advice")));
        NoOptionNamed(*dialog);
        QCOMPARE(dialog->DrawOfDay()->count(), 4);  // choose, 1st, 2nd, last
        dialog->DrawOfDay()->setCurrentIndex(2);
        // Setting the index from code does not emit activated, which QComboBox sends only for a
        // choice by the user. The test emits it itself so that the dialog takes this as the
        // answer.
        emit dialog->DrawOfDay()->activated(2);
        QCOMPARE(dialog->Shown("newDraws"), QString("3"));
        QVERIFY(dialog->ImportButton()->isEnabled());
        // Entry 2 stands for the second draw of the day, the 19:00 row. Had the first been taken,
        // the numbers would be those of TestRecord(253).
        QVERIFY(dialog->Preview().Report().draws.front() == TestRecord(248));

        // A file of one draw a day shows no such choice.
        auto one = Preview(Write(dir, "one.csv", Csv(Draws(248, 250))), state, answers);
        QVERIFY(!one->DrawOfDay()->isVisibleTo(one.get()));
        QVERIFY(!one->TimeZone()->isVisibleTo(one.get()));
    }

    // JSON records with epoch times: the zone is asked for, and the dates follow it.
    void epochTimesAskForTheirZone() {
        QTemporaryDir dir;
        std::string json = "[";
        for (int d = 248; d <= 250; ++d) {
            // Counts the seconds from 1970 to midnight UTC of the day of the draw and adds 18
            // hours. In January Paris is one hour ahead of UTC, so 18:00 becomes 19:00 on the same
            // day and draw 248 stays on 1997-01-02.
            const auto seconds =
                std::chrono::sys_days{DayOfDraw(d)}.time_since_epoch() / std::chrono::seconds(1) +
                18 * 3600;
            json += std::string(d == 248 ? "" : ",") + "{\"drawTime\": " + std::to_string(seconds) +
                    ", \"numbers\": [";
            const DrawRecord record = TestRecord(d);
            for (std::size_t j = 0; j < record.size(); ++j) {
                json += (j == 0 ? "" : ",") + std::to_string(record[j]);
            }
            json += "]}";
        }
        json += "]";
        AppState state;
        Answers answers;
        auto dialog = Preview(Write(dir, "epoch.json", json), state, answers);
        QVERIFY(dialog->TimeZone()->isVisibleTo(dialog.get()));
        QVERIFY(!dialog->ImportButton()->isEnabled());
        QVERIFY(dialog->Shown("found").startsWith("JSON records"));
        NoOptionNamed(*dialog);
        const int paris = dialog->TimeZone()->findText("Europe/Paris");
        // findText gives -1 for a text that is not in the list. Asking for more than 0 also rules
        // out the first entry.
        QVERIFY(paris > 0);
        dialog->TimeZone()->setCurrentIndex(paris);
        // As with the draw of the day, the signal of a choice by the user has to be sent by hand
        // after setting the index.
        emit dialog->TimeZone()->activated(paris);
        QCOMPARE(dialog->Shown("newDraws"), QString("3"));
        QCOMPARE(dialog->Shown("firstNew"), QString("1997-01-02 (draw 248)"));
        QVERIFY(dialog->ImportButton()->isEnabled());
    }

    // Update from the Web downloads from a server inside the test: a good file is previewed
    // and imported, a failure is said and writes nothing, and an unchanged file says so
    // without a preview.
    void updateFromTheWebPreviewsWhatItDownloads() {
        test::LocalWebServer server;
        QVERIFY(server.Listening());
        const std::string csv = Csv(Draws(246, 250));
        // The last field is the tag sent along with the file. The program has to return it with
        // the next request, so that the server can say the file has not changed.
        server.Answer("/keno.csv", {200,
                                    "OK",
                                    {},
                                    QByteArray::fromStdString(csv),
                                    test::WebAnswer::Send::Whole,
                                    "\"a1\""});
        QTemporaryDir dir;
        const QString data = dir.filePath("keno/draws.bin");
        Program program(data.toStdString());
        QCOMPARE(program.menu->UpdateAction()->text(), QString("&Update from the Web..."));
        QCOMPARE(program.menu->UpdateAction()->shortcut(), QKeySequence("Ctrl+U"));

        // Not found: said, nothing previewed, nothing written.
        program.answers.address = QString::fromLatin1(server.Url("/missing.csv"));
        program.menu->UpdateFromWeb();
        QCOMPARE(program.answers.warned.size(), 1);
        QVERIFY2(program.answers.warned[0].contains(": 404 Not Found"),
                 qPrintable(program.answers.warned[0]));
        QVERIFY(program.answers.previewed.isEmpty());
        // A failed download must not create the data file, not even with the unchanged history.
        QVERIFY(!QFile::exists(data));

        // Found: the preview of the download, then the import.
        program.answers.address = QString::fromLatin1(server.Url("/keno.csv"));
        program.answers.onPreview = [](ImportPreviewDialog& dialog) {
            QCOMPARE(dialog.Shown("file"), dialog.Preview().Path());
            QCOMPARE(dialog.Shown("newDraws"), QString("3"));
            Click(dialog.ImportButton());
        };
        program.menu->UpdateFromWeb();
        // The preview names the web address as its source, and not a local file that the download
        // may have passed through.
        QCOMPARE(program.answers.previewed, QStringList{program.answers.address});
        // The address that failed is remembered too, so the user can correct it and need not type
        // it again.
        QCOMPARE(program.answers.rememberedAddresses.last(),
                 QString::fromLatin1(server.Url("/missing.csv")));
        QVERIFY2(program.answers.informed.last().startsWith("Added 3 draws from " +
                                                            program.answers.address),
                 qPrintable(program.answers.informed.last()));
        const std::vector<std::uint8_t> saved = FileBytes(data);
        // The 248 stored draws and the three new ones make 251.
        QCOMPARE(program.state.history.store.DrawCount(), 251);
        QVERIFY(saved == program.state.history.store.ToBytes());

        // Asked again, the server says the file is the same: no preview, no write.
        program.answers.onPreview = nullptr;
        program.menu->UpdateFromWeb();
        QCOMPARE(program.answers.rememberedAddresses.last(), program.answers.address);
        // The request carries the tag from the first download, so the answer of no new results
        // comes from asking the server and not from skipping the request.
        QVERIFY(server.LastHeaders().contains("If-None-Match: \"a1\""));
        QCOMPARE(program.answers.previewed.size(), 1);
        QVERIFY2(program.answers.informed.last().endsWith("no new results."),
                 qPrintable(program.answers.informed.last()));
        QVERIFY(FileBytes(data) == saved);

        // Not a web address.
        program.answers.address = "keno.csv";
        program.menu->UpdateFromWeb();
        QVERIFY(program.answers.warned.last().contains("is not a web address"));
    }

    // Runs one slow and one quick task under the same probe timer. The slow one must show its
    // progress dialog and leave the event loop running; the quick one must finish before a dialog
    // appears.
    void longWorkShowsProgressAndTheLoopKeepsRunning() {
        QWidget window;
        int ticks = 0;
        bool shown = false;
        QTimer probe;  // runs only while the event loop does
        QObject::connect(&probe, &QTimer::timeout, [&] {
            ++ticks;
            // The dialog is looked up on each tick, because it exists only for part of the task
            // and is gone by the time RunLongTask returns.
            for (QProgressDialog* p : window.findChildren<QProgressDialog*>()) {
                shown = shown || (p->isVisible() && p->labelText() == "Working...");
            }
        });
        probe.start(20);
        // The work lasts 300 ms longer than the delay before the progress dialog appears, which
        // leaves the probe time to see it.
        RunLongTask(&window, "Working...", [] { QThread::msleep(ProgressAfterMs + 300); });
        QVERIFY(shown);
        // At one tick every 20 ms, the last 300 ms alone have room for about 15. Asking for 10
        // leaves some slack on a busy machine, while a blocked event loop would give next to none.
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
        QVERIFY(window.findChildren<QProgressDialog*>().isEmpty());

        // Quick work shows nothing.
        shown = false;
        bool ran = false;
        RunLongTask(&window, "Working...", [&ran] { ran = true; });
        // ran is read right after the call, so this also shows that RunLongTask returns only once
        // the work is done.
        QVERIFY(ran);
        QVERIFY(!shown);
    }
};

// Supplies main with a QApplication and runs the slots. The class with Q_OBJECT is defined in this
// source file and not in a header, so the generated moc code has to be included after it.
QTEST_MAIN(DataMenuFlowsTest)
#include "DataMenuFlowsTest.moc"
