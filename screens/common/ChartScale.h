// The count scale of the bar charts over 1..70: the range of the counts, pixels per count
// and the steps of the value axis.
#pragma once

#include <array>
#include <vector>

namespace keno::chart {

// The least and the greatest count of the numbers 1..70. The greatest is at least 1; the
// least starts from 32000, more than any number is drawn, so the first count takes it.
struct CountSpan {
    int greatest = 1;
    int least = 32000;
    bool Level() const { return greatest == least; }
};

// The span of counts[1..70], leaving out the number leaveOut (0: none).
CountSpan SpanOf(const std::array<int, 71>& counts, int leaveOut = 0);

// Whole pixels per count that bring the greatest count to `tallest` pixels above the least:
// at least 1; a level span counts as a range of one.
int WholeScale(int tallest, const CountSpan& span);
// The same in fractions of a pixel, at least 0.1; 0 for a level span, which has no range
// to spread.
double FractionalScale(double tallest, const CountSpan& span);

// Every LabelEvery-th count value is labelled: about one label per 16 pixels.
int LabelEvery(double scale);

// One step of the value axis: a count one above the last, its height above the base line
// (the truncated running sum of the scale, so rounding never drifts) and its label.
struct ScaleStep {
    int height = 0;
    int value = 0;
    bool labelled = false;
};

// The steps from the least count upwards, taken while the next stays below `below`
// pixels; those reaching `cut` draw nothing and are not listed. None for scale 0.
std::vector<ScaleStep> ScaleSteps(double scale, int least, int labelEvery, int below, int cut);

// The height of a bar of count `count` over the least: its count above it times the scale,
// truncated.
int BarHeight(int count, int least, double scale);

}  // namespace keno::chart
