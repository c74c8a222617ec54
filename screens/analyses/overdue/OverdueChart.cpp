// The 'OVERDUE' Chart: its ratings and paint.
#include "screens/analyses/overdue/OverdueChart.h"

#include <cmath>
#include <string>
#include <utility>

#include "framework/core/TextFormat.h"
#include "screens/common/BarChart.h"

namespace keno::overdue {

using namespace bar_chart;

namespace {

constexpr int ScaleHeight = 331;  // the height of the label 10
constexpr int LabelStep = 33;     // pixels between the labels 0..10

// Ratings are sums of counts over 91, 21 and 7 (multiples of 1/273) and the share, so
// two ratings that differ at all differ by far more than this; less is rounding.
constexpr double NoSpread = 1e-9;

}  // namespace

OverdueFigures ComputeOverdue(const DrawStore::Window& window) {
    OverdueFigures f;
    for (int k = 1; k <= 5; ++k) {
        auto& counts = f.counts[static_cast<std::size_t>(k - 1)];
        const int first = PeriodStart[static_cast<std::size_t>(k)];
        const int last = PeriodStart[static_cast<std::size_t>(k + 1)] - 1;
        for (int p = first; p <= last; ++p) {
            for (std::uint8_t number : window[static_cast<std::size_t>(p - 1)]) {
                if (number <= HighestNumber) {
                    ++counts[number];
                }
            }
        }
        // The divisors stand as the table has them: 42 for the 49 draws of segment 2 and
        // 7 for the 14 of segment 4.
        const double divisor = OverdueDivisor[static_cast<std::size_t>(k)];
        for (int n = 1; n <= HighestNumber; ++n) {
            const auto i = static_cast<std::size_t>(n);
            f.unshifted[i] -= k * (counts[i] / divisor - ExpectedShare);
        }
    }

    double lo = 0.0;
    double hi = -200.0;
    for (int n = 1; n <= HighestNumber; ++n) {
        const double r = f.unshifted[static_cast<std::size_t>(n)];
        if (r < lo) {
            lo = r;
        }
        if (r > hi) {
            hi = r;
        }
    }
    f.ratings = f.unshifted;
    // A negative rating moves every rating up so that the least is 0.
    if (lo < 0.0) {
        f.shifted = true;
        hi -= lo;
        for (int n = 1; n <= HighestNumber; ++n) {
            f.ratings[static_cast<std::size_t>(n)] -= lo;
        }
        lo = 0.0;
    }
    f.lo = lo;
    f.hi = hi;

    // All ratings level (and none above 0): no spread to divide by, so the scale is that
    // of a spread of one; every rating is 0 then and every bar a stub.
    const double spread = hi - lo < NoSpread ? 1.0 : hi - lo;
    f.scale = static_cast<int>(std::trunc(ScaleHeight / spread));
    if (f.scale == 0) {
        f.scale = 1;
    }

    for (int n = 1; n <= HighestNumber; ++n) {
        OverdueBar& bar = f.bars[static_cast<std::size_t>(n - 1)];
        bar.number = n;
        bar.x = ChartBarX(n);
        const double rating = f.ratings[static_cast<std::size_t>(n)];
        bar.height = 4 * static_cast<int>(std::trunc(rating * (f.scale * 0.25)));
        bar.top = ChartBarTop(bar.height);
        bar.guide = bar.top < ChartBaseY;
        if (bar.guide) {
            bar.guideFromX = n <= 35 ? 45 : 605;
            bar.guideY = bar.top - 1;
        }
    }
    return f;
}

BarChart OverdueBarChart(const OverdueFigures& f) {
    BarChart chart;
    for (int i = 0; i <= 10; ++i) {
        const int y = LabelStep * i;
        const std::string text = RightAligned(i, 2);
        ChartScaleStep step;
        step.marksFirst = true;
        if (i >= 1) {
            step.marks = {{36, 39, ChartBaseY - y, colour::Blue},
                          {609, 612, ChartBaseY - y, colour::Blue}};
        }
        step.texts = {{17, 347 - y, text, colour::DarkBlue},
                      {614, 347 - y, text, colour::DarkBlue}};
        chart.scale.push_back(std::move(step));
    }
    chart.barColour = colour::DarkRed;
    PlaceBars(chart, f.bars);
    return chart;
}

void PaintOverdue(const OverdueFigures& f, DeviceContext& dc) {
    PaintBarChart(OverdueBarChart(f), dc);
}

}  // namespace keno::overdue
