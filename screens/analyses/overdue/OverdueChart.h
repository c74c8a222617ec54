// The 'OVERDUE' Chart screen.
#pragma once

#include <array>

#include "data/DrawStore.h"
#include "framework/core/DeviceContext.h"
#include "framework/core/ScreenDefinition.h"
#include "screens/common/BarChart.h"

namespace keno::overdue {

// The expected share of one number in a draw, 20 of 70, as the ratings use it.
inline constexpr double ExpectedShare = 0.285714;

struct OverdueBar {
    int number = 0;      // 1..70
    int x = 0;           // 8 * number + 40
    int height = 0;      // 4 * Trunc(rating * scale / 4): a multiple of 4
    int top = 0;         // 355 - height, or 356 for a stub
    bool guide = false;  // a dotted guide line one pixel above the top (height above 0)
    int guideFromX = 0;  // 45 or 605; 0 if none
    int guideY = 0;      // top - 1
};

// Everything the 'OVERDUE' Chart shows or places.
struct OverdueFigures {
    // counts[k - 1][n]: draws of segment k (positions PeriodStart[k]..PeriodStart[k+1]-1)
    // holding n; entry 0 tallies empty slots.
    std::array<std::array<int, 71>, 5> counts{};
    std::array<double, 71> unshifted{};  // entry n: the rating before the shift
    std::array<double, 71> ratings{};    // entry n: the rating as drawn (least 0 after a shift)
    double lo = 0.0;                     // least rating as drawn
    double hi = 0.0;                     // greatest rating as drawn
    bool shifted = false;                // some rating was negative
    int scale = 1;                       // pixels per rating unit
    std::array<OverdueBar, 70> bars{};   // element n-1 is number n
};

// Rates every number over the five segments of the last 182 draws, weighting newer
// segments more, and lays out the bars.
OverdueFigures ComputeOverdue(const DrawStore::Window& window);

// What the chart places: the fixed scale 0..10 on both sides, its marks drawn before their
// labels, and dark red bars.
bar_chart::BarChart OverdueBarChart(const OverdueFigures& figures);
void PaintOverdue(const OverdueFigures& figures, DeviceContext& dc);

// Screen code 4, "'OVERDUE' Chart".
// Its entry (window, main-window place, help, figures) is in OverdueChartEntry.cpp.
inline constexpr WindowCode Code = 4;

}  // namespace keno::overdue
