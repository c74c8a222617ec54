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
    // The steps are written into room made first: a call in the loop would keep the sum in
    // memory, and its every addition would wait for a store and a load (the Frequency
    // Chart takes hundreds of steps). A step kept has a height below cut, so its sum is
    // below cut + 1 and it is at most the (cut + 1) / scale + 1st.
    steps.resize(static_cast<std::size_t>((cut + 1) / scale) + 2);
    ScaleStep* next = steps.data();
    int height = 0;
    int value = least;
    // value modulo labelEvery, counted along without a division a step.
    int sinceLabel = (value % labelEvery + labelEvery) % labelEvery;
    double sum = 0.0;
    while (height + scale < below) {
        sum += scale;
        height = static_cast<int>(sum);  // truncated: the sum is positive
        ++value;
        sinceLabel = sinceLabel + 1 == labelEvery ? 0 : sinceLabel + 1;
        if (height < cut) {
            *next++ = {height, value, sinceLabel == 0};
        }
    }
    steps.resize(static_cast<std::size_t>(next - steps.data()));
    return steps;
}

int BarHeight(int count, int least, double scale) {
    return static_cast<int>(std::trunc((count - least) * scale));
}

}  // namespace keno::chart
