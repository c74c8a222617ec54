#include "app/Application.h"
#include "cli/Subcommands.h"
#include "cli/window/WindowParts.h"
#include "data/StandardStreams.h"
#include "screens/ScreenRegistry.h"

// The window program's executable, which the command line (main.cpp) runs in its place:
// the window program, and any subcommand with the parts that draw and download.
int main(int argc, char** argv) {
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
