#include <cstring>

#include "app/Application.h"
#include "cli/Cli.h"
#include "cli/HistoryCommands.h"

int main(int argc, char** argv) {
    const bool subcommand =
        argc > 1 && (std::strcmp(argv[1], "render") == 0 || std::strcmp(argv[1], "report") == 0 ||
                     keno::IsHistoryCommand(argv[1]));
    if (subcommand) {
        keno::QuietQtMessages();
    }
    if (argc > 1 && (std::strcmp(argv[1], "render") == 0 || std::strcmp(argv[1], "report") == 0)) {
        return keno::RunCli(argc, argv);
    }
    if (argc > 1 && keno::IsHistoryCommand(argv[1])) {
        return keno::RunHistoryCommand(argc, argv);
    }
    return keno::RunApplication(argc, argv);
}
