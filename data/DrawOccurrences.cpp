// Which draws hold each number, counted fast.
#include "data/DrawOccurrences.h"

namespace keno {

DrawOccurrences::DrawOccurrences(std::span<const DrawRecord> draws)
    : drawCount_(static_cast<int>(draws.size())) {
    // The division rounds down, so the extra one covers a partly filled word: 130 draws take 3
    // words, and no draws still take 1.
    const std::size_t words = draws.size() / 64 + 1;
    for (int n = 0; n <= HighestNumber; ++n) {
        bits_[Index(n)].assign(words, 0);
    }
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        for (const std::uint8_t number : draws[i]) {
            // Only numbers 1..70 count; a never-filled record holds zeros.
            if (number >= 1 && number <= HighestNumber) {
                // A number repeated within a record sets the same bit again, so it counts once for
                // that draw.
                bits_[number][i / 64] |= bit;
            }
        }
    }
    for (int n = 0; n <= HighestNumber; ++n) {
        std::vector<int>& before = before_[Index(n)];
        before.assign(words + 1, 0);
        for (std::size_t w = 0; w < words; ++w) {
            // Running sum over whole words: for 130 draws, before[2] covers draws 0..127, and
            // CountThrough(n, 129) adds the two low bits of word 2.
            before[w + 1] = before[w] + std::popcount(bits_[Index(n)][w]);
        }
    }
}

KENO_WITH_POPCOUNT std::array<int, HighestNumber + 1> DrawOccurrences::CountsThrough(
    int last) const {
    std::array<int, HighestNumber + 1> counts{};
    for (int n = 1; n <= HighestNumber; ++n) {
        counts[Index(n)] = CountThrough(n, last);
    }
    return counts;
}

}  // namespace keno
