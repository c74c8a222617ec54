/*
 * Pins down the text helpers behind the screens' figures: padding to a width, cutting to a length
 * and writing a number with a fixed count of decimals. Tables of exact texts fix the edge cases,
 * and a seeded random run compares FixedPoint with snprintf over many magnitudes.
 */
#include "framework/core/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace keno {
namespace {

struct RightAlignedCase {
    int value;
    int width;
    const char* text;
};

TEST(TextFormatTest, RightAlignedPadsWithSpacesAndNeverShortens) {
    // The width is a minimum and the minus sign counts towards it: -5 in 3 gets one space, while
    // -107 in 3 keeps all four characters.
    const RightAlignedCase cases[] = {
        {7, 2, " 7"},      {70, 2, "70"},  {0, 3, "  0"},     {340, 3, "340"},
        {1234, 3, "1234"}, {-5, 3, " -5"}, {-107, 3, "-107"}, {5, 0, "5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RightAligned(c.value, c.width), c.text) << c.value << " in " << c.width;
    }
}

struct FixedPointCase {
    double value;
    int decimals;
    const char* text;
};

TEST(TextFormatTest, FixedPointRoundsLikePrintfAndKeepsTheMinusOfANegativeValue) {
    // The minus survives rounding to zero, so -0.004 reads -0.00, but negative zero itself reads
    // 0.00, unlike printf. Exact ties go to the even digit: 0.125 gives 0.12 and 0.375 gives 0.38.
    const FixedPointCase cases[] = {
        {0.6123724356957945, 4, "0.6124"},
        {-0.6123724356957945, 4, "-0.6124"},
        {37.5, 3, "37.500"},
        {107.14285714285714, 2, "107.14"},
        {-107.14285714285714, 2, "-107.14"},
        {100.0 / 7.0, 2, "14.29"},
        {100.0, 2, "100.00"},
        {0.0, 2, "0.00"},
        {-0.0, 2, "0.00"},
        {-1e-15, 2, "-0.00"},
        {-0.004, 2, "-0.00"},
        {-1.0 / 1004731.0, 2, "-0.00"},  // a slope found on a random history of 182 draws
        {-0.005000001, 2, "-0.01"},
        {-0.00004, 4, "-0.0000"},
        {0.125, 2, "0.12"},  // exactly representable tie: printf rounds to even
        {0.375, 2, "0.38"},
        {2.5, 0, "2"},
        {-0.4, 0, "-0"},
        {0.004, 2, "0.00"},
        {-1.5, 0, "-2"},
        {1234567.891, 1, "1234567.9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FixedPoint(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
    }
    // Texts longer than any field are still complete.
    const std::string huge = FixedPoint(-1e80, 2);
    // One minus, 81 digits, the point and two decimals make 85 characters, which puts the point at
    // index 82.
    EXPECT_EQ(huge.size(), 85u);
    EXPECT_EQ(huge.substr(0, 6), "-10000");
    EXPECT_EQ(huge.substr(82), ".00");
}

// The figures' texts are written without printf; they must read as printf writes them, on
// values of every size and sign and at every count of decimals the screens use.
TEST(TextFormatTest, FixedPointWritesWhatPrintfWrites) {
    std::mt19937_64 random(35);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    for (int i = 0; i < 20000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        // Cycles through 0 to 6 decimals. Values stay below 10 to the 12th in size, so the printed
        // text fits the buffer easily.
        const int decimals = i % 7;
        char expected[512];
        std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
        const std::string printed = expected;
        EXPECT_EQ(FixedPoint(value, decimals), printed) << value << " with " << decimals;
    }
}

TEST(TextFormatTest, PadLeftAndCut) {
    EXPECT_EQ(PadLeft("0.6124", 8), "  0.6124");
    EXPECT_EQ(PadLeft("--.---", 8), "  --.---");
    EXPECT_EQ(PadLeft("-107.14", 7), "-107.14");
    EXPECT_EQ(PadLeft("100.000", 6), "100.000");
    EXPECT_EQ(PadLeft("", 3), "   ");

    // Cut keeps the leading characters: 100.00% loses its percent sign at 6, while 14.29% is
    // exactly 6 long and stays whole. A zero or negative length gives an empty text.
    EXPECT_EQ(Cut("100.00%", 6), "100.00");
    EXPECT_EQ(Cut("14.29%", 6), "14.29%");
    EXPECT_EQ(Cut("abc", 0), "");
    EXPECT_EQ(Cut("abc", -1), "");
    EXPECT_EQ(Cut("", 4), "");
}

}  // namespace
}  // namespace keno
