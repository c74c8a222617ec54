// The back-test's findings as text and JSON lines, for the command line and the windows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stats/Backtest.h"
#include "stats/Paytable.h"

namespace keno {

// A back-test as reported: the runs of days from..to, judged together, and with a
// paytable each run's return, judged together too.
struct BacktestResult {
    int from = 0;
    int to = 0;
    std::vector<StrategyRun> runs;
    std::vector<PaytableFigures> pays;  // one per run with a paytable, else empty
};

// Each run's paytable figures, the returns judged together; none when the paytable has no
// line for some run's K.
std::optional<std::vector<PaytableFigures>> FigurePaytables(const Paytable& paytable,
                                                            const std::vector<StrategyRun>& runs);

// The lines of run i: its text first, then the figures (no line breaks, no indent).
std::vector<std::string> StrategyLines(const BacktestResult& result, std::size_t i);

// The lines said once at the end of a report: what fair draws mean for any choice of
// numbers and, with several strategies, how the adjusted p allows for them.
std::vector<std::string> ClosingLines(const BacktestResult& result);

// The whole text: each run's lines (figures indented by two), a blank line between runs and
// before the closing lines.
std::string BacktestText(const BacktestResult& result);

// Run i as one compact JSON object.
std::string StrategyJson(const BacktestResult& result, std::size_t i);

// One JSON object a line, one per run.
std::string BacktestJsonLines(const BacktestResult& result);

}  // namespace keno
