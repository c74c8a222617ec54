// The program's start: options, the single copy, the data file and the main window.
#include "app/Application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QSessionManager>
#include <cstdio>

#include "ProgramVersion.h"
#include "app/AnalysisMenu.h"
#include "app/DataMenu.h"
#include "app/RunningCopy.h"
#include "data/DataFile.h"
#include "data/DataFileLock.h"
#include "data/DataFileWriter.h"
#include "data/DataPath.h"
#include "data/DrawDays.h"
#include "data/SingleCopyLock.h"
#include "data/StandardStreams.h"
#include "framework/AppState.h"
#include "framework/DisplayScale.h"
#include "framework/WindowStack.h"
#include "screens/HistoryAsOf.h"
#include "screens/ScreenRegistry.h"

namespace keno {

namespace {

// The main window's title, as its entry states it.
QString ProgramTitle() {
    return QString::fromStdString(Screens().Main().definition.title);
}

}  // namespace

DataMenu& OpenMainWindow(WindowStack& windows, AppState& state, DataMenuPrompts prompts) {
    ScreenWindow& main = windows.CreateMainWindow();
    main.setWindowTitle(MainWindowTitle(state));
    new AnalysisMenu(main, state);  // owned by the main window, beside Data
    auto* menu = new DataMenu(main, state, std::move(prompts));  // owned by the main window
    windows.SetReloadHistory([menu](QWidget* asking) { return menu->ReloadHistory(asking); });
    if (!state.asOfDate.empty()) {
        // Beside a normal window, both are seen.
        main.move(main.pos() + QPoint(64, 64));
    }
    KeepOnScreen(main, AvailableArea(main));
    return *menu;
}

int RunApplication(int argc, char** argv, const QString& subcommands, StandardOutput& out) {
    // The arguments are read before any window system is touched, so --help and bad
    // arguments work without a display.
    const QStringList arguments = DecodeArguments(argc, argv);
    SetProgramNames();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Tarlowen 'Keno' Lottery Analyzer: counts, charts, rates and tabulates the daily keno "
        "draws.\n\n"
        "Subcommands (run without a display; only import and add write the data file):\n" +
        subcommands + "\nRun 'tarlowen-keno SUBCOMMAND --help' for details.");
    const QCommandLineOption helpOption({"h", "help"}, "Displays this help.");
    parser.addOption(helpOption);
    const QCommandLineOption versionOption("version", "Prints the program's name and version.");
    parser.addOption(versionOption);
    const QCommandLineOption dataOption(
        "data", "The data file to use (default: " + DefaultDataFilePath() + ").", "FILE");
    parser.addOption(dataOption);
    const QCommandLineOption scaleOption(
        "scale", "Shows the windows at this whole factor, 1..4 (default: the display's).", "N");
    parser.addOption(scaleOption);
    const QCommandLineOption asOfOption(
        "as-of", "Opens on the history as it stood after that day's draw (YYYY-MM-DD), read only.",
        "DATE");
    parser.addOption(asOfOption);
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "tarlowen-keno: %s (see --help)\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(helpOption)) {
        QString help = parser.helpText();
        help.replace("<executable_name>", "tarlowen-keno");
        out.Write(help);
        return 0;
    }
    if (parser.isSet(versionOption)) {
        out.Write("tarlowen-keno " + std::string(ProgramVersion) + "\n");
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "tarlowen-keno: unknown argument '%s' (see --help)\n",
                     qPrintable(parser.positionalArguments().first()));
        return 2;
    }

    std::optional<int> asOfDraw;
    if (parser.isSet(asOfOption)) {
        std::string error;
        const auto day = DayOption("as-of", parser.value(asOfOption).toStdString(), &error);
        if (!day) {
            std::fprintf(stderr, "tarlowen-keno: %s\n", error.c_str());
            return 2;
        }
        asOfDraw = DrawIndexOfDay(*day);
    }

    // Whole-number scale factors keep every pixel of the pictures crisp on dense displays.
    std::optional<int> forcedScale;
    if (parser.isSet(scaleOption)) {
        forcedScale = ParseScale(parser.value(scaleOption));
        if (!forcedScale) {
            std::fprintf(stderr,
                         "tarlowen-keno: --scale must be a whole number from 1 to 4 (got '%s')\n",
                         qPrintable(parser.value(scaleOption)));
            return 2;
        }
    }
    // Qt's note about an unset or unusable runtime folder, said once with what is done; before
    // the look at the screen below, whose Qt would say it first.
    if (const QString note = SingleCopyLock::SettleRuntimeFolder(); !note.isEmpty()) {
        std::fprintf(stderr, "tarlowen-keno: %s\n", qPrintable(note));
    }
    const ScaleChoice scale = ChooseScale(argc, argv, forcedScale);
    if (forcedScale && scale.lowered) {
        std::fprintf(stderr,
                     "tarlowen-keno: --scale %d does not fit the screen's %d x %d available "
                     "pixels; showing the windows at %d\n",
                     *forcedScale, scale.availableWidth, scale.availableHeight, scale.factor);
    }
    QApplication app(argc, argv);
    // SIGTERM, SIGHUP and SIGINT end the program as a quit does, asking nothing and saving
    // nothing; the locks and the socket go as at any other end.
    bool signalled = false;
    const EndOnSignals endOnSignals([&signalled](int) {
        signalled = true;
        QCoreApplication::exit(0);
    });

    SingleCopyLock lock;
    bool lockHeld = false;
    // A look at a past date writes nothing: it takes neither the guard nor the data file's
    // lock, so it runs beside a window program and never keeps a writer from saving.
    if (!asOfDraw) {
        switch (lock.TryAcquire()) {
            case SingleCopyLock::Result::Acquired:
                lockHeld = true;
                break;
            case SingleCopyLock::Result::HeldByRunningCopy: {
                // The user sees the copy that runs: it brings its window to the front.
                const std::optional<QString> shown =
                    AskRunningCopyToFront(SocketPathForLock(lock.Path()), 3000);
                if (shown) {
                    std::fprintf(stderr,
                                 "tarlowen-keno: another copy is already running (%s); brought "
                                 "its window \"%s\" to the front; this one ends\n",
                                 qPrintable(lock.Detail()), qPrintable(*shown));
                    return 0;
                }
                // A copy that does not answer helps no one: this one runs, and its data
                // file's lock still keeps the two from overwriting each other's saves.
                std::fprintf(stderr,
                             "tarlowen-keno: another copy is already running (%s) but does not "
                             "answer; this one starts all the same\n",
                             qPrintable(lock.Detail()));
                break;
            }
            case SingleCopyLock::Result::Unavailable:
                // Run anyway rather than refuse to start: the data file has its own lock.
                std::fprintf(stderr, "tarlowen-keno: %s; not guarding against a second window\n",
                             qPrintable(lock.Detail()));
                break;
        }
    }
    // Opened as soon as the guard is held, so that a second start is answered also while
    // this copy still asks something before its window shows (a message box's own loop
    // answers it): with the windows once they are there.
    WindowStack* shownWindows = nullptr;
    std::optional<FrontDoor> frontDoor;
    if (lockHeld) {
        frontDoor.emplace(SocketPathForLock(lock.Path()), [&shownWindows] {
            if (shownWindows == nullptr) {
                QWidget* asking = QApplication::activeModalWidget();
                if (asking != nullptr) {
                    asking->raise();
                    asking->activateWindow();
                }
                return ProgramTitle();
            }
            // Every open window in stack order, so the open screen ends up on top.
            for (ScreenWindow* window : shownWindows->Windows()) {
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                window->show();
                window->raise();
            }
            ScreenWindow* top = shownWindows->Top();
            top->activateWindow();
            return QString::fromStdString(top->Definition().title);
        });
        if (!frontDoor->Listening()) {
            std::fprintf(stderr,
                         "tarlowen-keno: a second start cannot reach this copy (%s); it will "
                         "start a window of its own\n",
                         qPrintable(frontDoor->Error()));
        }
    }

    const bool given = parser.isSet(dataOption);
    const QString path = given ? parser.value(dataOption) : DefaultDataFilePath();
    // Taken before the file is read and held to the end, so that nothing writes the file
    // between this window's reading and its saves. Without it the window still shows the
    // draws; a save then tries the lock again.
    auto writer = std::make_shared<DataFileWriter>(path, DataFileLock::Holder::WindowProgram,
                                                   "the window program");
    if (!asOfDraw) {
        // A path that cannot be a data file is said when it is read, below.
        if (const std::optional<SaveError> locked = writer->TakeLock();
            locked && locked->kind == SaveError::Kind::Locked) {
            const QString text = "The draws can be looked at but not saved in this window: " +
                                 QString::fromStdString(locked->reason) + ".";
            std::fprintf(stderr, "tarlowen-keno: %s\n", qPrintable(text));
            QMessageBox::warning(nullptr, ProgramTitle(), text);
        }
    }
    StoreError error;
    // Nothing is saved as of a past date, so a named file has to be there.
    std::optional<LoadedStore> loaded = writer->Load(
        asOfDraw && given ? MissingDataFile::Refuse : MissingDataFile::UseBuiltIn, &error);
    if (!loaded) {
        std::fprintf(stderr, "tarlowen-keno: %s\n", error.message.c_str());
        QMessageBox::critical(nullptr, ProgramTitle(),
                              "The draw data cannot be used:\n\n" +
                                  QString::fromStdString(error.message) +
                                  "\n\nThe file has not been changed.");
        return 1;
    }
    if (given && !loaded->fromFile) {
        // A mistyped name would otherwise pass for a new history without a word.
        const QString text = "There is no data file " + path +
                             " yet. The program shows its built-in draws and starts a new "
                             "history in this file when a draw is first saved.";
        std::fprintf(stderr, "tarlowen-keno: %s\n", qPrintable(text));
        QMessageBox::information(nullptr, ProgramTitle(), text);
    }

    PrepareApplication();
    AppState state;
    state.store = std::move(loaded->store);
    state.dataFilePath = NativePathBytes(path).toStdString();
    state.dataFile = std::move(writer);
    if (asOfDraw) {
        QString asOfError;
        if (!UseHistoryAsOf(state, *asOfDraw, "--as-of " + parser.value(asOfOption), &asOfError)) {
            std::fprintf(stderr, "tarlowen-keno: %s\n", qPrintable(asOfError));
            return 2;
        }
    }

    WindowStack windows(state, Screens(), [] { QApplication::quit(); });
    OpenMainWindow(windows, state);
    // A desktop that ends the session asks first, as the close button does; it cannot always
    // wait for an answer, and then nothing is saved that the user did not save.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest,
                     [&windows](QSessionManager& session) {
                         if (session.allowsInteraction()) {
                             const bool mayEnd = windows.MayEnd();
                             session.release();
                             if (!mayEnd) {
                                 session.cancel();
                             }
                         }
                     });
    ScreenWindow& main = *windows.MainWindow();
    main.show();
    shownWindows = &windows;
    return signalled ? 0 : QApplication::exec();
}

}  // namespace keno
