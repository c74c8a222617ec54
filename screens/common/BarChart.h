// The bar chart over 1..70 that several analyses share.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/core/Colours.h"
#include "framework/core/DeviceContext.h"

namespace keno::bar_chart {

// The bar chart over 1..70 that several analyses draw: frame, base line, labels, axes,
// headings, scales and one bar per number, drawn in pairs from the middle outwards.

inline constexpr int ChartBaseY = 355;  // the bars stand on this row

// The column of number n's bar.
constexpr int ChartBarX(int number) {
    return 8 * number + 40;
}

// The top of a bar of the given height. A bar of height 0 sits one pixel lower, so that
// a stub as thick as the pen still shows.
constexpr int ChartBarTop(int height) {
    return height == 0 ? ChartBaseY + 1 : ChartBaseY - height;
}

// The numbers in the order their bars are drawn: 35, 36, 34, 37, ..., 1, 70.
const std::array<int, 70>& ChartBarOrder();

struct ChartText {
    int x = 0;
    int y = 0;
    std::string text;
    Rgb colour{};
};

// A solid 1-pixel horizontal mark from x1 to x2 on row y.
struct ChartMark {
    int x1 = 0;
    int x2 = 0;
    int y = 0;
    Rgb colour{};
};

// One step of the scale: its texts and marks, in the order the screen draws them.
struct ChartScaleStep {
    std::vector<ChartText> texts;
    std::vector<ChartMark> marks;
    bool marksFirst = false;
};

struct ChartBar {
    bool shown = true;  // false: no bar and no guide line for this number
    int x = 0;
    int top = 0;
    bool guide = false;  // a dotted guide line from (guideFromX, guideY) to (x, guideY)
    int guideFromX = 0;
    int guideY = 0;
};

// Everything one chart places. Element n-1 of the arrays is number n.
struct BarChart {
    int baseLineRight = 610;  // the base line runs on row 357 from x 38 to here
    int rightAxisX = 608;
    std::array<Rgb, 70> labelColours = [] {
        std::array<Rgb, 70> colours{};
        colours.fill(colour::Yellow);
        return colours;
    }();
    std::vector<ChartText> texts;  // headings, drawn after the axes
    std::vector<ChartScaleStep> scale;
    Rgb barColour{};
    std::array<ChartBar, 70> bars{};
};

// Places each screen's computed bars on the chart: bar n stands at element n - 1. A bar
// type without its own guideY has its guide line at its top.
template <typename Bars>
void PlaceBars(BarChart& chart, const Bars& bars) {
    for (const auto& bar : bars) {
        ChartBar& drawn = chart.bars[static_cast<std::size_t>(bar.number - 1)];
        drawn.x = bar.x;
        drawn.top = bar.top;
        drawn.guide = bar.guide;
        drawn.guideFromX = bar.guideFromX;
        if constexpr (requires { bar.guideY; }) {
            drawn.guideY = bar.guideY;
        } else {
            drawn.guideY = bar.top;
        }
    }
}

// Draws frame, base line, labels, axes, texts, scale and bars, in this order.
void PaintBarChart(const BarChart& chart, DeviceContext& dc);

}  // namespace keno::bar_chart
