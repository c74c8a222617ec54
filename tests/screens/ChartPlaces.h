// What a screen places on the shared bar chart, as text the tests compare.
#pragma once

#include <string>
#include <vector>

#include "screens/common/BarChart.h"

namespace keno::test {

// A text or mark the chart places, as "x,y 'text' colour" or "x1-x2,y colour".
inline std::string Placed(const bar_chart::ChartText& t) {
    return std::to_string(t.x) + "," + std::to_string(t.y) + " '" + t.text + "' " +
           std::to_string(t.colour.r) + "," + std::to_string(t.colour.g) + "," +
           std::to_string(t.colour.b);
}
inline std::string Placed(const bar_chart::ChartMark& m) {
    return std::to_string(m.x1) + "-" + std::to_string(m.x2) + "," + std::to_string(m.y) + " " +
           std::to_string(m.colour.r) + "," + std::to_string(m.colour.g) + "," +
           std::to_string(m.colour.b);
}
// Every step of the chart's scale: its texts and marks, in the order they are drawn.
inline std::vector<std::string> ScaleOf(const bar_chart::BarChart& chart) {
    std::vector<std::string> out;
    for (const bar_chart::ChartScaleStep& step : chart.scale) {
        std::vector<std::string> texts, marks;
        for (const auto& t : step.texts)
            texts.push_back(Placed(t));
        for (const auto& m : step.marks)
            marks.push_back("mark " + Placed(m));
        auto& first = step.marksFirst ? marks : texts;
        auto& second = step.marksFirst ? texts : marks;
        out.insert(out.end(), first.begin(), first.end());
        out.insert(out.end(), second.begin(), second.end());
    }
    return out;
}

}  // namespace keno::test
