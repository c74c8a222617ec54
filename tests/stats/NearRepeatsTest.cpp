#include <gtest/gtest.h>

#include <algorithm>

#include "stats/NearRepeats.h"
#include "tests/TestHistory.h"
#include "tests/stats/BiasedDraws.h"

namespace keno {
namespace {

// Every pair of draws compared, one at a time.
long long PlainCount(const std::vector<DrawRecord>& draws, int shared) {
    long long pairs = 0;
    for (std::size_t i = 1; i < draws.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            int both = 0;
            for (const std::uint8_t a : draws[i]) {
                both += std::count(draws[j].begin(), draws[j].end(), a) > 0 ? 1 : 0;
            }
            pairs += both >= shared ? 1 : 0;
        }
    }
    return pairs;
}

// Histories ending on both sides of a word of 64 draws and of a vector of 512, fair ones
// and ones where draws copy many numbers of earlier ones, against every threshold that
// decides: the counts of 0, 1 and 2 pairs, the many pairs sharing 5 or 6 and the few sharing
// 14 or more.
TEST(NearRepeatsTest, TheCountIsEveryPairComparedOneByOne) {
    struct History {
        const char* name;
        std::vector<DrawRecord> draws;
    };
    const std::vector<History> histories{
        {"one draw", test::RandomDraws(1, 1)},
        {"two draws", test::RandomDraws(2, 2)},
        {"63 draws", test::RandomDraws(63, 3)},
        {"64 draws", test::RandomDraws(64, 4)},
        {"65 draws", test::RandomDraws(65, 5)},
        {"511 draws, a tenth copying 14", test::NearCopyDraws(511, 0.1, 14, 6)},
        {"513 draws, a tenth copying 17", test::NearCopyDraws(513, 0.1, 17, 7)},
        {"1,100 draws, 2 % copying 20", test::NearCopyDraws(1100, 0.02, 20, 8)},
        {"1,600 fair draws", test::RandomDraws(1600, 9)},
    };
    for (const History& history : histories) {
        const DrawOccurrences holding(history.draws);
        for (const int shared : {1, 5, 6, 13, 14, 15, 19, 20}) {
            SCOPED_TRACE(std::string(history.name) + ", sharing " + std::to_string(shared));
            EXPECT_EQ(CountSharingPairs(history.draws, holding, shared),
                      PlainCount(history.draws, shared));
        }
    }
}

// The same draw twice, in different words and vectors of draws, is one pair sharing all 20.
TEST(NearRepeatsTest, ACopyFarBackIsOnePair) {
    std::vector<DrawRecord> draws = test::RandomDraws(700, 11);
    ASSERT_EQ(CountSharingPairs(draws, DrawOccurrences(draws), 20), 0);
    draws[650] = draws[3];
    EXPECT_EQ(CountSharingPairs(draws, DrawOccurrences(draws), 20), 1);
}

}  // namespace
}  // namespace keno
