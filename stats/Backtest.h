// Strategies played over past draws, for the backtest command.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DrawStore.h"
#include "data/PickCheck.h"
#include "stats/Chance.h"
#include "stats/ChiSquare.h"

namespace keno {

// The first day a strategy can be played: draws 0..181 before it fill a whole window.
inline constexpr int FirstBacktestDay = RingSlots;

enum class StrategyKind { Hot, Cold, Absent, Overdue, Partners, Fixed, Random };

// One way of picking numbers every day, as written on the command line: hot:K[:P],
// cold:K[:P], absent:K, overdue:K, partners:N:K[:P], fixed:N1,N2,..., random:K.
struct Strategy {
    std::string text;  // as written
    StrategyKind kind = StrategyKind::Hot;
    int size = 1;              // K, the numbers played, 1..10
    int period = 1;            // P, 1..5: the last PeriodLength[P] draws (hot, cold, partners)
    int partner = 0;           // N (partners)
    std::vector<int> numbers;  // fixed, in the order written
};

// Reads a strategy; on a fault the error names it and what is wrong.
std::optional<Strategy> ParseStrategy(std::string_view text, std::string* error);

// What a strategy's mean matches say against a fair draw's, allowing for the strategies
// tested with it: more, fewer, or no evidence either way.
enum class Verdict { None, Better, Worse };

// "none", "better", "worse", as the JSON writes them.
const char* VerdictKey(Verdict verdict);

// How a pick of `size` numbers fared against a fair draw over some days.
struct MatchFigures {
    int size = 0;
    int days = 0;
    std::vector<int> matches;      // matches[m]: days that matched m, m = 0..size
    std::vector<double> expected;  // the same for a fair draw (hypergeometric, 20 of 70)
    double mean = 0.0;             // matches per day
    double expectedMean = 0.0;     // 20 size / 70
    double z = 0.0;                // (mean - expectedMean) / its standard error
    // Two-sided p of the mean: exact below ExactDays days, from there on the normal curve
    // with a continuity correction.
    double pMean = 1.0;
    double smallestP = 1.0;  // the smallest pMean any outcome over these days could give
    // Set by JudgeTogether for the strategies of one run (for this one alone until then).
    int tests = 1;                    // the strategies judged together
    double pAdjusted = 1.0;           // pMean by Holm's method across them
    Verdict verdict = Verdict::None;  // Better or Worse only when pAdjusted < Significance
    double detectable = 0.0;          // the shift of the mean a day the test would likely have seen
    ChiSquareTest test;  // the shape: matches against expected, at least 5 expected a category
};

// The shift of the mean matches a day that a two-sided test at Significance / tests would
// see 4 times in 5: (z of 1 - alpha/2 + z of 0.80) times the standard error.
double DetectableShift(int size, int days, int tests);

// The figures of the given match counts (matches[m], m = 0..size, at least one day),
// judged alone.
MatchFigures FigureMatches(int size, const std::vector<int>& matches);

// Judges figures tested together: Holm-adjusts their pMean across them and sets tests,
// pAdjusted, verdict and detectable.
void JudgeTogether(const std::vector<MatchFigures*>& figures);

// One strategy played every day of the back-test.
struct StrategyRun {
    Strategy strategy;
    std::vector<std::uint8_t> daily;  // matches on day from + i
    // The pick of day from + i in rank order (only when asked for).
    std::vector<std::vector<int>> picks;
    MatchFigures figures;
};

// Plays every strategy on each day d = from..to, picking from draws 0..d-1 only and
// scoring the pick against draw d. random strategies each draw from their own generator
// seeded with `seed`. The strategies are judged together. Refuses days before
// FirstBacktestDay or after the last draw, or from > to.
std::optional<std::vector<StrategyRun>> RunBacktest(const DrawStore& store,
                                                    const std::vector<Strategy>& strategies,
                                                    int from, int to, std::uint64_t seed,
                                                    bool keepPicks, std::string* error);

// The 'OVERDUE' Chart's ratings on the 182 draws before day d, after its shift (entry n,
// 1..70). d >= 182, d <= the draws indexed.
std::array<double, HighestNumber + 1> OverdueRatingsBefore(const DrawOccurrences& occurrences,
                                                           int d);

}  // namespace keno
