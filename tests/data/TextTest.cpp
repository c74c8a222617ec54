// The shared whole-number rule, lower case, trimming, splitting and the YYYY-MM-DD option.
#include "data/Text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <limits>

#include "data/DrawDays.h"

namespace keno {
namespace {

TEST(TextTest, WholeNumbersAreDigitsWithASignOnlyWhereNegativeIsAllowed) {
    // Both bounds are inclusive: with 1 to 70, the texts "1" and "70" pass while "0" and "71" give
    // no value.
    const struct {
        const char* text;
        int low;
        int high;
        std::optional<int> value;
    } rows[] = {
        {"17", 1, 70, 17},
        {"1", 1, 70, 1},
        {"70", 1, 70, 70},
        {"0", 1, 70, std::nullopt},   // below the range
        {"71", 1, 70, std::nullopt},  // above it
        {"007", 1, 70, 7},
        {"-3", 0, 100, std::nullopt},  // no sign where no value is negative
        {"-0", 0, 100, std::nullopt},
        {"-3", -10, 10, -3},
        {"+5", 1, 70, std::nullopt},
        {"+5", -10, 10, std::nullopt},
        {" 5", 1, 70, std::nullopt},
        {"5 ", 1, 70, std::nullopt},
        {"5x", 1, 70, std::nullopt},
        {"", 1, 70, std::nullopt},
        {"-", -10, 10, std::nullopt},
        {"0x10", 0, 100, std::nullopt},
        {"2147483648", 0, 2147483647, std::nullopt},  // one past int: refused, not wrapped
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseWholeNumber<int>(row.text, row.low, row.high), row.value);
    }
    // Without bounds the type's own limits apply: the largest 64-bit value passes, and one more is
    // refused instead of wrapping to 0.
    EXPECT_EQ(ParseWholeNumber<std::uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(ParseWholeNumber<std::uint64_t>("18446744073709551616"), std::nullopt);
    EXPECT_EQ(ParseWholeNumber<std::uint64_t>("-1"), std::nullopt);
}

TEST(TextTest, LowerCaseIsAsciiOnlyAndDigitsAreZeroToNine) {
    EXPECT_EQ(Lower("Thu, 02 JAN"), "thu, 02 jan");
    // The two bytes are a UTF-8 capital A with diaeresis; changing either one alone could break
    // the character.
    EXPECT_EQ(Lower("APRIL \xC3\x84"), "april \xC3\x84");  // bytes past ASCII as they are
    EXPECT_EQ(Lower(""), "");
    EXPECT_TRUE(IsDigit('0') && IsDigit('9'));
    // '/' and ':' are the ASCII neighbours of '0' and '9', and '\xB2' is negative where char is
    // signed.
    EXPECT_FALSE(IsDigit('/') || IsDigit(':') || IsDigit(' ') || IsDigit('\xB2'));
}

TEST(TextTest, TrimAndSplit) {
    EXPECT_EQ(Trim(" \t a b \t"), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Split("a,,b", ','), (std::vector<std::string_view>{"a", "", "b"}));
    // There is one more piece than there are separators, so empty text gives one empty piece and a
    // trailing comma adds one.
    EXPECT_EQ(Split("", ','), (std::vector<std::string_view>{""}));
    EXPECT_EQ(Split("3,4,", ','), (std::vector<std::string_view>{"3", "4", ""}));
}

TEST(TextTest, SystemReasonIsTheSystemsWords) {
    EXPECT_EQ(SystemReason(ENOENT), "No such file or directory");
    EXPECT_EQ(SystemReason(EISDIR), "Is a directory");
}

TEST(TextTest, ADayOptionIsYearMonthDayOrSaysWhatItNeeds) {
    std::string error;
    const auto day = DayOption("from", "1996-10-28", &error);
    ASSERT_TRUE(day);
    // Draw 199 falls on 1996-11-14, 17 days later, and 199 - 17 = 182.
    EXPECT_EQ(DrawIndexOfDay(*day), 182);
    EXPECT_EQ(error, "");
    // Wrong order, a day February lacks, a word and nothing at all; error is reused, so each call
    // must replace the previous message whole.
    for (const char* text : {"28/10/1996", "1996-02-30", "yesterday", ""}) {
        EXPECT_FALSE(DayOption("as-of", text, &error));
        EXPECT_EQ(error,
                  "--as-of must be a day written YYYY-MM-DD (got '" + std::string(text) + "')");
    }
}

// Numbers come out as printf writes them in the C locale, rounding included, also while
// the process runs in a locale with a decimal comma.
TEST(TextTest, NumbersAreWrittenAsInTheCLocale) {
    const struct {
        double value;
        int precision;
        const char* fixed;
        const char* significant;
    } rows[] = {
        {0.805, 2, "0.81", "0.81"},  // 0.805 is stored a little above: up
        {0.125, 2, "0.12", "0.12"},  // exactly half: to even, as printf
        {70.857142857, 2, "70.86", "71"}, {-1.5, 0, "-2", "-2"},
        {0.000123, 1, "0.0", "0.0001"},   {1818.0, 0, "1818", "2e+03"},
        {1e300, 1, nullptr, "1e+300"},  // its fixed text is 302 characters long
    };
    const char* const before = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = before != nullptr ? before : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where there is one
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        if (row.fixed != nullptr) {
            EXPECT_EQ(FixedText(row.value, row.precision), row.fixed);
        }
        EXPECT_EQ(SignificantText(row.value, row.precision), row.significant);
    }
    EXPECT_EQ(FixedText(1e300, 1).size(), 303u);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Counts take commas between thousands from 1,000 up, in the whole part of a fixed text
// too; the sign and the decimals stay as they were.
TEST(TextTest, CountsAreGroupedByThousands) {
    const struct {
        long long value;
        const char* grouped;
    } counts[] = {{0, "0"},
                  {999, "999"},
                  {1000, "1,000"},
                  {11266, "11,266"},
                  {-1234567, "-1,234,567"},
                  {1099511627776, "1,099,511,627,776"},
                  {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808"}};
    for (const auto& row : counts) {
        EXPECT_EQ(Grouped(row.value), row.grouped);
    }
    const struct {
        double value;
        int decimals;
        const char* grouped;
    } fixed[] = {{3142.857, 2, "3,142.86"}, {999.995, 2, "1,000.00"}, {-10818, 0, "-10,818"},
                 {123.4, 1, "123.4"},       {0.5, 3, "0.500"},        {-999.4, 0, "-999"}};
    for (const auto& row : fixed) {
        EXPECT_EQ(GroupedFixed(row.value, row.decimals), row.grouped);
    }
}

}  // namespace
}  // namespace keno
