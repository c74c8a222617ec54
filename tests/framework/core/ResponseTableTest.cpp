#include <gtest/gtest.h>

#include "framework/core/ResponseTable.h"
#include "screens/ScreenRegistry.h"
#include "tests/framework/core/FakeScreenHandle.h"

namespace keno {
namespace {

TEST(ResponseTable, FindsByKindAndIdOrRange) {
    std::vector<std::string> hits;
    ResponseTable table;
    table
        .On(EventKind::Button, 1013,
            [&](AppState&, ScreenHandle&, const Event&) { hits.push_back("b1013"); })
        .OnRange(EventKind::Command, 601, 670,
                 [&](AppState&, ScreenHandle&, const Event& e) {
                     hits.push_back("c" + std::to_string(e.id));
                 })
        .OnLeftButtonDown([&](AppState&, ScreenHandle&, const Event& e) {
            hits.push_back("m" + std::to_string(e.x) + "," + std::to_string(e.y));
        });

    EXPECT_NE(table.Find({EventKind::Button, 1013}), nullptr);
    EXPECT_EQ(table.Find({EventKind::Command, 1013}), nullptr);  // same id, other kind
    EXPECT_EQ(table.Find({EventKind::Command, 600}), nullptr);
    EXPECT_EQ(table.Find({EventKind::Command, 671}), nullptr);

    AppState state;
    test::FakeScreenHandle window;
    for (Event e : {Event{EventKind::Command, 601}, Event{EventKind::Command, 670},
                    Event{EventKind::LeftButtonDown, 0, 12, 34}, Event{EventKind::Button, 1013}}) {
        (*table.Find(e))(state, window, e);
    }
    EXPECT_EQ(hits, (std::vector<std::string>{"c601", "c670", "m12,34", "b1013"}));
}

TEST(ResponseTable, ScreenEntriesWinOverSharedOnes) {
    AppState state;
    state.navigation.Push(7);
    state.navigation.Push(13);
    test::FakeScreenHandle parent;
    test::FakeScreenHandle window(&parent, &state.navigation, 2);
    window.shared = &Screens().SharedResponses();
    int own = 0;
    ResponseTable ownTable;
    ownTable.On(EventKind::Button, 1000, [&](AppState&, ScreenHandle&, const Event&) { ++own; });

    // Button 1000 is a launch in the shared table; the screen's own entry answers instead.
    EXPECT_TRUE(Dispatch(&ownTable, state, window, {EventKind::Button, 1000}));
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(window.opened.empty());

    // Ids the screen does not list fall through to the shared table.
    EXPECT_TRUE(Dispatch(&ownTable, state, window, {EventKind::Button, 1012}));
    EXPECT_EQ(state.navigation.ScreenCode(), 7);
    EXPECT_EQ(window.closes, 1);

    // Nothing answers an unknown id or a click on a screen without a click entry.
    EXPECT_FALSE(Dispatch(&ownTable, state, window, {EventKind::Command, 9999}));
    EXPECT_FALSE(Dispatch(nullptr, state, window, {EventKind::LeftButtonDown, 0, 5, 5}));
}

}  // namespace
}  // namespace keno
