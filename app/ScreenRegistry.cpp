#include "app/ScreenRegistry.h"

#include <utility>
#include <vector>

// The program's screens: one line a module, naming the namespace whose Entries() (defined
// in the module's folder under screens/) gives its windows.
#define KENO_SCREEN_MODULES(MODULE) \
    MODULE(main_window)             \
    MODULE(frequency)               \
    MODULE(regression)              \
    MODULE(conjunction)             \
    MODULE(overdue)                 \
    MODULE(patterns)                \
    MODULE(skipping)                \
    MODULE(date_selection)          \
    MODULE(frequency_chart)         \
    MODULE(trend)                   \
    MODULE(entry)                   \
    MODULE(random_numbers)          \
    /* a new module's line goes above this one */

#define KENO_DECLARE_ENTRIES(module)    \
    namespace keno::module {            \
    std::vector<ScreenEntry> Entries(); \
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
#define KENO_ADD_ENTRIES(module) add(module::Entries());
    KENO_SCREEN_MODULES(KENO_ADD_ENTRIES)
#undef KENO_ADD_ENTRIES
    return entries;
}

const ScreenCatalog& Screens() {
    static const ScreenCatalog catalog(ScreenEntries());
    return catalog;
}

}  // namespace keno
