// Pairs of draws that share many of their numbers, counted from the index of which draws
// hold each number.
#include "stats/NearRepeats.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "data/BitCount.h"

namespace keno {

namespace {

// Eight words of draw bits side by side: 512 earlier draws at once. The helpers below are
// always inlined into the counting loop, built for each processor's widest vectors, and take
// and give vectors by reference only: a vector passed by value would cross calls whose
// conventions differ between those builds.
using Lanes = std::uint64_t __attribute__((vector_size(64)));
constexpr std::size_t LaneWords = sizeof(Lanes) / sizeof(std::uint64_t);

[[gnu::always_inline]] inline void Load(Lanes& lanes, const std::uint64_t* words) {
    std::memcpy(&lanes, words, sizeof lanes);
}

// A full adder of three bit planes: the sum's plane and the carry's.
[[gnu::always_inline]] inline void Add(Lanes& carry, Lanes& sum, const Lanes& a, const Lanes& b,
                                       const Lanes& c) {
    const Lanes half = a ^ b;
    carry = (a & b) | (half & c);
    sum = half ^ c;
}

// Two numbers' words of the block added to the running ones, the carry kept apart.
[[gnu::always_inline]] inline void AddTwo(Lanes& carry, Lanes& ones, const std::uint64_t* block,
                                          const DrawRecord& draw, std::size_t k) {
    Lanes a;
    Lanes b;
    Load(a, block + draw[k] * LaneWords);
    Load(b, block + draw[k + 1] * LaneWords);
    Add(carry, ones, ones, a, b);
}

// For every draw of the block at once (one bit each), how many of the draw's 20 numbers it
// holds: the count as five bit planes, 1, 2, 4, 8 and 16, summed by full adders in a tree.
[[gnu::always_inline]] inline void CountOfTwenty(const std::uint64_t* block, const DrawRecord& draw,
                                                 std::array<Lanes, 5>& count) {
    Lanes ones{}, twos{}, fours{}, eights{}, sixteens{};
    Lanes twosA, twosB, foursA, foursB, eightsA, eightsB;
    for (std::size_t half = 0; half < 16; half += 8) {
        AddTwo(twosA, ones, block, draw, half);
        AddTwo(twosB, ones, block, draw, half + 2);
        Add(foursA, twos, twos, twosA, twosB);
        AddTwo(twosA, ones, block, draw, half + 4);
        AddTwo(twosB, ones, block, draw, half + 6);
        Add(foursB, twos, twos, twosA, twosB);
        Add(half == 0 ? eightsA : eightsB, fours, fours, foursA, foursB);
    }
    Add(sixteens, eights, eights, eightsA, eightsB);
    AddTwo(twosA, ones, block, draw, 16);
    AddTwo(twosB, ones, block, draw, 18);
    Add(foursA, twos, twos, twosA, twosB);
    // The last fours go in by halves: at most 20 in all, so sixteens takes one carry.
    const Lanes intoEights = fours & foursA;
    fours ^= foursA;
    sixteens |= eights & intoEights;
    eights ^= intoEights;
    count = {ones, twos, fours, eights, sixteens};
}

// The draws whose count is at least `least`: the planes compared with it from the top, the
// bit of `least` at each plane given as all ones or none.
[[gnu::always_inline]] inline void AtLeast(const std::array<Lanes, 5>& count,
                                           const std::array<Lanes, 5>& least, Lanes& atLeast) {
    Lanes greater{};
    Lanes equal = ~Lanes{};
    const auto plane = [&](std::size_t p) {
        greater |= equal & count[p] & ~least[p];
        equal &= ~(count[p] ^ least[p]);
    };
    plane(4);
    plane(3);
    plane(2);
    plane(1);
    plane(0);
    atLeast = greater | equal;
}

[[gnu::always_inline]] inline int SetBits(const Lanes& lanes) {
    int count = 0;
    for (std::size_t k = 0; k < LaneWords; ++k) {
        count += std::popcount(lanes[k]);
    }
    return count;
}

[[gnu::always_inline]] inline bool AnySet(const Lanes& lanes) {
    std::uint64_t any = 0;
    for (std::size_t k = 0; k < LaneWords; ++k) {
        any |= lanes[k];
    }
    return any != 0;
}

// The numbers' draw bits a vector at a time: block v holds, for every number n (0..70, 0
// unused), the words 8v..8v+7 of its bits side by side, so that the 71 vectors a block holds
// lie together in the cache while every later draw is compared with the 512 draws of the
// block.
constexpr std::size_t BlockWords = (HighestNumber + 1) * LaneWords;

// Built for the widest vectors the processor has, chosen when the program starts.
KENO_WITH_WIDE_VECTORS long long CountPairs(std::span<const DrawRecord> draws,
                                            const std::vector<std::uint64_t>& blocks, int shared) {
    std::array<Lanes, 5> least;
    for (std::size_t plane = 0; plane < least.size(); ++plane) {
        least[plane] = Lanes{} - ((shared >> plane) & 1);
    }
    long long pairs = 0;
    for (std::size_t first = 0; first * BlockWords < blocks.size(); ++first) {
        const std::uint64_t* block = &blocks[first * BlockWords];
        const std::size_t blockStart = first * LaneWords * 64;  // the block's first draw
        // Eight draws at a time, whose vectors are looked at together: nearly always none
        // shares that many numbers with a draw of the block.
        constexpr std::size_t Group = 8;
        std::array<Lanes, Group> sharing;
        for (std::size_t from = std::max<std::size_t>(blockStart, 1); from < draws.size();
             from += Group) {
            const std::size_t to = std::min(draws.size(), from + Group);
            Lanes any{};
            for (std::size_t i = from; i < to; ++i) {
                Lanes& pairsOf = sharing[i - from];
                std::array<Lanes, 5> count;
                CountOfTwenty(block, draws[i], count);
                AtLeast(count, least, pairsOf);
                if (i < blockStart + LaneWords * 64) {
                    // Draw i's own block: only the draws before it.
                    for (std::size_t k = 0; k < LaneWords; ++k) {
                        const std::size_t start = blockStart + 64 * k;
                        pairsOf[k] &= i >= start + 64 ? ~std::uint64_t{0}
                                      : i > start     ? (std::uint64_t{1} << (i - start)) - 1
                                                      : 0;
                    }
                }
                any |= pairsOf;
            }
            if (AnySet(any)) {
                for (std::size_t i = from; i < to; ++i) {
                    pairs += SetBits(sharing[i - from]);
                }
            }
        }
    }
    return pairs;
}

}  // namespace

long long CountSharingPairs(std::span<const DrawRecord> draws, const DrawOccurrences& holding,
                            int shared) {
    const std::size_t words = draws.size() / 64 + 1;
    const std::size_t vectors = (words + LaneWords - 1) / LaneWords;
    std::vector<std::uint64_t> blocks(vectors * BlockWords, 0);
    for (int n = 1; n <= HighestNumber; ++n) {
        const std::span<const std::uint64_t> bits = holding.Words(n);
        for (std::size_t w = 0; w < std::min(bits.size(), words); ++w) {
            blocks[w / LaneWords * BlockWords + static_cast<std::size_t>(n) * LaneWords +
                   w % LaneWords] = bits[w];
        }
    }
    return CountPairs(draws, blocks, shared);
}

}  // namespace keno
