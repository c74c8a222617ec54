// Drawing the bar chart over 1..70 that several analyses share.
#include "screens/common/BarChart.h"

#include "framework/core/TextFormat.h"

namespace keno::bar_chart {

namespace {

// Sets the text colour only when it changes, as the screens set it once per run of texts.
class TextColour {
  public:
    // Keeps a reference, so the context must outlive this object. No colour is assumed at first,
    // whatever the context holds.
    explicit TextColour(DeviceContext& dc) : dc_(dc) {}
    void Use(Rgb colour) {
        // Without set_, a first text in the default colour would match current_ and never be set.
        // The memory holds only while nothing else changes the context's text colour.
        if (!set_ || current_ != colour) {
            dc_.SetTextColor(colour);
            current_ = colour;
            set_ = true;
        }
    }

  private:
    DeviceContext& dc_;
    Rgb current_{};
    bool set_ = false;
};

void PaintText(const ChartText& text, TextColour& colour, DeviceContext& dc) {
    colour.Use(text.colour);
    dc.TextOut(text.x, text.y, text.text);
}

}  // namespace

const std::array<int, 70>& ChartBarOrder() {
    // Built once, on the first call, and shared afterwards, so the returned reference stays valid.
    // The 35 passes write two numbers each: i = 35 gives 35 and 36, i = 1 gives 1 and 70, filling
    // all 70 elements.
    static const std::array<int, 70> order = [] {
        std::array<int, 70> o{};
        std::size_t k = 0;
        for (int i = 35; i >= 1; --i) {
            o[k++] = i;
            o[k++] = 71 - i;
        }
        return o;
    }();
    return order;
}

void PaintBarChart(const BarChart& chart, DeviceContext& dc) {
    // One tracker serves the labels, headings and scale texts; a second one would not know the
    // colour this one set last.
    TextColour colour(dc);
    dc.SetBkColor(colour::LightGrey);
    dc.DrawFilledBox(1, 1, 637, 439, 3, colour::Red);
    dc.DrawLine(38, 357, chart.baseLineRight, 357, PenSolid, 3, colour::DarkGreen);

    // Each number reads downwards in two rows under the base line.
    for (int n = 1; n <= 70; ++n) {
        // A single digit is padded in front, so 7 puts a space in the upper row and its digit in
        // the lower, at x = 8 * 7 + 36 = 92, four pixels left of its bar's column.
        const std::string digits = RightAligned(n, 2);
        const int x = 8 * n + 36;
        colour.Use(chart.labelColours[static_cast<std::size_t>(n - 1)]);
        dc.TextOut(x, 363, std::string_view(digits).substr(0, 1));
        dc.TextOut(x, 376, std::string_view(digits).substr(1, 1));
    }

    dc.DrawLine(40, 5, 40, 356, PenSolid, 3, colour::DarkGreen);
    dc.DrawLine(chart.rightAxisX, 5, chart.rightAxisX, 356, PenSolid, 3, colour::DarkGreen);

    for (const ChartText& text : chart.texts) {
        PaintText(text, colour, dc);
    }

    for (const ChartScaleStep& step : chart.scale) {
        const auto marks = [&] {
            for (const ChartMark& mark : step.marks) {
                dc.DrawLine(mark.x1, mark.y, mark.x2, mark.y, PenSolid, 1, mark.colour);
            }
        };
        // Where marks and texts of a step overlap, the later ones lie on top, so this flag decides
        // which stays whole.
        if (step.marksFirst) {
            marks();
        }
        for (const ChartText& text : step.texts) {
            PaintText(text, colour, dc);
        }
        if (!step.marksFirst) {
            marks();
        }
    }

    // Inner guide lines get crossed by the outer bars drawn after them.
    for (int number : ChartBarOrder()) {
        const ChartBar& bar = chart.bars[static_cast<std::size_t>(number - 1)];
        if (!bar.shown) {
            continue;
        }
        dc.DrawLine(bar.x, ChartBaseY, bar.x, bar.top, PenSolid, 3, chart.barColour);
        // The guide comes after its own bar and ends in that bar's column, so it is drawn over the
        // bar.
        if (bar.guide) {
            dc.DrawLine(bar.guideFromX, bar.guideY, bar.x, bar.guideY, PenDotted, 1,
                        colour::Magenta);
        }
    }
}

}  // namespace keno::bar_chart
