/*
 * Checks that building a store in bulk gives the same bytes as saving its draws one at a time,
 * with WithDraw as the yardstick. StoreWithAppended extends a store and StoreFromHistory makes one
 * from a whole list of draws; both are compared through ToBytes, which covers header, ring and
 * history at once. The remaining tests cover the dates that go with draws: index to day and back,
 * and parsing dates in three field orders.
 */
#include "data/HistoryBuild.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/Calendar.h"
#include "data/DrawDays.h"
#include "tests/TestHistory.h"

namespace keno {
namespace {

using test::MakeBlock;
using test::TestRecord;

// A block that does not load is reported without stopping the test, which then runs on with a
// default store.
DrawStore Load(std::vector<std::uint8_t> block) {
    StoreError error;
    std::optional<DrawStore> store = DrawStore::FromBytes(block, &error);
    EXPECT_TRUE(store.has_value()) << error.message;
    return store.value_or(DrawStore{});
}

// The store after saving each draw as a new draw, one by one.
DrawStore SavedOneByOne(DrawStore store, const std::vector<DrawRecord>& draws) {
    // Order matters: a saved draw takes the next history index and ring slot, so the same draws in
    // another order would give other bytes.
    for (const DrawRecord& draw : draws) {
        StoreError error;
        std::optional<DrawStore> next = store.WithDraw(NewDrawPosition, draw, &error);
        EXPECT_TRUE(next.has_value()) << error.message;
        store = *next;
    }
    return store;
}

// The range leaves out `to`, so from == to gives an empty list. Equal indexes must give equal
// numbers from TestRecord, since separate calls are compared with each other.
std::vector<DrawRecord> Records(int from, int to) {
    std::vector<DrawRecord> records;
    for (int d = from; d < to; ++d) {
        records.push_back(TestRecord(d));
    }
    return records;
}

TEST(HistoryBuild, AppendingGivesTheBytesOfSavingOneByOne) {
    // From a ring in mid-pass across slot 182 and a wrap, and from a ring just full.
    for (const auto& [baseCount, added] :
         std::vector<std::pair<int, int>>{{200, 200}, {182, 1}, {363, 2}, {248, 0}}) {
        // Starting at 200 draws is slot 18 after 1 wrap, and 200 more end at slot 36 after 2. 182
        // + 1 moves from a full ring to slot 1, 363 + 2 fills slot 182 and then slot 1, and 248 +
        // 0 must leave the bytes as they were.
        std::vector<std::uint8_t> block = MakeBlock(baseCount);
        block[5] = 0x5A;  // a reserved byte: saving keeps it, so must the build
        const DrawStore base = Load(block);
        const std::vector<DrawRecord> draws = Records(baseCount, baseCount + added);
        StoreError error;
        const std::optional<DrawStore> built = StoreWithAppended(base, draws, &error);
        ASSERT_TRUE(built) << error.message;
        const DrawStore saved = SavedOneByOne(base, draws);
        EXPECT_EQ(built->ToBytes(), saved.ToBytes()) << baseCount << " + " << added;
        EXPECT_EQ(built->DrawCount(), baseCount + added);
        EXPECT_EQ(built->ToBytes()[5], 0x5A);
    }
}

TEST(HistoryBuild, AWholeHistoryGivesTheBytesOfItsSavedForm) {
    // The first 182 draws as a block, the rest saved one by one, equals building all.
    const std::vector<DrawRecord> all = Records(0, 600);
    // This relies on MakeBlock filling a block with the same draws as Records, here 0 to 181.
    const DrawStore saved = SavedOneByOne(Load(MakeBlock(182)), Records(182, 600));
    StoreError error;
    // The built-in store passed in has 248 draws of its own; equal bytes below show that none of
    // them get into the result.
    const std::optional<DrawStore> built = StoreFromHistory(all, DrawStore::BuiltIn(), &error);
    ASSERT_TRUE(built) << error.message;
    EXPECT_EQ(built->ToBytes(), saved.ToBytes());
    // 600 draws are 3 full passes of 182, or 546, and 54 more, so the last slot is 54.
    EXPECT_EQ(built->LastSlot(), 600 - 3 * 182);
    EXPECT_EQ(built->Wraps(), 3);

    // The built-in block rebuilt from its own history is the same block.
    std::vector<DrawRecord> builtIn;
    // The built-in history includes draw 215, whose numbers are not ascending, so a build that
    // sorted numbers would fail here.
    for (int i = 0; i < DrawStore::BuiltIn().DrawCount(); ++i) {
        builtIn.push_back(DrawStore::BuiltIn().History(i));
    }
    const std::optional<DrawStore> again = StoreFromHistory(builtIn, DrawStore::BuiltIn(), &error);
    ASSERT_TRUE(again) << error.message;
    EXPECT_EQ(again->ToBytes(), DrawStore::BuiltIn().ToBytes());
}

TEST(HistoryBuild, RefusesWhatNoStoreCanHold) {
    StoreError error;
    // 181 draws are one too few to fill the ring of 182 slots.
    EXPECT_FALSE(StoreFromHistory(Records(0, 181), DrawStore::BuiltIn(), &error));
    EXPECT_NE(error.message.find("182"), std::string::npos) << error.message;
    EXPECT_FALSE(StoreFromHistory(Records(0, MaxDrawCount + 1), DrawStore::BuiltIn(), &error));
    EXPECT_NE(error.message.find("32,738"), std::string::npos) << error.message;
    // Exactly the most is still accepted, so the refusal above starts one draw later.
    EXPECT_TRUE(StoreFromHistory(Records(0, MaxDrawCount), DrawStore::BuiltIn(), &error))
        << error.message;
    std::vector<DrawRecord> bad = Records(0, 200);
    // Index 4 copied over index 3 makes a duplicate. With 200 draws the ring begins at draw 18, so
    // checking just the ring would miss draw 10.
    bad[10][3] = bad[10][4];  // a draw older than the ring
    EXPECT_FALSE(StoreFromHistory(bad, DrawStore::BuiltIn(), &error));
    // The closing bracket is part of the search so that a message about draw 100 to 109 does not
    // match.
    EXPECT_NE(error.message.find("draw 10)"), std::string::npos) << error.message;
}

// Runs through the last datable index, comparing two ways of turning an index into a date and then
// turning the day back into its index. An error in a leap year or at a month's end fails at the
// first index it touches.
TEST(DrawDays, IndexesAndDatesAgreeWithTheCalendarWalk) {
    for (int i = 0; i <= MaxDatedIndex; ++i) {
        const std::chrono::year_month_day day = DayOfDraw(i);
        const CalendarDate walked = DateOfDraw(i);
        ASSERT_EQ(static_cast<int>(day.year()), walked.year) << i;
        ASSERT_EQ(static_cast<unsigned>(day.month()), static_cast<unsigned>(walked.month)) << i;
        ASSERT_EQ(static_cast<unsigned>(day.day()), static_cast<unsigned>(walked.day)) << i;
        ASSERT_EQ(DrawIndexOfDay(day), i);
    }
    EXPECT_EQ(IsoDateOfDraw(0), "1996-04-29");
    // 1 January 1997 is 247 days after 29 April 1996, so this stretch has one draw a day.
    EXPECT_EQ(IsoDateOfDraw(247), "1997-01-01");
    // The day before the first draw has no index, and -1 says so.
    EXPECT_EQ(DrawIndexOfDay(std::chrono::year{1996} / 4 / 28), -1);
}

TEST(DrawDays, ParsesTheThreeOrders) {
    using std::chrono::year;
    // A missing day means the text must be refused. One-digit days and months are accepted, and so
    // is a time after the ISO date, but the year needs four digits, the separators must match and
    // the day must exist. The order is never guessed: 05/01/2024 would be a good date read day
    // first, yet it is refused as ISO.
    const struct {
        const char* text;
        DateOrder order;
        std::optional<std::chrono::year_month_day> day;
    } cases[] = {
        {"2024-01-05", DateOrder::Iso, year{2024} / 1 / 5},
        {"2024/1/5", DateOrder::Iso, year{2024} / 1 / 5},
        {"2024-01-05T00:00:00.000", DateOrder::Iso, year{2024} / 1 / 5},
        {"05.01.2024", DateOrder::Dmy, year{2024} / 1 / 5},
        {"5/1/2024", DateOrder::Dmy, year{2024} / 1 / 5},
        {"01/05/2024", DateOrder::Mdy, year{2024} / 1 / 5},
        {"2000-02-29", DateOrder::Iso, year{2000} / 2 / 29},
        {"1900-02-29", DateOrder::Iso, std::nullopt},  // no leap day in 1900
        {"2024-02-30", DateOrder::Iso, std::nullopt},
        {"2024-13-01", DateOrder::Iso, std::nullopt},
        {"05/01/2024", DateOrder::Iso, std::nullopt},  // not in the order asked for
        {"2024-01/05", DateOrder::Iso, std::nullopt},  // mixed separators
        {"24-01-05", DateOrder::Iso, std::nullopt},
        {"2024-001-05", DateOrder::Iso, std::nullopt},
        {"2024-01-05x", DateOrder::Iso, std::nullopt},
        {"", DateOrder::Iso, std::nullopt},
        {"Draw Date", DateOrder::Iso, std::nullopt},
    };
    for (const auto& c : cases) {
        // Both sides are optionals, so a refusal has to match a refusal and a date has to match
        // the exact day.
        EXPECT_EQ(ParseDate(c.text, c.order), c.day) << c.text;
    }
}

}  // namespace
}  // namespace keno
