// The back-test's strategies as lines of the running-sum plot.
#pragma once

#include <vector>

#include "stats/Backtest.h"
#include "stats/PlotLine.h"

namespace keno {

// One line a strategy, labelled with its text; the lines point into runs.
std::vector<PlotLine> BacktestLines(const std::vector<StrategyRun>& runs);

}  // namespace keno
