// The bar chart the analyses share: where its bars stand and what it draws, in order, from
// a chart of its own; the screens' tests check only what they place on it.
#include "screens/common/BarChart.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/core/RecordingDeviceContext.h"

namespace keno {
namespace {

using namespace bar_chart;

TEST(BarChart, BarsStandInColumnsAndArePairedFromTheMiddleOutwards) {
    EXPECT_EQ(ChartBarX(1), 48);
    EXPECT_EQ(ChartBarX(70), 600);
    EXPECT_EQ(ChartBarTop(0), 356);  // a stub one pixel below the base, as thick as the pen
    EXPECT_EQ(ChartBarTop(1), 354);
    EXPECT_EQ(ChartBarTop(328), 27);

    const std::array<int, 70>& order = ChartBarOrder();
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4),
              (std::vector<int>{35, 36, 34, 37}));
    EXPECT_EQ(std::vector<int>(order.end() - 2, order.end()), (std::vector<int>{1, 70}));
    std::array<int, 70> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int n = 1; n <= 70; ++n) {
        EXPECT_EQ(sorted[static_cast<std::size_t>(n - 1)], n);
    }
}

TEST(BarChart, PlaceBarsPutsEachBarAtItsNumberWithItsGuide) {
    struct Bar {
        int number, x, top;
        bool guide;
        int guideFromX;
    };
    struct LowGuide : Bar {
        int guideY;
    };
    BarChart chart;
    PlaceBars(chart, std::vector<Bar>{{7, 96, 300, true, 41}, {70, 600, 356, false, 0}});
    EXPECT_EQ(std::tie(chart.bars[6].x, chart.bars[6].top, chart.bars[6].guide,
                       chart.bars[6].guideFromX, chart.bars[6].guideY),
              std::make_tuple(96, 300, true, 41, 300));  // the guide at the top by default
    EXPECT_EQ(chart.bars[69].top, 356);
    EXPECT_FALSE(chart.bars[69].guide);
    PlaceBars(chart, std::vector<LowGuide>{{{7, 96, 300, true, 45}, 299}});
    EXPECT_EQ(chart.bars[6].guideY, 299);
}

// Frame, base line, labels (their colour set only where it changes), axes, texts, the scale
// steps with their marks before or after their texts, then the bars from the middle
// outwards with their guide lines; a bar not shown draws nothing.
TEST(BarChart, PaintDrawsEveryPartInOrder) {
    BarChart chart;
    chart.baseLineRight = 630;
    chart.rightAxisX = 609;
    chart.labelColours[2] = colour::Red;
    chart.texts = {{55, 3, "Heading", colour::DarkRed}};
    ChartScaleStep marksFirst;
    marksFirst.marksFirst = true;
    marksFirst.marks = {{36, 39, 300, colour::Blue}};
    marksFirst.texts = {{8, 292, " 1", colour::DarkBlue}};
    ChartScaleStep textsFirst;
    textsFirst.texts = {{8, 200, " 2", colour::Purple}};
    textsFirst.marks = {{35, 39, 208, colour::Purple}};
    chart.scale = {marksFirst, textsFirst};
    chart.barColour = colour::DarkBlue;
    for (int n = 1; n <= 70; ++n) {
        ChartBar& bar = chart.bars[static_cast<std::size_t>(n - 1)];
        bar.x = ChartBarX(n);
        bar.top = ChartBarTop(0);
    }
    chart.bars[34] = {true, ChartBarX(35), 300, true, 41, 300};
    chart.bars[35].shown = false;
    chart.bars[69] = {true, ChartBarX(70), 200, true, 605, 199};

    RecordingDeviceContext dc;
    PaintBarChart(chart, dc);
    std::vector<std::string> expected = {
        "bk 192,192,192",
        "box 1,1-637,439 w3 255,0,0",
        "line 38,357-630,357 s0 w3 0,127,0",
    };
    for (int n = 1; n <= 70; ++n) {
        const std::string colour = n == 3 ? "255,0,0" : "255,255,0";
        if (n == 1 || n == 3 || n == 4) {
            expected.push_back("text " + colour);
        }
        const std::string digits = (n < 10 ? " " : "") + std::to_string(n);
        const std::string x = std::to_string(8 * n + 36);
        expected.push_back("out " + x + ",363 '" + digits.substr(0, 1) + "' " + colour +
                           " on 192,192,192");
        expected.push_back("out " + x + ",376 '" + digits.substr(1, 1) + "' " + colour +
                           " on 192,192,192");
    }
    const std::vector<std::string> rest = {
        "line 40,5-40,356 s0 w3 0,127,0",
        "line 609,5-609,356 s0 w3 0,127,0",
        "text 127,0,0",
        "out 55,3 'Heading' 127,0,0 on 192,192,192",
        "line 36,300-39,300 s0 w1 0,0,255",
        "text 0,0,127",
        "out 8,292 ' 1' 0,0,127 on 192,192,192",
        "text 127,0,127",
        "out 8,200 ' 2' 127,0,127 on 192,192,192",
        "line 35,208-39,208 s0 w1 127,0,127",
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    for (int number : ChartBarOrder()) {
        if (number == 36) {
            continue;
        }
        const std::string x = std::to_string(ChartBarX(number));
        const std::string top = number == 35 ? "300" : number == 70 ? "200" : "356";
        expected.push_back("line " + x + ",355-" + x + "," + top + " s0 w3 0,0,127");
        if (number == 35) {
            expected.push_back("line 41,300-" + x + ",300 s2 w1 255,0,255");
        } else if (number == 70) {
            expected.push_back("line 605,199-" + x + ",199 s2 w1 255,0,255");
        }
    }
    EXPECT_EQ(dc.Log(), expected);
}

}  // namespace
}  // namespace keno
