// Playing strategies over past draws and scoring their matches.
#include "stats/Backtest.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "data/Text.h"
#include "stats/Chance.h"
#include "stats/FigureText.h"

namespace keno {

namespace {

constexpr double DrawnShare = static_cast<double>(NumbersPerDraw) / HighestNumber;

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

// The k numbers with the highest (or lowest) keys, the lower number first among equal keys,
// leaving out `skip`, best first. `pick` comes in holding the last day's pick, which is
// likely to stand near the top again.
void Best(const Keys& keys, bool highest, int k, int skip, std::vector<int>& pick) {
    // Ranks are the key (or its negative) then the lower number in the low 7 bits, so none are
    // equal. The last pick goes first: it sets a high bar most other numbers fall below.
    std::array<int, MaxPickSize> top{};
    int filled = 0;
    const auto consider = [&](int n) {
        const int key = keys[static_cast<std::size_t>(n)];
        const int rank = (highest ? key : -key) * 128 + (127 - n);
        if (filled == k && rank < top[static_cast<std::size_t>(k - 1)]) {
            return;
        }
        int place = filled < k ? filled++ : k - 1;
        for (; place > 0 && top[static_cast<std::size_t>(place - 1)] < rank; --place) {
            top[static_cast<std::size_t>(place)] = top[static_cast<std::size_t>(place - 1)];
        }
        top[static_cast<std::size_t>(place)] = rank;
    };
    std::array<bool, HighestNumber + 1> taken{};
    taken[static_cast<std::size_t>(skip)] = true;
    for (const int n : pick) {
        taken[static_cast<std::size_t>(n)] = true;
        consider(n);
    }
    for (int n = 1; n <= HighestNumber; ++n) {
        if (!taken[static_cast<std::size_t>(n)]) {
            consider(n);
        }
    }
    pick.resize(static_cast<std::size_t>(k));
    for (std::size_t i = 0; i < pick.size(); ++i) {
        pick[i] = 127 - (top[i] & 127);
    }
}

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
    Player(const Strategy& strategy, const DrawStore& store, int from, std::uint64_t seed)
        : strategy_(strategy),
          store_(store),
          occurrences_(store.Occurrences()),
          length_(PeriodLength[static_cast<std::size_t>(strategy.period)]),
          ready_(from),
          random_(seed) {
        switch (strategy_.kind) {
            case StrategyKind::Hot:
            case StrategyKind::Cold:
                for (int n = 1; n <= HighestNumber; ++n) {
                    keys_[static_cast<std::size_t>(n)] =
                        occurrences_.CountThrough(n, from - 1) -
                        occurrences_.CountThrough(n, from - 1 - length_);
                }
                break;
            case StrategyKind::Absent:
                // The last draw before the day holding each number, -1 if none: the longest
                // absent hold the lowest.
                keys_.fill(-1);
                for (int i = 0; i < from; ++i) {
                    Set(i, i);
                }
                break;
            case StrategyKind::Overdue:
                // The highest ratings hold the lowest weighted counts.
                OverdueUnitsBefore(occurrences_, from, keys_);
                break;
            case StrategyKind::Partners:
                for (int i = from - length_; i < from; ++i) {
                    AddPartners(i, 1);
                }
                break;
            case StrategyKind::Fixed:
            case StrategyKind::Random:
                break;
        }
    }

    const std::vector<int>& Pick(int d) {
        for (; ready_ < d; ++ready_) {
            Advance();
        }
        const int k = strategy_.size;
        switch (strategy_.kind) {
            case StrategyKind::Hot:
                Best(keys_, true, k, 0, pick_);
                break;
            case StrategyKind::Cold:
            case StrategyKind::Absent:
            case StrategyKind::Overdue:
                Best(keys_, false, k, 0, pick_);
                break;
            case StrategyKind::Partners:
                Best(keys_, true, k, strategy_.partner, pick_);
                break;
            case StrategyKind::Fixed:
                pick_ = strategy_.numbers;
                break;
            case StrategyKind::Random: {
                std::uniform_int_distribution<int> number(1, HighestNumber);
                pick_.clear();
                while (static_cast<int>(pick_.size()) < k) {
                    const int n = number(random_);
                    if (std::find(pick_.begin(), pick_.end(), n) == pick_.end()) {
                        pick_.push_back(n);
                    }
                }
                break;
            }
        }
        return pick_;
    }

  private:
    // From day ready_ to the next: draw ready_ comes in.
    void Advance() {
        const int d = ready_;
        switch (strategy_.kind) {
            case StrategyKind::Hot:
            case StrategyKind::Cold:
                Add(d, 1);
                Add(d - length_, -1);
                break;
            case StrategyKind::Absent:
                Set(d, d);
                break;
            case StrategyKind::Overdue:
                // The first draw of each segment moves into the segment before (out of the
                // window from the first); the new draw enters the last.
                for (std::size_t k = 1; k <= 5; ++k) {
                    Add(d - 183 + PeriodStart[k], OverdueWeight[k - 1] - OverdueWeight[k]);
                }
                Add(d, OverdueWeight[5]);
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

    // Adds step to the key of each number of draw i (none before draw 0).
    void Add(int i, int step) {
        if (i >= 0) {
            for (const std::uint8_t n : store_.History(i)) {
                keys_[n] += step;
            }
        }
    }

    void Set(int i, int value) {
        for (const std::uint8_t n : store_.History(i)) {
            keys_[n] = value;
        }
    }

    // Counts draw i, when it holds the partner, for every number it holds.
    void AddPartners(int i, int step) {
        if (i >= 0 && occurrences_.Holds(strategy_.partner, i)) {
            Add(i, step);
        }
    }

    const Strategy& strategy_;
    const DrawStore& store_;
    const DrawOccurrences& occurrences_;
    int length_;
    int ready_;  // the keys stand for the draws before this day
    Keys keys_{};
    std::mt19937_64 random_;
    std::vector<int> pick_;
};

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
    const DrawOccurrences& occurrences = store.Occurrences();
    std::vector<StrategyRun> runs;
    for (const Strategy& strategy : strategies) {
        StrategyRun run;
        run.strategy = strategy;
        run.daily.reserve(static_cast<std::size_t>(to - from + 1));
        std::vector<int> matches(static_cast<std::size_t>(strategy.size + 1), 0);
        Player player(strategy, store, from, seed);
        for (int d = from; d <= to; ++d) {
            const std::vector<int>& pick = player.Pick(d);
            int m = 0;
            for (const int n : pick) {
                m += occurrences.Holds(n, d) ? 1 : 0;
            }
            ++matches[static_cast<std::size_t>(m)];
            run.daily.push_back(static_cast<std::uint8_t>(m));
            if (keepPicks) {
                run.picks.push_back(pick);
            }
        }
        run.figures = FigureMatches(strategy.size, matches);
        runs.push_back(std::move(run));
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
