// The skip tally against a plain walk over the draws, on random histories whose lengths and
// windows fall on and beside the 64-draw words the tally works in.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "screens/analyses/skipping/SkippingHabitTable.h"
#include "tests/TestHistory.h"

using namespace keno::skipping;

namespace keno {
namespace {

constexpr int Tested = 23;

// A random draw with Tested put in or taken out: in place of its first number, or by the
// lowest number it lacks.
void SetTested(DrawRecord& draw, bool holds) {
    const auto at = std::find(draw.begin(), draw.end(), Tested);
    if (holds == (at != draw.end())) {
        return;
    }
    if (holds) {
        draw[0] = static_cast<std::uint8_t>(Tested);
    } else {
        std::uint8_t absent = 1;
        while (std::find(draw.begin(), draw.end(), absent) != draw.end()) {
            ++absent;
        }
        *at = absent;
    }
    std::sort(draw.begin(), draw.end());
}

// Draw by draw: each occurrence from the window on closes the skip since the one before
// it, and the skip after the last occurrence stays open to the newest draw.
std::array<int, SkipCounters> Walked(const std::vector<bool>& holds, int windowLength) {
    std::array<int, SkipCounters> counters{};
    const int last = static_cast<int>(holds.size()) - 1;
    const int firstTallied = std::max(last - windowLength + 1, 0);
    const auto tally = [&](int skip) { ++counters[static_cast<std::size_t>(std::min(skip, 99))]; };
    int next = 0;
    for (int d = 0; d <= last; ++d) {
        if (holds[static_cast<std::size_t>(d)]) {
            if (d >= firstTallied) {
                tally(d - next);
            }
            next = d + 1;
        }
    }
    if (next <= last) {
        tally(last + 1 - next);
    }
    return counters;
}

TEST(SkippingTally, MatchesThePlainWalkOnRandomHistories) {
    // Dense, as drawn (20 of 70), sparse (long skips past the last counter), and never.
    const std::array<double, 4> chances{0.9, 20.0 / 70.0, 0.02, 0.0};
    // A store holds at least 182 draws.
    const std::array<int, 10> lengths{182, 191, 192, 193, 255, 256, 257, 640, 1000, 5000};
    std::mt19937 random(17);
    for (const double chance : chances) {
        for (const int length : lengths) {
            std::bernoulli_distribution drawn(chance);
            std::vector<DrawRecord> history =
                test::RandomDraws(length, static_cast<unsigned>(random()));
            std::vector<bool> holds;
            for (DrawRecord& draw : history) {
                holds.push_back(drawn(random));
                SetTested(draw, holds.back());
            }
            // The newest draw both with and without the number.
            for (const bool newest : {false, true}) {
                holds.back() = newest;
                SetTested(history.back(), newest);
                const DrawStore store = test::StoreOf(history);
                std::vector<int> windows{0, 1, 7, 63, 64, 65, 182, length - 2, length - 1, length};
                for (int k = 0; k < 5; ++k) {
                    windows.push_back(std::uniform_int_distribution<int>(1, length)(random));
                }
                for (const int window : windows) {
                    EXPECT_EQ(TallySkips(store, Tested, window), Walked(holds, window))
                        << "chance " << chance << ", " << length << " draws, newest " << newest
                        << ", window " << window;
                }
            }
        }
    }
}

}  // namespace
}  // namespace keno
