// The Trend Graph screen.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/DrawOccurrences.h"
#include "data/DrawStore.h"
#include "framework/core/DeviceContext.h"
#include "framework/core/ScreenDefinition.h"

namespace keno::trend {

// A point of the trend line, client pixels.
struct TrendPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TrendPoint&) const = default;
};

// One step k = 1..9 of the grid: a dotted line 18k pixels above the base line and one
// 18k below, with their labels «+ k» and «- k» at the right.
struct TrendGridStep {
    int k = 0;
    int yAbove = 0;         // 220 - 18k
    int yBelow = 0;         // 220 + 18k
    std::string plusText;   // "+" and k right-aligned in 2 characters
    std::string minusText;  // "-" and k right-aligned in 2 characters
};

// Everything the Trend Graph shows or places for one start draw and tested number.
struct TrendFigures {
    int selectedDraw = 0;  // Start: the first draw of the line
    int testedNumber = 1;
    int span = 1;                  // stored draws from Start to the last one, both inclusive
    int endDraw = 0;               // the last draw of the line: at most Start + 599
    std::string spanLabel;         // «248  Draws», "1 Draw", "600  Draws"
    std::string startText;         // the start date as the calendar last showed it
    std::string endText;           // the end date, with two spaces after the weekday
    std::string testedNumberText;  // right-aligned in 2 characters
    std::array<TrendGridStep, 9> grid{};
    // The line from (7, 220): one point per draw, x = 8 for Start, one column further per
    // draw, y = the truncated level (up 3.0 pixels for a draw with the number, down 1.2
    // for one without).
    std::vector<TrendPoint> points;
};

// Follows the tested number over at most 600 draws of the history from selectedDraw on.
// dateText is the start date's long text. A selected draw outside the history is taken as
// its nearest end; a tested number outside 1..70 as the nearest of them.
TrendFigures ComputeTrend(const DrawOccurrences& history, int selectedDraw, int testedNumber,
                          std::string_view dateText);

// The line's height at row y in steps of the grid: +1 on the first dotted line above the
// start, -1 on the first below.
double GridLevel(int y);

// Draws the whole graph from the figures.
void PaintTrend(const TrendFigures& figures, DeviceContext& dc);

// Screen code 12, "Trend Graph", opened over the start-date selection.
// Its entry (window, main-window place, help, figures) is in TrendGraphEntry.cpp.
inline constexpr WindowCode Code = 12;

}  // namespace keno::trend
