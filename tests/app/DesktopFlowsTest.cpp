// Desktop manners of the window program: nothing typed is lost without a question, a file
// changed on disk is read again rather than only refused, the grid and the menus answer
// the keyboard, and the main window says what it holds.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Application.h"
#include "app/DataMenu.h"
#include "data/DataFile.h"
#include "data/DataFileWriter.h"
#include "data/DataPath.h"
#include "data/HistoryBuild.h"
#include "framework/core/Ids.h"
#include "framework/core/NumberGridKeys.h"
#include "framework/window/MenuBuilder.h"
#include "framework/window/WindowStack.h"
#include "screens/HistoryAsOf.h"
#include "screens/ScreenRegistry.h"
#include "screens/entry/EnterNewData.h"
#include "stats/AsOf.h"
#include "tests/CatalogGuard.h"
#include "tests/TestHistory.h"
#include "tests/app/FlowHelpers.h"

using namespace keno;

namespace {

using namespace keno::test;
using Answer = WindowStack::UnsavedAnswer;

// The built-in history: draws 0..247, the last on Wednesday January 1, 1997.
constexpr int Stored = 248;

// The program's windows over a data file, not shown; the test answers every question.
struct Program {
    AppState state;
    int quits = 0;
    WindowStack windows{state, Screens(), [this] { ++quits; }};
    ScreenWindow* main = nullptr;
    DataMenu* menu = nullptr;

    Answer unsavedAnswer = Answer::Cancel;
    QStringList unsavedAsked;
    QList<bool> canSave;
    bool reloadAnswer = true;
    bool questionAnswer = false;
    QStringList reloadAsked, questionsAsked, informed, warned, helpShown;

    // asOf: the history as it stood after that draw, read only.
    explicit Program(const QString& path, std::optional<int> asOf = {}) {
        ReadIntoState(state, path, MissingDataFile::UseBuiltIn);
        QString refused;
        if (asOf && !UseHistoryAsOf(state.history, *asOf, "as of", &refused)) {
            qFatal("%s", qPrintable(refused));
        }
        windows.SetShowWindows(false);
        windows.SetRunDialogsModally(false);
        windows.SetAskUnsaved([this](QWidget*, const QString& text, bool save) {
            unsavedAsked << text;
            canSave << save;
            return unsavedAnswer;
        });
        windows.SetAskReload([this](QWidget*, const QString& text) {
            reloadAsked << text;
            return reloadAnswer;
        });
        windows.SetAskQuestion([this](QWidget*, const QString& text) {
            questionsAsked << text;
            return questionAnswer;
        });
        const UserPrompts user{[](QWidget*, const QString&) { return true; },
                               [this](QWidget*, const QString& text) { informed << text; },
                               [this](QWidget*, const QString& text) { warned << text; }};
        menu = &OpenMainWindow(
            windows, state,
            DataMenuPrompts{[](QWidget*, const QString&) { return QString(); },
                            [](QWidget*, const QString&) { return QString(); },
                            [](ImportPreviewDialog&) {}, user,
                            [](QWidget*, const QString&) { return QString(); },
                            [this](QWidget*, const QString& title, const QString& text) {
                                helpShown << title;
                                informed << text;
                            }});
        main = windows.MainWindow();
    }
    ScreenWindow& Top() const { return *windows.Top(); }
    void Press(int button) {
        QPushButton* b = Top().Button(button);
        QVERIFY2(b != nullptr, qPrintable(QString::number(button)));
        QTest::mouseClick(b, Qt::LeftButton);
        Settle();
    }
    void PressNumber(int n) {
        QTest::mouseClick(Top().Client(), Qt::LeftButton, {}, NumberCentre(n));
    }
    // Main window -> "Enter New or Change Old Data" -> steps -> "Enter/Change Data".
    void OpenEntry(const std::vector<int>& steps) {
        Press(1006);
        for (int id : steps)
            Press(id);
        Press(ids::OpenSecondStageButton);
        QCOMPARE(state.navigation.ScreenCode(), entry::Code);
    }
    const entry::EditSlotArray& Edit() const { return entry::Own(state).edit; }
    // Clears the numbers shown and chooses 51..70 instead; the numbers then on screen.
    entry::EditSlotArray TypeNewDraw() {
        const entry::EditSlotArray shown = Edit();  // a copy: each press re-sorts the slots
        for (int n : shown)
            if (n != 0)
                PressNumber(n);
        for (int n = 51; n <= 70; ++n)
            PressNumber(n);
        return Edit();
    }
};

// A data file holding these draws, as the program saves it.
QString DataFile(const QTemporaryDir& dir, const DrawStore& store, const QString& name = "d.bin") {
    const QString path = dir.filePath(name);
    WriteDataFile(path, store);
    return path;
}

DrawStore WithDraws(int count) {
    std::vector<DrawRecord> added;
    for (int d = Stored; d < count; ++d)
        added.push_back(TestRecord(d));
    return *StoreWithAppended(DrawStore::BuiltIn(), added, nullptr);
}

entry::EditSlotArray Sorted(entry::EditSlotArray edit) {
    std::sort(edit.begin(), edit.end());
    return edit;
}

DrawRecord Record(const entry::EditSlotArray& numbers) {
    DrawRecord record{};
    std::copy(numbers.begin(), numbers.end(), record.begin());
    return record;
}

void TypeKeys(QWidget* widget, const QString& keys) {
    for (const QChar c : keys) {
        QTest::keyClick(widget, c.toLatin1());
    }
}

}  // namespace

class DesktopFlowsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        KENO_SKIP_WITHOUT_SOUND_CATALOG();
        PrepareApplication();
    }

    // Arrows move the cursor by a column (ten) or a row (one), Space and Enter choose or
    // clear the number under it, typed digits go to their number; the grid then shows
    // exactly what a whole repaint shows.
    void theEntryGridAnswersTheKeyboard() {
        QTemporaryDir dir;
        Program program(dir.filePath("d.bin"));
        program.OpenEntry({1025});  // the next new draw: an empty grid
        ScreenWindow& entry = program.Top();
        QWidget* grid = entry.Client();
        const QImage untouched = entry.BackingImage().copy();
        QCOMPARE(entry::Own(program.state).cursor, 0);

        QTest::keyClick(grid, Qt::Key_Down);  // the first key shows the cursor on 1
        QCOMPARE(entry::Own(program.state).cursor, 1);
        QVERIFY(entry.BackingImage() != untouched);
        const entry::EntryRect frame = entry::CursorFrame(1);
        QCOMPARE(Pixel(entry, frame.left, frame.top), QColor(0, 0, 0));
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
            QTest::keyClick(grid, key);
        QCOMPARE(entry::Own(program.state).cursor, 12);
        QCOMPARE(Pixel(entry, frame.left, frame.top), LightGrey);  // the old frame is gone
        QTest::keyClick(grid, Qt::Key_Space);
        TypeKeys(grid, "17");
        QCOMPARE(entry::Own(program.state).cursor, 17);
        QTest::keyClick(grid, Qt::Key_Return);
        TypeKeys(grid, "7");
        QTest::keyClick(grid, Qt::Key_Enter);
        TypeKeys(grid, "73");  // no 73: the 3 alone
        QTest::keyClick(grid, Qt::Key_Space);
        const entry::EditSlotArray chosen = Sorted(program.Edit());
        QCOMPARE(std::vector<int>(chosen.begin() + 15, chosen.end()),
                 (std::vector<int>{0, 3, 7, 12, 17}));
        TypeKeys(grid, "17 ");  // Space clears a chosen number
        QCOMPARE(std::count(program.Edit().begin(), program.Edit().end(), 17), 0);
        QCOMPARE(Pixel(entry, 51 + 39, 48 + 37 * 6 + 10), LightGrey);  // 17's mark cleared
        QCOMPARE(Pixel(entry, 51, 48 + 37 * 6 + 10), Red);             // 7's mark
        const QImage stepped = entry.BackingImage().copy();
        QCOMPARE(stepped, FullRepaint(entry));

        // The edges stop the cursor.
        TypeKeys(grid, "70");
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down})
            QTest::keyClick(grid, key);
        QCOMPARE(entry::Own(program.state).cursor, 70);
        // Home and End go to the grid's first and last number, as on the pick dialog.
        QTest::keyClick(grid, Qt::Key_Home);
        QCOMPARE(entry::Own(program.state).cursor, 1);
        QTest::keyClick(grid, Qt::Key_End);
        QCOMPARE(entry::Own(program.state).cursor, 70);
        QCOMPARE(entry.BackingImage(), FullRepaint(entry));

        // A focused button takes Enter as a press: here "Exit without Saving".
        QPushButton* exit = entry.Button(ids::SecondStageExitButton);
        exit->setFocus();
        QTest::keyClick(exit, Qt::Key_Return);
        Settle();
        QCOMPARE(program.state.navigation.ScreenCode(), 7);
    }

    void theCursorStopsAtTheEdgesAndDigitsMakeNumbers_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("right across") << 1 << int(Key::Right) << 11;
        QTest::newRow("left at the first column") << 5 << int(Key::Left) << 5;
        QTest::newRow("right at the last column") << 65 << int(Key::Right) << 65;
        QTest::newRow("down a column") << 9 << int(Key::Down) << 10;
        QTest::newRow("down at the bottom") << 10 << int(Key::Down) << 10;
        QTest::newRow("up at the top") << 21 << int(Key::Up) << 21;
        QTest::newRow("up") << 22 << int(Key::Up) << 21;
        QTest::newRow("home") << 45 << int(Key::Home) << 1;
        QTest::newRow("end") << 5 << int(Key::End) << 70;
        QTest::newRow("the first arrow") << 0 << int(Key::Left) << 1;
        QTest::newRow("end before any other key") << 0 << int(Key::End) << 70;
        QTest::newRow("space moves nothing") << 33 << int(Key::Space) << 33;
    }
    void theCursorStopsAtTheEdgesAndDigitsMakeNumbers() {
        QFETCH(int, number);
        QFETCH(int, key);
        QFETCH(int, expected);
        QCOMPARE(GridCursorMove(number, static_cast<Key>(key)), expected);
        // Typed digits: two make a number of the grid, else the last starts anew.
        QCOMPARE(GridTypedNumber(0, 7), 7);
        QCOMPARE(GridTypedNumber(7, 0), 70);
        QCOMPARE(GridTypedNumber(7, 1), 1);
        QCOMPARE(GridTypedNumber(17, 5), 5);
        QCOMPARE(GridTypedNumber(0, 0), 0);
    }

    // Closing the main window over unsaved numbers asks first: Cancel keeps everything,
    // Save saves through the screen's own button, Discard leaves the numbers.
    void closingWithUnsavedNumbersAsks() {
        QTemporaryDir dir;
        const QString path = DataFile(dir, DrawStore::BuiltIn());
        Program program(path);
        program.OpenEntry({});  // the last draw, 247
        ScreenWindow* entry = &program.Top();
        QVERIFY(!program.main->close());
        QCOMPARE(program.quits, 1);  // nothing changed: no question
        QVERIFY(program.unsavedAsked.isEmpty());

        Program asked(path);
        asked.OpenEntry({});
        entry = &asked.Top();
        asked.PressNumber(asked.Edit()[0]);  // 19 numbers: nothing to save yet
        asked.unsavedAnswer = Answer::Save;
        asked.main->close();
        QCOMPARE(asked.unsavedAsked.size(), 1);
        QVERIFY2(asked.unsavedAsked[0].contains("19 of 20 numbers for Wednesday January  1, 1997"),
                 qPrintable(asked.unsavedAsked[0]));
        QCOMPARE(asked.canSave[0], false);
        QCOMPARE(asked.quits, 0);

        asked.PressNumber(70);
        asked.unsavedAnswer = Answer::Cancel;
        asked.main->close();
        QCOMPARE(asked.canSave[1], true);
        QCOMPARE(asked.quits, 0);
        QCOMPARE(&asked.Top(), entry);

        asked.unsavedAnswer = Answer::Save;
        const entry::EditSlotArray typed = Sorted(asked.Edit());
        asked.main->close();
        Settle();
        QCOMPARE(asked.quits, 1);
        StoreError error;
        const std::optional<LoadedStore> saved =
            LoadDataFile(path, MissingDataFile::Refuse, &error);
        QVERIFY(saved.has_value());
        QCOMPARE(saved->store.History(Stored - 1), Record(typed));

        // Escape and the close button on the screen ask the same before it closes.
        Program escaped(path);
        escaped.OpenEntry({1025});
        escaped.PressNumber(5);
        escaped.unsavedAnswer = Answer::Cancel;
        QTest::keyClick(escaped.Top().Client(), Qt::Key_Escape);
        QVERIFY(!escaped.Top().close());
        Settle();
        QCOMPARE(escaped.unsavedAsked.size(), 2);
        QCOMPARE(escaped.state.navigation.ScreenCode(), entry::Code);
        escaped.unsavedAnswer = Answer::Discard;
        QTest::keyClick(escaped.Top().Client(), Qt::Key_Escape);
        Settle();
        QCOMPARE(escaped.state.navigation.ScreenCode(), 7);
        QCOMPARE(escaped.quits, 0);

        // Discard leaves by the screen's Exit: the file stays as saved.
        Program discarded(path);
        discarded.OpenEntry({1025});
        discarded.PressNumber(5);
        discarded.unsavedAnswer = Answer::Discard;
        discarded.main->close();
        Settle();
        QCOMPARE(discarded.quits, 1);
        QCOMPARE(discarded.state.navigation.ScreenCode(), 7);
        QCOMPARE(LoadDataFile(path, MissingDataFile::Refuse, &error)->store.ToBytes(),
                 saved->store.ToBytes());
    }

    // Escape on the main window ends nothing (one Escape too many, leaving a menu, once
    // ended the program); Data > Quit, Ctrl+Q from any of its windows, ends it, asking first
    // about unsaved work as the close button does.
    void escapeEndsNothingAndQuitAsksFirst() {
        QTemporaryDir dir;
        Program program(DataFile(dir, DrawStore::BuiltIn()));
        QTest::keyClick(program.main->Client(), Qt::Key_Escape);
        QCOMPARE(program.quits, 0);
        QAction* quit = program.menu->QuitAction();
        QCOMPARE(quit->text(), QString("&Quit"));
        QCOMPARE(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QCOMPARE(quit->shortcutContext(), Qt::ApplicationShortcut);
        QCOMPARE(program.menu->Menu()->actions().last(), quit);

        // From the entry screen, shown and active, with numbers not saved: asked first.
        program.OpenEntry({1025});
        program.PressNumber(5);
        program.main->show();  // as in the program, under the screens
        program.Top().show();
        QApplication::setActiveWindow(&program.Top());
        QVERIFY(QTest::qWaitForWindowActive(&program.Top()));
        QVERIFY(quit->isEnabled());  // while the rest of the menu is greyed
        QVERIFY(!program.menu->ImportAction()->isEnabled());
        program.unsavedAnswer = Answer::Cancel;
        QTest::keyClick(&program.Top(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(program.unsavedAsked.size(), 1);
        QCOMPARE(program.quits, 0);
        program.unsavedAnswer = Answer::Discard;
        QTest::keyClick(&program.Top(), Qt::Key_Q, Qt::ControlModifier);
        Settle();
        QCOMPARE(program.unsavedAsked.size(), 2);
        QCOMPARE(program.quits, 1);

        // As of a past date the item closes that window alone.
        Program asOf(DataFile(dir, MakeStore(400, 4), "as-of.bin"), 300);
        QCOMPARE(asOf.menu->QuitAction()->text(), QString("&Close Window"));
        QCOMPARE(asOf.menu->QuitAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
        QCOMPARE(asOf.menu->QuitAction()->shortcutContext(), Qt::WindowShortcut);
        asOf.menu->QuitAction()->trigger();
        QCOMPARE(asOf.quits, 1);
    }

    // Return held down acts once: its repeats press nothing. A held Return once saved the
    // draw, then pressed "Enter/Change Data" on the selection under it and opened the entry
    // screen again.
    void aHeldReturnActsOnce() {
        QTemporaryDir dir;
        Program program(DataFile(dir, DrawStore::BuiltIn()));
        program.OpenEntry({1025});
        program.TypeNewDraw();
        // Shown, as the keys reach them in the program.
        program.main->show();
        for (ScreenWindow* window : program.windows.Windows())
            window->show();
        QApplication::setActiveWindow(&program.Top());
        QVERIFY(QTest::qWaitForWindowActive(&program.Top()));
        const auto press = [](QWidget* to, bool repeat) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", repeat);
            QApplication::sendEvent(to, &key);
            Settle();
        };
        QPushButton* save = program.Top().Button(ids::SaveDrawButton);
        save->setFocus();
        press(save, false);
        QCOMPARE(program.state.navigation.ScreenCode(), 7);
        QCOMPARE(program.state.history.store.DrawCount(), Stored + 1);
        QPushButton* again = program.Top().Button(ids::OpenSecondStageButton);
        again->setFocus();
        press(again, true);  // the key still held
        press(again, true);
        QCOMPARE(program.state.navigation.ScreenCode(), 7);
        press(again, false);  // pressed anew, it opens the entry screen
        QCOMPARE(program.state.navigation.ScreenCode(), entry::Code);
        // Space on the grid repeats no more: its first press shows the cursor on 1, its
        // repeats would choose and clear 1 in turn.
        program.Top().Client()->setFocus();
        const entry::EditSlotArray shown = program.Edit();
        for (const bool repeat : {false, true, true, true}) {
            QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", repeat);
            QApplication::sendEvent(program.Top().Client(), &space);
        }
        QCOMPARE(entry::Own(program.state).cursor, 1);
        QCOMPARE(program.Edit(), shown);
        for (ScreenWindow* window : program.windows.Windows())
            window->hide();
    }

    // The question about unsaved work has an access key on each of its buttons, none twice.
    void theQuestionsButtonsHaveAccessKeys() {
        QTemporaryDir dir;
        Program program(DataFile(dir, DrawStore::BuiltIn()));
        program.windows.SetAskUnsaved({});  // the program's own message box
        program.windows.SetRunDialogsModally(true);
        program.OpenEntry({1025});
        program.TypeNewDraw();
        QStringList buttons;
        QStringList faults{"no question"};
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            faults = ControlKeyFaults(*box);
            for (const QAbstractButton* button : box->buttons())
                buttons << button->text();
            box->button(QMessageBox::Cancel)->click();
        });
        program.main->close();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"&Cancel", "&Discard", "&Save"}));
        QCOMPARE(program.quits, 0);
        QCOMPARE(program.state.navigation.ScreenCode(), entry::Code);
    }

    // F1 opens the help of the window it is pressed in: a screen's one help dialog, and on
    // the main window, whose Help menu holds them all, that menu.
    void f1OpensTheWindowsHelp() {
        QTemporaryDir dir;
        Program program(DataFile(dir, DrawStore::BuiltIn()));
        const auto active = [](QWidget& window) {
            window.show();
            QApplication::setActiveWindow(&window);
            return QTest::qWaitForWindowActive(&window);
        };
        for (const auto& [button, dialog] :
             {std::pair{1000, "DIALOG_1"}, std::pair{1006, "DIALOG_7a"}}) {
            program.Press(button);
            QVERIFY(active(program.Top()));
            QTest::keyClick(&program.Top(), Qt::Key_F1);
            QCOMPARE(program.windows.DialogsRun().back(), std::string(dialog));
            program.Press(program.Top().ExitButton());
        }
        QVERIFY(active(*program.main));
        const std::size_t run = program.windows.DialogsRun().size();
        QTest::keyClick(program.main, Qt::Key_F1);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QCOMPARE(WithoutAccessKey(menu->title()), QString("Help"));
        QCOMPARE(program.windows.DialogsRun().size(), run);
        QApplication::activePopupWidget()->close();
        program.main->hide();
    }

    // Another program changed the file: the save is refused with Reload; reading the file
    // again keeps the numbers on the same draw, and the next save goes through.
    void aRealChangeIsReadAgainAndTheNumbersAreKept() {
        const std::vector<int> steps;
        const int draw = Stored - 1;
        const int before = 182;  // its position before and after
        const int after = 181;
        QTemporaryDir dir;
        const QString path = DataFile(dir, DrawStore::BuiltIn());
        Program program(path);
        program.OpenEntry(steps);
        QCOMPARE(program.state.selection.RecentPosition, before);
        const std::string date = program.state.selection.DateText();
        const entry::EditSlotArray typed = program.TypeNewDraw();
        QVERIFY(entry::Own(program.state).dataValid);
        DataFile(dir, WithDraws(Stored + 1));  // another program adds draw 248

        // Declined: nothing is read or written, the numbers wait.
        program.reloadAnswer = false;
        program.Press(ids::SaveDrawButton);
        QCOMPARE(program.reloadAsked.size(), 1);
        QVERIFY2(program.reloadAsked[0].contains("changed on disk") &&
                     program.reloadAsked[0].contains("Reload reads the history"),
                 qPrintable(program.reloadAsked[0]));
        QCOMPARE(program.state.history.store.DrawCount(), Stored);
        QCOMPARE(program.Edit(), typed);

        program.reloadAnswer = true;
        program.Press(ids::SaveDrawButton);
        QCOMPARE(program.reloadAsked.size(), 2);
        QCOMPARE(program.state.history.store.DrawCount(), Stored + 1);
        QCOMPARE(program.state.navigation.ScreenCode(), entry::Code);
        QCOMPARE(program.Edit(), typed);
        QCOMPARE(program.state.selection.RecentPosition, after);
        QCOMPARE(program.state.selection.SelectedDraw, draw);
        QCOMPARE(program.state.selection.DateText(), date);
        QVERIFY(program.informed.last().startsWith("The history was read again.\n\n249 draws"));
        const QImage shown = program.Top().BackingImage().copy();
        QCOMPARE(shown, FullRepaint(program.Top()));

        program.Press(ids::SaveDrawButton);
        QCOMPARE(program.state.navigation.ScreenCode(), 7);
        StoreError error;
        const std::optional<LoadedStore> saved =
            LoadDataFile(path, MissingDataFile::Refuse, &error);
        QCOMPARE(saved->store.DrawCount(), Stored + 1);
        QCOMPARE(saved->store.History(draw), Record(Sorted(typed)));
        QCOMPARE(saved->store.History(Stored - 2), DrawStore::BuiltIn().History(Stored - 2));
        QCOMPARE(program.warned.size(), 0);
        QVERIFY(program.questionsAsked.isEmpty());
    }

    // A data file in a folder whose name is not UTF-8: the window's save goes to that file,
    // not to a new folder whose name was decoded and spelled again.
    void aSaveGoesToTheFileNamedWhateverItsBytes() {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path()) + "/caf\xe9";
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        const QString path = PathFromNative((folder + "/d.bin").toStdString());
        WriteDataFile(path, DrawStore::BuiltIn());
        {
            Program program(path);
            program.OpenEntry({1025});
            program.TypeNewDraw();
            program.Press(ids::SaveDrawButton);
            QCOMPARE(program.state.navigation.ScreenCode(), 7);
            QVERIFY(program.warned.isEmpty());
        }
        struct stat saved {};
        QCOMPARE(::stat((folder + "/d.bin").constData(), &saved), 0);
        QCOMPARE(saved.st_size, off_t{3660 + 249 * 20});
        const std::filesystem::directory_iterator entries(
            QFile::encodeName(dir.path()).toStdString());
        QCOMPARE(std::distance(begin(entries), end(entries)), 1);  // no other spelling made
        QCOMPARE(::unlink((folder + "/d.bin").constData()), 0);    // names QTemporaryDir
        QCOMPARE(::rmdir(folder.constData()), 0);                  // cannot spell
    }

    // The status line says the draws just saved from the entry screen, while the selection
    // is still open, as after an import or a reload; it once kept the old count until the
    // selection closed.
    void theStatusLineFollowsASaveFromTheEntryScreen() {
        QTemporaryDir dir;
        const QString path = DataFile(dir, DrawStore::BuiltIn());
        Program program(path);
        QVERIFY(program.main->StatusLine()->text().startsWith("248 draws"));
        program.OpenEntry({1025});
        program.TypeNewDraw();
        program.Press(ids::SaveDrawButton);
        QCOMPARE(program.state.navigation.ScreenCode(), 7);
        QTRY_VERIFY2(program.main->StatusLine()->text().startsWith(
                         "249 draws, the last on Thursday January 2, 1997\nData file: "),
                     qPrintable(program.main->StatusLine()->text()));
    }

    // A new draw whose day another program stored meanwhile: after Reload the screen says
    // so, with the stored numbers, and replaces them only when the user says Save; "Keep
    // the stored draw" shows them and writes nothing. Once the user's numbers silently
    // replaced the other program's draw.
    void aDrawStoredMeanwhileIsReplacedOnlyAfterAQuestion_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("Save") << true;
        QTest::newRow("Keep the stored draw") << false;
    }
    void aDrawStoredMeanwhileIsReplacedOnlyAfterAQuestion() {
        QFETCH(bool, save);
        QTemporaryDir dir;
        const QString path = DataFile(dir, DrawStore::BuiltIn());
        Program program(path);
        program.OpenEntry({1025});  // the next new draw, 1997-01-02
        QCOMPARE(program.state.selection.RecentPosition, 183);
        const entry::EditSlotArray typed = program.TypeNewDraw();
        DataFile(dir, WithDraws(Stored + 1));  // another program stores that day's draw
        const DrawRecord stored = TestRecord(Stored);

        program.questionAnswer = save;
        program.Press(ids::SaveDrawButton);
        QCOMPARE(program.reloadAsked.size(), 1);
        QCOMPARE(program.questionsAsked.size(), 1);
        QString numbers;
        entry::EditSlotArray storedSlots{};
        std::copy(stored.begin(), stored.end(), storedSlots.begin());
        for (int n : Sorted(storedSlots)) {
            numbers += " " + QString::number(n);
        }
        QCOMPARE(program.questionsAsked[0], "1997-01-02 now has a stored draw:" + numbers +
                                                ". Save will replace it with your numbers.");
        StoreError error;
        const std::optional<LoadedStore> file = LoadDataFile(path, MissingDataFile::Refuse, &error);
        QVERIFY2(file.has_value(), error.message.c_str());
        QCOMPARE(file->store.DrawCount(), Stored + 1);
        if (save) {
            QCOMPARE(program.state.navigation.ScreenCode(), 7);  // saved, back on the selection
            QCOMPARE(file->store.History(Stored), Record(Sorted(typed)));
        } else {
            QCOMPARE(program.state.navigation.ScreenCode(), entry::Code);
            QCOMPARE(file->store.History(Stored), stored);
            QCOMPARE(Sorted(program.Edit()), Sorted(storedSlots));
            QCOMPARE(program.state.selection.RecentPosition, 182);
            const QImage shown = program.Top().BackingImage().copy();
            QCOMPARE(shown, FullRepaint(program.Top()));
        }
        QCOMPARE(program.warned.size(), 0);
    }

    // A file touched, or copied away and put back, holds what was loaded: Save writes at
    // once, with no Reload offered and nothing read again.
    void anUnchangedFileIsSavedAfterATouchOrACopyBack_data() {
        QTest::addColumn<bool>("copyBack");
        QTest::newRow("touched") << false;
        QTest::newRow("a copy put back") << true;
    }
    void anUnchangedFileIsSavedAfterATouchOrACopyBack() {
        QFETCH(bool, copyBack);
        QTemporaryDir dir;
        const QString path = DataFile(dir, DrawStore::BuiltIn());
        Program program(path);
        program.OpenEntry({});  // the last draw, 247
        const entry::EditSlotArray typed = program.TypeNewDraw();
        QVERIFY(entry::Own(program.state).dataValid);

        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
        if (copyBack) {
            const QString copy = dir.filePath("copy.bin");
            QVERIFY(QFile::copy(path, copy));
            QCOMPARE(
                ::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()),
                0);
        } else {
            const timespec times[2] = {{946684800, 0}, {946684800, 0}};  // January 1, 2000
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        }
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
        QVERIFY(copyBack ? after.st_ino != before.st_ino
                         : after.st_mtim.tv_sec != before.st_mtim.tv_sec);

        program.Press(ids::SaveDrawButton);
        QVERIFY2(program.reloadAsked.isEmpty(), qPrintable(program.reloadAsked.join("\n")));
        QCOMPARE(program.warned.size(), 0);
        QCOMPARE(program.informed.size(), 0);
        QCOMPARE(program.state.navigation.ScreenCode(), 7);
        StoreError error;
        const std::optional<LoadedStore> saved =
            LoadDataFile(path, MissingDataFile::Refuse, &error);
        QVERIFY2(saved.has_value(), error.message.c_str());
        QCOMPARE(saved->store.DrawCount(), Stored);
        QCOMPARE(saved->store.History(Stored - 1), Record(Sorted(typed)));
        QCOMPARE(saved->store.History(Stored - 2), DrawStore::BuiltIn().History(Stored - 2));
    }

    // "Reload History" (F5) reads the file again at any time the main window is alone, and
    // the status line follows; a file that no longer reads changes nothing.
    void reloadHistoryReadsTheFileAgainAndTheStatusLineFollows() {
        QTemporaryDir dir;
        const QString missing = dir.filePath("none.bin");
        Program first(missing);
        QLabel* status = first.main->StatusLine();
        QVERIFY(status != nullptr);
        first.main->layout()->activate();
        QVERIFY(status->geometry().top() >= first.main->Client()->geometry().bottom());
        QCOMPARE(status->text(),
                 "The built-in draws are shown (248 draws, the last on "
                 "Wednesday January 1, 1997). Data > Import Published Results "
                 "(Ctrl+I) brings in the results.\nNo data file yet: " +
                     missing);
        // The whole text is seen: it wraps inside the window instead of running off its edge.
        QVERIFY(status->width() <= first.main->width());
        QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) > status->width());
        QVERIFY(status->height() >= 2 * status->fontMetrics().height());

        const QString path = DataFile(dir, DrawStore::BuiltIn());
        Program program(path);
        QAction* reload = program.menu->ReloadAction();
        QCOMPARE(reload->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(program.main->StatusLine()->text(),
                 "248 draws, the last on Wednesday January 1, 1997\nData file: " + path);
        DataFile(dir, WithDraws(1300));
        reload->trigger();
        QCOMPARE(program.state.history.store.DrawCount(), 1300);
        QVERIFY2(program.main->StatusLine()->text().startsWith("1,300 draws, the last on "),
                 qPrintable(program.main->StatusLine()->text()));

        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not draws") == 9);
        broken.close();
        reload->trigger();
        QCOMPARE(program.warned.size(), 1);
        QCOMPARE(program.state.history.store.DrawCount(), 1300);

        // Greyed while a screen is open, like the rest of the main menu.
        program.Press(1000);
        QVERIFY(!reload->isEnabled());
        program.Press(ids::FirstStageExitButton);
        QVERIFY(reload->isEnabled());
    }

    // The data file has a line of its own, never broken: a path too long for it loses its
    // middle on the screen and is whole in the tooltip and for a screen reader. What the
    // start noticed stays under it, whatever the line says later.
    void theStatusLineKeepsThePathWholeAndItsNotes() {
        QTemporaryDir dir;
        QString folder = dir.path();
        for (int i = 0; i < 4; ++i)
            folder += QString("/tarlowen-keno-history-%1").arg(i);
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/draws.bin";
        WriteDataFile(path, DrawStore::BuiltIn());
        Program program(path);
        QLabel* status = program.main->StatusLine();
        const QString whole =
            "248 draws, the last on Wednesday January 1, 1997\nData file: " + path;
        QCOMPARE(status->toolTip(), whole);
        QCOMPARE(status->accessibleName(), whole);
        // A line that is not cut has no tooltip, which would say the same again.
        Program shortPath(DataFile(dir, DrawStore::BuiltIn()));
        QCOMPARE(shortPath.main->StatusLine()->toolTip(), QString());
        const QStringList lines = status->text().split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QString("248 draws, the last on Wednesday January 1, 1997"));
        QVERIFY2(lines[1].startsWith("Data file: " + path.left(8)) &&
                     lines[1].contains(QChar(0x2026)) && lines[1].endsWith("-3/draws.bin"),
                 qPrintable(lines[1]));
        // Two lines wide of text, two rows on the screen: nothing wrapped.
        const int room = status->contentsRect().width();
        for (const QString& line : lines)
            QVERIFY2(status->fontMetrics().horizontalAdvance(line) <= room, qPrintable(line));
        QVERIFY(status->heightForWidth(status->width()) < 3 * status->fontMetrics().lineSpacing());

        program.menu->AddNote("--scale 2 does not fit the screen; showing the windows at 1.");
        QCOMPARE(status->text().split('\n').size(), 3);
        QVERIFY(
            status->text().endsWith("\n--scale 2 does not fit the screen; showing the "
                                    "windows at 1."));
        program.menu->ReloadAction()->trigger();
        QVERIFY(status->text().endsWith("showing the windows at 1."));
        QVERIFY(status->accessibleName().endsWith("showing the windows at 1."));
    }

    // As of a past date: Import and Reload greyed with the reason, the entry screen says at
    // once that it saves nothing, and the window stands beside a normal one.
    void anAsOfWindowIsReadOnlyFromTheStart() {
        QTemporaryDir dir;
        const QString path = DataFile(dir, MakeStore(400, 4));
        Program normal(path);
        Program program(path, 300);  // Sunday February 23, 1997
        for (QAction* action : {program.menu->ImportAction(), program.menu->ReloadAction()}) {
            QVERIFY(!action->isEnabled());
            QVERIFY(action->toolTip().contains("read only as of Sunday February 23, 1997"));
        }
        QVERIFY(program.menu->ExportAction()->isEnabled());
        QVERIFY(program.main->pos() != normal.main->pos());
        program.Press(1000);
        program.Press(ids::FirstStageExitButton);
        QVERIFY(!program.menu->ImportAction()->isEnabled());

        program.OpenEntry({});
        QCOMPARE(program.windows.ErrorsShown().size(), std::size_t{1});
        QVERIFY(program.windows.ErrorsShown()[0].find("is read only: nothing entered here is "
                                                      "saved") != std::string::npos);

        // The screen says it too, on the line that elsewhere says the draw can be saved: the
        // same history saved as a data file of its own shows the same screen but that line.
        // Each of the lines covers the other as the numbers go out and in.
        std::string why;
        const QString thatDay = DataFile(dir, *StoreAsOf(MakeStore(400, 4), 300, &why), "day.bin");
        Program same(thatDay);
        same.OpenEntry({});
        const QImage asOf = program.Top().BackingImage().copy();
        const QImage saved = same.Top().BackingImage().copy();
        QCOMPARE(asOf.size(), saved.size());
        QRect differs;
        for (int y = 0; y < asOf.height(); ++y)
            for (int x = 0; x < asOf.width(); ++x)
                if (asOf.pixel(x, y) != saved.pixel(x, y))
                    differs |= QRect(x, y, 1, 1);
        QVERIFY(!differs.isEmpty());
        QVERIFY2(differs.top() >= 418 && differs.bottom() < 436 && differs.left() >= 63 &&
                     differs.right() < 360,
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(differs.x())
                                .arg(differs.y())
                                .arg(differs.width())
                                .arg(differs.height())));
        const int number = entry::Own(program.state).edit[0];
        for (int press = 0; press < 3; ++press) {
            program.PressNumber(number);  // out, in, out
            const QImage drawn = program.Top().BackingImage().copy();
            QCOMPARE(drawn, FullRepaint(program.Top()));
        }
    }

    // The Help menu explains the Data menu; every menu of the main window has its letters.
    void theDataMenuHasItsHelpAndItsLetters() {
        QTemporaryDir dir;
        Program program(dir.filePath("d.bin"));
        QAction* help = program.menu->HelpAction();
        QVERIFY(help != nullptr);
        QCOMPARE(WithoutAccessKey(help->text()), QString("Importing and Exporting Results"));
        const QMenu* helpMenu = qobject_cast<QMenu*>(help->parent());
        QVERIFY(helpMenu != nullptr && helpMenu->actions().last() == help);
        help->trigger();
        QCOMPARE(program.helpShown, QStringList{"Importing and Exporting Results"});
        QCOMPARE(program.informed.size(), 1);
        for (const char* word : {"preview", "Reload History (F5)", "Export History"})
            QVERIFY2(program.informed[0].contains(word), word);
        QCOMPARE(program.main->MenuBar()->actions().front()->text(), QString("&Data"));
        const QStringList faults = AccessKeyFaults(*program.main);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));

        // Greyed while a screen is open.
        program.Press(1000);
        QVERIFY(!help->isEnabled());
    }

    // Shown and active: F10 and Alt with a title's letter open the menus.
    void theMenuBarOpensFromTheKeyboard() {
        QTemporaryDir dir;
        Program program(dir.filePath("d.bin"));
        program.main->show();
        QApplication::setActiveWindow(program.main);
        QVERIFY(QTest::qWaitForWindowActive(program.main));
        QMenuBar* bar = program.main->MenuBar();
        QTest::keyClick(program.main, Qt::Key_F10);
        QTRY_VERIFY(program.menu->Menu()->isVisible());
        program.menu->Menu()->close();
        QTRY_VERIFY(!program.menu->Menu()->isVisible());
        QTest::keyClick(program.main, Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QCOMPARE(WithoutAccessKey(bar->activeAction()->text()), QString("Analysis"));
        QApplication::activePopupWidget()->close();
        program.main->hide();
    }
};

QTEST_MAIN(DesktopFlowsTest)
#include "DesktopFlowsTest.moc"
