// The program's start: options, the single copy, the data file and the main window.
#include "app/Application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QSessionManager>
#include <future>
#include <variant>

#include "ProgramVersion.h"
#include "app/AnalysisMenu.h"
#include "app/DataMenu.h"
#include "app/RunningCopy.h"
#include "app/TicketWatch.h"
#include "cli/Failure.h"
#include "data/DataFile.h"
#include "data/DataFileLock.h"
#include "data/DataFileWriter.h"
#include "data/DataPath.h"
#include "data/DrawDays.h"
#include "data/SingleCopyLock.h"
#include "data/StandardStreams.h"
#include "framework/core/AppState.h"
#include "framework/window/DisplayScale.h"
#include "framework/window/SystemFont.h"
#include "framework/window/WindowStack.h"
#include "screens/HistoryAsOf.h"

namespace keno {

namespace {

// What the window program's command line asks for.
struct WindowOptions {
    QString dataPath;
    bool dataGiven = false;  // --data named the file
    std::optional<int> asOfDraw;
    QString asOfOption;  // "--as-of DATE" as given
    std::optional<int> forcedScale;
    QString ticketsPath;  // --tickets; empty: beside the data file
};

// A note on standard error, written as the subcommands write their failures.
void Say(const QString& text) {
    Fail(0, text);
}

// Reads the options, before any window system is touched, so --help and bad arguments work
// without a display; --help and --version print to out. The options, or the status to end
// with at once.
std::variant<WindowOptions, int> ParseOptions(const QStringList& arguments,
                                              const QString& subcommands, StandardOutput& out) {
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
    const QCommandLineOption ticketsOption(
        "tickets", "The tickets file (default: tickets.json beside the data file).", "FILE");
    parser.addOption(ticketsOption);
    if (!parser.parse(arguments)) {
        return Fail(2, parser.errorText() + " (see --help)");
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
        return Fail(2,
                    "unknown argument '" + parser.positionalArguments().first() + "' (see --help)");
    }

    WindowOptions options;
    if (parser.isSet(asOfOption)) {
        std::string error;
        const auto day = DayOption("as-of", parser.value(asOfOption).toStdString(), &error);
        if (!day) {
            return Fail(2, QString::fromStdString(error));
        }
        options.asOfDraw = DrawIndexOfDay(*day);
        options.asOfOption = "--as-of " + parser.value(asOfOption);
    }
    // Whole-number scale factors keep every pixel of the pictures crisp on dense displays.
    if (parser.isSet(scaleOption)) {
        options.forcedScale = ParseScale(parser.value(scaleOption).toStdString());
        if (!options.forcedScale) {
            return Fail(2, "--scale must be a whole number from 1 to 4 (got '" +
                               parser.value(scaleOption) + "')");
        }
    }
    options.dataGiven = parser.isSet(dataOption);
    options.dataPath = options.dataGiven ? parser.value(dataOption) : DefaultDataFilePath();
    options.ticketsPath = parser.value(ticketsOption);
    if (parser.isSet(ticketsOption) &&
        (options.ticketsPath.isEmpty() || IsSameFile(options.ticketsPath, options.dataPath))) {
        return Fail(2, "--tickets '" + options.ticketsPath + "' " +
                           (options.ticketsPath.isEmpty() ? "names no file" : "is the data file"));
    }
    return options;
}

// The guard against a second window program. The status to end with when another copy
// runs and brings its window to the front; otherwise whether this copy holds the guard.
std::variant<bool, int> GuardSingleCopy(SingleCopyLock& lock) {
    switch (lock.TryAcquire()) {
        case SingleCopyLock::Result::Acquired:
            return true;
        case SingleCopyLock::Result::HeldByRunningCopy: {
            // The user sees the copy that runs: it brings its window to the front.
            const std::optional<QString> shown =
                AskRunningCopyToFront(SocketPathForLock(lock.Path()), 3000);
            if (shown) {
                Say("another copy is already running (" + lock.Detail() +
                    "); brought its window \"" + *shown + "\" to the front; this one ends");
                return 0;
            }
            // A copy that does not answer helps no one: this one runs, and its data file's
            // lock still keeps the two from overwriting each other's saves.
            Say("another copy is already running (" + lock.Detail() +
                ") but does not answer; this one starts all the same");
            return false;
        }
        case SingleCopyLock::Result::Unavailable:
            // Run anyway rather than refuse to start: the data file has its own lock.
            Say(lock.Detail() + "; not guarding against a second window");
            return false;
    }
    return false;
}

// The data file as read under its lock, before anything is said about it.
struct DataFileRead {
    std::unique_ptr<DataFileWriter> writer;
    std::optional<SaveError> locked;  // why the lock was not taken
    std::optional<LoadedStore> loaded;
    StoreError error;  // why nothing was loaded
};

// Reads the data file under its lock, which is held to the end so that nothing writes the
// file between this window's reading and its saves (as of a past date: read only, without
// the lock). Needs no application: it runs on a thread of its own while Qt starts.
DataFileRead ReadUnderLock(const WindowOptions& options) {
    DataFileRead read;
    read.writer = std::make_unique<DataFileWriter>(
        options.dataPath, DataFileLock::Holder::WindowProgram, "the window program");
    if (!options.asOfDraw) {
        // Without the lock the window still shows the draws; a save then tries it again. A
        // path that cannot be a data file is said when it is read, below.
        read.locked = read.writer->TakeLock();
    }
    // Nothing is saved as of a past date, so a named file has to be there.
    read.loaded =
        read.writer->Load(options.asOfDraw && options.dataGiven ? MissingDataFile::Refuse
                                                                : MissingDataFile::UseBuiltIn,
                          &read.error);
    return read;
}

// The history the window shows, from the data file as read. A file that cannot be used is
// said in a message box; then the status to end with. A file that is read only goes into
// notes, for the status line, before any draw is typed that it would refuse.
std::variant<History, int> ShowHistory(DataFileRead read, const WindowOptions& options,
                                       const QString& title, QStringList& notes) {
    if (read.locked && read.locked->kind == SaveError::Kind::Locked) {
        const QString text = "The draws can be looked at but not saved in this window: " +
                             QString::fromStdString(read.locked->reason) + ".";
        Say(text);
        QMessageBox::warning(nullptr, title, text);
    } else if (read.locked && read.locked->kind == SaveError::Kind::ReadOnly) {
        const QString text = "The data file " + options.dataPath + " " +
                             QString::fromStdString(read.locked->reason) +
                             ": the draws can be looked at, but nothing is saved until it "
                             "may be written.";
        Say(text);
        notes << text;
    }
    if (!read.loaded) {
        Say(QString::fromStdString(read.error.message));
        QMessageBox::critical(nullptr, title,
                              "The draw data cannot be used:\n\n" +
                                  QString::fromStdString(read.error.message) +
                                  "\n\nThe file has not been changed.");
        return 1;
    }
    if (options.dataGiven && !read.loaded->fromFile) {
        // A mistyped name would otherwise pass for a new history without a word.
        const QString text = "There is no data file " + options.dataPath +
                             " yet. The program shows its built-in draws and starts a new "
                             "history in this file when a draw is first saved.";
        Say(text);
        QMessageBox::information(nullptr, title, text);
    }
    History history(std::move(read.loaded->store), std::move(read.writer));
    if (options.asOfDraw) {
        QString asOfError;
        if (!UseHistoryAsOf(history, *options.asOfDraw, options.asOfOption, &asOfError)) {
            return Fail(2, asOfError);
        }
    }
    history.SetTicketsPath(options.ticketsPath);
    return history;
}

// A desktop that ends the session asks first, as the close button does; it cannot always
// wait for an answer, and then nothing is saved that the user did not save.
void AskBeforeTheSessionEnds(WindowStack& windows) {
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
}

// Where a second start asks this copy to bring its windows to the front. Opened as soon as
// the guard is held, so that a second start is answered also while this copy still asks
// something before its window shows (a message box's own loop answers it): with the
// windows once `shown` points to them.
void OpenFrontDoor(std::optional<FrontDoor>& door, const SingleCopyLock& lock,
                   WindowStack* const& shown, const QString& title) {
    door.emplace(SocketPathForLock(lock.Path()), [&shown, title] {
        if (shown == nullptr) {
            if (QWidget* asking = QApplication::activeModalWidget()) {
                asking->raise();
                asking->activateWindow();
            }
            return title;
        }
        // Every open window in stack order, so the open screen ends up on top.
        for (ScreenWindow* window : shown->Windows()) {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->show();
            window->raise();
        }
        ScreenWindow* top = shown->Top();
        top->activateWindow();
        return QString::fromStdString(top->Definition().title);
    });
    if (!door->Listening()) {
        Say("a second start cannot reach this copy (" + door->Error() +
            "); it will start a window of its own");
    }
}

}  // namespace

DataMenu& OpenMainWindow(WindowStack& windows, AppState& state,
                         std::optional<DataMenuPrompts> prompts) {
    ScreenWindow& main = windows.CreateMainWindow();
    QString title = QString::fromStdString(main.Definition().title);
    if (state.history.IsReadOnly()) {
        title += " (as of " + QString::fromStdString(state.history.LastDate()) + ")";
    }
    main.setWindowTitle(title);
    // Owned by the main window: the Analysis menu beside Data, which also saves the screens'
    // pictures, and what the tickets won.
    const QPointer<AnalysisMenu> analysis = new AnalysisMenu(main, state, windows.Screens());
    windows.SetSavePicture([analysis](QWidget* parent, const QImage& picture, const QString& name) {
        if (analysis != nullptr) {
            analysis->SavePicture(parent, picture, name);
        }
    });
    auto* menu = new DataMenu(main, state, std::move(prompts));
    auto* tickets = new TicketWatch(state.history, &main);
    analysis->WatchTickets(tickets);
    menu->WatchTickets(tickets);
    windows.SetReloadHistory([menu](QWidget* asking) { return menu->ReloadHistory(asking); });
    if (state.history.IsReadOnly()) {
        // Beside a normal window, both are seen.
        main.move(main.pos() + QPoint(64, 64));
    }
    KeepOnScreen(main, AvailableArea(main));
    return *menu;
}

int RunApplication(int argc, char** argv, const QString& subcommands, const ScreenCatalog& screens,
                   StandardOutput& out) {
    const QStringList arguments = DecodeArguments(argc, argv);
    SetProgramNames();
    std::variant<WindowOptions, int> parsed = ParseOptions(arguments, subcommands, out);
    if (const int* status = std::get_if<int>(&parsed)) {
        return *status;
    }
    const WindowOptions& options = std::get<WindowOptions>(parsed);

    // Qt's note about an unset or unusable runtime folder, said once with what is done; before
    // the application below, whose Qt would say it first.
    if (const QString note = SingleCopyLock::SettleRuntimeFolder(); !note.isEmpty()) {
        Say(note);
    }
    // A look at a past date writes nothing: it takes neither the guard nor the data file's
    // lock, so it runs beside a window program and never keeps a writer from saving. Asked
    // before Qt starts: a second start that hands over to the running copy needs no display.
    SingleCopyLock lock;
    bool lockHeld = false;
    if (!options.asOfDraw) {
        const std::variant<bool, int> guarded = GuardSingleCopy(lock);
        if (const int* status = std::get_if<int>(&guarded)) {
            return *status;
        }
        lockHeld = std::get<bool>(guarded);
    }
    // The data file and the font configuration are read beside Qt's start, each on a thread
    // of its own, and read to their end however this start ends (the font configuration
    // before the application goes).
    std::future<DataFileRead> reading =
        std::async(std::launch::async, ReadUnderLock, std::cref(options));
    EarlyFontConfiguration fonts;
    ScaleChoice scale;
    const std::unique_ptr<QApplication> app =
        StartApplication(argc, argv, options.forcedScale, scale);
    const auto readFonts = qScopeGuard([&fonts] { fonts.Wait(); });
    // What the start noticed, said on standard error and kept in the status line.
    QStringList notes;
    if (options.forcedScale && scale.lowered) {
        const QString text = QString(
                                 "--scale %1 does not fit the screen's %2 x %3 available "
                                 "pixels; showing the windows at %4")
                                 .arg(*options.forcedScale)
                                 .arg(scale.availableWidth)
                                 .arg(scale.availableHeight)
                                 .arg(scale.factor);
        Say(text);
        notes << text + ".";
    }
    // SIGTERM, SIGHUP and SIGINT end the program as a quit does, asking nothing and saving
    // nothing; the locks and the socket go as at any other end.
    bool signalled = false;
    const EndOnSignals endOnSignals([&signalled](int) {
        signalled = true;
        QCoreApplication::exit(0);
    });

    const QString title = QString::fromStdString(screens.Main().definition.title);
    WindowStack* shownWindows = nullptr;
    std::optional<FrontDoor> frontDoor;
    if (lockHeld) {
        OpenFrontDoor(frontDoor, lock, shownWindows, title);
    }

    std::variant<History, int> history = ShowHistory(reading.get(), options, title, notes);
    if (const int* status = std::get_if<int>(&history)) {
        return *status;
    }
    fonts.Wait();
    PrepareApplication();
    AppState state;
    state.history = std::move(std::get<History>(history));

    WindowStack windows(state, screens, [] { QApplication::quit(); });
    DataMenu& menu = OpenMainWindow(windows, state);
    for (const QString& note : notes) {
        menu.AddNote(note);
    }
    AskBeforeTheSessionEnds(windows);
    windows.MainWindow()->show();
    shownWindows = &windows;
    return signalled ? 0 : QApplication::exec();
}

}  // namespace keno
