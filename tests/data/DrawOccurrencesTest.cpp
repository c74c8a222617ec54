#include <gtest/gtest.h>

#include <algorithm>

#include "data/DrawOccurrences.h"
#include "data/DrawStore.h"
#include "tests/TestHistory.h"

namespace keno {
namespace {

bool Scan(const std::vector<DrawRecord>& draws, int n, int i) {
    const DrawRecord& d = draws[static_cast<std::size_t>(i)];
    return std::find(d.begin(), d.end(), n) != d.end();
}

// A draw's own search, eight bytes at a time, against a plain scan: every number, at every
// place of the draw (the first and last bytes of each eight included), and a record never
// filled, whose zeros hold no number from 1 on.
TEST(DrawOccurrencesTest, ADrawHoldsWhatAScanFinds) {
    std::vector<DrawRecord> draws = test::RandomDraws(200, 35);
    draws.push_back(DrawRecord{});
    for (std::size_t at = 0; at < NumbersPerDraw; ++at) {
        DrawRecord placed{};
        placed[at] = 70;
        draws.push_back(placed);
    }
    for (std::size_t i = 0; i < draws.size(); ++i) {
        for (int n = -1; n <= 256; ++n) {
            ASSERT_EQ(DrawHolds(draws[i], n), Scan(draws, n, static_cast<int>(i)))
                << "draw " << i << ", number " << n;
        }
    }
}

// Every answer against a plain scan of the draws, for histories that end inside, at and
// just past a 64-draw word.
TEST(DrawOccurrencesTest, AnswersAsAScanOfTheDrawsWould) {
    for (const int count : {1, 63, 64, 65, 128, 1000}) {
        SCOPED_TRACE(count);
        const std::vector<DrawRecord> draws =
            test::RandomDraws(count, static_cast<unsigned>(count));
        const DrawOccurrences occurrences(draws);
        ASSERT_EQ(occurrences.DrawCount(), count);
        for (int n = 1; n <= HighestNumber; ++n) {
            std::vector<int> held;
            int running = 0;
            // Through -1 means before the first draw, so the count is 0 even when draw 0 holds the
            // number.
            EXPECT_EQ(occurrences.CountThrough(n, -1), 0);
            for (int i = 0; i < count; ++i) {
                const bool holds = Scan(draws, n, i);
                ASSERT_EQ(occurrences.Holds(n, i), holds) << n << " in draw " << i;
                if (holds) {
                    held.push_back(i);
                    ++running;
                }
                ASSERT_EQ(occurrences.CountThrough(n, i), running) << n << " through " << i;
            }
            std::vector<int> visited;
            occurrences.ForEachDrawHolding(n, [&](int i) { visited.push_back(i); });
            // Comparing whole vectors also pins the order: the visits must run from oldest to
            // newest with no draw repeated.
            EXPECT_EQ(visited, held) << n;
        }
    }
}

TEST(DrawOccurrencesTest, EmptyHistoryAndUnfilledRecordsHoldNothing) {
    const DrawOccurrences none(std::vector<DrawRecord>{});
    EXPECT_EQ(none.DrawCount(), 0);
    EXPECT_EQ(none.CountThrough(5, -1), 0);
    int visits = 0;
    none.ForEachDrawHolding(5, [&](int) { ++visits; });
    EXPECT_EQ(visits, 0);

    // A default record is twenty zeros, and a zero must not be counted as a number. Index 2 is the
    // last of the three records.
    const DrawOccurrences zeros(std::vector<DrawRecord>(3, DrawRecord{}));
    for (int n = 1; n <= HighestNumber; ++n) {
        EXPECT_EQ(zeros.CountThrough(n, 2), 0);
    }
}

// The store keeps its occurrences in step with every saved draw.
TEST(DrawOccurrencesTest, FollowTheStoreThroughChangedAndNewDraws) {
    const DrawStore store = test::MakeStore(200, 7);
    const DrawRecord numbers = test::Descending(70);  // 70 down to 51
    StoreError error;
    const std::optional<DrawStore> appended = store.WithDraw(NewDrawPosition, numbers, &error);
    ASSERT_TRUE(appended) << error.message;
    const std::optional<DrawStore> changed = appended->WithDraw(1, numbers, &error);
    ASSERT_TRUE(changed) << error.message;
    // The two older stores are checked after the later saves, so a save that altered the index of
    // the store it started from would show here.
    for (const DrawStore* s : {&store, &*appended, &*changed}) {
        std::vector<DrawRecord> draws;
        for (int i = 0; i < s->DrawCount(); ++i) {
            draws.push_back(s->History(i));
        }
        for (int n = 1; n <= HighestNumber; ++n) {
            for (int i = 0; i < s->DrawCount(); ++i) {
                ASSERT_EQ(s->Occurrences().Holds(n, i), Scan(draws, n, i)) << n << " " << i;
            }
        }
    }
    // The store had 200 draws, so the appended one has index 200. 51 is the lowest number it holds
    // and 50 the first one below it.
    EXPECT_TRUE(appended->Occurrences().Holds(51, 200));
    EXPECT_FALSE(appended->Occurrences().Holds(50, 200));
    // With 201 draws, position 1 is draw 201 - 183 + 1 = 19.
    const int first = changed->DrawIndexOfPosition(1);
    EXPECT_TRUE(changed->Occurrences().Holds(51, first));
}

}  // namespace
}  // namespace keno
