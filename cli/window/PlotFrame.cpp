// The frame of the running plots: value grid, date axis, box and titles.
#include "cli/window/PlotFrame.h"

#include <QFontMetrics>
#include <QPolygonF>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

#include "data/DrawDays.h"
#include "data/Text.h"

namespace keno {

namespace {

// Paints the common parts of a running plot with QPainter, in fixed pixel positions taken from
// PlotArea's constants. BlankPlot gives the picture and PreparePainter sets up the painter on it;
// that has to come first, because the frame and the legend take their font from the painter.
// DrawPlotFrame and DrawRunningLine turn draw indices and values into pixels through the same
// PlotArea, which is what keeps lines and grid aligned. The legend leaves its near-white brush set
// on the painter, so the frame, whose box is drawn with the current brush, belongs before it.
constexpr int Left = PlotArea::Left;
constexpr int Right = PlotArea::Right;
constexpr int Top = PlotArea::Top;
constexpr int Bottom = PlotArea::Bottom;

// A round step for about `wanted` ticks over `span`: 1, 2 or 5 times a power of ten.
double NiceStep(double span, int wanted) {
    // The span must be above zero, since its logarithm is taken. A span of 30 with 8 wanted gives
    // raw 3.75 and power 1; 1 and 2 are too small, so the step is 5.
    const double raw = span / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    // Reached when raw lies between 5 and 10 times the power: a span of 0.7 with 8 wanted gives
    // raw 0.0875 and power 0.01, so the step is 0.1.
    return 10.0 * power;
}

// Ticks of the time axis: the first days of years (every 1, 2, 5, 10 or 20 years) or,
// over a shorter span, of months (every 1, 2, 3 or 6 months). Draw index and label.
std::vector<std::pair<int, QString>> DateTicks(int from, int to) {
    namespace chr = std::chrono;
    std::vector<std::pair<int, QString>> ticks;
    const chr::year_month_day first = DayOfDraw(from);
    const chr::year_month_day last = DayOfDraw(to);
    const int years = static_cast<int>(last.year()) - static_cast<int>(first.year());
    if (years >= 3) {
        int every = 1;
        // Takes the first step that leaves about ten ticks or fewer: 28 years give 28, then 14,
        // then 5, so every fifth year is marked. Very long spans stay at 20.
        for (const int step : {1, 2, 5, 10, 20}) {
            every = step;
            if (years / step <= 10) {
                break;
            }
        }
        // Starts a year late because January 1 of the first year normally lies before the first
        // draw shown.
        for (int y = static_cast<int>(first.year()) + 1; y <= static_cast<int>(last.year()); ++y) {
            // Keeps multiples of the step, so the labels read 2000, 2005, 2010 whatever year the
            // plot starts in.
            if (y % every == 0) {
                ticks.emplace_back(DrawIndexOfDay(chr::year{y} / chr::January / 1),
                                   QString::number(y));
            }
        }
        return ticks;
    }
    // Counts month boundaries, not full months: November 2020 to February 2022 is 2 * 12 + 2 - 11
    // = 15, which gives a tick every 2 months.
    const int months = years * 12 + static_cast<int>(static_cast<unsigned>(last.month())) -
                       static_cast<int>(static_cast<unsigned>(first.month()));
    int every = 1;
    for (const int step : {1, 2, 3, 6}) {
        every = step;
        if (months / step <= 10) {
            break;
        }
    }
    // A span inside a single month yields no tick at all, as the next month is already past the
    // end.
    for (chr::year_month month = first.year() / first.month() + chr::months{1};
         month <= last.year() / last.month(); month += chr::months{1}) {
        const unsigned m = static_cast<unsigned>(month.month());
        // Counted from January, so a step of 3 marks January, April, July and October. Each step
        // divides 12, which keeps the pattern the same from year to year.
        if ((m - 1) % static_cast<unsigned>(every) == 0) {
            const int index = DrawIndexOfDay(month / 1);
            ticks.emplace_back(index, QString::fromStdString(IsoDateOfDraw(index).substr(0, 7)));
        }
    }
    return ticks;
}

}  // namespace

QFont PlotFont() {
    QFont font("DejaVu Sans");
    // Pixels rather than points, so the text size does not vary with the screen's resolution.
    font.setPixelSize(13);
    // Every property set: what is left unset would come from the application's font, which
    // the window program makes bold, condensed and fully hinted.
    font.setWeight(QFont::Normal);
    font.setStretch(QFont::Unstretched);
    font.setHintingPreference(QFont::PreferDefaultHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QImage BlankPlot() {
    QImage image(RunningPlotWidth, RunningPlotHeight, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels until it is filled.
    image.fill(Qt::white);
    return image;
}

void PreparePainter(QPainter& painter) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(PlotFont());
}

void DrawPlotFrame(QPainter& painter, const PlotArea& area, const QString& valueLabel,
                   const QString& title, const QString& subtitle) {
    const double low = area.low;
    const double high = area.high;
    const int from = area.from;
    const int to = area.To();
    const auto x = [&](int d) { return area.X(d); };
    const auto y = [&](double value) { return area.Y(value); };
    // Kept so that the plot font can be put back after the bold title; a legend drawn later
    // measures its rows with it.
    const QFont font = painter.font();
    const double step = NiceStep(high - low, 8);
    // Begins at the first multiple of the step not below low: for -7 to 23 the step is 5, and the
    // lines fall at -5, 0, 5, 10, 15 and 20.
    for (double v = std::ceil(low / step) * step; v <= high; v += step) {
        // Repeated addition can leave a tiny remainder where zero is meant, which would miss the
        // darker pen and get a label such as 1e-17.
        const double value = std::abs(v) < step / 2 ? 0.0 : v;
        painter.setPen(QPen(value == 0.0 ? QColor(90, 90, 90) : QColor(225, 225, 225), 1));
        painter.drawLine(QPointF(Left, y(value)), QPointF(Right, y(value)));
        painter.setPen(Qt::black);
        // Six significant digits also hide rounding noise, so 0.30000000000000004 is written 0.3.
        const QString text = QString::number(value, 'g', 6);
        painter.drawText(QRectF(0, y(value) - 9, Left - 8, 18), Qt::AlignRight | Qt::AlignVCenter,
                         text);
    }
    for (const auto& [index, label] : DateTicks(from, to)) {
        painter.setPen(QPen(QColor(225, 225, 225), 1));
        painter.drawLine(QPointF(x(index), Top), QPointF(x(index), Bottom));
        painter.setPen(Qt::black);
        painter.drawLine(QPointF(x(index), Bottom), QPointF(x(index), Bottom + 5));
        // Centred under the tick, but kept inside the picture.
        const double left = std::clamp(x(index) - 40, 0.0, RunningPlotWidth - 82.0);
        painter.drawText(QRectF(left, Bottom + 7, 80, 18), Qt::AlignHCenter, label);
    }
    // Drawn after the grid, so the black box covers the pale ends of the grid lines.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(QRectF(Left, Top, Right - Left, Bottom - Top));
    painter.drawText(QRectF(Left, Bottom + 26, Right - Left, 18), Qt::AlignHCenter,
                     QString("%1 to %2, %3 days")
                         .arg(QString::fromStdString(IsoDateOfDraw(from)))
                         .arg(QString::fromStdString(IsoDateOfDraw(to)))
                         .arg(QString::fromStdString(Grouped(area.days))));
    painter.save();
    // The origin moves to the middle of the axis before the turn, so a rectangle centred on zero
    // is centred on the plot's height. After the turn its width runs along the vertical axis, and
    // the label reads from bottom to top.
    painter.translate(18, (Top + Bottom) / 2.0);
    painter.rotate(-90);
    painter.drawText(QRectF(-(Bottom - Top) / 2.0, -9, Bottom - Top, 18), Qt::AlignCenter,
                     valueLabel);
    painter.restore();
    QFont titleFont = font;
    titleFont.setPixelSize(17);
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.drawText(QRectF(Left, 8, Right - Left, 24), Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setFont(font);
    painter.drawText(QRectF(Left, 34, Right - Left, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     subtitle);
}

void DrawRunningLine(QPainter& painter, const PlotArea& area, const std::vector<double>& values,
                     const QColor& colour) {
    const int days = static_cast<int>(values.size());
    painter.setClipRect(QRectF(Left, Top, Right - Left, Bottom - Top));
    // The area is 890 pixels wide, so 10,000 days give 10,000 / 1,780 = 5, and every fifth value
    // is used.
    const int stride = std::max(1, days / (2 * (Right - Left)));
    QPolygonF stroke;
    for (int t = 0; t < days; t += stride) {
        stroke << QPointF(area.X(area.from + t), area.Y(values[static_cast<std::size_t>(t)]));
    }
    // Adds the last day when the stride steps over it: with 10,000 days and a stride of 5 the loop
    // ends at index 9,995. With no values the stride is 1 and the remainder 0, so back() is not
    // called on an empty vector. The point is placed at area.To(), so values must hold one entry
    // for each day of the area.
    if ((days - 1) % stride != 0) {
        stroke << QPointF(area.X(area.To()), area.Y(values.back()));
    }
    painter.setPen(QPen(colour, 1));
    painter.drawPolyline(stroke);
    stroke.translate(0, 0.8);
    painter.drawPolyline(stroke);
    // Switches clipping off altogether; a clip set by the caller is not brought back.
    painter.setClipping(false);
}

void DrawLegend(QPainter& painter, const std::vector<std::pair<QPen, QString>>& rows) {
    // In columns when the lines are more than one column holds, and when even the columns
    // that fit are full, its last row says how many lines it leaves out.
    const QFontMetrics metrics(painter.font());
    const int rowHeight = metrics.height() + 4;
    const int count = static_cast<int>(rows.size());
    const QString more = "and " + QString::fromStdString(Grouped(count)) + " more";
    // The closing note starts 32 pixels further left than a label, having no pen sample before it,
    // so it needs that much less width.
    int textWidth = metrics.horizontalAdvance(more) - 32;
    for (const auto& row : rows) {
        textWidth = std::max(textWidth, metrics.horizontalAdvance(row.second));
    }
    // The 48 pixels are an 8-pixel gap, a 24-pixel pen sample, another gap of 8 and 8 after the
    // text.
    const int columnWidth = textWidth + 48;
    const int rowsThatFit = std::max(1, (Bottom - Top - 20 - 8) / rowHeight);
    const int columnsThatFit = std::max(1, (Right - Left - 20) / columnWidth);
    const int columns =
        std::max(1, std::min(columnsThatFit, (count + rowsThatFit - 1) / rowsThatFit));
    // Spreads the rows evenly: 50 rows where 21 fit need 3 columns, each then 17 high instead of
    // two full ones and a short one.
    const int shownRows = std::min(rowsThatFit, (count + columns - 1) / columns);
    // When the cells run out, the last one is kept for the note: 50 rows in 2 columns of 21 show
    // 41 lines.
    const int shown = count <= shownRows * columns ? count : shownRows * columns - 1;
    const QRectF legend(Left + 10, Top + 10, columnWidth * columns, rowHeight * shownRows + 8);
    painter.setPen(QPen(QColor(160, 160, 160), 1));
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawRect(legend);
    // Fills downwards first, then to the right, and returns the left end of the row's middle line.
    // It divides by shownRows, which is 0 for an empty legend, but then neither caller below runs.
    const auto cell = [&](int at) {
        return QPointF(legend.left() + columnWidth * (at / shownRows),
                       legend.top() + 4 + rowHeight * (at % shownRows + 0.5));
    };
    for (int s = 0; s < shown; ++s) {
        const QPointF at = cell(s);
        painter.setPen(rows[static_cast<std::size_t>(s)].first);
        painter.drawLine(QPointF(at.x() + 8, at.y()), QPointF(at.x() + 32, at.y()));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(at.x() + 40, at.y() - rowHeight / 2.0, textWidth + 4, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         rows[static_cast<std::size_t>(s)].second);
    }
    if (shown < count) {
        const QPointF at = cell(shown);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(at.x() + 8, at.y() - rowHeight / 2.0, columnWidth - 8, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, more);
    }
}

}  // namespace keno
