#include "app/Application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <cstdio>

#include "data/DataFile.h"
#include "framework/AppState.h"
#include "app/ScreenRegistry.h"
#include "framework/WindowStack.h"

namespace keno {

namespace {

const char* const ProgramTitle = "Tarlowen 'Keno' Lottery Analyzer";

// The lock that keeps a second copy from starting. A lock left by a crashed copy is
// stale (its process is gone) and is taken over.
QString LockFilePath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) {
        dir = QDir::tempPath();
    }
    QDir().mkpath(dir);
    return dir + "/tarlowen-keno.lock";
}

}  // namespace

int RunApplication(int argc, char** argv) {
    // The arguments are read before any window system is touched, so --help and bad
    // arguments work without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    SetProgramNames();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Tarlowen 'Keno' Lottery Analyzer: counts, charts, rates and tabulates the daily keno "
        "draws.\n\n"
        "Subcommands (run without a display, never write the data file):\n"
        "  render SCREEN --out FILE.png [--data FILE] [--number N] [--period K]\n"
        "  report SCREEN [--data FILE] [--number N] [--period K]\n"
        "Run 'tarlowen-keno render --help' or 'tarlowen-keno report --help' for details.");
    const QCommandLineOption helpOption({"h", "help"}, "Displays this help.");
    parser.addOption(helpOption);
    const QCommandLineOption dataOption(
        "data",
        "The data file to use (default: " + QString::fromStdString(DefaultDataFilePath()) + ").",
        "FILE");
    parser.addOption(dataOption);
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "tarlowen-keno: %s (see --help)\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(helpOption)) {
        QString help = parser.helpText();
        help.replace("<executable_name>", "tarlowen-keno");
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "tarlowen-keno: unknown argument '%s' (see --help)\n",
                     qPrintable(parser.positionalArguments().first()));
        return 2;
    }

    // Whole-number scale factors keep every pixel of the pictures crisp on dense displays.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);

    QLockFile lock(LockFilePath());
    lock.setStaleLockTime(0);  // the lock lives as long as the program; only a dead owner frees it
    if (!lock.tryLock(0)) {
        if (lock.error() == QLockFile::LockFailedError) {
            return 0;  // another copy is running
        }
        // The lock cannot be made at all (no writable runtime directory): run anyway
        // rather than refuse to start.
        std::fprintf(stderr,
                     "tarlowen-keno: cannot create the lock %s; not guarding against a "
                     "second copy\n",
                     qPrintable(LockFilePath()));
    }

    const std::string path =
        parser.isSet(dataOption) ? parser.value(dataOption).toStdString() : DefaultDataFilePath();
    StoreError error;
    std::optional<LoadedStore> loaded = LoadDataFile(path, &error);
    if (!loaded) {
        std::fprintf(stderr, "tarlowen-keno: %s\n", error.message.c_str());
        QMessageBox::critical(nullptr, ProgramTitle,
                              "The draw data cannot be used:\n\n" +
                                  QString::fromStdString(error.message) +
                                  "\n\nThe file has not been changed.");
        return 1;
    }

    PrepareApplication();
    AppState state;
    state.store = std::move(loaded->store);
    state.dataFilePath = path;

    WindowStack windows(state, FindScreenDefinition, [] { QApplication::quit(); });
    ScreenWindow& main = windows.CreateMainWindow();
    main.show();
    return QApplication::exec();
}

}  // namespace keno
