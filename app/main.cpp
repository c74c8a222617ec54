/*
 * Runs the command line tool when the first argument is render or report, otherwise the
 * application.
 */
#include <cstring>

#include "app/Application.h"
#include "cli/Cli.h"

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "render") == 0 || std::strcmp(argv[1], "report") == 0)) {
        return keno::RunCli(argc, argv);
    }
    return keno::RunApplication(argc, argv);
}
