#include <cstdio>

#include "app/Application.h"
#include "cli/Subcommands.h"
#include "data/StandardStreams.h"
#include "screens/ScreenRegistry.h"

// The program: a subcommand when the first argument names one, else the window program.
int main(int argc, char** argv) {
    keno::HoldClosedStandardStreams();
    // A catalog whose entries contradict each other would open the wrong windows.
    if (!keno::Screens().Faults().empty()) {
        std::fputs("tarlowen-keno: the program's screens are faulty:\n", stderr);
        for (const std::string& fault : keno::Screens().Faults()) {
            std::fprintf(stderr, "  %s\n", fault.c_str());
        }
        return 70;
    }
    // Whatever is printed is checked once more as the program ends.
    keno::StandardOutput out;
    if (argc > 1 && keno::IsSubcommand(argv[1])) {
        return out.Finish(keno::RunSubcommand(argc, argv, keno::Screens(), out));
    }
    return out.Finish(
        keno::RunApplication(argc, argv, keno::SubcommandSynopses(), keno::Screens(), out));
}
