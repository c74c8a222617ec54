#include "cli/Cli.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <optional>

#include "cli/OutputFile.h"
#include "cli/Reports.h"
#include "data/DataFile.h"
#include "framework/AppState.h"
#include "framework/WindowStack.h"

namespace keno {

namespace {

// Screens the command line can render, with the main-window button that opens each.
struct RenderTarget {
    const char* name;
    int launchButton;  // 0: the main window itself
};
constexpr RenderTarget RenderTargets[] = {
    {"main", 0},
    {"frequency", 1000},
    {"regression", 1001},
};

int Fail(int status, const QString& message) {
    std::fprintf(stderr, "tarlowen-keno: %s\n", qPrintable(message));
    return status;
}

std::optional<int> IntOption(const QCommandLineParser& parser, const QString& name, int low,
                             int high, int fallback, QString* error) {
    if (!parser.isSet(name)) {
        return fallback;
    }
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < low || value > high) {
        *error = QString("--%1 must be a whole number from %2 to %3 (got '%4')")
                     .arg(name)
                     .arg(low)
                     .arg(high)
                     .arg(parser.value(name));
        return std::nullopt;
    }
    return value;
}

QString UsageText(const QString& subcommand) {
    QStringList renderNames;
    for (const RenderTarget& target : RenderTargets) {
        renderNames << target.name;
    }
    if (subcommand == "render") {
        return "Usage: tarlowen-keno render SCREEN --out FILE.png [--data FILE] [--number N] "
               "[--period K]\n"
               "Writes the 640 x 440 client area of SCREEN, with its buttons, as a PNG.\n"
               "SCREEN: " +
               renderNames.join(", ") + "\n";
    }
    return "Usage: tarlowen-keno report SCREEN [--data FILE] [--number N] [--period K]\n"
           "Prints one JSON object with the figures SCREEN computes.\n"
           "SCREEN: " +
           QString::fromStdString(ReportNames()) + "\n";
}

}  // namespace

int RunCli(int argc, char** argv) {
    // No display is needed: the windows are built and drawn off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetProgramNames();
    QString decodeError;
    const std::optional<QStringList> arguments = DecodeArguments(argc, argv, &decodeError);
    if (!arguments) {
        return Fail(2, decodeError);
    }

    const QString subcommand = QString::fromLocal8Bit(argv[1]);
    QCommandLineParser parser;
    parser.setApplicationDescription(UsageText(subcommand));
    parser.addHelpOption();
    parser.addPositionalArgument("subcommand", "render or report");
    parser.addPositionalArgument("screen", "the screen to render or report");
    const QCommandLineOption dataOption("data", "The data file to read (default: the user's).",
                                        "FILE");
    const QCommandLineOption outOption("out", "The PNG file to write (render).", "FILE.png");
    const QCommandLineOption numberOption("number", "The tested number, 1..70 (default 1).", "N");
    const QCommandLineOption periodOption("period", "The time period, 1..5 (default 1).", "K");
    parser.addOption(dataOption);
    parser.addOption(outOption);
    parser.addOption(numberOption);
    parser.addOption(periodOption);

    if (!parser.parse(*arguments)) {
        return Fail(2, parser.errorText() + " (see --help)");
    }
    if (parser.isSet("help")) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2) {
        return Fail(2, "expected one SCREEN after '" + subcommand + "' (see --help)");
    }
    const QString screen = positional.at(1);

    QString error;
    const std::optional<int> number = IntOption(parser, "number", 1, 70, 1, &error);
    if (!number) {
        return Fail(2, error);
    }
    const std::optional<int> period = IntOption(parser, "period", 1, 5, 1, &error);
    if (!period) {
        return Fail(2, error);
    }

    const RenderTarget* target = nullptr;
    if (subcommand == "render") {
        for (const RenderTarget& t : RenderTargets) {
            if (screen == t.name) {
                target = &t;
            }
        }
        if (target == nullptr) {
            return Fail(2, "unknown screen '" + screen + "' for render (see --help)");
        }
        if (!parser.isSet(outOption)) {
            return Fail(2, "render needs --out FILE.png");
        }
    } else if (!IsReportName(screen.toStdString())) {
        return Fail(2, "unknown screen '" + screen + "' for report (see --help)");
    }

    // A data file named on the command line must be there; the default one may not be yet.
    const QString path =
        parser.isSet(dataOption) ? parser.value(dataOption) : DefaultDataFilePath();
    if (target != nullptr && !CheckOutputPath(parser.value(outOption), path, &error)) {
        return Fail(2, error);
    }
    StoreError storeError;
    std::optional<LoadedStore> loaded = LoadDataFile(
        path, parser.isSet(dataOption) ? MissingDataFile::Refuse : MissingDataFile::UseBuiltIn,
        &storeError);
    if (!loaded) {
        return Fail(1, QString::fromStdString(storeError.message));
    }

    AppState state;
    state.store = std::move(loaded->store);
    state.TestedNumber = *number;
    state.SelectedPeriod = *period;

    if (subcommand == "report") {
        const std::string json = Report(screen.toStdString(), state);
        std::fwrite(json.data(), 1, json.size(), stdout);
        std::fputc('\n', stdout);
        return 0;
    }

    PrepareApplication();
    WindowStack windows(state);
    windows.SetShowWindows(false);
    ScreenWindow& main = windows.CreateMainWindow();
    ScreenWindow* shown = &main;
    if (target->launchButton != 0) {
        main.Handle(Event{EventKind::Button, target->launchButton, 0, 0});
        shown = windows.Top();
        // The screen's opening set its start values; the options come after.
        state.TestedNumber = *number;
        state.SelectedPeriod = *period;
        shown->RepaintAll();
    }
    const QImage image = shown->Snapshot();
    int status = 0;
    if (!WritePng(image, parser.value(outOption), path, &error, &status)) {
        return Fail(status, error);
    }
    return 0;
}

}  // namespace keno
