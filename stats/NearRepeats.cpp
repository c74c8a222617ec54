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
// always inlined into the counting loop, built for each processor's widest vectors, so no
// vector crosses a call whose convention would differ between them (the file is built
// without the warning about such calls).
using Lanes = std::uint64_t __attribute__((vector_size(64)));
constexpr std::size_t LaneWords = sizeof(Lanes) / sizeof(std::uint64_t);

[[gnu::always_inline]] inline Lanes Load(const std::uint64_t* words) {
    Lanes lanes;
    std::memcpy(&lanes, words, sizeof lanes);
    return lanes;
}

// A full adder of three bit planes: the sum's plane and the carry's.
[[gnu::always_inline]] inline void Add(Lanes& carry, Lanes& sum, Lanes a, Lanes b, Lanes c) {
    const Lanes half = a ^ b;
    carry = (a & b) | (half & c);
    sum = half ^ c;
}

// For every earlier draw at once (one bit each), how many of the 20 numbers' bits are set:
// the count as five bit planes, 1, 2, 4, 8 and 16, summed by full adders in a tree as
// x(k) gives the numbers' words.
template <typename Words>
[[gnu::always_inline]] inline std::array<Lanes, 5> CountOfTwenty(const Words& x) {
    Lanes ones{}, twos{}, fours{}, eights{}, sixteens{};
    Lanes twosA, twosB, foursA, foursB, eightsA, eightsB;
    for (std::size_t half = 0; half < 16; half += 8) {
        Add(twosA, ones, ones, x(half), x(half + 1));
        Add(twosB, ones, ones, x(half + 2), x(half + 3));
        Add(foursA, twos, twos, twosA, twosB);
        Add(twosA, ones, ones, x(half + 4), x(half + 5));
        Add(twosB, ones, ones, x(half + 6), x(half + 7));
        Add(foursB, twos, twos, twosA, twosB);
        Add(half == 0 ? eightsA : eightsB, fours, fours, foursA, foursB);
    }
    Add(sixteens, eights, eights, eightsA, eightsB);
    Add(twosA, ones, ones, x(16), x(17));
    Add(twosB, ones, ones, x(18), x(19));
    Add(foursA, twos, twos, twosA, twosB);
    // The last fours go in by halves: at most 20 in all, so sixteens takes one carry.
    const Lanes intoEights = fours & foursA;
    fours ^= foursA;
    sixteens |= eights & intoEights;
    eights ^= intoEights;
    return {ones, twos, fours, eights, sixteens};
}

// The draws whose count is at least `least`: the planes compared with it from the top, the
// bit of `least` at each plane given as all ones or none.
[[gnu::always_inline]] inline Lanes AtLeast(const std::array<Lanes, 5>& count,
                                            const std::array<Lanes, 5>& least) {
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
    return greater | equal;
}

[[gnu::always_inline]] inline int SetBits(Lanes lanes) {
    int count = 0;
    for (std::size_t k = 0; k < LaneWords; ++k) {
        count += std::popcount(lanes[k]);
    }
    return count;
}

[[gnu::always_inline]] inline bool AnySet(Lanes lanes) {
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
                const DrawRecord& draw = draws[i];
                Lanes& pairsOf = sharing[i - from];
                pairsOf = AtLeast(CountOfTwenty([block, &draw](std::size_t k) {
                                      return Load(block + draw[k] * LaneWords);
                                  }),
                                  least);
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
