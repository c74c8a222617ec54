// Which draws hold each number, counted fast.
#include "data/DrawOccurrences.h"

namespace keno {

namespace {

// Each number's bits for 64 draws at a time, in a block small enough to stay in the
// processor's nearest cache (entries 0 and 71.. take what a never-filled record or a stray
// byte would set), then stored a word per number.
void SetBits(std::span<const DrawRecord> draws,
             std::array<std::vector<std::uint64_t>, HighestNumber + 1>& bits) {
    for (std::size_t start = 0; start < draws.size(); start += 64) {
        std::array<std::uint64_t, 256> block{};
        const std::size_t end = std::min(draws.size(), start + 64);
        for (std::size_t i = start; i < end; ++i) {
            const std::uint64_t bit = std::uint64_t{1} << (i % 64);
            for (const std::uint8_t number : draws[i]) {
                block[number] |= bit;
            }
        }
        for (int n = 1; n <= HighestNumber; ++n) {
            bits[static_cast<std::size_t>(n)][start / 64] = block[static_cast<std::size_t>(n)];
        }
    }
}

// The running counts before every word, with the processor's own bit count where it has one.
KENO_WITH_POPCOUNT void CountBefore(const std::vector<std::uint64_t>& words,
                                    std::vector<int>& before) {
    before.assign(words.size() + 1, 0);
    for (std::size_t w = 0; w < words.size(); ++w) {
        before[w + 1] = before[w] + std::popcount(words[w]);
    }
}

}  // namespace

DrawOccurrences::DrawOccurrences(std::span<const DrawRecord> draws)
    : drawCount_(static_cast<int>(draws.size())) {
    const std::size_t words = draws.size() / 64 + 1;
    for (int n = 0; n <= HighestNumber; ++n) {
        bits_[Index(n)].assign(words, 0);
    }
    // Only numbers 1..70 count.
    SetBits(draws, bits_);
    for (int n = 0; n <= HighestNumber; ++n) {
        CountBefore(bits_[Index(n)], before_[Index(n)]);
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
