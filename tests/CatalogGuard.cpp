// Linked into every GoogleTest program that needs the program's screens: with a faulty
// catalog each of its tests is skipped with one note.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/CatalogGuard.h"

namespace {

class SoundCatalog final : public ::testing::Environment {
  public:
    void SetUp() override {
        if (!keno::test::CatalogIsSound()) {
            // GoogleTest then runs none of the tests and calls them passed; the line is what
            // ctest takes as a skip.
            std::printf("[  SKIPPED ] %s\n", keno::test::CatalogFaultNote);
            GTEST_SKIP() << keno::test::CatalogFaultNote;
        }
    }
};

// Registered before main runs the tests.
[[maybe_unused]] ::testing::Environment* const guard =
    ::testing::AddGlobalTestEnvironment(new SoundCatalog);

}  // namespace
