/*
 * Checks a store that keeps its draws as a full history and holds the latest 182 again in a ring
 * of slots, read through a window whose position 1 is the oldest and 182 the newest. Stores are
 * loaded from a block of bytes or taken from the built-in one, and WithDraw hands back a new
 * store, leaving the old as it was. A saved draw must reach history, ring and window together, so
 * the tests compare those views and then the bytes. The draw count is wraps times 182 plus the
 * last slot, and a ring draw d sits in slot d % 182 + 1.
 */
#include "data/DrawStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/TestHistory.h"

namespace keno {
namespace {

using test::Descending;
using test::MakeBlock;
using test::TestRecord;

// ASSERT macros need a function that returns void, so a failed load is recorded with EXPECT and
// the test goes on with a default store.
DrawStore Load(const std::vector<std::uint8_t>& block) {
    StoreError error;
    std::optional<DrawStore> store = DrawStore::FromBytes(block, &error);
    EXPECT_TRUE(store.has_value()) << error.message;
    return store.value_or(DrawStore{});
}

DrawRecord Record(std::initializer_list<int> numbers) {
    DrawRecord record{};
    std::size_t j = 0;
    for (int n : numbers) {
        // at() checks its index, so a list longer than a record throws instead of writing past the
        // end; a shorter list leaves zeros behind.
        record.at(j++) = static_cast<std::uint8_t>(n);
    }
    return record;
}

// Every window position holds the draw it stands for, and position 183 is empty.
void ExpectWindowFollowsHistory(const DrawStore& store) {
    for (int p = 1; p <= RingSlots; ++p) {
        // With 248 draws, position 1 is draw 248 - 183 + 1 = 66 and position 182 is draw 247, the
        // newest.
        EXPECT_EQ(store.Recent(p), store.History(store.DrawCount() - 183 + p)) << "position " << p;
    }
    // Position 183 stands for the draw still to come, so it reads as an unfilled record.
    EXPECT_EQ(store.Recent(NewDrawPosition), DrawRecord{});
}

// When the newest draw is in slot 182 the oldest is in slot 1, so position and slot are the same
// number. The header counts this as slot 182 after 1 wrap, not slot 0 after 2: 1 * 182 + 182 =
// 364.
TEST(DrawStoreWindow, LastSlot182TakesTheRingInPlainOrder) {
    const DrawStore store = Load(MakeBlock(364));  // header: last slot 182, 1 wrap
    ASSERT_EQ(store.LastSlot(), 182);
    ASSERT_EQ(store.Wraps(), 1);
    EXPECT_EQ(store.DrawCount(), 364);
    for (int p = 1; p <= RingSlots; ++p) {
        EXPECT_EQ(store.Recent(p), store.Ring(p)) << "position " << p;
    }
    ExpectWindowFollowsHistory(store);
}

// The newest draw is in slot 10, so the oldest is in slot 11. Positions 1 to 172 read slots 11 to
// 182, and positions 173 to 182 go on with slots 1 to 10.
TEST(DrawStoreWindow, LastSlotBelow182StartsAfterItAndWraps) {
    const DrawStore store = Load(MakeBlock(2 * 182 + 10));  // last slot 10, 2 wraps
    ASSERT_EQ(store.LastSlot(), 10);
    ASSERT_EQ(store.Wraps(), 2);
    EXPECT_EQ(store.DrawCount(), 374);
    EXPECT_EQ(store.Recent(1), store.Ring(11));
    EXPECT_EQ(store.Recent(172), store.Ring(182));
    EXPECT_EQ(store.Recent(173), store.Ring(1));
    EXPECT_EQ(store.Recent(182), store.Ring(10));
    ExpectWindowFollowsHistory(store);
}

TEST(DrawStoreBuiltIn, HeaderCountAndWindow) {
    const DrawStore& store = DrawStore::BuiltIn();
    // A row is 20 bytes: one header row, 182 ring rows and 248 history rows make 431 * 20 = 8620.
    EXPECT_EQ(DrawStore::BuiltInBytes().size(), 8620u);
    EXPECT_EQ(store.LastSlot(), 66);
    EXPECT_EQ(store.Wraps(), 1);
    EXPECT_EQ(store.DrawCount(), 248);
    // The window starts at draw 66, because 248 - 182 = 66 older draws have left the ring and
    // remain in the history alone.
    EXPECT_EQ(store.Recent(1), store.History(66));
    EXPECT_EQ(store.Recent(182), store.History(247));
    // Slot 66 is the newest, 65 the one before it, and 67 the oldest, which the next append will
    // overwrite.
    EXPECT_EQ(store.Ring(66), store.History(247));
    EXPECT_EQ(store.Ring(65), store.History(246));
    EXPECT_EQ(store.Ring(67), store.History(66));
    ExpectWindowFollowsHistory(store);

    // Bytes 2 to 19, the rest of the header row after its first two bytes.
    const auto reserved = DrawStore::BuiltInBytes().subspan(2, 18);
    EXPECT_TRUE(std::all_of(reserved.begin(), reserved.end(), [](auto b) { return b == 0; }));
    EXPECT_EQ(store.ToBytes(), std::vector<std::uint8_t>(DrawStore::BuiltInBytes().begin(),
                                                         DrawStore::BuiltInBytes().end()));
}

// Pins the first two and last two draws to literal numbers. Comparing ring with history would not
// notice a block that is wrong in the same way in both.
TEST(DrawStoreBuiltIn, TellingRows) {
    const DrawStore& store = DrawStore::BuiltIn();
    EXPECT_EQ(store.History(0),
              Record({1, 2, 4, 6, 9, 13, 15, 16, 21, 28, 34, 37, 41, 48, 50, 52, 53, 54, 57, 68}));
    EXPECT_EQ(store.History(1), Record({6,  7,  10, 17, 23, 24, 27, 28, 31, 39,
                                        42, 43, 46, 48, 50, 55, 60, 61, 67, 70}));
    EXPECT_EQ(store.History(246),
              Record({2, 3, 4, 7, 9, 10, 11, 13, 14, 19, 20, 23, 27, 31, 37, 41, 55, 56, 68, 69}));
    EXPECT_EQ(store.History(247), Record({3,  6,  14, 15, 18, 23, 26, 27, 34, 35,
                                          42, 48, 51, 54, 56, 61, 62, 66, 67, 68}));
}

// The numbers of a draw are kept in the order stored, not sorted; sorting on load would also
// change the bytes written back. Draw 215 shows it with 47 before 40, both in the history and in
// its ring slot, 215 % 182 + 1 = 34.
TEST(DrawStoreBuiltIn, Draw215KeepsItsStoredOrder) {
    const DrawStore& store = DrawStore::BuiltIn();
    for (const DrawRecord* record : {&store.History(215), &store.Ring(34)}) {
        EXPECT_EQ((*record)[10], 47);
        EXPECT_EQ((*record)[11], 40);
        EXPECT_EQ((*record)[12], 42);
        EXPECT_EQ((*record)[13], 45);
    }
    // HistoryNumber and RecentNumber count the numbers of a draw from 1, so 11 here is index 10
    // above.
    EXPECT_EQ(store.HistoryNumber(215, 11), 47);
    // Position of draw 215 in the window: 215 - 248 + 183.
    EXPECT_EQ(store.RecentNumber(150, 11), 47);

    // Every other draw is stored ascending.
    for (int d = 0; d < store.DrawCount(); ++d) {
        if (d != 215) {
            EXPECT_TRUE(std::is_sorted(store.History(d).begin(), store.History(d).end()))
                << "draw " << d;
        }
    }
}

TEST(DrawStore, RoundTripKeepsReservedBytes) {
    std::vector<std::uint8_t> block = MakeBlock(200);
    // The values run from 26 to 247, so they fit a byte, differ from each other and are not zero;
    // a byte that is lost or moved shows up.
    for (int k = 2; k < 20; ++k) {
        block[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k * 13);
    }
    const DrawStore store = Load(block);
    EXPECT_EQ(store.ToBytes(), block);

    StoreError error;
    const std::optional<DrawStore> appended = store.WithDraw(183, Descending(70), &error);
    ASSERT_TRUE(appended) << error.message;
    const std::vector<std::uint8_t> bytes = appended->ToBytes();
    // The comparison starts at byte 2 because an append moves the last slot on, which changes the
    // header before it.
    EXPECT_TRUE(std::equal(block.begin() + 2, block.begin() + 20, bytes.begin() + 2));
}

// Changing one of the last 182 draws: the history draw, its ring slot and the window
// position change together; nothing else does.
TEST(DrawStoreWithDraw, ChangesAStoredDraw) {
    struct Case {
        int position;
        int draw;
        int slot;
    };
    // The draw is 65 + position and the slot is draw % 182 + 1. Positions 116 and 117 lie on
    // either side of the ring's end: draw 181 is in slot 182, draw 182 in slot 1.
    const Case cases[] = {{1, 66, 67}, {116, 181, 182}, {117, 182, 1}, {182, 247, 66}};
    const DrawStore& original = DrawStore::BuiltIn();
    const std::vector<std::uint8_t> originalBytes = original.ToBytes();
    // The numbers run downwards, so they cannot equal the ascending draws they replace; an equal
    // row would not count as changed below.
    const DrawRecord numbers = Descending(70);
    for (const Case& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.position));
        StoreError error;
        const std::optional<DrawStore> changed = original.WithDraw(c.position, numbers, &error);
        ASSERT_TRUE(changed) << error.message;
        EXPECT_EQ(changed->DrawCount(), 248);
        EXPECT_EQ(changed->LastSlot(), 66);
        EXPECT_EQ(changed->Wraps(), 1);
        EXPECT_EQ(changed->History(c.draw), numbers);
        EXPECT_EQ(changed->Ring(c.slot), numbers);
        EXPECT_EQ(changed->Recent(c.position), numbers);
        ExpectWindowFollowsHistory(*changed);

        // Exactly two stored rows differ: the ring slot and the history draw.
        const std::vector<std::uint8_t> bytes = changed->ToBytes();
        ASSERT_EQ(bytes.size(), originalBytes.size());
        std::vector<int> changedRows;
        for (int row = 0; row < static_cast<int>(bytes.size()) / RowBytes; ++row) {
            if (!std::equal(bytes.begin() + row * RowBytes, bytes.begin() + (row + 1) * RowBytes,
                            originalBytes.begin() + row * RowBytes)) {
                changedRows.push_back(row);
            }
        }
        // Row 0 is the header, rows 1 to 182 are the ring, and draw d is row 183 + d. Position 117
        // changes rows 1 and 365, found in that order because the ring comes first.
        EXPECT_EQ(changedRows, (std::vector<int>{c.slot, 183 + c.draw}));

        StoreError reloadError;
        const std::optional<DrawStore> reloaded = DrawStore::FromBytes(bytes, &reloadError);
        ASSERT_TRUE(reloaded) << reloadError.message;
        EXPECT_EQ(reloaded->ToBytes(), bytes);
    }
    // After four changes made from it, the original still has the bytes it began with.
    EXPECT_EQ(original.ToBytes(), originalBytes);
}

// Draw 248 goes to slot 248 % 182 + 1 = 67, where draw 66 was. Draw 66 leaves the ring, so the
// window now begins at draw 67.
TEST(DrawStoreWithDraw, AppendsTheNextDraw) {
    const DrawStore& original = DrawStore::BuiltIn();
    const DrawRecord numbers = Descending(50);
    StoreError error;
    const std::optional<DrawStore> appended = original.WithDraw(183, numbers, &error);
    ASSERT_TRUE(appended) << error.message;
    EXPECT_EQ(appended->DrawCount(), 249);
    EXPECT_EQ(appended->LastSlot(), 67);
    EXPECT_EQ(appended->Wraps(), 1);
    EXPECT_EQ(appended->History(248), numbers);
    EXPECT_EQ(appended->Ring(67), numbers);
    EXPECT_EQ(appended->Recent(182), numbers);
    EXPECT_EQ(appended->Recent(1), original.History(67));
    ExpectWindowFollowsHistory(*appended);

    const std::optional<DrawStore> reloaded = DrawStore::FromBytes(appended->ToBytes(), &error);
    ASSERT_TRUE(reloaded) << error.message;
    EXPECT_EQ(reloaded->DrawCount(), 249);
    EXPECT_EQ(reloaded->RecentWindow(), appended->RecentWindow());

    EXPECT_EQ(original.DrawCount(), 248);
    // The original still has draw 66 in slot 67, so the two stores do not share ring storage that
    // the append wrote to.
    EXPECT_EQ(original.Ring(67), original.History(66));
}

// Draw 364 passes the end of the ring: the last slot goes back to 1 and the wraps rise to 2,
// giving 2 * 182 + 1 = 365 draws. The oldest draw is then in slot 2.
TEST(DrawStoreWithDraw, AppendAfterSlot182WrapsToSlot1) {
    const DrawStore store = Load(MakeBlock(364));  // last slot 182, 1 wrap
    const DrawRecord numbers = Descending(60);
    StoreError error;
    const std::optional<DrawStore> appended = store.WithDraw(183, numbers, &error);
    ASSERT_TRUE(appended) << error.message;
    EXPECT_EQ(appended->LastSlot(), 1);
    EXPECT_EQ(appended->Wraps(), 2);
    EXPECT_EQ(appended->DrawCount(), 365);
    EXPECT_EQ(appended->Ring(1), numbers);
    EXPECT_EQ(appended->History(364), numbers);
    EXPECT_EQ(appended->Recent(182), numbers);
    EXPECT_EQ(appended->Recent(1), appended->Ring(2));
    ExpectWindowFollowsHistory(*appended);

    const std::optional<DrawStore> reloaded = DrawStore::FromBytes(appended->ToBytes(), &error);
    ASSERT_TRUE(reloaded) << error.message;
    EXPECT_EQ(reloaded->ToBytes(), appended->ToBytes());
}

TEST(DrawStoreWithDraw, RefusesBadInput) {
    DrawRecord outside = Descending(70);
    outside[4] = 71;
    DrawRecord zero = Descending(70);
    zero[19] = 0;
    DrawRecord twice = Descending(70);
    // Index 2 of 70, 69, 68 and so on is 68, so 68 now stands at index 7 as well, in place of 63.
    twice[7] = twice[2];
    struct Case {
        int position;
        DrawRecord numbers;
        const char* message;
    };
    // Bad numbers are tried both on a stored position (5) and on the new-draw position (183), as
    // both must refuse them. The messages are compared in full, so rewording one means changing it
    // here too.
    const Case cases[] = {
        {0, Descending(70), "position 0 is outside 1..183"},
        {184, Descending(70), "position 184 is outside 1..183"},
        {5, outside, "number 71 is outside 1..70"},
        {183, zero, "number 0 is outside 1..70"},
        {183, twice, "number 68 appears more than once"},
    };
    for (const Case& c : cases) {
        StoreError error;
        EXPECT_FALSE(DrawStore::BuiltIn().WithDraw(c.position, c.numbers, &error));
        EXPECT_EQ(error.message, c.message);
    }
}

// The limit is on the number of draws, so a full store refuses position 183 yet still takes new
// numbers for a draw it already holds. Position 182 is the newest draw, index 32738 - 1 = 32737.
TEST(DrawStoreWithDraw, FullStoreRefusesTheNextDrawButTakesChanges) {
    const DrawStore full = Load(MakeBlock(MaxDrawCount));
    ASSERT_EQ(full.DrawCount(), 32738);
    StoreError error;
    EXPECT_FALSE(full.WithDraw(183, Descending(70), &error));
    EXPECT_EQ(error.message, "the store is full: 32,738 draws is the most the calendar can date");

    const std::optional<DrawStore> changed = full.WithDraw(182, Descending(70), &error);
    ASSERT_TRUE(changed) << error.message;
    EXPECT_EQ(changed->History(32737), Descending(70));

    // One short of full still appends, to exactly the most.
    const DrawStore almost = Load(MakeBlock(MaxDrawCount - 1));
    // The boundary from below: 32,737 draws leave room for exactly one more.
    const std::optional<DrawStore> last = almost.WithDraw(183, Descending(70), &error);
    ASSERT_TRUE(last) << error.message;
    EXPECT_EQ(last->DrawCount(), MaxDrawCount);
}

}  // namespace
}  // namespace keno
