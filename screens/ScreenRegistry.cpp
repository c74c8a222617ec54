// The program's screens: one line a module, naming the namespace whose Entries() (in the
// module's folder under screens/) gives its windows, and that folder. The test suite
// fails on a module folder missing here, and on any fault of the catalog they make.
#include "screens/ScreenRegistry.h"

#include <utility>

#define KENO_SCREEN_MODULES(MODULE)                  \
    MODULE(main_window, "main")                      \
    MODULE(frequency, "analyses/frequency")          \
    MODULE(regression, "analyses/regression")        \
    MODULE(conjunction, "analyses/conjunction")      \
    MODULE(overdue, "analyses/overdue")              \
    MODULE(patterns, "analyses/patterns")            \
    MODULE(skipping, "analyses/skipping")            \
    MODULE(date_selection, "dates/selection")        \
    MODULE(frequency_chart, "dates/frequency-chart") \
    MODULE(trend, "dates/trend")                     \
    MODULE(entry, "entry")                           \
    MODULE(random_numbers, "random")                 \
    /* a new module's line goes above this one */

#define KENO_DECLARE_ENTRIES(module, folder) \
    namespace keno::module {                 \
    std::vector<ScreenEntry> Entries();      \
    }
KENO_SCREEN_MODULES(KENO_DECLARE_ENTRIES)
#undef KENO_DECLARE_ENTRIES

namespace keno {

std::vector<ScreenEntry> ScreenEntries() {
    std::vector<ScreenEntry> entries;
    const auto add = [&entries](std::vector<ScreenEntry> more) {
        for (ScreenEntry& entry : more) {
            entries.push_back(std::move(entry));
        }
    };
#define KENO_ADD_ENTRIES(module, folder) add(module::Entries());
    KENO_SCREEN_MODULES(KENO_ADD_ENTRIES)
#undef KENO_ADD_ENTRIES
    return entries;
}

std::vector<std::string> ScreenModuleFolders() {
#define KENO_FOLDER(module, folder) folder,
    return {KENO_SCREEN_MODULES(KENO_FOLDER)};
#undef KENO_FOLDER
}

const ScreenCatalog& Screens() {
    static const ScreenCatalog catalog(ScreenEntries());
    return catalog;
}

}  // namespace keno
