/*
 * Checks how a pick of numbers would have fared over a range of draws. SmallHistory builds a store
 * whose draws follow a simple pattern, so match counts, best draws and the longest miss can be
 * worked out by hand. CheckPick does the counting, and its result goes on to PickCheckText and
 * PickCheckJson, whose wording is compared too. The expected counts are tested apart from the
 * pattern, against exact probabilities and against sums that must hold for any pick size.
 */
#include "data/PickCheck.h"

#include <gtest/gtest.h>

#include <charconv>
#include <numeric>
#include <vector>

#include "data/HistoryBuild.h"
#include "tests/TestHistory.h"

namespace keno {
namespace {

// The expected counts as PickCheckJson writes them: shortest round-trip texts.
std::string ExpectedText(const std::vector<double>& expected) {
    std::string text;
    for (double e : expected) {
        // The shortest text of a double is at most 24 characters, so 32 always suffice. to_chars
        // writes no terminating zero, hence the string built from the end pointer.
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, e);
        text += (text.empty() ? "" : ",") + std::string(buffer, end.ptr);
    }
    return text;
}

DrawRecord Run(int first) {  // first, first + 1, ..., first + 19
    DrawRecord record{};
    std::iota(record.begin(), record.end(), static_cast<std::uint8_t>(first));
    return record;
}

// 182 draws: draw d holds 1..20 when d is even, 21..40 when d is odd, except draws 100..104,
// which hold 51..70.
DrawStore SmallHistory() {
    std::vector<DrawRecord> history;
    for (int d = 0; d < 182; ++d) {
        // Run(51) ends at 70, the highest number. The odd draws 101 and 103 are replaced as well,
        // which makes five draws in a row without 1..40.
        history.push_back(d >= 100 && d <= 104 ? Run(51) : Run(d % 2 == 0 ? 1 : 21));
    }
    return *StoreFromHistory(history, DrawStore::BuiltIn(), nullptr);
}

TEST(PickCheck, CountsKnownByHand) {
    const DrawStore store = SmallHistory();
    std::string error;
    // 5 and 25 are never drawn together; 70 only in draws 100..104.
    const std::optional<PickCheck> check = CheckPick(store, {70, 25, 5}, 0, 181, &error);
    ASSERT_TRUE(check) << error;
    // The pick was given as 70, 25, 5 and comes back ascending.
    EXPECT_EQ(check->pick, (std::vector<int>{5, 25, 70}));
    EXPECT_EQ(check->draws, 182);
    // Draws 100..104 match only 70; the other 177 draws match 5 or 25.
    EXPECT_EQ(check->matches, (std::vector<int>{0, 182, 0, 0}));
    EXPECT_EQ(check->bestMatches, 1);
    ASSERT_EQ(check->best.size(), 182u);
    // Each of the 182 draws ties at one match, so the best list holds them all and its entry 100
    // is draw 100.
    EXPECT_EQ(check->best[100].matched, std::vector<int>{70});
    EXPECT_EQ(check->best[1].matched, std::vector<int>{25});
    EXPECT_EQ(check->longestMiss, 0);
    // With no miss there is no first missed draw, and -1 says so.
    EXPECT_EQ(check->missFrom, -1);

    // 1 and 2 in every even draw: a best of two; the odd draws and 100..104 miss.
    const std::optional<PickCheck> pair = CheckPick(store, {1, 2}, 90, 120, &error);
    ASSERT_TRUE(pair) << error;
    // Both ends of the range count: 120 - 90 + 1 = 31.
    EXPECT_EQ(pair->draws, 31);
    // Even draws 90..120 except 100, 102, 104: 16 - 3 = 13 with both numbers.
    EXPECT_EQ(pair->matches, (std::vector<int>{18, 0, 13}));
    EXPECT_EQ(pair->bestMatches, 2);
    ASSERT_EQ(pair->best.size(), 13u);
    // The best draws are listed from oldest to newest.
    EXPECT_EQ(pair->best.front().index, 90);
    EXPECT_EQ(pair->best.back().index, 120);
    EXPECT_EQ(pair->best.front().matched, (std::vector<int>{1, 2}));
    // Draws 99..105 hold neither number: 7 in a row.
    EXPECT_EQ(pair->longestMiss, 7);
    // Draws 98 and 106 are even and hold 1..20, so they bound the run. Elsewhere in the range an
    // odd draw stands between two even ones, a miss of one.
    EXPECT_EQ(pair->missFrom, 99);
    EXPECT_EQ(pair->missTo, 105);

    // A pick no draw holds.
    const std::optional<PickCheck> none = CheckPick(store, {45, 46}, 0, 181, &error);
    // 45 and 46 fall in the gap between 21..40 and 51..70.
    ASSERT_TRUE(none);
    EXPECT_EQ(none->matches, (std::vector<int>{182, 0, 0}));
    // When the best is zero matches the list stays empty instead of naming all 182 draws.
    EXPECT_TRUE(none->best.empty());
    EXPECT_EQ(none->longestMiss, 182);
    EXPECT_NE(PickCheckText(*none).find("best: no draw matched any of the numbers"),
              std::string::npos);

    // Two draws, each matching: no miss, so its dates are null.
    const std::optional<PickCheck> two = CheckPick(store, {1, 21}, 0, 1, &error);
    ASSERT_TRUE(two) << error;
    // The expected counts are taken from the result itself, so this line checks how they are
    // written; their values are checked in the next test.
    EXPECT_EQ(PickCheckJson(*two),
              "{\"pick\":[1,21],\"from\":\"1996-04-29\",\"to\":\"1996-04-30\",\"draws\":2,"
              "\"matches\":[0,2,0],\"expected\":[" +
                  ExpectedText(two->expected) +
                  "],\"best_matches\":1,\"best\":[{\"date\":\"1996-04-29\",\"index\":0,"
                  "\"numbers\":[1]},{\"date\":\"1996-04-30\",\"index\":1,\"numbers\":[21]}],"
                  "\"longest_miss\":{\"draws\":0,\"from\":null,\"to\":null}}");
    EXPECT_NE(PickCheckJson(*none).find("\"longest_miss\":{\"draws\":182,\"from\":\"1996-04-29\","
                                        "\"to\":\"1996-10-27\"}"),
              std::string::npos);
}

// The tolerance shrinks to 1e-18 for ten numbers because the probability itself is only about
// 4.7e-7.
TEST(PickCheck, ExpectedCountsFollowTheHypergeometricLaw) {
    // One number: drawn with chance 20/70.
    EXPECT_NEAR(MatchProbability(1, 1), 20.0 / 70.0, 1e-15);
    // Two numbers both drawn: 20 * 19 / (70 * 69).
    EXPECT_NEAR(MatchProbability(2, 2), 380.0 / 4830.0, 1e-15);
    // Ten numbers, all drawn: C(60, 10) / C(70, 20), which is C(20, 10) / C(70, 10).
    EXPECT_NEAR(MatchProbability(10, 10), 184756.0 / 396704524216.0, 1e-18);
    const DrawStore& store = DrawStore::BuiltIn();
    for (int k = 1; k <= MaxPickSize; ++k) {
        std::vector<int> pick(static_cast<std::size_t>(k));
        std::iota(pick.begin(), pick.end(), 30);
        std::string error;
        const std::optional<PickCheck> check = CheckPick(store, pick, 0, 247, &error);
        ASSERT_TRUE(check) << error;
        ASSERT_EQ(check->expected.size(), static_cast<std::size_t>(k + 1));
        // The chances of 0 to k matches add up to 1, so the expected counts add up to the 248
        // draws, as the real counts must.
        EXPECT_NEAR(std::accumulate(check->expected.begin(), check->expected.end(), 0.0), 248.0,
                    1e-9)
            << k;
        EXPECT_EQ(std::accumulate(check->matches.begin(), check->matches.end(), 0), 248);
        // The mean number of matches of a fair draw is 20 k / 70.
        double mean = 0;
        for (int m = 0; m <= k; ++m) {
            mean += m * check->expected[static_cast<std::size_t>(m)];
        }
        // For k = 10 this is 248 * 200 / 70, about 708.57 matches. It catches probabilities that
        // add up to 1 but belong to the wrong match counts.
        EXPECT_NEAR(mean, 248.0 * 20 * k / 70, 1e-9) << k;
    }
}

TEST(PickCheck, RefusesBadPicksAndRanges) {
    const DrawStore& store = DrawStore::BuiltIn();
    // Each limit is tried just past its edge: 0 and 11 numbers, numbers 0 and 71, a range that
    // ends before it starts, and draws -1 and 248 of a store whose last is 247.
    const struct {
        std::vector<int> pick;
        int from, to;
        const char* words;
    } cases[] = {
        {{}, 0, 247, "1 to 10 numbers"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0, 247, "1 to 10 numbers"},
        {{0}, 0, 247, "outside 1..70"},
        {{71}, 0, 247, "outside 1..70"},
        {{5, 5}, 0, 247, "picked twice"},
        {{5}, 10, 9, "not within"},
        {{5}, 0, 248, "not within"},
        {{5}, -1, 20, "not within"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(CheckPick(store, c.pick, c.from, c.to, &error));
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
    }
}

TEST(PickCheck, TextListsTheLatestBestDraws) {
    const DrawStore store = SmallHistory();
    const std::optional<PickCheck> check = CheckPick(store, {1, 2}, 0, 181, nullptr);
    ASSERT_TRUE(check);
    // The 2 limits how many best draws are listed; the heading still gives the full 88. They are
    // the latest two, with the older first.
    const std::string text = PickCheckText(*check, 2);
    // Of the 91 even draws, 100, 102 and 104 hold 51..70, which leaves 88 with both numbers and
    // 182 - 88 = 94 with neither. No draw holds just one of them.
    EXPECT_NE(text.find("draws: 182, 1996-04-29 .. 1996-10-27\n"), std::string::npos) << text;
    // 182 * C(68, 20) / C(70, 20) = 182 * 50 * 49 / (70 * 69), and 182 * 20 * 19 / (70 * 69).
    EXPECT_NE(text.find("matched   draws   expected\n      0      94      92.32\n"
                        "      1       0      75.36\n      2      88      14.32\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("best: 2 of 2 numbers, in 88 draws (the latest 2)\n"
                        "  1996-10-24 (draw 178): 1 2\n  1996-10-26 (draw 180): 1 2\n"),
              std::string::npos)
        << text;
    // These dates are draws 99 to 105: the five replaced draws and the odd draw on each side.
    EXPECT_NE(text.find("longest miss: 7 draws, 1996-08-06 .. 1996-08-12\n"), std::string::npos)
        << text;
}

}  // namespace
}  // namespace keno
