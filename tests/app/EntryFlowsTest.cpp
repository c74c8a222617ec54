/*
 * Drives the program's own windows by simulated clicks and checks the outcome in the shared
 * AppState, in the store of draws, in window pixels and on disk. A Program owns one state and the
 * WindowStack working on it, so a click on the top window shows its effect in both. OpenEntry goes
 * through the selection screen to the entry screen, where clicks toggle numbers before a save or
 * an exit. The tests cover a save read back by a second Program, a save that cannot succeed, and a
 * random set that outlives its window.
 */
#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <numeric>
#include <set>

#include "data/DataFile.h"
#include "framework/core/AppState.h"
#include "framework/window/MenuBuilder.h"
#include "framework/window/WindowStack.h"
#include "screens/ScreenRegistry.h"
#include "screens/entry/EnterNewData.h"
#include "screens/random/RandomGenerator.h"
#include "tests/CatalogGuard.h"
#include "tests/TestHistory.h"
#include "tests/app/FlowHelpers.h"

using namespace keno;

namespace {

using namespace keno::test;

// The program's windows, not shown, dialogs and error boxes not waited for.
struct Program {
    AppState state;
    // Has to be declared after state: members are built in this order and destroyed in reverse, so
    // state exists before the windows and until they are gone.
    WindowStack windows{state, Screens()};
    ScreenWindow* main = nullptr;

    explicit Program(DrawStore store, std::string path) {
        state.history = SavedTo(std::move(store), QString::fromStdString(path));
        // Both switches are set before the main window is built, so that not even this first
        // window is shown.
        windows.SetShowWindows(false);
        windows.SetRunDialogsModally(false);
        main = &windows.CreateMainWindow();
    }
    // Looked up anew at each call: after a press that opens or closes a screen, Top() is another
    // window.
    ScreenWindow& Top() const { return *windows.Top(); }
    void Press(int button) {
        QPushButton* b = Top().Button(button);
        QVERIFY2(b != nullptr, qPrintable(QString::number(button)));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A left-button press in the middle of number n's cell on "Enter New Data".
    void PressNumber(int n) {
        // The point is relative to the client area, not the window. For n = 23, column 22 / 10 = 2
        // and row 22 % 10 = 2 give (138, 134).
        QTest::mouseClick(Top().Client(), Qt::LeftButton, {}, NumberCentre(n));
    }
    // Main window -> "Enter New or Change Old Data" -> steps -> "Enter/Change Data".
    void OpenEntry(const std::vector<int>& steps) {
        Press(1006);
        QCOMPARE(state.navigation.ScreenCode(), 7);
        // The steps are button ids pressed on the selection screen to move its position; with
        // none, the entry screen opens on the draw selected at the start.
        for (int id : steps)
            Press(id);
        Press(1023);
        QCOMPARE(state.navigation.ScreenCode(), 13);
        QCOMPARE(Top().windowTitle(), QString("Enter New Data"));
    }
};

std::array<int, 20> Numbers(int first, int step) {
    std::array<int, 20> numbers{};
    for (int j = 0; j < 20; ++j)
        numbers[j] = first + step * j;
    return numbers;
}

DrawRecord Record(const std::array<int, 20>& numbers) {
    DrawRecord record{};
    std::copy(numbers.begin(), numbers.end(), record.begin());
    return record;
}

}  // namespace

// Each test starts from DrawStore::BuiltIn() in a Program of its own, so a draw saved by one test
// is not there for the next.
class EntryFlowsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        KENO_SKIP_WITHOUT_SOUND_CATALOG();
        PrepareApplication();
    }

    void aNewDrawIsSavedThroughTheWindowsAndReadAfterARestart() {
        QTemporaryDir dir;
        // The keno folder does not exist yet in the fresh temporary folder, so the save has to
        // make it too.
        const std::string path = dir.filePath("keno/draws.bin").toStdString();
        const std::array<int, 20> numbers = Numbers(3, 3);  // 3, 6, ..., 60
        {
            // The block ends this Program before the file is read, so the second one cannot take
            // the draw from its memory.
            Program program(DrawStore::BuiltIn(), path);
            program.OpenEntry({1025});  // position 183: the new draw
            ScreenWindow& entry = program.Top();
            // Windows() runs from the bottom up: main window 0, selection 1, entry screen on top.
            ScreenWindow* selection = program.windows.Windows()[1];
            QCOMPARE(program.state.selection.RecentPosition, 183);
            QCOMPARE(program.state.selection.DateText(), std::string("Thursday January  2, 1997"));
            QVERIFY(!IsMenuItemEnabled(selection->MenuBar(), 1151));
            QCOMPARE(entry::Own(program.state).edit, (std::array<int, 20>{}));

            // Stops one short, at 57; the 60 left over completes the draw further down.
            for (int j = 0; j < 19; ++j)
                program.PressNumber(numbers[j]);
            QVERIFY(!entry::Own(program.state).dataValid);
            program.Press(1000);  // 19 numbers: nothing happens
            QCOMPARE(&program.Top(), &entry);
            QCOMPARE(program.state.navigation.ScreenCode(), 13);

            // Deselect one and take it again: the step draws what a full paint draws.
            program.PressNumber(numbers[4]);
            // 15 stands in column 14 / 10 = 1 and row 14 % 10 = 4, centred on (99, 208). The pixel
            // read is (90, 206), light grey while the number is free and red once it is taken.
            QCOMPARE(Pixel(entry, 51 + 39 * 1, 48 + 37 * 4 + 10), LightGrey);  // 15's mark
            program.PressNumber(numbers[4]);
            QCOMPARE(Pixel(entry, 51 + 39 * 1, 48 + 37 * 4 + 10), Red);
            program.PressNumber(numbers[19]);
            QVERIFY(entry::Own(program.state).dataValid);
            // Compared index by index: 15 has to be back at index 4 although it was clicked again
            // after 57.
            QCOMPARE(entry::Own(program.state).edit, numbers);
            // Must be taken before FullRepaint, which repaints this same window; taken later, the
            // picture would be compared with itself.
            const QImage stepped = entry.BackingImage();
            QCOMPARE(stepped, FullRepaint(entry));

            program.Press(1000);
            // The save closed the entry screen and this lets its deletion run, so the reference
            // entry must not be used from here on.
            Settle();
            QCOMPARE(program.state.navigation.ScreenCode(), 7);
            QCOMPARE(&program.Top(), selection);
            QVERIFY(IsMenuItemEnabled(selection->MenuBar(), 1151));
            QVERIFY(program.windows.ErrorsShown().empty());
            const DrawStore& store = program.state.history.store;
            // The built-in draws end at 247, so the saved one is draw 248 and the count 249. The
            // newest draw stays at position 182: the recent positions shift by one, and the
            // selection moves from 183 to 182 with its draw.
            QCOMPARE(store.DrawCount(), 249);
            QCOMPARE(store.History(248), Record(numbers));
            QCOMPARE(store.Recent(182), Record(numbers));
            // The selection stays on the draw just saved and shows it.
            QCOMPARE(program.state.selection.RecentPosition, 182);
            QCOMPARE(program.state.selection.SelectedDraw, 248);
            QCOMPARE(program.state.selection.DateText(), std::string("Thursday January  2, 1997"));
            const QImage shown = selection->BackingImage();
            QCOMPARE(shown, FullRepaint(*selection));

            // The selection goes on from there: one more step ahead is the next new draw.
            program.Press(1025);
            QCOMPARE(program.state.selection.RecentPosition, 183);
            QCOMPARE(program.state.selection.SelectedDraw, 249);
            program.Press(1013);
            Settle();
            QCOMPARE(program.state.navigation.ScreenCode(), 0);
        }

        // The next start reads the data file.
        StoreError error;
        std::optional<LoadedStore> loaded =
            LoadDataFile(QString::fromStdString(path), MissingDataFile::Refuse, &error);
        QVERIFY2(loaded.has_value(), error.message.c_str());
        // Tells the saved draws from the built-in ones, which number 248.
        QVERIFY(loaded->fromFile);
        Program restarted(std::move(loaded->store), path);
        QCOMPARE(restarted.state.history.store.DrawCount(), 249);
        // Without a step the entry screen opens on the newest draw, now 248, so its numbers are
        // there and valid before any click.
        restarted.OpenEntry({});
        QCOMPARE(restarted.state.selection.SelectedDraw, 248);
        QCOMPARE(entry::Own(restarted.state).edit, numbers);
        QVERIFY(entry::Own(restarted.state).dataValid);
    }

    void aFailedSaveKeepsTheScreenAndTheNumbers() {
        QTemporaryDir dir;
        // A plain file stands where the path needs a folder, so the save fails whatever rights the
        // user running the test has.
        QFile blocker(dir.filePath("plain"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const std::string path = dir.filePath("plain/draws.bin").toStdString();
        Program program(DrawStore::BuiltIn(), path);
        const std::vector<std::uint8_t> before = program.state.history.store.ToBytes();
        program.OpenEntry({});  // position 182, draw 247
        ScreenWindow& entry = program.Top();
        // Relies on draw 247 holding 23 but not 1: one out and one in leaves twenty numbers, so
        // the save is really tried.
        program.PressNumber(23);  // deselect
        program.PressNumber(1);   // select
        const std::array<int, 20> edited = entry::Own(program.state).edit;
        QCOMPARE(edited[0], 1);
        QVERIFY(entry::Own(program.state).dataValid);

        program.Press(1000);
        Settle();
        QCOMPARE(program.windows.ErrorsShown().size(), std::size_t{1});
        const std::string& message = program.windows.ErrorsShown()[0];
        QVERIFY2(message.find(path + ": ") != std::string::npos, message.c_str());
        QCOMPARE(&program.Top(), &entry);
        QCOMPARE(program.state.navigation.ScreenCode(), 13);
        QCOMPARE(entry::Own(program.state).edit, edited);
        // The bytes of the whole store are compared, so an edit left in memory after the failed
        // write would show.
        QVERIFY(program.state.history.store.ToBytes() == before);
        QVERIFY(!QFile::exists(QString::fromStdString(path)));

        // Leaving without saving still works and keeps the store as it was.
        program.Press(1012);
        Settle();
        QCOMPARE(program.state.navigation.ScreenCode(), 7);
        QCOMPARE(program.state.selection.RecentPosition, 182);
        QVERIFY(program.state.history.store.ToBytes() == before);
    }

    void theRandomScreenMakesTheRequestedCountAndKeepsItWhenReopened() {
        Program program(DrawStore::BuiltIn(), {});
        // A fixed seed makes the run repeatable; it is set before the screen opens, since opening
        // already makes a set.
        random_numbers::SeedEverySet(program.state, 7);
        program.Press(1009);
        QCOMPARE(program.state.navigation.ScreenCode(), 10);
        ScreenWindow* random = &program.Top();
        // lastIndex is the count less one: 9 for ten numbers at first, 2 once three are asked for.
        QCOMPARE(random_numbers::Own(program.state).lastIndex, 9);
        QVERIFY(std::is_sorted(random_numbers::Own(program.state).RandomSet.begin(),
                               random_numbers::Own(program.state).RandomSet.end()));

        MenuAction(*random, 202)->trigger();  // 3 numbers: made by the paint that follows
        QCOMPARE(random_numbers::Own(program.state).lastIndex, 2);
        const std::vector<int> made(random_numbers::Own(program.state).RandomSet.begin(),
                                    random_numbers::Own(program.state).RandomSet.begin() + 3);
        // A set drops duplicates, so a size of 3 proves the numbers differ.
        QCOMPARE(std::set<int>(made.begin(), made.end()).size(), std::size_t{3});
        QVERIFY(std::is_sorted(made.begin(), made.end()));
        QCOMPARE(Pixel(*random, 8, 100), Grey);                       // box 0's border
        QCOMPARE(Pixel(*random, 128 * 3 + 8, 100), LightGrey);        // box 3 erased
        // Boxes stand five to a row, 128 apart, with rows 189 apart: box 9 is in column 4 of row
        // 1, so the pixel is (520, 289).
        QCOMPARE(Pixel(*random, 128 * 4 + 8, 189 + 100), LightGrey);  // box 9 erased
        const QImage shown = random->BackingImage().copy();
        QCOMPARE(shown, FullRepaint(*random));

        program.Press(1013);
        Settle();
        program.Press(1009);
        // The old pointer went with its window. The set lives in program.state, so the new window
        // has to show the same three numbers.
        random = &program.Top();
        QCOMPARE(random_numbers::Own(program.state).lastIndex, 2);
        QCOMPARE(std::vector<int>(random_numbers::Own(program.state).RandomSet.begin(),
                                  random_numbers::Own(program.state).RandomSet.begin() + 3),
                 made);
        QCOMPARE(Pixel(*random, 128 * 3 + 8, 100), LightGrey);
        program.Press(1013);
        Settle();
        QCOMPARE(program.state.navigation.ScreenCode(), 0);
    }
};

QTEST_MAIN(EntryFlowsTest)
#include "EntryFlowsTest.moc"
