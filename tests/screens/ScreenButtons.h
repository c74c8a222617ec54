#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "framework/ScreenDefinition.h"

namespace keno::test {

// A screen's row of buttons along the bottom: id, caption, x and width of each, all at
// y = 395 and 40 pixels high.
inline void ExpectBottomRow(const ScreenDefinition& screen,
                            const std::vector<std::tuple<int, std::string, int, int>>& expected) {
    ASSERT_EQ(screen.buttons.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ButtonDef& b = screen.buttons[i];
        EXPECT_EQ(std::tie(b.id, b.caption, b.x, b.width), expected[i]);
        EXPECT_EQ(b.y, 395);
        EXPECT_EQ(b.height, 40);
    }
}

}  // namespace keno::test
