// The back-test's running-sum plot, drawn from plain lines for the command line and the window.
#pragma once

#include <QImage>
#include <vector>

#include "cli/PlotFrame.h"
#include "stats/PlotLine.h"

namespace keno {

inline constexpr int BacktestPlotWidth = RunningPlotWidth;
inline constexpr int BacktestPlotHeight = RunningPlotHeight;

// The colour of the i-th strategy on the plot (the palette repeats after ten).
QColor StrategyColour(std::size_t i);

// For each line the running sum of (matches - fair) over the days from `from` on, with the
// band of +-2 standard deviations that a fair draw stays inside about 95% of the time
// shaded behind it, dates along the time axis and a legend in the lines' colours. All
// lines cover the same days.
QImage BacktestPlot(const std::vector<PlotLine>& lines, int from);

}  // namespace keno
