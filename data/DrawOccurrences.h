// Which draws hold each number, counted fast.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "data/BitCount.h"
#include "data/DrawRecord.h"

namespace keno {

// For every number 1..70, which draws of a history hold it: one bit per draw, with the
// count of set bits before every 64 draws. The full-history screens ask "does draw i hold
// n" and "how many of draws 0..k hold n", which this answers without reading the draws.
class DrawOccurrences {
  public:
    DrawOccurrences() = default;
    explicit DrawOccurrences(std::span<const DrawRecord> draws);

    int DrawCount() const { return drawCount_; }

    // Whether draw i (0 <= i < DrawCount) holds number n (1..70).
    bool Holds(int n, int i) const {
        const auto word = static_cast<std::size_t>(i) / 64;
        return (bits_[Index(n)][word] >> (static_cast<unsigned>(i) % 64)) & 1u;
    }

    // How many of the draws 0..last hold number n (last < DrawCount; -1 gives 0).
    int CountThrough(int n, int last) const {
        const auto end = static_cast<std::size_t>(last + 1);
        const std::size_t word = end / 64;
        const unsigned rest = end % 64;
        int count = before_[Index(n)][word];
        if (rest != 0) {
            count += std::popcount(bits_[Index(n)][word] & ((std::uint64_t{1} << rest) - 1));
        }
        return count;
    }

    // The same for every number at once (entry 0 is 0).
    std::array<int, HighestNumber + 1> CountsThrough(int last) const;

    // Calls visit(i) for every draw i that holds number n, in ascending order.
    template <typename Visit>
    void ForEachDrawHolding(int n, Visit&& visit) const {
        ForEachDrawHolding(n, 0, visit);
    }

    // The same for the draws from draw `from` on, a word of 64 draws at a time.
    template <typename Visit>
    void ForEachDrawHolding(int n, int from, Visit&& visit) const {
        const std::vector<std::uint64_t>& words = bits_[Index(n)];
        const auto start = static_cast<std::size_t>(std::max(from, 0));
        std::size_t w = start / 64;
        if (w >= words.size()) {
            return;
        }
        std::uint64_t bits = words[w] & (~std::uint64_t{0} << (start % 64));
        for (;;) {
            for (; bits != 0; bits &= bits - 1) {
                visit(static_cast<int>(64 * w) + std::countr_zero(bits));
            }
            if (++w == words.size()) {
                return;
            }
            bits = words[w];
        }
    }

    // Number n's bits: bit i % 64 of word i / 64 is set when draw i holds n. Bits from
    // DrawCount on are clear, and the words reach at least to bit DrawCount.
    std::span<const std::uint64_t> Words(int n) const { return bits_[Index(n)]; }

    // The last draw before draw `before` that holds number n, or -1 when none does.
    int LastDrawHoldingBefore(int n, int before) const {
        if (bits_[Index(n)].empty()) {
            return -1;
        }
        const auto end = static_cast<std::size_t>(std::clamp(before, 0, drawCount_));
        std::size_t w = end / 64;
        const unsigned rest = end % 64;
        std::uint64_t bits = rest == 0 ? 0 : bits_[Index(n)][w] & ((std::uint64_t{1} << rest) - 1);
        while (bits == 0) {
            if (w == 0) {
                return -1;
            }
            bits = bits_[Index(n)][--w];
        }
        return static_cast<int>(64 * w) + 63 - std::countl_zero(bits);
    }

  private:
    static std::size_t Index(int n) { return static_cast<std::size_t>(n); }

    int drawCount_ = 0;
    // Entry n, one bit per draw (entry 0 unused); a spare word at the end keeps the
    // lookups of CountThrough in range.
    std::array<std::vector<std::uint64_t>, HighestNumber + 1> bits_{};
    // Entry n, element w: the draws 0..64w-1 that hold n.
    std::array<std::vector<int>, HighestNumber + 1> before_{};
};

}  // namespace keno
