// A paytable from its lines, for the tests: a line that does not read fails the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/Paytable.h"

namespace keno::test {

inline Paytable ParsedPaytable(const char* text) {
    std::string error;
    const std::optional<Paytable> table = ParsePaytable(text, &error);
    EXPECT_TRUE(table.has_value()) << error;
    return table.value_or(Paytable{});
}

}  // namespace keno::test
