// The subcommand table: which application each subcommand starts, and its --help line.
#include "cli/Subcommands.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <optional>

#include "cli/Failure.h"
#include "cli/HistoryCommands.h"
#include "cli/ScreenCommand.h"
#include "cli/TicketsCommand.h"
#include "data/DataPath.h"
#include "framework/window/DisplayScale.h"

namespace keno {

namespace {

// What a subcommand draws with, all of it off screen.
enum class Draws {
    Nothing,   // files and text only: a core application, no platform plugin, no fonts
    WithPlot,  // a picture with text (fonts need the GUI application), only with --plot
    Windows,   // the program's windows at 1x (--scale enlarges the written picture)
};

using Run = int (*)(const QStringList& arguments, const ScreenCatalog& screens,
                    StandardOutput& out);

// The commands on the history need no screens.
template <int (*command)(const QStringList&, StandardOutput&)>
int WithoutScreens(const QStringList& arguments, const ScreenCatalog&, StandardOutput& out) {
    return command(arguments, out);
}

struct Subcommand {
    const char* name;
    const char* synopsis;  // for the window program's --help
    Draws draws;
    Run run;
};

constexpr Subcommand Subcommands[] = {
    {"render",
     "render SCREEN --out FILE.png [--data FILE] [--as-of DATE] [--number N] [--period K]",
     Draws::Windows, RunScreenCommand},
    {"report", "report SCREEN [--data FILE] [--as-of DATE] [--number N] [--period K]",
     Draws::Nothing, RunScreenCommand},
    {"import", "import FILE [--data FILE] [--dry-run] [--replace] [--date-format ISO|DMY|MDY]",
     Draws::Nothing, WithoutScreens<history::RunImport>},
    {"export", "export FILE [--data FILE]", Draws::Nothing, WithoutScreens<history::RunExport>},
    {"add", "add N1 ... N20 [--date YYYY-MM-DD] [--data FILE]", Draws::Nothing,
     WithoutScreens<history::RunAdd>},
    {"check", "check N1 ... Nk [--from DATE] [--to DATE] [--json] [--data FILE]", Draws::Nothing,
     WithoutScreens<history::RunCheck>},
    {"backtest",
     "backtest STRATEGY... [--from DATE] [--to DATE] [--seed S] [--paytable FILE] [--json]\n"
     "           [--plot FILE.png] [--data FILE]",
     Draws::WithPlot, WithoutScreens<history::RunBacktestCommand>},
    {"audit", "audit [--json] [--data FILE]", Draws::Nothing, WithoutScreens<history::RunAudit>},
    {"tickets",
     "tickets add|list|remove|edit|report [--tickets FILE] [--data FILE] (see tickets --help)",
     Draws::Nothing, WithoutScreens<history::RunTickets>},
};

// Whether the arguments ask for a picture (--plot FILE or --plot=FILE), read before the
// application that would parse them exists.
bool AsksForPlot(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--plot") == 0 || std::strncmp(argv[i], "--plot=", 7) == 0) {
            return true;
        }
        if (std::strcmp(argv[i], "--") == 0) {
            break;
        }
    }
    return false;
}

const Subcommand* FindSubcommand(const char* name) {
    for (const Subcommand& command : Subcommands) {
        if (name != nullptr && std::strcmp(name, command.name) == 0) {
            return &command;
        }
    }
    return nullptr;
}

// Keeps Qt's own notes (a missing runtime directory, a file engine's complaint) off the
// subcommands' standard error, so a failure reads as the one line the program writes.
// Fatal messages still come through. Set KENO_QT_MESSAGES=1 to see everything.
void QuietQtMessages() {
    if (qEnvironmentVariableIsSet("KENO_QT_MESSAGES")) {
        return;
    }
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg || type == QtCriticalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
    });
}

}  // namespace

bool IsSubcommand(const char* name) {
    return FindSubcommand(name) != nullptr;
}

QString SubcommandSynopses() {
    QStringList lines;
    for (const Subcommand& command : Subcommands) {
        lines << QString("  ") + command.synopsis;
    }
    return lines.join('\n');
}

int RunSubcommand(int argc, char** argv, const ScreenCatalog& screens, StandardOutput& out) {
    const Subcommand* command = FindSubcommand(argc > 1 ? argv[1] : nullptr);
    if (command == nullptr) {
        return Fail(2, "unknown subcommand");
    }
    QuietQtMessages();
    std::optional<QCoreApplication> core;
    std::optional<QGuiApplication> text;
    std::optional<QApplication> windows;
    switch (command->draws) {
        case Draws::Nothing:
            core.emplace(argc, argv);
            break;
        case Draws::WithPlot:
            if (!AsksForPlot(argc, argv)) {
                core.emplace(argc, argv);
                break;
            }
            qputenv("QT_QPA_PLATFORM", "offscreen");
            text.emplace(argc, argv);
            break;
        case Draws::Windows:
            qputenv("QT_QPA_PLATFORM", "offscreen");
            ForceScale(1);
            windows.emplace(argc, argv);
            break;
    }
    SetProgramNames();
    return command->run(DecodeArguments(argc, argv), screens, out);
}

}  // namespace keno
