// Strategies read and played for the back-test's tests; a strategy or run refused fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stats/Backtest.h"

namespace keno::test {

inline Strategy Parsed(const std::string& text) {
    std::string error;
    const std::optional<Strategy> s = ParseStrategy(text, &error);
    // EXPECT, not ASSERT: ASSERT returns without a value and so cannot be used in a function that
    // returns one. The test goes on with a default Strategy.
    EXPECT_TRUE(s.has_value()) << text << ": " << error;
    return s.value_or(Strategy{});
}

inline std::vector<Strategy> ParsedAll(const std::vector<std::string>& texts) {
    std::vector<Strategy> strategies;
    for (const std::string& text : texts) {
        // The order of the texts is kept, so tests can match results to texts by index.
        strategies.push_back(Parsed(text));
    }
    return strategies;
}

inline std::vector<StrategyRun> Played(const DrawStore& store,
                                       const std::vector<std::string>& texts, int from, int to,
                                       std::uint64_t seed = 1, bool keepPicks = true) {
    std::string error;
    std::optional<std::vector<StrategyRun>> runs =
        RunBacktest(store, ParsedAll(texts), from, to, seed, keepPicks, &error);
    EXPECT_TRUE(runs.has_value()) << error;
    // A refused run gives an empty vector, so an element exists only after a run that went
    // through.
    return runs.value_or(std::vector<StrategyRun>{});
}

}  // namespace keno::test
