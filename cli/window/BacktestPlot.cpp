// Draws the back-test's running-sum plot from plain lines.
#include "cli/window/BacktestPlot.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "cli/window/PlotFrame.h"

namespace keno {

// Paints each strategy's running sum of matches above a fair draw, over shaded bands for the
// spread of chance. BacktestPlot first computes the sums and bands, because their extremes fix the
// scale of the PlotArea that the painting shares. Bands, frame, curves and legend are then painted
// in that order, later ones on top. A strategy's index ties its curve to its legend entry through
// StrategyColour, which repeats after ten: index 10 looks like index 0.
QColor StrategyColour(std::size_t i) {
    static const std::array<QColor, 10> Palette = {
        QColor(31, 119, 180),  QColor(214, 39, 40), QColor(44, 160, 44),   QColor(255, 127, 14),
        QColor(148, 103, 189), QColor(140, 86, 75), QColor(227, 119, 194), QColor(127, 127, 127),
        QColor(188, 189, 34),  QColor(23, 190, 207)};
    return Palette[i % Palette.size()];
}

QImage BacktestPlot(const std::vector<PlotLine>& lines, int from) {
    QImage image = BlankPlot();
    // Without a first line that has days there is no scale to work out, so the blank plot is
    // returned. The first line's length sets the days for the whole plot.
    if (lines.empty() || lines.front().daily == nullptr || lines.front().daily->empty()) {
        return image;
    }
    const int days = static_cast<int>(lines.front().daily->size());
    const int to = from + days - 1;

    // The running sums, and the band of each pick size (widest first).
    std::vector<std::vector<double>> sums;
    // Starting from 0 keeps the zero level within the plot.
    double low = 0.0;
    double high = 0.0;
    for (const PlotLine& line : lines) {
        std::vector<double>& sum = sums.emplace_back();
        sum.reserve(line.daily->size());
        double total = 0.0;
        for (const std::uint8_t m : *line.daily) {
            // With fair at 2.5, days of 4 and 1 matches move the sum to 1.5 and back to 0.
            total += m - line.fair;
            sum.push_back(total);
            low = std::min(low, total);
            high = std::max(high, total);
        }
    }
    std::map<int, std::size_t, std::greater<>> bands;  // pick size -> its first line
    for (std::size_t s = 0; s < lines.size(); ++s) {
        // Does nothing for a size already present, so strategies of equal size share one band.
        bands.emplace(lines[s].size, s);
    }
    // 400 days at a variance of 1 give 2 * sqrt(400) = 40, so the scale spans at least -40 to 40.
    const double widest = 2.0 * std::sqrt(days * lines[bands.begin()->second].variance);
    low = std::min(low, -widest);
    high = std::max(high, widest);
    const double margin = 0.05 * (high - low);
    low -= margin;
    high += margin;

    const PlotArea area{from, days, low, high};
    const auto x = [&](int d) { return area.X(d); };
    const auto y = [&](double value) { return area.Y(value); };

    QPainter painter(&image);
    PreparePainter(painter);
    // The bands: +-2 sd of a fair draw's running sum after t days, 2 sqrt(t Var).
    for (const auto& [size, first] : bands) {
        const double variance = lines[first].variance;
        QPolygonF band;
        // For 902 days the stride is 3 and t ends at 900, so the last day is added separately
        // below.
        const int stride = std::max(1, days / 300);  // a smooth curve: a few hundred points
        for (int t = 0; t < days; t += stride) {
            band << QPointF(x(from + t), y(2.0 * std::sqrt((t + 1) * variance)));
        }
        band << QPointF(x(to), y(2.0 * std::sqrt(days * variance)));
        band << QPointF(x(to), y(-2.0 * std::sqrt(days * variance)));
        // Goes back along the lower edge over the same days, closing the outline.
        for (int t = (days - 1) / stride * stride; t >= 0; t -= stride) {
            band << QPointF(x(from + t), y(-2.0 * std::sqrt((t + 1) * variance)));
        }
        // A lone band is grey, as it belongs to no single strategy; several take the colour of
        // their size's first line.
        QColor shade = bands.size() == 1 ? QColor(128, 128, 128) : StrategyColour(first);
        shade.setAlpha(bands.size() == 1 ? 48 : 36);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawPolygon(band);
    }

    painter.setBrush(Qt::NoBrush);
    DrawPlotFrame(painter, area, "matches above a fair draw, summed",
                  "Back-test: how far each strategy ran ahead of a fair draw",
                  QString::fromUtf8("Shaded: \u00b12 standard deviations, where a fair draw "
                                    "stays about 95% of the time"));

    for (std::size_t s = 0; s < lines.size(); ++s) {
        DrawRunningLine(painter, area, sums[s], StrategyColour(s));
    }

    std::vector<std::pair<QPen, QString>> legend;
    for (std::size_t s = 0; s < lines.size(); ++s) {
        legend.emplace_back(QPen(StrategyColour(s), 3, Qt::SolidLine, Qt::RoundCap),
                            QString::fromStdString(lines[s].label));
    }
    DrawLegend(painter, legend);
    return image;
}

}  // namespace keno
