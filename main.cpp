#include "cli/Subcommands.h"
#include "cli/WindowProgram.h"
#include "data/StandardStreams.h"
#include "screens/ScreenRegistry.h"

// The command line: the subcommands that need files and text only run here, on QtCore
// alone; for the window program and what draws or downloads it loads the window program's
// module (WindowMain.cpp), which links the window system and the network, at once.
int main(int argc, char** argv) {
    if (keno::InWindowProgram(argc, argv)) {
        return keno::RunWindowProgram(argc, argv);
    }
    keno::HoldClosedStandardStreams();
    // Whatever is printed is checked once more as the program ends.
    keno::StandardOutput out;
    return out.Finish(keno::RunSubcommand(argc, argv, keno::Screens, out, nullptr));
}
