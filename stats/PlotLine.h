// One line of the running-sum plot, and a point of a band, in plain terms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace keno {

// What the plot draws of a strategy, without knowing how the matches came about.
struct PlotLine {
    std::string label;
    int size = 1;           // numbers played a day: lines of one size share a band
    double fair = 0.0;      // a fair draw's mean matches a day
    double variance = 0.0;  // a fair draw's variance of one day's matches
    const std::vector<std::uint8_t>* daily = nullptr;  // matches day by day, from the first day
};

// Where fair draws stay on a day: the ends of a band (5 % and 95 %, say) and their mean.
struct PlotBandPoint {
    int draw = 0;
    double low = 0.0;
    double expected = 0.0;
    double high = 0.0;
};

}  // namespace keno
