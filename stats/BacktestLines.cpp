// The back-test's strategies as lines of the running-sum plot.
#include "stats/BacktestLines.h"

namespace keno {

std::vector<PlotLine> BacktestLines(const std::vector<StrategyRun>& runs) {
    std::vector<PlotLine> lines;
    lines.reserve(runs.size());
    for (const StrategyRun& run : runs) {
        lines.push_back({run.strategy.text, run.strategy.size, run.figures.expectedMean,
                         MatchVariance(run.strategy.size), &run.daily});
    }
    return lines;
}

}  // namespace keno
