#pragma once

#include <QImage>
#include <vector>

#include "stats/Backtest.h"

namespace keno {

inline constexpr int BacktestPlotWidth = 1000;
inline constexpr int BacktestPlotHeight = 560;

// The colour of the i-th strategy on the plot (the palette repeats after ten).
QColor StrategyColour(std::size_t i);

// For each strategy the running sum of (matches - 20K/70) over the days from `from` on,
// with the band of +-2 standard deviations that a fair draw stays inside about 95% of the
// time shaded behind it, dates along the time axis and a legend in the strategies' colours.
QImage BacktestPlot(const std::vector<StrategyRun>& runs, int from);

}  // namespace keno
