// The count scale the bar charts share.
#include "screens/common/ChartScale.h"

#include <algorithm>
#include <cmath>

namespace keno::chart {

CountSpan SpanOf(const std::array<int, 71>& counts, int leaveOut) {
    CountSpan span;
    for (int n = 1; n <= 70; ++n) {
        if (n == leaveOut) {
            continue;
        }
        const int c = counts[static_cast<std::size_t>(n)];
        span.greatest = std::max(span.greatest, c);
        span.least = std::min(span.least, c);
    }
    return span;
}

int WholeScale(int tallest, const CountSpan& span) {
    const int range = span.Level() ? 1 : span.greatest - span.least;
    return std::max(1, static_cast<int>(std::trunc(static_cast<double>(tallest) / range)));
}

double FractionalScale(double tallest, const CountSpan& span) {
    constexpr double Lowest = 0.1;
    return span.Level() ? 0.0 : std::max(tallest / (span.greatest - span.least), Lowest);
}

int LabelEvery(double scale) {
    return static_cast<int>(std::trunc(16.0 / scale)) + 1;
}

std::vector<ScaleStep> ScaleSteps(double scale, int least, int labelEvery, int below, int cut) {
    std::vector<ScaleStep> steps;
    if (scale <= 0.0) {
        return steps;
    }
    steps.reserve(static_cast<std::size_t>(cut / scale) + 2);
    int height = 0;
    int value = least;
    double sum = 0.0;
    while (height + scale < below) {
        sum += scale;
        height = static_cast<int>(std::trunc(sum));
        ++value;
        if (height < cut) {
            steps.push_back({height, value, value % labelEvery == 0});
        }
    }
    return steps;
}

int BarHeight(int count, int least, double scale) {
    return static_cast<int>(std::trunc((count - least) * scale));
}

}  // namespace keno::chart
