#include "app/Application.h"
#include "cli/Cli.h"

// The program: a subcommand when the first argument names one, else the window program.
int main(int argc, char** argv) {
    if (argc > 1 && keno::IsSubcommand(argv[1])) {
        return keno::RunSubcommand(argc, argv);
    }
    return keno::RunApplication(argc, argv, keno::SubcommandSynopses());
}
