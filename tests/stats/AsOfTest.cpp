#include "stats/AsOf.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/TestHistory.h"

namespace keno {
namespace {

// The first `count` draws of the store, then each later one up to `last` saved as a new
// draw, as the entry screen saves them.
DrawStore SavedUpTo(const DrawStore& store, int count, int last) {
    std::vector<DrawRecord> first;
    for (int i = 0; i < count; ++i) {
        first.push_back(store.History(i));
    }
    DrawStore saved = test::StoreOf(first);
    for (int i = count; i <= last; ++i) {
        StoreError error;
        std::optional<DrawStore> next = saved.WithDraw(NewDrawPosition, store.History(i), &error);
        EXPECT_TRUE(next.has_value()) << error.message;
        saved = *next;
    }
    return saved;
}

TEST(AsOfTest, EqualsTheStoreThatHeldOnlyTheFirstDraws) {
    const DrawStore& builtIn = DrawStore::BuiltIn();
    for (const int last : {181, 182, 215, 246}) {
        std::string error;
        const std::optional<DrawStore> asOf = StoreAsOf(builtIn, last, &error);
        ASSERT_TRUE(asOf.has_value()) << last << ": " << error;
        EXPECT_EQ(asOf->ToBytes(), SavedUpTo(builtIn, RingSlots, last).ToBytes()) << last;
        // The working window ends with draw `last` and the empty row of the next draw.
        EXPECT_EQ(asOf->DrawCount(), last + 1);
        EXPECT_EQ(asOf->Recent(1), builtIn.History(last - 181));
        EXPECT_EQ(asOf->Recent(182), builtIn.History(last));
        EXPECT_EQ(asOf->Recent(NewDrawPosition), DrawRecord{});
        EXPECT_EQ(asOf->Occurrences().DrawCount(), last + 1);
    }
    // As of its last draw the store is itself, byte for byte.
    EXPECT_EQ(StoreAsOf(builtIn, 247, nullptr)->ToBytes(), builtIn.ToBytes());
}

TEST(AsOfTest, KeepsTheReservedHeaderBytes) {
    std::vector<std::uint8_t> block = test::MakeBlock(400);
    block[2] = 0x5a;
    block[19] = 0xa5;
    const std::optional<DrawStore> store = DrawStore::FromBytes(block, nullptr);
    ASSERT_TRUE(store.has_value());
    const std::vector<std::uint8_t> bytes = StoreAsOf(*store, 300, nullptr)->ToBytes();
    EXPECT_EQ(bytes[2], 0x5a);
    EXPECT_EQ(bytes[19], 0xa5);
    EXPECT_EQ(bytes[0], 300 % RingSlots + 1);  // last slot written
    EXPECT_EQ(bytes[1], 300 / RingSlots);      // wraps
}

TEST(AsOfTest, RefusesDrawsBeforeAFullWindowOrNotStored) {
    const DrawStore& builtIn = DrawStore::BuiltIn();
    struct Case {
        int last;
        const char* words;
    };
    for (const Case& c : {Case{180, "before draw 181 (1996-10-27), the first with a full window"},
                          Case{-1, "before draw 181"},
                          Case{248, "draw 248 is not stored (the history holds draws 0..247"},
                          Case{100000, "is not stored"}}) {
        std::string error;
        EXPECT_FALSE(StoreAsOf(builtIn, c.last, &error).has_value()) << c.last;
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace keno
