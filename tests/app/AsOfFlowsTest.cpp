// The window program on its history as of a past day: the title says the day, a save on
// the entry screen and an import are refused with a message and write nothing, and such a
// run neither waits for nor blocks a program or command that writes the data file.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/Application.h"
#include "data/DataFile.h"
#include "data/DrawDays.h"
#include "framework/core/Ids.h"
#include "screens/HistoryAsOf.h"
#include "screens/entry/EnterNewData.h"
#include "tests/CatalogGuard.h"
#include "tests/TestHistory.h"
#include "tests/app/FlowHelpers.h"
#include "tests/app/ProgramEnvironment.h"

using namespace keno;

namespace {

using namespace keno::test;

constexpr int Stored = 400;
constexpr int AsOf = 300;  // Sunday February 23, 1997
const QString Title = "Tarlowen 'Keno' Lottery Analyzer";

// A data file of Stored generated draws in a folder of its own.
struct HistoryFile {
    QTemporaryDir dir;
    QString path = dir.filePath("draws.bin");
    QByteArray bytes;

    HistoryFile() {
        WriteDataFile(path, MakeStore(Stored, 4));
        bytes = WholeFile(path);
    }
    // The folder holds the data file alone, as it was.
    void Unchanged() const {
        QCOMPARE(WholeFile(path), bytes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{"draws.bin"});
    }
};

// The program's windows on the history as of a day, not shown; the prompts answered here.
struct Program {
    AppState state;
    WindowStack windows{state, Screens()};
    QStringList warned, informed, chosen;
    QString exportTo;
    DataMenu* menu = nullptr;

    Program(const HistoryFile& history, std::optional<int> asOf) {
        ReadIntoState(state, history.path, MissingDataFile::Refuse);
        QString refused;
        if (asOf && !UseHistoryAsOf(state.history, *asOf, "--as-of-draw", &refused)) {
            qFatal("%s", qPrintable(refused));
        }
        windows.SetShowWindows(false);
        windows.SetRunDialogsModally(false);
        menu = &OpenMainWindow(windows, state, Prompts());
    }
    DataMenuPrompts Prompts() {
        const auto note = [](QStringList& list) {
            return [&list](QWidget*, const QString& text) { list << text; };
        };
        return {[this](QWidget*, const QString& folder) {
                    chosen << folder;
                    return QString();
                },
                [this](QWidget*, const QString&) { return exportTo; },
                [](ImportPreviewDialog&) { QFAIL("no preview may open"); },
                {[](QWidget*, const QString&) { return true; }, note(informed), note(warned)},
                [](QWidget*, const QString&) { return QString(); },
                [this](QWidget*, const QString& title, const QString&) { informed << title; }};
    }
    ScreenWindow& Main() const { return *windows.MainWindow(); }
    ScreenWindow& Top() const { return *windows.Top(); }
    void Press(int id) {
        QPushButton* button = Top().Button(id);
        QVERIFY2(button != nullptr, qPrintable(QString::number(id)));
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }
    // A press in the middle of number n's cell on "Enter New Data".
    void PressNumber(int n) {
        QTest::mouseClick(Top().Client(), Qt::LeftButton, {}, NumberCentre(n));
    }
};

}  // namespace

class AsOfFlowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir settings_;
    QTemporaryDir runtime_;
    QTemporaryDir home_;

    QProcessEnvironment Environment() const {
        return ProgramEnvironment(runtime_.path(), home_.path());
    }

  private slots:
    void initTestCase() {
        KENO_SKIP_WITHOUT_SOUND_CATALOG();
        PrepareApplication();
        UseOwnSettings(settings_.path(), "keno-as-of-test");  // the export's folder
        QFile::setPermissions(runtime_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void theTitleEndsInTheDay() {
        const HistoryFile history;
        QCOMPARE(Program(history, std::nullopt).Main().windowTitle(), Title);
        Program program(history, AsOf);
        QCOMPARE(program.Main().windowTitle(), Title + " (as of Sunday February 23, 1997)");
        QCOMPARE(program.state.history.store.DrawCount(), AsOf + 1);
    }

    // Changing an old draw and entering a new one: the screen says at once that it saves
    // nothing, and each save shows the message and leaves the screen open with its
    // numbers, the draws in memory and the file as they were.
    void aSaveOnTheEntryScreenIsRefusedAndWritesNothing() {
        const HistoryFile history;
        Program program(history, AsOf);
        const std::vector<std::uint8_t> stored = program.state.history.store.ToBytes();

        program.Press(1006);
        program.Press(1023);  // the last draw, 300
        QCOMPARE(program.state.navigation.ScreenCode(), entry::Code);
        QCOMPARE(program.windows.ErrorsShown().size(), std::size_t{1});
        const QString notice = QString::fromStdString(program.windows.ErrorsShown().back());
        QVERIFY2(notice.contains("as of Sunday February 23, 1997 and is read only: nothing "
                                 "entered here is saved"),
                 qPrintable(notice));
        const entry::EditSlotArray old = entry::Own(program.state).edit;
        QVERIFY(entry::Own(program.state).dataValid);
        program.Press(ids::SaveDrawButton);
        QCOMPARE(program.state.navigation.ScreenCode(), entry::Code);
        QCOMPARE(entry::Own(program.state).edit, old);
        QCOMPARE(program.windows.ErrorsShown().size(), std::size_t{2});
        const QString message = QString::fromStdString(program.windows.ErrorsShown().back());
        QVERIFY2(message.contains("read only as of Sunday February 23, 1997"), qPrintable(message));

        program.Press(ids::SecondStageExitButton);
        program.Press(1025);  // the next new draw
        program.Press(1023);
        for (int n = 1; n <= 20; ++n)
            program.PressNumber(3 * n);
        QVERIFY(entry::Own(program.state).dataValid);
        program.Press(ids::SaveDrawButton);
        QCOMPARE(program.state.navigation.ScreenCode(), entry::Code);
        QCOMPARE(program.windows.ErrorsShown().size(), std::size_t{4});
        QCOMPARE(program.state.history.store.ToBytes(), stored);
        history.Unchanged();
    }

    // The Data menu's import, chosen or dropped, is refused before any file is asked for
    // or read; the export writes the history as of the day.
    void importIsRefusedAndExportWritesTheHistoryAsOfTheDay() {
        const HistoryFile history;
        Program program(history, AsOf);
        program.menu->Import();
        QCOMPARE(program.chosen, QStringList{});
        program.menu->ImportFile(history.path);  // as a drop does
        QCOMPARE(program.warned.size(), 2);
        QVERIFY2(program.warned.front().contains("read only as of Sunday February 23, 1997"),
                 qPrintable(program.warned.front()));
        history.Unchanged();

        QTemporaryDir out;
        program.exportTo = out.filePath("history.csv");
        program.menu->Export();
        const QList<QByteArray> lines = WholeFile(program.exportTo).trimmed().split('\n');
        QCOMPARE(lines.size(), 1 + AsOf + 1);
        QVERIFY(lines.back().startsWith(QByteArray::fromStdString(IsoDateOfDraw(AsOf)) + ","));
        QCOMPARE(program.warned.size(), 2);
        history.Unchanged();
    }

    // An as-of window holds no lock: the window program starts beside it as the first
    // copy and has the data file's lock, and once it ends an add saves while the look runs.
    void aLookAtAPastDayNeitherWaitsForNorBlocksAWriter() {
        const HistoryFile history;
        QProcess asOf;
        asOf.setProcessEnvironment(Environment());
        asOf.start(KENO_BINARY, {"--data", history.path, "--as-of",
                                 QString::fromStdString(IsoDateOfDraw(AsOf))});
        QVERIFY(asOf.waitForStarted());
        QVERIFY2(!asOf.waitForFinished(1500), asOf.readAllStandardError().constData());

        QStringList add{"add", "--data", history.path};
        for (int n = 1; n <= 20; ++n)
            add << QString::number(2 * n);
        const auto runAdd = [&](QByteArray* said) {
            QProcess adding;
            adding.setProcessEnvironment(Environment());
            adding.start(KENO_BINARY, add);
            if (!adding.waitForFinished(20000))
                return -1;
            *said = adding.readAllStandardError();
            return adding.exitCode();
        };

        QProcess window;
        window.setProcessEnvironment(Environment());
        window.start(KENO_BINARY, {"--data", history.path});
        QVERIFY(window.waitForStarted());
        QVERIFY2(!window.waitForFinished(1500), window.readAllStandardError().constData());
        QByteArray said;
        QCOMPARE(runAdd(&said), 1);  // the window program holds the data file, not the look
        QVERIFY2(said.contains("pid " + QByteArray::number(window.processId())), said.constData());
        window.terminate();
        QVERIFY(window.waitForFinished(5000));

        QCOMPARE(runAdd(&said), 0);
        QCOMPARE(asOf.state(), QProcess::Running);
        asOf.kill();
        asOf.waitForFinished();
        QVERIFY(WholeFile(history.path) != history.bytes);  // the add's save, not the look's
    }
};

QTEST_MAIN(AsOfFlowsTest)
#include "AsOfFlowsTest.moc"
