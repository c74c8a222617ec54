// A screen's words as a screen reader reads them and as Copy Figures copies them.
#include "framework/core/ScreenWords.h"

#include <gtest/gtest.h>

namespace keno {
namespace {

ScreenWords Sample() {
    ScreenWords words;
    words.Fact("Tested number", "17").Fact("Period", "Past 6 Weeks - 42 Draws");
    words.tables.push_back(
        {"Skips", "Draws skipped", {"0", "1"}, {{"0", {"4", "2"}}, {"10", {"0", "1"}}}});
    return words;
}

TEST(WordsTextTest, FiguresAreCopiedAsTabSeparatedLines) {
    EXPECT_EQ(TabSeparated(Sample()),
              "Tested number\t17\n"
              "Period\tPast 6 Weeks - 42 Draws\n"
              "\n"
              "Skips\n"
              "Draws skipped\t0\t1\n"
              "0\t4\t2\n"
              "10\t0\t1\n");
    // A tab or a line break in a text would break its line or its columns.
    ScreenWords odd;
    odd.Fact("a\tb", "c\nd");
    EXPECT_EQ(TabSeparated(odd), "a b\tc d\n");
}

TEST(WordsTextTest, FactsAndRowsReadAsSentences) {
    const ScreenWords words = Sample();
    EXPECT_EQ(FactsSentence(words), "Tested number: 17. Period: Past 6 Weeks - 42 Draws.");
    EXPECT_EQ(RowSentence(words.tables[0], 1), "Draws skipped 10, 0 0, 1 1");
    EXPECT_EQ(RowSentence(words.tables[0], 2), "");
}

TEST(WordsTextTest, DrawnTextsAreReadWithoutTheirPadding) {
    EXPECT_EQ(Spoken("  Wednesday January  1, 1997     "), "Wednesday January 1, 1997");
    EXPECT_EQ(Spoken("     "), "");
    EXPECT_EQ(NumberList({3, 17, 42}), "3 17 42");
    EXPECT_EQ(NumberList({}), "");
    const WordsTable table =
        PerNumberTable("Counts", "Times", [](int n) { return std::to_string(2 * n); });
    ASSERT_EQ(table.rows.size(), 70U);
    EXPECT_EQ(table.rows[69].header, "70");
    EXPECT_EQ(table.rows[69].cells, std::vector<std::string>{"140"});
}

}  // namespace
}  // namespace keno
