// Playing strategies over past draws and scoring their matches.
#include "stats/Backtest.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/Text.h"
#include "stats/Chance.h"
#include "stats/FigureText.h"

namespace keno {

namespace {

// The chart's share, as the chart writes it (20 / 70 to six decimals).
constexpr double OverdueShare = 0.285714;

// The chart's ratings are 15 shares less sum k * count_k / divisor_k over its five
// segments; in units of 1/273 every weight k / divisor_k is whole, so the ratings order
// exactly by that whole sum. Ratings that differ at all differ by 1/273.
constexpr int OverdueUnits = 273;
constexpr std::array<int, 6> OverdueWeight{0, 3, 13, 39, 156, 195};
static_assert([] {
    for (int k = 1; k <= 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (OverdueWeight[i] * OverdueDivisor[i] != k * OverdueUnits) {
            return false;
        }
    }
    return true;
}());

// The per-day score each number is ranked by; the better end depends on the strategy.
using Keys = std::array<int, HighestNumber + 1>;

// A set of the numbers 1..70: bit n % 64 of word n / 64.
struct NumberSet {
    std::array<std::uint64_t, 2> words{};

    void Add(int n) { words[static_cast<std::size_t>(n) / 64] |= std::uint64_t{1} << (n % 64); }
    int Size() const { return std::popcount(words[0]) + std::popcount(words[1]); }
    NumberSet operator&(const NumberSet& other) const {
        return {{words[0] & other.words[0], words[1] & other.words[1]}};
    }
    NumberSet Without(const NumberSet& other) const {
        return {{words[0] & ~other.words[0], words[1] & ~other.words[1]}};
    }
    NumberSet operator|(const NumberSet& other) const {
        return {{words[0] | other.words[0], words[1] | other.words[1]}};
    }

    // The `count` lowest numbers of the set (all of them when it has fewer).
    NumberSet Lowest(int count) const {
        NumberSet lowest;
        for (std::size_t w = 0; w < words.size(); ++w) {
            for (std::uint64_t bits = words[w]; bits != 0 && count > 0; bits &= bits - 1, --count) {
                lowest.words[w] |= bits & -bits;
            }
        }
        return lowest;
    }

    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (std::size_t w = 0; w < words.size(); ++w) {
            for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
                visit(static_cast<int>(64 * w) + std::countr_zero(bits));
            }
        }
    }
};

// The numbers 1..70 of a draw (a record never filled holds zeros).
NumberSet NumbersOf(const DrawRecord& draw) {
    NumberSet set;
    for (const std::uint8_t n : draw) {
        if (n >= 1 && n <= HighestNumber) {
            set.Add(n);
        }
    }
    return set;
}

// Each number's key in 16 bits, the better the higher, and the best K found each day from
// the day before's: the K-th best key is the highest t that at least K keys reach, and the
// day's few moved keys move it little, so the search for it starts where it stood. Each
// step of the search compares all 70 keys at once (eight to a vector register) and counts
// the bits of the resulting set. Ranking all 70 again every day cost most of the back-test.
class BestKeys {
  public:
    BestKeys() { keys_.fill(Never); }

    static constexpr int Never = std::numeric_limits<std::int16_t>::min();  // never picked

    int Key(int n) const { return keys_[static_cast<std::size_t>(n)]; }

    // Adds step to the key of every number of the set; with `replace`, sets them to step.
    // Eight numbers to a vector register: the bits of a byte of the set spread over eight
    // lanes.
    [[gnu::always_inline]] void Add(const NumberSet& numbers, int step, bool replace = false) {
#if defined(__SSE2__)
        const __m128i steps = _mm_set1_epi16(static_cast<std::int16_t>(step));
        const __m128i bits = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
        for (std::size_t i = 0; i < Lanes; i += 8) {
            const auto byte =
                static_cast<std::int16_t>((numbers.words[i / 64] >> (i % 64)) & 0xffu);
            const __m128i in = _mm_cmpeq_epi16(_mm_and_si128(_mm_set1_epi16(byte), bits), bits);
            auto* at = reinterpret_cast<__m128i*>(keys_.data() + i);
            const __m128i keys = _mm_loadu_si128(at);
            _mm_storeu_si128(
                at, replace ? _mm_or_si128(_mm_andnot_si128(in, keys), _mm_and_si128(in, steps))
                            : _mm_add_epi16(keys, _mm_and_si128(in, steps)));
        }
#else
        numbers.ForEach([&](int n) { replace ? Set(n, step) : Add(n, step); });
#endif
    }
    void Set(int n, int key) {
        keys_[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(key);
    }
    void Add(int n, int step) {
        keys_[static_cast<std::size_t>(n)] =
            static_cast<std::int16_t>(keys_[static_cast<std::size_t>(n)] + step);
    }

    // The k numbers with the best keys, the lower number first among equal keys. Inline, so
    // that it counts bits with the popcount of the function it is built into.
    [[gnu::always_inline]] NumberSet Best(int k) {
        // lo: at least k keys reach it, those of `reach`; hi: fewer do, those of `fewer`.
        // Widen from the last day's by steps as long as its last move, doubling, then halve.
        int lo = bound_;
        int hi = bound_ + 1;
        NumberSet reach = Above(lo - 1);
        NumberSet fewer;
        int step = std::max(move_, 1);
        if (reach.Size() >= k) {
            for (;; step *= 2) {
                const NumberSet above = Above(hi - 1);
                if (above.Size() < k) {
                    fewer = above;
                    break;
                }
                lo = hi;
                reach = above;
                hi = std::min(hi + step, Highest + 1);
            }
        } else {
            for (;; step *= 2) {
                hi = lo;
                fewer = reach;
                lo = std::max(lo - step, Never + 1);
                reach = Above(lo - 1);
                if (reach.Size() >= k) {
                    break;
                }
            }
        }
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            const NumberSet above = Above(mid - 1);
            if (above.Size() >= k) {
                lo = mid;
                reach = above;
            } else {
                hi = mid;
                fewer = above;
            }
        }
        move_ = std::abs(lo - bound_);
        bound_ = lo;
        // fewer holds the numbers above lo, reach those at lo and above.
        return fewer | reach.Without(fewer).Lowest(k - fewer.Size());
    }

  private:
    static constexpr int Highest = std::numeric_limits<std::int16_t>::max();

    // The numbers whose keys are above t (Never - 1 <= t <= Highest).
    [[gnu::always_inline]] NumberSet Above(int t) const {
        NumberSet above;
#if defined(__SSE2__)
        const __m128i bar =
            _mm_set1_epi16(static_cast<std::int16_t>(std::clamp(t, Never, Highest)));
        const bool all = t < Never;
        for (std::size_t i = 0; i < Lanes; i += 16) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys_.data() + i));
            const __m128i high =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys_.data() + i + 8));
            const auto bits = static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(
                _mm_packs_epi16(_mm_cmpgt_epi16(low, bar), _mm_cmpgt_epi16(high, bar)))));
            above.words[i / 64] |= (all ? 0xffffu : bits) << (i % 64);
        }
#else
        for (std::size_t i = 0; i < Lanes; ++i) {
            above.words[i / 64] |= std::uint64_t{keys_[i] > t ? 1u : 0u} << (i % 64);
        }
#endif
        // Lane 0 and the lanes past 70 hold no number.
        above.words[0] &= ~std::uint64_t{1};
        above.words[1] &= (std::uint64_t{1} << (HighestNumber + 1 - 64)) - 1;
        return above;
    }

    static constexpr std::size_t Lanes = 80;  // lane n: number n; a whole number of 16s
    std::array<std::int16_t, Lanes> keys_{};
    int bound_ = 0;  // the last day's K-th best key
    int move_ = 1;   // how far it moved from the day before
};

// Entry n: the chart's rating of n on the 182 draws before d, as 15 shares less
// entry n / 273.
void OverdueUnitsBefore(const DrawOccurrences& occurrences, int d, Keys& units) {
    // Segment k is window positions PeriodStart[k]..PeriodStart[k+1]-1: the draws after
    // draw d - 184 + PeriodStart[k] up to draw d - 184 + PeriodStart[k+1].
    for (int n = 1; n <= HighestNumber; ++n) {
        int sum = 0;
        int before = occurrences.CountThrough(n, d - 184 + PeriodStart[1]);
        for (std::size_t k = 1; k <= 5; ++k) {
            const int through = occurrences.CountThrough(n, d - 184 + PeriodStart[k + 1]);
            sum += OverdueWeight[k] * (through - before);
            before = through;
        }
        units[static_cast<std::size_t>(n)] = sum;
    }
}

// One strategy's picks, day after day: each number's key for the day is kept as running
// counts that the next day's draws move. Pick(d) must be asked for d = from, from + 1, ...
class Player {
  public:
    // draws: the sets of the draws 0..the last day played.
    Player(const Strategy& strategy, const DrawStore& store, const std::vector<NumberSet>& draws,
           int from, std::uint64_t seed)
        : strategy_(strategy),
          draws_(draws),
          occurrences_(store.Occurrences()),
          length_(PeriodLength[static_cast<std::size_t>(strategy.period)]),
          ready_(from),
          random_(seed) {
        // The better keys are the higher: counts for hot and partners, counts, weighted counts
        // and last draws turned negative for the others.
        switch (strategy_.kind) {
            case StrategyKind::Hot:
            case StrategyKind::Cold:
                sign_ = strategy_.kind == StrategyKind::Hot ? 1 : -1;
                for (int n = 1; n <= HighestNumber; ++n) {
                    keys_.Set(n, sign_ * (occurrences_.CountThrough(n, from - 1) -
                                          occurrences_.CountThrough(n, from - 1 - length_)));
                }
                break;
            case StrategyKind::Absent:
                // The last draw before the day holding each number, -1 if none.
                for (int n = 1; n <= HighestNumber; ++n) {
                    keys_.Set(n, -occurrences_.LastDrawHoldingBefore(n, from));
                }
                break;
            case StrategyKind::Overdue: {
                // The highest ratings hold the lowest weighted counts.
                sign_ = -1;
                Keys units{};
                OverdueUnitsBefore(occurrences_, from, units);
                for (int n = 1; n <= HighestNumber; ++n) {
                    keys_.Set(n, -units[static_cast<std::size_t>(n)]);
                }
                break;
            }
            case StrategyKind::Partners:
                for (int n = 1; n <= HighestNumber; ++n) {
                    keys_.Set(n, n == strategy_.partner ? BestKeys::Never : 0);
                }
                for (int i = from - length_; i < from; ++i) {
                    AddPartners(i, 1);
                }
                break;
            case StrategyKind::Fixed:
            case StrategyKind::Random:
                break;
        }
    }

    [[gnu::always_inline]] NumberSet Pick(int d) {
        for (; ready_ < d; ++ready_) {
            Advance();
        }
        const int k = strategy_.size;
        switch (strategy_.kind) {
            case StrategyKind::Hot:
            case StrategyKind::Cold:
            case StrategyKind::Absent:
            case StrategyKind::Overdue:
            case StrategyKind::Partners:
                return keys_.Best(k);
            case StrategyKind::Fixed:
                return SetOf(strategy_.numbers);
            case StrategyKind::Random: {
                std::uniform_int_distribution<int> number(1, HighestNumber);
                drawn_.clear();
                while (static_cast<int>(drawn_.size()) < k) {
                    const int n = number(random_);
                    if (std::find(drawn_.begin(), drawn_.end(), n) == drawn_.end()) {
                        drawn_.push_back(n);
                    }
                }
                return SetOf(drawn_);
            }
        }
        return {};
    }

    // The pick in rank order: the best key first, the lower number first among equal keys;
    // fixed and random picks as written or drawn.
    std::vector<int> Ordered(const NumberSet& pick) const {
        if (strategy_.kind == StrategyKind::Fixed) {
            return strategy_.numbers;
        }
        if (strategy_.kind == StrategyKind::Random) {
            return drawn_;
        }
        std::vector<int> ordered;
        pick.ForEach([&](int n) { ordered.push_back(n); });
        std::stable_sort(ordered.begin(), ordered.end(),
                         [&](int a, int b) { return keys_.Key(a) > keys_.Key(b); });
        return ordered;
    }

  private:
    static NumberSet SetOf(const std::vector<int>& numbers) {
        NumberSet set;
        for (const int n : numbers) {
            set.Add(n);
        }
        return set;
    }

    // From day ready_ to the next: draw ready_ comes in.
    void Advance() {
        const int d = ready_;
        switch (strategy_.kind) {
            case StrategyKind::Hot:
            case StrategyKind::Cold:
                Add(d, sign_);
                Add(d - length_, -sign_);
                break;
            case StrategyKind::Absent:
                keys_.Add(Draw(d), -d, true);
                break;
            case StrategyKind::Overdue:
                // The first draw of each segment moves into the segment before (out of the
                // window from the first); the new draw enters the last.
                for (std::size_t k = 1; k <= 5; ++k) {
                    Add(d - 183 + PeriodStart[k], OverdueWeight[k] - OverdueWeight[k - 1]);
                }
                Add(d, -OverdueWeight[5]);
                break;
            case StrategyKind::Partners:
                AddPartners(d, 1);
                AddPartners(d - length_, -1);
                break;
            case StrategyKind::Fixed:
            case StrategyKind::Random:
                break;
        }
    }

    const NumberSet& Draw(int i) const { return draws_[static_cast<std::size_t>(i)]; }

    // Adds step to the key of each number of draw i (none before draw 0).
    void Add(int i, int step) {
        if (i >= 0) {
            keys_.Add(Draw(i), step);
        }
    }

    // Counts draw i, when it holds the partner, for every other number it holds.
    void AddPartners(int i, int step) {
        if (i >= 0 && occurrences_.Holds(strategy_.partner, i)) {
            NumberSet partner;
            partner.Add(strategy_.partner);
            keys_.Add(Draw(i).Without(partner), step);
        }
    }

    const Strategy& strategy_;
    const std::vector<NumberSet>& draws_;
    const DrawOccurrences& occurrences_;
    int length_;
    int ready_;     // the keys stand for the draws before this day
    int sign_ = 1;  // +1 when more draws make a number better, -1 when fewer do
    BestKeys keys_;
    std::mt19937_64 random_;
    std::vector<int> drawn_;  // the last random pick, in the order drawn
};

// Plays the player's strategy (of `size` numbers) on the days from..to: each day's matches
// into run (and its pick, when they are kept); returns the days that matched 0..size.
KENO_WITH_POPCOUNT std::vector<int> PlayDays(Player& player, int size,
                                             const std::vector<NumberSet>& draws, int from, int to,
                                             bool keepPicks, StrategyRun& run) {
    std::vector<int> matches(static_cast<std::size_t>(size + 1), 0);
    run.daily.reserve(static_cast<std::size_t>(to - from + 1));
    for (int d = from; d <= to; ++d) {
        const NumberSet pick = player.Pick(d);
        const int m = (pick & draws[static_cast<std::size_t>(d)]).Size();
        ++matches[static_cast<std::size_t>(m)];
        run.daily.push_back(static_cast<std::uint8_t>(m));
        if (keepPicks) {
            run.picks.push_back(player.Ordered(pick));
        }
    }
    return matches;
}

}  // namespace

std::optional<Strategy> ParseStrategy(std::string_view text, std::string* error) {
    const std::string quoted = "'" + std::string(text) + "'";
    const auto fail = [error](std::string message) -> std::optional<Strategy> {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return std::nullopt;
    };
    const std::vector<std::string_view> parts = Split(text, ':');
    const std::string_view name = parts.front();
    Strategy s;
    s.text = std::string(text);
    struct Shape {
        std::string_view name;
        StrategyKind kind;
        std::string_view form;
        std::size_t least;  // parts, the name included
        std::size_t most;
    };
    constexpr std::array<Shape, 7> Shapes{{
        {"hot", StrategyKind::Hot, "hot:K[:P]", 2, 3},
        {"cold", StrategyKind::Cold, "cold:K[:P]", 2, 3},
        {"absent", StrategyKind::Absent, "absent:K", 2, 2},
        {"overdue", StrategyKind::Overdue, "overdue:K", 2, 2},
        {"partners", StrategyKind::Partners, "partners:N:K[:P]", 3, 4},
        {"fixed", StrategyKind::Fixed, "fixed:N1,N2,...", 2, 2},
        {"random", StrategyKind::Random, "random:K", 2, 2},
    }};
    const auto shape = std::find_if(Shapes.begin(), Shapes.end(), [name](const Shape& candidate) {
        return candidate.name == name;
    });
    if (shape == Shapes.end()) {
        return fail("unknown strategy " + quoted +
                    " (hot:K[:P], cold:K[:P], absent:K, overdue:K, partners:N:K[:P], "
                    "fixed:N1,N2,..., random:K)");
    }
    if (parts.size() < shape->least || parts.size() > shape->most) {
        return fail(quoted + " must be written " + std::string(shape->form));
    }
    s.kind = shape->kind;
    const auto number = [&](std::string_view part, const char* what, int low,
                            int high) -> std::optional<int> {
        const std::optional<int> value = ParseWholeNumber(part, low, high);
        if (!value) {
            fail(quoted + ": " + what + " must be a whole number from " + std::to_string(low) +
                 " to " + std::to_string(high) + " (got '" + std::string(part) + "')");
            return std::nullopt;
        }
        return value;
    };

    if (s.kind == StrategyKind::Fixed) {
        for (const std::string_view part : Split(parts[1], ',')) {
            const std::optional<int> n = number(part, "each number", 1, HighestNumber);
            if (!n) {
                return std::nullopt;
            }
            if (std::find(s.numbers.begin(), s.numbers.end(), *n) != s.numbers.end()) {
                return fail(quoted + ": " + std::to_string(*n) + " is given twice");
            }
            s.numbers.push_back(*n);
        }
        if (s.numbers.size() > MaxPickSize) {
            return fail(quoted + ": a pick has 1 to 10 numbers, not " +
                        std::to_string(s.numbers.size()));
        }
        s.size = static_cast<int>(s.numbers.size());
        return s;
    }
    std::size_t next = 1;
    if (s.kind == StrategyKind::Partners) {
        const std::optional<int> n = number(parts[next++], "N", 1, HighestNumber);
        if (!n) {
            return std::nullopt;
        }
        s.partner = *n;
    }
    const std::optional<int> k = number(parts[next++], "K", 1, MaxPickSize);
    if (!k) {
        return std::nullopt;
    }
    s.size = *k;
    if (next < parts.size()) {
        const std::optional<int> p = number(parts[next], "P", 1, 5);
        if (!p) {
            return std::nullopt;
        }
        s.period = *p;
    }
    return s;
}

const char* VerdictKey(Verdict verdict) {
    switch (verdict) {
        case Verdict::Better:
            return "better";
        case Verdict::Worse:
            return "worse";
        case Verdict::None:
            break;
    }
    return "none";
}

double DetectableShift(int size, int days, int tests) {
    const double alpha = Significance / tests;
    return (NormalQuantile(1.0 - alpha / 2) + NormalQuantile(0.80)) *
           std::sqrt(MatchVariance(size) / days);
}

MatchFigures FigureMatches(int size, const std::vector<int>& matches) {
    MatchFigures f;
    f.size = size;
    f.matches = matches;
    long long total = 0;
    for (int m = 0; m <= size; ++m) {
        const int days = matches[static_cast<std::size_t>(m)];
        f.days += days;
        total += static_cast<long long>(m) * days;
    }
    for (int m = 0; m <= size; ++m) {
        f.expected.push_back(f.days * MatchProbability(size, m));
    }
    f.mean = static_cast<double>(total) / f.days;
    f.expectedMean = size * DrawnShare;
    f.z = (f.mean - f.expectedMean) / std::sqrt(MatchVariance(size) / f.days);
    f.pMean = MatchTotalTwoSided(size, f.days, total);
    f.smallestP = SmallestMatchTotalTwoSided(size, f.days);
    f.test = MergedChiSquare(f.matches, f.expected);
    JudgeTogether({&f});
    return f;
}

void JudgeTogether(const std::vector<MatchFigures*>& figures) {
    std::vector<double> p;
    for (const MatchFigures* f : figures) {
        p.push_back(f->pMean);
    }
    const std::vector<double> adjusted = HolmAdjusted(p);
    const int tests = static_cast<int>(figures.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
        MatchFigures& f = *figures[i];
        f.tests = tests;
        f.pAdjusted = adjusted[i];
        const int direction = Direction(f.pAdjusted, f.mean, f.expectedMean);
        f.verdict = direction > 0   ? Verdict::Better
                    : direction < 0 ? Verdict::Worse
                                    : Verdict::None;
        f.detectable = DetectableShift(f.size, f.days, tests);
    }
}

std::optional<std::vector<StrategyRun>> RunBacktest(const DrawStore& store,
                                                    const std::vector<Strategy>& strategies,
                                                    int from, int to, std::uint64_t seed,
                                                    bool keepPicks, std::string* error) {
    const int last = store.DrawCount() - 1;
    if (from < FirstBacktestDay || to > last || from > to) {
        if (error != nullptr) {
            *error = "the days " + std::to_string(from) + ".." + std::to_string(to) +
                     " are not within the days " + std::to_string(FirstBacktestDay) + ".." +
                     std::to_string(last) + " that have 182 draws before them";
        }
        return std::nullopt;
    }
    // Each draw as a set, for all the strategies: the keys move by the sets of the draws
    // coming in and going out, and a day's matches are the bits of the pick's set and the
    // draw's.
    std::vector<NumberSet> draws;
    draws.reserve(static_cast<std::size_t>(to + 1));
    for (int d = 0; d <= to; ++d) {
        draws.push_back(NumbersOf(store.History(d)));
    }
    // The strategies are played independently of each other, several at once on a long
    // back-test: each worker takes the next strategy not yet taken. Only the store and the
    // draws' sets are shared, and only read.
    std::vector<StrategyRun> runs(strategies.size());
    std::vector<std::vector<int>> matches(strategies.size());
    std::atomic<std::size_t> next{0};
    const auto play = [&] {
        for (std::size_t i = next++; i < strategies.size(); i = next++) {
            runs[i].strategy = strategies[i];
            Player player(strategies[i], store, draws, from, seed);
            matches[i] = PlayDays(player, strategies[i].size, draws, from, to, keepPicks, runs[i]);
        }
    };
    // A thread pays for itself from about a hundred thousand strategy days.
    constexpr long long DaysAThread = 100'000;
    const long long strategyDays = static_cast<long long>(strategies.size()) * (to - from + 1);
    const auto workers = static_cast<std::size_t>(std::clamp<long long>(
        std::min<long long>(strategyDays / DaysAThread,
                            std::max(1u, std::thread::hardware_concurrency())),
        1, static_cast<long long>(strategies.size())));
    std::vector<std::thread> helpers;
    for (std::size_t w = 1; w < workers; ++w) {
        helpers.emplace_back(play);
    }
    play();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i].figures = FigureMatches(strategies[i].size, matches[i]);
    }
    std::vector<MatchFigures*> together;
    for (StrategyRun& run : runs) {
        together.push_back(&run.figures);
    }
    JudgeTogether(together);
    return runs;
}

std::array<double, HighestNumber + 1> OverdueRatingsBefore(const DrawOccurrences& occurrences,
                                                           int d) {
    Keys units{};
    OverdueUnitsBefore(occurrences, d, units);
    std::array<double, HighestNumber + 1> ratings{};
    double lo = 0.0;
    for (int n = 1; n <= HighestNumber; ++n) {
        const auto i = static_cast<std::size_t>(n);
        ratings[i] = 15 * OverdueShare - static_cast<double>(units[i]) / OverdueUnits;
        lo = std::min(lo, ratings[i]);
    }
    // As on the chart: a negative rating moves all up so that the least is 0.
    for (int n = 1; n <= HighestNumber; ++n) {
        ratings[static_cast<std::size_t>(n)] -= lo;
    }
    return ratings;
}

}  // namespace keno
