// What the tests that need the program's screens do when their catalog has faults: one
// test names the faults (RegistryTest.TheCatalogHasNoFaults); the others skip, saying so,
// instead of failing in ways that hide it.
#pragma once

#include "screens/ScreenRegistry.h"

namespace keno::test {

inline constexpr const char* CatalogFaultNote =
    "the screen catalog has faults (see RegistryTest.TheCatalogHasNoFaults, or run "
    "tarlowen-keno, which lists them)";

inline bool CatalogIsSound() {
    return Screens().Faults().empty();
}

}  // namespace keno::test

// For a Qt Test: skips the whole test object (from initTestCase).
#define KENO_SKIP_WITHOUT_SOUND_CATALOG()          \
    do {                                           \
        if (!::keno::test::CatalogIsSound()) {     \
            QSKIP(::keno::test::CatalogFaultNote); \
        }                                          \
    } while (false)
