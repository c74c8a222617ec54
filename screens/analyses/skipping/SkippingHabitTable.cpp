// The Skipping Habit Table: its figures and paint.
#include "screens/analyses/skipping/SkippingHabitTable.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "data/BitCount.h"
#include "framework/core/Ids.h"
#include "framework/core/TextFormat.h"

namespace keno::skipping {

namespace {

// Each label is drawn over the previous one, so the trailing spaces matter.
constexpr std::array<const char*, 7> PeriodLabels{
    "",
    "  Past 6 Months - 182 Draws",
    "   Past 3 Months - 91 Draws ",
    "   Past 6 Weeks - 42 Draws  ",
    "   Past 3 Weeks - 21 Draws  ",
    "     Past Week - 7 Draws       ",
    "  Draws since April 29, 1996",
};

constexpr int AllDrawsPeriod = 6;

// Counts up to 999 stand at 40q + 147 in three characters. Longer ones (long histories,
// period 6) start further left so that four digits still end inside the cell.
int CellTextX(std::size_t characters) {
    if (characters <= 3) {
        return 147;
    }
    return characters == 4 ? 143 : 141;
}

void Tally(std::array<int, SkipCounters>& counters, int skip) {
    ++counters[static_cast<std::size_t>(std::min(skip, LongSkipCounter))];
}

}  // namespace

int SkippingWindowLength(int selectedPeriod, int drawCount) {
    if (selectedPeriod >= AllDrawsPeriod) {
        return drawCount - 1;  // every draw but draw 0
    }
    return PeriodLength[static_cast<std::size_t>(std::max(selectedPeriod, 1))];
}

namespace {

// Gaps below this are counted a word at a time; the longer ones, one skip in fifty, bit by
// bit.
constexpr int Short = 12;

// kept_k summed over words, k = 0..Short: see TallyGaps.
using Kept = std::array<long long, Short + 1>;

// kept_0..kept_Short of the words x[0..n) (x[n] follows the last one) added to kept, and each
// word's kept_Short in rest. Inline, so that it is built with the popcount of the function
// it is called from.
[[gnu::always_inline]] inline void KeptOfWords(const std::uint64_t* x, std::size_t n,
                                               std::uint64_t* rest, Kept& kept) {
    std::array<int, Short + 1> sums{};
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t r = x[i];
        for (int k = 0; k < Short; ++k) {
            sums[static_cast<std::size_t>(k)] += std::popcount(r);
            const int shift = k + 1;
            r &= ~((x[i] >> shift) | (x[i + 1] << (64 - shift)));
        }
        sums[Short] += std::popcount(r);
        rest[i] = r;
    }
    for (std::size_t k = 0; k <= Short; ++k) {
        kept[k] += sums[k];
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define KENO_VECTOR_POPCOUNT 1

// GCC 12's AVX-512 headers pass an undefined register to the shifts and reductions, which its
// own warnings then report (GCC bug 105593).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// The same for `blocks` blocks of eight words, with the processor's popcount of each word of
// a 512-bit register (AVX-512 VPOPCNTDQ): a fifth of the instructions of the count a word at
// a time.
__attribute__((target("avx512f,avx512vpopcntdq"))) void KeptOfEights(const std::uint64_t* x,
                                                                     std::size_t blocks,
                                                                     std::uint64_t* rest,
                                                                     Kept& kept) {
    __m512i sums[Short + 1];
    for (__m512i& sum : sums) {
        sum = _mm512_setzero_si512();
    }
    for (std::size_t b = 0; b < blocks; ++b) {
        const __m512i words = _mm512_loadu_si512(x + 8 * b);
        const __m512i next = _mm512_loadu_si512(x + 8 * b + 1);  // each word's follower
        __m512i r = words;
        for (int k = 0; k < Short; ++k) {
            sums[k] = _mm512_add_epi64(sums[k], _mm512_popcnt_epi64(r));
            const __m512i ahead =
                _mm512_or_si512(_mm512_srli_epi64(words, k + 1), _mm512_slli_epi64(next, 63 - k));
            r = _mm512_andnot_si512(ahead, r);
        }
        sums[Short] = _mm512_add_epi64(sums[Short], _mm512_popcnt_epi64(r));
        _mm512_storeu_si512(rest + 8 * b, r);
    }
    for (std::size_t k = 0; k <= Short; ++k) {
        kept[k] += _mm512_reduce_add_epi64(sums[k]);
    }
}
#pragma GCC diagnostic pop

bool HasVectorPopcount() {
    static const bool has =
        __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512vpopcntdq") != 0;
    return has;
}
#endif

// The words of the tally: from bit `from` through bit `end`, a clear stand-in for an
// occurrence after the last draw.
class TalliedBits {
  public:
    TalliedBits(std::span<const std::uint64_t> words, std::size_t from, std::size_t end)
        : words_(words), from_(from), end_(end), first_(from / 64), last_(end / 64) {}

    std::size_t First() const { return first_; }
    std::size_t Last() const { return last_; }
    long long End() const { return static_cast<long long>(end_); }

    // Word w as tallied: no bit before `from`, the stand-in, nothing after it.
    std::uint64_t Word(std::size_t w) const {
        if (w > last_) {
            return 0;
        }
        std::uint64_t x = words_[w];
        if (w == first_) {
            x &= ~std::uint64_t{0} << (from_ % 64);
        }
        if (w == last_) {
            const std::uint64_t endBit = std::uint64_t{1} << (end_ % 64);
            x = (x & (endBit - 1)) | endBit;
        }
        return x;
    }

    // The first set bit from bit b on (b <= end: the stand-in is one).
    long long NextBit(long long b) const {
        std::size_t w = static_cast<std::size_t>(b) / 64;
        std::uint64_t x = Word(w) & (~std::uint64_t{0} << (b % 64));
        while (x == 0) {
            x = Word(++w);
        }
        return 64 * static_cast<long long>(w) + std::countr_zero(x);
    }

  private:
    std::span<const std::uint64_t> words_;
    std::size_t from_;
    std::size_t end_;
    std::size_t first_;
    std::size_t last_;
};

// With the processor's popcount where it has one (KENO_WITH_POPCOUNT); where it counts the
// bits of a whole vector register, eight words go at a time.
// Tallies the gaps between set bits from bit `from` through bit `end` (a clear stand-in for
// an occurrence), the first gap opened by bit `previous` (-1: none).
//
// With kept_k the set bits p whose next k bits p+1..p+k are clear (the next word's low bits
// follow a word's high ones), the gaps of exactly k are kept_k less kept_k+1, and kept_k+1
// is kept_k without the bits whose bit p+k+1 is set: one funnel shift, one and-not and one
// population count for each k, summed over the words before the differences are taken.
// Only the long gaps, the bits still kept at Short, are walked bit by bit.
KENO_WITH_POPCOUNT void TallyGaps(std::span<const std::uint64_t> words, std::size_t from,
                                  std::size_t end, long long previous,
                                  std::array<int, SkipCounters>& counters) {
    const TalliedBits bits(words, from, end);
    Tally(counters, static_cast<int>(bits.NextBit(static_cast<long long>(from)) - previous - 1));
    Kept kept{};
    constexpr std::size_t Chunk = 64;  // words a turn, on the stack
    for (std::size_t w0 = bits.First(); w0 <= bits.Last(); w0 += Chunk) {
        const std::size_t n = std::min(Chunk, bits.Last() + 1 - w0);
        std::array<std::uint64_t, Chunk + 1> x;
        for (std::size_t i = 0; i <= n; ++i) {
            x[i] = bits.Word(w0 + i);
        }
        std::array<std::uint64_t, Chunk> rest;
        std::size_t done = 0;
#ifdef KENO_VECTOR_POPCOUNT
        if (HasVectorPopcount()) {
            done = n / 8 * 8;
            KeptOfEights(x.data(), n / 8, rest.data(), kept);
        }
#endif
        KeptOfWords(x.data() + done, n - done, rest.data() + done, kept);

        // The words with long gaps, listed without a branch per word: a third of them have
        // one, which a branch would guess wrong at every turn.
        std::array<std::uint8_t, Chunk> longs;
        std::size_t m = 0;
        for (std::size_t i = 0; i < n; ++i) {
            longs[m] = static_cast<std::uint8_t>(i);
            m += rest[i] != 0 ? 1 : 0;
        }
        for (std::size_t j = 0; j < m; ++j) {
            const std::size_t i = longs[j];
            const long long base = 64 * static_cast<long long>(w0 + i);
            for (std::uint64_t r = rest[i]; r != 0; r &= r - 1) {
                const int p = std::countr_zero(r);
                const std::uint64_t after = x[i] >> p >> 1;
                if (after != 0) {
                    Tally(counters, std::countr_zero(after));
                } else if (base + p < bits.End()) {  // runs on into the next words
                    Tally(counters, static_cast<int>(bits.NextBit(base + p + 1) - base - p - 1));
                }
            }
        }
    }
    for (int k = 0; k < Short; ++k) {
        const auto i = static_cast<std::size_t>(k);
        counters[i] += static_cast<int>(kept[i] - kept[i + 1]);
    }
}

}  // namespace

std::array<int, SkipCounters> TallySkips(const DrawStore& store, int testedNumber,
                                         int windowLength) {
    std::array<int, SkipCounters> counters{};
    const int last = store.DrawCount() - 1;
    if (last < 0) {
        return counters;
    }
    if (testedNumber < 1 || testedNumber > HighestNumber) {
        Tally(counters, last + 1);  // never drawn: one skip over the whole history
        return counters;
    }
    const DrawOccurrences& occurrences = store.Occurrences();
    const int firstTallied = std::max(last - windowLength + 1, 0);
    // The occurrences from the window on are tallied; the one before it opens the first
    // skip, and a stand-in just after the last draw closes the skip still open.
    TallyGaps(occurrences.Words(testedNumber), static_cast<std::size_t>(firstTallied),
              static_cast<std::size_t>(last + 1),
              occurrences.LastDrawHoldingBefore(testedNumber, firstTallied), counters);
    if (occurrences.Holds(testedNumber, last)) {
        --counters[0];  // no skip is open after an occurrence in the last draw
    }
    return counters;
}

SkippingFigures ComputeSkipping(const DrawStore& store, int testedNumber, int selectedPeriod) {
    SkippingFigures f;
    f.testedNumber = testedNumber;
    f.selectedPeriod = std::clamp(selectedPeriod, 1, AllDrawsPeriod);
    f.windowLength = SkippingWindowLength(f.selectedPeriod, store.DrawCount());
    f.label = PeriodLabels[static_cast<std::size_t>(f.selectedPeriod)];
    f.testedNumberText = RightAligned(testedNumber, 2) + "  ";
    if (f.selectedPeriod == AllDrawsPeriod) {
        f.drawCountText = std::to_string(store.DrawCount());
    }
    f.counters = TallySkips(store, testedNumber, f.windowLength);
    for (int r = 0; r < 10; ++r) {
        for (int q = 0; q < 10; ++q) {
            const auto index = static_cast<std::size_t>(10 * r + q);
            SkippingCell& cell = f.cells[index];
            cell.counter = f.counters[index];
            if (cell.counter > 0) {
                cell.text = RightAligned(cell.counter, 3);
            }
            cell.textX = 40 * q + CellTextX(cell.text.size());
            cell.textY = 30 * r + 70;
            // The whole inside of the cell between the grid lines, from the digits' top
            // row down, so that a redraw leaves nothing of a longer count behind.
            cell.boxLeft = 40 * q + 141;
            cell.boxTop = 30 * r + 72;
            cell.boxRight = 40 * q + 177;
            cell.boxBottom = 30 * r + 83;
        }
    }
    return f;
}

void PaintSkippingFrame(DeviceContext& dc) {
    dc.SetBkColor(colour::LightGrey);
    dc.DrawBoxOutline(1, 1, 636, 438, 3, colour::Red);

    dc.SetTextColor(colour::Black);
    for (int k = 0; k <= 9; ++k) {
        dc.TextOut(40 * k + 156, 40, std::to_string(k));
        if (k >= 1) {  // row 0 has no heading
            dc.TextOut(111, 30 * k + 70, RightAligned(10 * k, 2));
            dc.DrawLine(102, 30 * k + 63, 536, 30 * k + 63, PenSolid, 2, colour::Blue);
            dc.DrawLine(40 * k + 139, 36, 40 * k + 139, 360, PenSolid, 2, colour::Blue);
        }
    }

    dc.DrawLine(98, 32, 539, 32, PenSolid, 5, colour::Red);
    dc.DrawLine(98, 62, 539, 62, PenSolid, 5, colour::Red);
    dc.DrawLine(98, 363, 539, 363, PenSolid, 5, colour::Red);
    dc.DrawLine(98, 35, 98, 363, PenSolid, 5, colour::Red);
    dc.DrawLine(138, 35, 138, 363, PenSolid, 5, colour::Red);
    dc.DrawLine(539, 35, 539, 363, PenSolid, 5, colour::Red);

    dc.SetTextColor(colour::DarkBlue);
    dc.TextOut(500, 7, "Tested Number:");
}

void PaintSkippingTable(const SkippingFigures& f, DeviceContext& dc) {
    dc.SetBkColor(colour::LightGrey);
    dc.SetTextColor(colour::Yellow);
    dc.TextOut(610, 7, f.testedNumberText);

    dc.SetTextColor(colour::Purple);
    for (const SkippingCell& cell : f.cells) {
        dc.DrawFilledBox(cell.boxLeft, cell.boxTop, cell.boxRight, cell.boxBottom, 1,
                         colour::LightGrey);
        if (!cell.text.empty()) {
            dc.TextOut(cell.textX, cell.textY, cell.text);
        }
    }

    // The labels differ in width in this font, so the line is cleared up to the caption
    // before the next label is drawn over it.
    dc.DrawFilledBox(200, 7, 499, 23, 1, colour::LightGrey);
    dc.SetTextColor(colour::Blue);
    dc.TextOut(200, 7, "          ");
    dc.TextOut(240, 7, f.label);
    if (!f.drawCountText.empty()) {
        dc.SetTextColor(colour::Yellow);
        dc.TextOut(200, 7, f.drawCountText);
    }
}

void PaintSkipping(const SkippingFigures& figures, DeviceContext& dc) {
    PaintSkippingFrame(dc);
    PaintSkippingTable(figures, dc);
}

}  // namespace keno::skipping
