// What the running plots share: their picture's plot area over days and values, its font,
// and the frame drawn around it (value grid, date axis, box and titles).
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>
#include <utility>
#include <vector>

namespace keno {

inline constexpr int RunningPlotWidth = 1000;
inline constexpr int RunningPlotHeight = 560;

// The plot area of a RunningPlotWidth x RunningPlotHeight picture: `days` days from draw
// `from` along x, values low..high up y.
struct PlotArea {
    static constexpr int Left = 86;
    static constexpr int Right = RunningPlotWidth - 24;
    static constexpr int Top = 64;
    static constexpr int Bottom = RunningPlotHeight - 62;

    int from = 0;
    int days = 1;
    double low = 0.0;
    double high = 1.0;

    int To() const { return from + days - 1; }
    double X(int draw) const {
        return Left +
               (Right - Left) * (days == 1 ? 0.5 : static_cast<double>(draw - from) / (days - 1));
    }
    double Y(double value) const { return Bottom - (Bottom - Top) * (value - low) / (high - low); }
};

// The plots' text: DejaVu Sans at 13 pixels, antialiased, every property set so that none
// comes from the window program's own bold, condensed, fully hinted font.
QFont PlotFont();

// A white picture of the plots' size, and a painter on it with antialiasing and PlotFont.
QImage BlankPlot();
void PreparePainter(QPainter& painter);

// Over what is drawn already: the value grid (the zero line darker) with its labels, the
// date ticks, the box, the range of days below it, the value axis's label, the title and the
// line under it.
void DrawPlotFrame(QPainter& painter, const PlotArea& area, const QString& valueLabel,
                   const QString& title, const QString& subtitle);

// A running line through the plot area, clipped to it: at most about two points a pixel,
// drawn as two 1-pixel strokes, the second a little lower, about 2 pixels thick at a tenth
// of the cost of one 2-pixel stroke, which goes through Qt's stroker.
void DrawRunningLine(QPainter& painter, const PlotArea& area, const std::vector<double>& values,
                     const QColor& colour);

// The legend, top left inside the plot area: each line's pen and label, a row each.
void DrawLegend(QPainter& painter, const std::vector<std::pair<QPen, QString>>& rows);

}  // namespace keno
