// Times the back-test of all seven strategies, and the audit, over the longest history the
// store can hold.

#include <benchmark/benchmark.h>

#include <QBuffer>

#include "cli/BacktestPlot.h"
#include "stats/Audit.h"
#include "stats/Backtest.h"
#include "stats/BacktestLines.h"
#include "stats/Payout.h"
#include "stats/Paytable.h"
#include "tests/TestHistory.h"
#include "tests/stats/Paytables.h"

namespace keno {
namespace {

const DrawStore& Longest() {
    // Built on the first call and then shared, so the benchmarks all work on the same draws and
    // their times can be compared.
    static const DrawStore store = test::MakeStore(MaxDrawCount, 7);
    return store;
}

void BM_Backtest(benchmark::State& state) {
    std::vector<Strategy> strategies;
    for (const char* text : {"hot:10", "cold:10", "absent:10", "overdue:10", "partners:17:10",
                             "fixed:1,2,3,4,5,6,7,8,9,10", "random:10"}) {
        // The result is dereferenced unchecked, so each text in the list must be one that
        // ParseStrategy accepts.
        strategies.push_back(*ParseStrategy(text, nullptr));
    }
    for (auto _ : state) {
        auto runs = RunBacktest(Longest(), strategies, FirstBacktestDay, MaxDrawCount - 1, 1, false,
                                nullptr);
        // SkipWithError does not leave the loop by itself, so the return must follow; otherwise
        // the iteration would go on with an empty result.
        if (!runs) {
            state.SkipWithError("the back-test was refused");
            return;
        }
        benchmark::DoNotOptimize(runs);
    }
    // Fixed text, not computed: both ends of the range count, so the days are MaxDrawCount -
    // FirstBacktestDay, or 32738 - 182 = 32556. The label has to be changed along with either
    // constant.
    state.SetLabel("7 strategies of 10 numbers, 32556 days");
}
BENCHMARK(BM_Backtest)->Unit(benchmark::kMillisecond);

void BM_BacktestOne(benchmark::State& state) {
    const char* texts[] = {"hot:10",     "cold:10",        "absent:10",
                           "overdue:10", "partners:17:10", "fixed:1,2,3,4,5,6,7,8,9,10",
                           "random:10"};
    // The benchmark's argument picks the strategy, so each one gets a line of its own and a slow
    // one can be told from the rest.
    const char* text = texts[state.range(0)];
    const std::vector<Strategy> strategies = {*ParseStrategy(text, nullptr)};
    for (auto _ : state) {
        auto runs = RunBacktest(Longest(), strategies, FirstBacktestDay, MaxDrawCount - 1, 1, false,
                                nullptr);
        benchmark::DoNotOptimize(runs);
    }
    state.SetLabel(text);
}
// DenseRange includes both ends, so 0 to 6 covers the seven texts. A text added to the array needs
// a higher end here, and an end past the array would read outside it.
BENCHMARK(BM_BacktestOne)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// The plot of all seven strategies, and its PNG.
void BM_BacktestPlot(benchmark::State& state) {
    std::vector<Strategy> strategies;
    for (const char* text : {"hot:10", "cold:10", "absent:10", "overdue:10", "partners:17:10",
                             "fixed:1,2,3,4,5,6,7,8,9,10", "random:10"}) {
        strategies.push_back(*ParseStrategy(text, nullptr));
    }
    // Run before the loop, so the back-test is not part of the time measured; turning the runs
    // into lines is.
    const std::vector<StrategyRun> runs =
        *RunBacktest(Longest(), strategies, FirstBacktestDay, MaxDrawCount - 1, 1, false, nullptr);
    const bool encode = state.range(0) == 1;
    for (auto _ : state) {
        QImage image = BacktestPlot(BacktestLines(runs), FirstBacktestDay);
        if (encode) {
            // A new array and buffer for each pass, so every PNG is written from the start into
            // empty memory.
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            benchmark::DoNotOptimize(png);
        }
        benchmark::DoNotOptimize(image);
    }
    state.SetLabel(encode ? "drawn and encoded as PNG" : "drawn");
}
// Argument 0 only draws and 1 also encodes, so the difference between the two times is the cost of
// the PNG.
BENCHMARK(BM_BacktestPlot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Audit(benchmark::State& state) {
    for (auto _ : state) {
        Audit audit = AuditHistory(Longest());
        benchmark::DoNotOptimize(audit);
    }
    state.SetLabel("32738 draws");
}
BENCHMARK(BM_Audit)->Unit(benchmark::kMillisecond);

// The exact distribution of the total a ticket of K spots pays over the longest run of days
// on the published paytable: K = 10's rare top prize makes the widest lattice.
void BM_FairTotal(benchmark::State& state) {
    // Parsed once outside the loop, so only the distribution is timed.
    const Paytable table = *ParsePaytable(test::PublishedPaytable, nullptr);
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The same number of days as the back-test above covers, first and last included.
        TotalPayout total = FairTotal(table, size, MaxDrawCount - FirstBacktestDay);
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(std::to_string(size) + " spots, 32556 days");
}
BENCHMARK(BM_FairTotal)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace keno
