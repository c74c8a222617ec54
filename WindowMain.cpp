#include "app/Application.h"
#include "cli/Subcommands.h"
#include "cli/window/WindowParts.h"
#include "data/StandardStreams.h"
#include "screens/ScreenRegistry.h"

// The window program's module, which the command line (main.cpp) loads for the window
// program and for the subcommands that draw or download: they run here with the parts that
// need the window system and the network.
extern "C" __attribute__((visibility("default"))) int KenoWindowProgram(int argc, char** argv) {
    keno::HoldClosedStandardStreams();
    // Whatever is printed is checked once more as the program ends.
    keno::StandardOutput out;
    if (argc > 1 && keno::IsSubcommand(argv[1])) {
        return out.Finish(
            keno::RunSubcommand(argc, argv, keno::Screens, out, &keno::WindowProgramParts()));
    }
    if (const std::optional<int> faulty = keno::RefuseFaultyCatalog(keno::Screens())) {
        return *faulty;
    }
    return out.Finish(
        keno::RunApplication(argc, argv, keno::SubcommandSynopses(), keno::Screens(), out));
}
