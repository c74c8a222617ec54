// A window whose picture is declared fixed is drawn only when it is first shown or read, so
// its paint must draw the same whatever the state.

#include <gtest/gtest.h>

#include "framework/core/RecordingDeviceContext.h"
#include "screens/ScreenRegistry.h"
#include "tests/TestHistory.h"

namespace keno {
namespace {

std::vector<std::string> Painted(const ScreenEntry& entry, const AppState& state) {
    RecordingDeviceContext dc;
    entry.definition.paint(state, dc);
    return dc.Log();
}

TEST(FixedPictureTest, AFixedPictureIsTheSameWhateverTheState) {
    int fixed = 0;
    for (const ScreenEntry& entry : Screens().Entries()) {
        if (!entry.definition.fixedPicture) {
            continue;
        }
        SCOPED_TRACE(entry.definition.title);
        ++fixed;
        ASSERT_TRUE(entry.definition.paint);
        const AppState first;
        AppState other;
        other.history.store = test::MakeStore(400, 35);
        other.selection.TestedNumber = 70;
        other.selection.SelectedPeriod = 6;
        other.selection.SelectedDraw = 399;
        other.selection.RecentPosition = 100;
        EXPECT_EQ(Painted(entry, first), Painted(entry, other));
    }
    EXPECT_GE(fixed, 1) << "the main window's logo is a fixed picture";
}

}  // namespace
}  // namespace keno
