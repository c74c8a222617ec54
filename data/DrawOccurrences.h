#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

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

    // Calls visit(i) for every draw i that holds number n, in ascending order.
    template <typename Visit>
    void ForEachDrawHolding(int n, Visit&& visit) const {
        const std::vector<std::uint64_t>& words = bits_[Index(n)];
        for (std::size_t w = 0; w < words.size(); ++w) {
            for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
                visit(static_cast<int>(64 * w) + std::countr_zero(bits));
            }
        }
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
