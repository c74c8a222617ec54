// The subcommand table: which application each subcommand starts, and its --help line.
#include "cli/Subcommands.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "cli/Failure.h"
#include "cli/HistoryCommands.h"
#include "cli/ScreenCommand.h"
#include "cli/TicketsCommand.h"
#include "cli/WindowParts.h"
#include "data/DataPath.h"
#include "data/WebAddress.h"

namespace keno {

namespace {

// What a subcommand needs beside files and text, which a core application gives without
// a platform plugin or fonts. What draws or downloads runs in the window program's module,
// all of it off screen.
enum class Needs {
    Files,
    Plot,     // with --plot, a picture with text (fonts need the GUI application)
    Windows,  // the program's windows at 1x (--scale enlarges the written picture)
    Web,      // given a web address, the network
};

// The catalog is given to the commands that show screens (render, report) and made only
// for them; the commands on the history get none.
using Run = int (*)(const QStringList& arguments, const ScreenCatalog* screens, StandardOutput& out,
                    const WindowParts* windowParts);

int ShowingScreens(const QStringList& arguments, const ScreenCatalog* screens, StandardOutput& out,
                   const WindowParts* windowParts) {
    return RunScreenCommand(arguments, *screens, out, windowParts);
}

// The commands on the history, most without the window program's parts.
template <int (*command)(const QStringList&, StandardOutput&)>
int WithoutScreens(const QStringList& arguments, const ScreenCatalog*, StandardOutput& out,
                   const WindowParts*) {
    return command(arguments, out);
}
template <int (*command)(const QStringList&, StandardOutput&, const WindowParts*)>
int WithoutScreens(const QStringList& arguments, const ScreenCatalog*, StandardOutput& out,
                   const WindowParts* windowParts) {
    return command(arguments, out, windowParts);
}

struct Subcommand {
    const char* name;
    const char* synopsis;  // for the window program's --help
    Needs needs;
    Run run;
};

constexpr Subcommand Subcommands[] = {
    {"render",
     "render SCREEN --out FILE.png [--data FILE] [--as-of DATE] [--number N] [--period K]",
     Needs::Windows, ShowingScreens},
    {"report", "report SCREEN [--data FILE] [--as-of DATE] [--number N] [--period K]", Needs::Files,
     ShowingScreens},
    {"import", "import FILE [--data FILE] [--dry-run] [--replace] [--date-format ISO|DMY|MDY]",
     Needs::Web, WithoutScreens<history::RunImport>},
    {"export", "export FILE [--data FILE]", Needs::Files, WithoutScreens<history::RunExport>},
    {"add", "add N1 ... N20 [--date YYYY-MM-DD] [--data FILE]", Needs::Files,
     WithoutScreens<history::RunAdd>},
    {"check", "check N1 ... Nk [--from DATE] [--to DATE] [--json] [--data FILE]", Needs::Files,
     WithoutScreens<history::RunCheck>},
    {"backtest",
     "backtest STRATEGY... [--from DATE] [--to DATE] [--seed S] [--paytable FILE] [--json]\n"
     "           [--plot FILE.png] [--data FILE]",
     Needs::Plot, WithoutScreens<history::RunBacktestCommand>},
    {"audit", "audit [--json] [--data FILE]", Needs::Files, WithoutScreens<history::RunAudit>},
    {"tickets",
     "tickets add|list|remove|edit|report [--tickets FILE] [--data FILE] (see tickets --help)",
     Needs::Files, WithoutScreens<history::RunTickets>},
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

// Whether any argument is a web address: an import that downloads, found before the
// arguments are parsed (a value that only looks like one costs only the longer start).
bool NamesWebAddress(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        if (IsWebAddress(QString::fromLocal8Bit(argv[i]))) {
            return true;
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

bool InWindowProgram(int argc, char** argv) {
    const Subcommand* command = FindSubcommand(argc > 1 ? argv[1] : nullptr);
    if (command == nullptr) {
        return true;
    }
    switch (command->needs) {
        case Needs::Files:
            return false;
        case Needs::Plot:
            return AsksForPlot(argc, argv);
        case Needs::Windows:
            return true;
        case Needs::Web:
            return NamesWebAddress(argc, argv);
    }
    return true;
}

int RunSubcommand(int argc, char** argv, const ScreenCatalog& (*screens)(), StandardOutput& out,
                  const WindowParts* windowParts) {
    const Subcommand* command = FindSubcommand(argc > 1 ? argv[1] : nullptr);
    if (command == nullptr) {
        return Fail(2, "unknown subcommand");
    }
    const ScreenCatalog* catalog = nullptr;
    if (command->run == ShowingScreens) {
        catalog = &screens();
        if (const std::optional<int> faulty = RefuseFaultyCatalog(*catalog)) {
            return *faulty;
        }
    }
    QuietQtMessages();
    std::unique_ptr<QCoreApplication> application;
    if (command->needs == Needs::Windows ||
        (command->needs == Needs::Plot && AsksForPlot(argc, argv))) {
        application = windowParts->application(argc, argv, command->needs == Needs::Windows);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    SetProgramNames();
    return command->run(DecodeArguments(argc, argv), catalog, out, windowParts);
}

std::optional<int> RefuseFaultyCatalog(const ScreenCatalog& screens) {
    if (screens.Faults().empty()) {
        return std::nullopt;
    }
    std::fputs("tarlowen-keno: the program's screens are faulty:\n", stderr);
    for (const std::string& fault : screens.Faults()) {
        std::fprintf(stderr, "  %s\n", fault.c_str());
    }
    return 70;
}

}  // namespace keno
