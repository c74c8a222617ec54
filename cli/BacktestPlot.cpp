// Draws the back-test's running-sum plot from plain lines.
#include "cli/BacktestPlot.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>

#include "data/DrawDays.h"
#include "data/Text.h"

namespace keno {

namespace {

// The plot area inside the picture.
constexpr int Left = 86;
// Pixels grow to the right and downwards, so Top is smaller than Bottom. The 64 pixels above the
// plot hold the title and the note on the shading, the 62 below hold the date labels and the line
// with the range.
constexpr int Right = BacktestPlotWidth - 24;
constexpr int Top = 64;
constexpr int Bottom = BacktestPlotHeight - 62;

// A round step for about `wanted` ticks over `span`: 1, 2 or 5 times a power of ten.
double NiceStep(double span, int wanted) {
    // The span must be above 0 for the logarithm. Example: a span of 100 with 8 wanted gives raw
    // 12.5 and power 10; 10 is too small, so the step is 20.
    const double raw = span / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    // Reached when raw is more than 5 times the power: a raw step of 80 has power 10, and 50 is
    // too small, so the step is 100.
    return 10.0 * power;
}

// Ticks of the time axis: the first days of years (every 1, 2, 5, 10 or 20 years) or,
// over a shorter span, of months (every 1, 2, 3 or 6 months). Draw index and label.
std::vector<std::pair<int, QString>> DateTicks(int from, int to) {
    namespace chr = std::chrono;
    std::vector<std::pair<int, QString>> ticks;
    const chr::year_month_day first = DayOfDraw(from);
    const chr::year_month_day last = DayOfDraw(to);
    // The difference of the calendar years, not the time elapsed: December 2020 to January 2023
    // counts as 3.
    const int years = static_cast<int>(last.year()) - static_cast<int>(first.year());
    if (years >= 3) {
        int every = 1;
        // Takes the first step that leaves at most 10 intervals, by whole division. For 35 years,
        // 1 gives 35 and 2 gives 17, so 5 is taken, which gives 7.
        for (const int step : {1, 2, 5, 10, 20}) {
            every = step;
            if (years / step <= 10) {
                break;
            }
        }
        // Starts at the year after the first, because January 1 of the first year lies before the
        // range or on its left edge.
        for (int y = static_cast<int>(first.year()) + 1; y <= static_cast<int>(last.year()); ++y) {
            if (y % every == 0) {
                ticks.emplace_back(DrawIndexOfDay(chr::year{y} / chr::January / 1),
                                   QString::number(y));
            }
        }
        return ticks;
    }
    // November 2023 to February 2025 is 2 * 12 + 2 - 11 = 15 months, which makes a tick every 2
    // months. Fewer than 3 years means at most 35 months, so the step of 6 is always enough.
    const int months = years * 12 + static_cast<int>(static_cast<unsigned>(last.month())) -
                       static_cast<int>(static_cast<unsigned>(first.month()));
    int every = 1;
    for (const int step : {1, 2, 3, 6}) {
        every = step;
        if (months / step <= 10) {
            break;
        }
    }
    for (chr::year_month month = first.year() / first.month() + chr::months{1};
         month <= last.year() / last.month(); month += chr::months{1}) {
        const unsigned m = static_cast<unsigned>(month.month());
        // Counting from January as 0 puts the ticks on the same months every year, as each step
        // divides 12: with a step of 3 they are January, April, July and October.
        if ((m - 1) % static_cast<unsigned>(every) == 0) {
            const int index = DrawIndexOfDay(month / 1);
            // Cuts the day off the date, leaving YYYY-MM.
            ticks.emplace_back(index, QString::fromStdString(IsoDateOfDraw(index).substr(0, 7)));
        }
    }
    return ticks;
}

}  // namespace

QColor StrategyColour(std::size_t i) {
    static const std::array<QColor, 10> Palette = {
        QColor(31, 119, 180),  QColor(214, 39, 40), QColor(44, 160, 44),   QColor(255, 127, 14),
        QColor(148, 103, 189), QColor(140, 86, 75), QColor(227, 119, 194), QColor(127, 127, 127),
        QColor(188, 189, 34),  QColor(23, 190, 207)};
    return Palette[i % Palette.size()];
}

// Day t of each line is draw from + t. The number of days is read from the first line, so the
// others must have a daily list of the same length.
QImage BacktestPlot(const std::vector<PlotLine>& lines, int from) {
    QImage image(BacktestPlotWidth, BacktestPlotHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    // With nothing to draw the picture stays blank white. Going on would leave no band to take the
    // scale from.
    if (lines.empty() || lines.front().daily == nullptr || lines.front().daily->empty()) {
        return image;
    }
    const int days = static_cast<int>(lines.front().daily->size());
    const int to = from + days - 1;

    // The running sums, and the band of each pick size (widest first).
    std::vector<std::vector<double>> sums;
    // Both limits start at 0, so the zero line, where a strategy level with a fair draw runs, is
    // in the picture.
    double low = 0.0;
    double high = 0.0;
    for (const PlotLine& line : lines) {
        std::vector<double>& sum = sums.emplace_back();
        sum.reserve(line.daily->size());
        double total = 0.0;
        for (const std::uint8_t m : *line.daily) {
            // Each day adds the matches less the fair expectation: with fair 2.5, days of 4 and 1
            // matches give sums of 1.5 and 0.
            total += m - line.fair;
            sum.push_back(total);
            low = std::min(low, total);
            high = std::max(high, total);
        }
    }
    std::map<int, std::size_t, std::greater<>> bands;  // pick size -> its first line
    for (std::size_t s = 0; s < lines.size(); ++s) {
        // An existing key is left alone by emplace, so the first line of a pick size supplies the
        // variance and colour of its band.
        bands.emplace(lines[s].size, s);
    }
    // The half-width of the band on the last day, for the largest pick size, which is taken to
    // have the largest variance. With 100 days and a variance of 2.25 it is 2 * sqrt(225) = 30.
    const double widest = 2.0 * std::sqrt(days * lines[bands.begin()->second].variance);
    low = std::min(low, -widest);
    high = std::max(high, widest);
    // 5 % of the range is added at each end, so that neither the curves nor the bands touch the
    // frame.
    const double margin = 0.05 * (high - low);
    low -= margin;
    high += margin;

    // Maps the first day to Left and the last to Right. A single day goes in the middle, since
    // days - 1 would divide by 0.
    const auto x = [&](int d) {
        return Left +
               (Right - Left) * (days == 1 ? 0.5 : static_cast<double>(d - from) / (days - 1));
    };
    // Turned upside down, because pixels count downwards: high lands on Top and low on Bottom.
    const auto y = [&](double value) {
        return Bottom - (Bottom - Top) * (value - low) / (high - low);
    };

    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QFont font("DejaVu Sans");
    font.setPixelSize(13);
    // Every property set: what is left unset would come from the application's font, which
    // the window program makes bold, condensed and fully hinted.
    font.setWeight(QFont::Normal);
    font.setStretch(QFont::Unstretched);
    font.setHintingPreference(QFont::PreferDefaultHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    painter.setFont(font);
    const QFontMetrics metrics(font);

    // The bands: +-2 sd of a fair draw's running sum after t days, 2 sqrt(t Var).
    for (const auto& [size, first] : bands) {
        const double variance = lines[first].variance;
        QPolygonF band;
        const int stride = std::max(1, days / 300);  // a smooth curve: a few hundred points
        // The upper edge, from left to right. Day t closes t + 1 draws, hence t + 1 under the
        // root.
        for (int t = 0; t < days; t += stride) {
            band << QPointF(x(from + t), y(2.0 * std::sqrt((t + 1) * variance)));
        }
        // The stride can step over the last day, so both edges get a point there.
        band << QPointF(x(to), y(2.0 * std::sqrt(days * variance)));
        band << QPointF(x(to), y(-2.0 * std::sqrt(days * variance)));
        // The lower edge runs back from right to left to close the outline. It starts at the last
        // multiple of the stride: with 1001 days and a stride of 3 that is 1000 / 3 * 3 = 999.
        for (int t = (days - 1) / stride * stride; t >= 0; t -= stride) {
            band << QPointF(x(from + t), y(-2.0 * std::sqrt((t + 1) * variance)));
        }
        // A single band is grey, as it serves every line. Several bands take their lines' colours
        // and are fainter, because they lie over each other.
        QColor shade = bands.size() == 1 ? QColor(128, 128, 128) : StrategyColour(first);
        shade.setAlpha(bands.size() == 1 ? 48 : 36);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawPolygon(band);
    }

    // Grid, axes and their labels.
    painter.setBrush(Qt::NoBrush);
    const double step = NiceStep(high - low, 8);
    // Starts at the first multiple of the step inside the range: from low -33 with a step of 10,
    // ceil(-3.3) is -3, so -30.
    for (double v = std::ceil(low / step) * step; v <= high; v += step) {
        // Repeated adding can leave a tiny remainder instead of 0. Snapping it gives the zero line
        // its darker pen and the plain label 0.
        const double value = std::abs(v) < step / 2 ? 0.0 : v;
        painter.setPen(QPen(value == 0.0 ? QColor(90, 90, 90) : QColor(225, 225, 225), 1));
        painter.drawLine(QPointF(Left, y(value)), QPointF(Right, y(value)));
        painter.setPen(Qt::black);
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
        const double left = std::clamp(x(index) - 40, 0.0, BacktestPlotWidth - 82.0);
        painter.drawText(QRectF(left, Bottom + 7, 80, 18), Qt::AlignHCenter, label);
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(QRectF(Left, Top, Right - Left, Bottom - Top));
    painter.drawText(QRectF(Left, Bottom + 26, Right - Left, 18), Qt::AlignHCenter,
                     QString("%1 to %2, %3 days")
                         .arg(QString::fromStdString(IsoDateOfDraw(from)))
                         .arg(QString::fromStdString(IsoDateOfDraw(to)))
                         .arg(QString::fromStdString(Grouped(days))));
    // The label is drawn around a turned origin. Without the restore, everything after it would be
    // drawn turned as well.
    painter.save();
    painter.translate(18, (Top + Bottom) / 2.0);
    painter.rotate(-90);
    painter.drawText(QRectF(-(Bottom - Top) / 2.0, -9, Bottom - Top, 18), Qt::AlignCenter,
                     "matches above a fair draw, summed");
    painter.restore();
    QFont title = font;
    title.setPixelSize(17);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRectF(Left, 8, Right - Left, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     "Back-test: how far each strategy ran ahead of a fair draw");
    // Back to the plain font, which is also the one the legend's widths are measured with.
    painter.setFont(font);
    painter.drawText(QRectF(Left, 34, Right - Left, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8("Shaded: \u00b12 standard deviations, where a fair draw "
                                       "stays about 95% of the time"));

    // The lines, at most about two points a pixel.
    painter.setClipRect(QRectF(Left, Top, Right - Left, Bottom - Top));
    const int stride = std::max(1, days / (2 * (Right - Left)));
    for (std::size_t s = 0; s < lines.size(); ++s) {
        QPolygonF stroke;
        for (int t = 0; t < days; t += stride) {
            stroke << QPointF(x(from + t), y(sums[s][static_cast<std::size_t>(t)]));
        }
        // Adds the last day when the stride misses it, so that the line ends at the strategy's
        // final sum.
        if ((days - 1) % stride != 0) {
            stroke << QPointF(x(to), y(sums[s].back()));
        }
        // Two 1-pixel strokes, the second a little lower, draw a line about 2 pixels thick
        // at a tenth of the cost of one 2-pixel stroke, which goes through Qt's stroker.
        painter.setPen(QPen(StrategyColour(s), 1));
        painter.drawPolyline(stroke);
        stroke.translate(0, 0.8);
        painter.drawPolyline(stroke);
    }
    painter.setClipping(false);

    // The legend, top left inside the plot: in columns when the lines are more than one
    // column holds, and when even the columns that fit are full, its last row says how many
    // lines it leaves out.
    const int rowHeight = metrics.height() + 4;
    int textWidth = 0;
    for (const PlotLine& line : lines) {
        textWidth =
            std::max(textWidth, metrics.horizontalAdvance(QString::fromStdString(line.label)));
    }
    const int count = static_cast<int>(lines.size());
    const QString more = "and " + QString::fromStdString(Grouped(count)) + " more";
    // The closing row's text starts at 8 pixels where a label starts at 40, so it has 32 pixels
    // more room. It is measured with the full count, which is never less than the number shown in
    // it.
    textWidth = std::max(textWidth, metrics.horizontalAdvance(more) - 32);
    const int columnWidth = textWidth + 48;
    // The 20 is a gap of 10 pixels above and below the box, the 8 its inner padding.
    const int rowsThatFit = std::max(1, (Bottom - Top - 20 - 8) / rowHeight);
    const int columnsThatFit = std::max(1, (Right - Left - 20) / columnWidth);
    // Both divisions round up. With 45 lines, 20 rows that fit and 4 columns that fit, (45 + 19) /
    // 20 gives 3 columns, and (45 + 2) / 3 then evens them out to 15 rows.
    const int columns = std::min(columnsThatFit, (count + rowsThatFit - 1) / rowsThatFit);
    const int rows = std::min(rowsThatFit, (count + columns - 1) / columns);
    // One cell is given up for the closing row when the lines do not fit. With 45 lines in 2
    // columns of 20 rows, 39 are shown and the last cell reads "and 6 more".
    const int shown = count <= rows * columns ? count : rows * columns - 1;
    const QRectF legend(Left + 10, Top + 10, columnWidth * columns, rowHeight * rows + 8);
    painter.setPen(QPen(QColor(160, 160, 160), 1));
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawRect(legend);
    // Fills a column downwards before starting the next: with 15 rows, entry 17 is in column 1,
    // row 2. The point is the cell's left edge at half the row's height.
    const auto cell = [&](int at) {
        return QPointF(legend.left() + columnWidth * (at / rows),
                       legend.top() + 4 + rowHeight * (at % rows + 0.5));
    };
    for (int s = 0; s < shown; ++s) {
        const QPointF at = cell(s);
        painter.setPen(
            QPen(StrategyColour(static_cast<std::size_t>(s)), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(at.x() + 8, at.y()), QPointF(at.x() + 32, at.y()));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(at.x() + 40, at.y() - rowHeight / 2.0, textWidth + 4, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(lines[static_cast<std::size_t>(s)].label));
    }
    if (shown < count) {
        // Index shown is the cell after the last label, which is the last one of the box here.
        const QPointF at = cell(shown);
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(at.x() + 8, at.y() - rowHeight / 2.0, columnWidth - 8, rowHeight),
            Qt::AlignLeft | Qt::AlignVCenter,
            QString("and %1 more").arg(QString::fromStdString(Grouped(count - shown))));
    }
    return image;
}

}  // namespace keno
