// Draws the tickets' running net over the band of fair draws, in the back-test plot's frame.
#include "app/LedgerPlot.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>

#include "cli/window/BacktestPlot.h"
#include "cli/window/PlotFrame.h"

namespace keno {

QImage LedgerPlot(int first, const std::vector<double>& net,
                  const std::vector<PlotBandPoint>& band) {
    QImage image = BlankPlot();
    if (net.empty()) {
        return image;
    }
    const int days = static_cast<int>(net.size());
    double low = 0.0;
    double high = 0.0;
    for (const double value : net) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    for (const PlotBandPoint& point : band) {
        low = std::min(low, point.low);
        high = std::max(high, point.high);
    }
    if (high - low < 1.0) {
        high = low + 1.0;  // a net that never moved still gets an axis
    }
    const double margin = 0.05 * (high - low);
    const PlotArea area{first, days, low - margin, high + margin};

    QPainter painter(&image);
    PreparePainter(painter);
    // The band between its ends, and its mean dashed over it.
    if (!band.empty()) {
        QPolygonF shade;
        QPolygonF mean;
        for (const PlotBandPoint& point : band) {
            shade << QPointF(area.X(point.draw), area.Y(point.high));
            mean << QPointF(area.X(point.draw), area.Y(point.expected));
        }
        for (auto point = band.rbegin(); point != band.rend(); ++point) {
            shade << QPointF(area.X(point->draw), area.Y(point->low));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(128, 128, 128, 48));
        painter.drawPolygon(shade);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
        painter.drawPolyline(mean);
    }
    painter.setBrush(Qt::NoBrush);
    DrawPlotFrame(painter, area, "net: won less staked",
                  "My tickets: the running net against fair draws",
                  "Shaded: where 90 % of fair runs' net stays (5 %-95 %); dashed: their average");

    // The net, at most about two points a pixel, drawn about 2 pixels thick as the back-test's.
    DrawRunningLine(painter, area, net, StrategyColour(0));

    DrawLegend(painter,
               {{QPen(StrategyColour(0), 3, Qt::SolidLine, Qt::RoundCap), "net of all tickets"},
                {QPen(QColor(90, 90, 90), 1, Qt::DashLine), "fair draws' average net"}});
    return image;
}

}  // namespace keno
