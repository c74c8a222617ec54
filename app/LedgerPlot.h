// The tickets' running net against the band fair draws' net stays inside.
#pragma once

#include <QImage>
#include <vector>

#include "stats/PlotLine.h"

namespace keno {

// net[t]: the net after day first + t; band: fair draws' 5 %-95 % net and its mean on some
// of those days, in order. A RunningPlotWidth x RunningPlotHeight picture with the dates
// along the time axis; blank with no days.
QImage LedgerPlot(int first, const std::vector<double>& net,
                  const std::vector<PlotBandPoint>& band);

}  // namespace keno
