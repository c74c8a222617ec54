#include "framework/ImageDeviceContext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/SystemFont.h"

// Raster rules (the pixels the old 16-bit graphics interface gave for the same calls):
//
// Lines. The walk from (x1, y1) to (x2, y2) takes n = max(|dx|, |dy|) steps along the major
// axis; step i (0..n) sits at major = start +/- i and minor = start + round(i * dMinor / n),
// halves rounded away from the start point.
//  - Width 0 or 1: the steps 0..n-1 are drawn, so the end point is not. A dotted pen draws
//    the even steps and skips the odd ones (on at (x1, y1)). A dotted pen wider than 1 is
//    drawn as a 1-pixel dotted line, as the old system did.
//  - Width w > 1 (solid): a w x w square is stamped at every step 0..n, end point included,
//    covering offsets -(w/2) .. w-1-(w/2) on both axes (width 2: -1..0, width 3: -1..+1).
//    A zero-length wide line stamps one square.
//  - Any pen style other than dotted is drawn solid.
// Rectangles (left, top)-(right, bottom) cover x in left..right-1 and y in top..bottom-1;
// reversed corners are swapped, an empty rectangle draws nothing. The inside is filled
// first, then each edge (columns left and right-1, rows top and bottom-1) is widened by the
// same offsets as a wide line's square.
// Text is opaque: its cell (advance wide, font height tall) is filled with the background
// colour, then the glyphs are drawn unsmoothed with the baseline at y + ascent, kept inside
// the cell. Pictures are copied pixel for pixel; the icon's clear ground leaves the image
// as it was. Everything is clipped to the clip rectangle and the image.

namespace keno {

namespace {

QRgb ToQRgb(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

// The pixels a text's glyphs cover in its cell, drawn once per text and kept: screens
// draw the same labels on every paint, and setting up a painter for each text would cost
// most of a paint.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> on;  // row by row, 1 where a glyph pixel is
};

const TextMask& MaskOf(std::string_view text) {
    static std::unordered_map<std::string, TextMask> masks;
    const std::string key(text);
    const auto found = masks.find(key);
    if (found != masks.end()) {
        return found->second;
    }
    if (masks.size() >= 4096) {
        masks.clear();  // texts that change (dates, figures) must not grow it without end
    }
    const QString str = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    const QFont& font = SystemFont();
    const QFontMetrics metrics(font);
    TextMask mask;
    mask.width = metrics.horizontalAdvance(str);
    mask.height = metrics.height();
    mask.on.assign(static_cast<std::size_t>(std::max(mask.width, 0) * mask.height), 0);
    if (mask.width > 0) {
        QImage cell(mask.width, mask.height, QImage::Format_RGB32);
        cell.fill(Qt::white);
        QPainter painter(&cell);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(0, metrics.ascent(), str);
        painter.end();
        for (int y = 0; y < mask.height; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
            for (int x = 0; x < mask.width; ++x) {
                mask.on[static_cast<std::size_t>(y * mask.width + x)] =
                    row[x] != qRgb(255, 255, 255);
            }
        }
    }
    return masks.emplace(key, std::move(mask)).first->second;
}

// Offsets a pen of width w covers around the pixel it is centred on.
int PenLow(int w) {
    return -(w / 2);
}
int PenHigh(int w) {
    return w - 1 - (w / 2);
}

// round(num / den) for den > 0, halves away from zero.
long long RoundDiv(long long num, long long den) {
    return num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
}

// Calls plot(i, x, y) for the steps i = 0..last of the walk from (x1, y1) to (x2, y2),
// skipping steps whose major coordinate lies outside [lo, hi] (they cannot reach the clip).
template <typename PlotFn>
void Walk(int x1, int y1, int x2, int y2, bool includeEnd, long long lo, long long hi,
          PlotFn plot) {
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = static_cast<long long>(y2) - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long n = xMajor ? std::llabs(dx) : std::llabs(dy);
    const long long last = includeEnd ? n : n - 1;
    if (last < 0) {
        return;
    }
    const long long majorStart = xMajor ? x1 : y1;
    const long long minorStart = xMajor ? y1 : x1;
    const long long minorDelta = xMajor ? dy : dx;
    const long long step = (xMajor ? dx : dy) < 0 ? -1 : 1;
    // Restrict i to the steps whose major coordinate majorStart + step * i is in [lo, hi].
    long long first = 0;
    long long end = last;
    if (step > 0) {
        first = std::max(first, lo - majorStart);
        end = std::min(end, hi - majorStart);
    } else {
        first = std::max(first, majorStart - hi);
        end = std::min(end, majorStart - lo);
    }
    for (long long i = first; i <= end; ++i) {
        const long long major = majorStart + step * i;
        const long long minor = minorStart + (n == 0 ? 0 : RoundDiv(i * minorDelta, n));
        const long long x = xMajor ? major : minor;
        const long long y = xMajor ? minor : major;
        plot(i, x, y);
    }
}

}  // namespace

ImageDeviceContext::ImageDeviceContext(QImage& image) : image_(image) {
    if (image_.format() != QImage::Format_RGB32 && image_.format() != QImage::Format_ARGB32) {
        image_ = image_.convertToFormat(QImage::Format_RGB32);
    }
    clipRight_ = image_.width();
    clipBottom_ = image_.height();
}

void ImageDeviceContext::SetClip(int left, int top, int right, int bottom) {
    clipLeft_ = std::max(left, 0);
    clipTop_ = std::max(top, 0);
    clipRight_ = std::min(right, image_.width());
    clipBottom_ = std::min(bottom, image_.height());
}

void ImageDeviceContext::Plot(int x, int y, Rgb colour) {
    if (x < clipLeft_ || x >= clipRight_ || y < clipTop_ || y >= clipBottom_) {
        return;
    }
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ToQRgb(colour);
}

void ImageDeviceContext::FillRect(int left, int top, int right, int bottom, Rgb colour) {
    const int x0 = std::max(left, clipLeft_);
    const int x1 = std::min(right, clipRight_);
    const int y0 = std::max(top, clipTop_);
    const int y1 = std::min(bottom, clipBottom_);
    const QRgb value = ToQRgb(colour);
    for (int y = y0; y < y1; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(row + x0, row + std::max(x0, x1), value);
    }
}

void ImageDeviceContext::SetTextColor(Rgb colour) {
    text_ = colour;
}

void ImageDeviceContext::SetBkColor(Rgb colour) {
    bk_ = colour;
}

void ImageDeviceContext::TextOut(int x, int y, std::string_view text) {
    if (text.empty()) {
        return;
    }
    const TextMask& mask = MaskOf(text);
    FillRect(x, y, x + mask.width, y + mask.height, bk_);
    // Glyphs stay inside their cell box, as opaque text always did.
    const int x0 = std::max(x, clipLeft_);
    const int x1 = std::min(x + mask.width, clipRight_);
    const int y0 = std::max(y, clipTop_);
    const int y1 = std::min(y + mask.height, clipBottom_);
    const QRgb value = ToQRgb(text_);
    for (int py = y0; py < y1; ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(py));
        const std::uint8_t* on = mask.on.data() + static_cast<std::size_t>(py - y) * mask.width;
        for (int px = x0; px < x1; ++px) {
            if (on[px - x] != 0) {
                row[px] = value;
            }
        }
    }
}

void ImageDeviceContext::DrawLine(int x1, int y1, int x2, int y2, int penStyle, int penWidth,
                                  Rgb colour) {
    const bool dotted = penStyle == PenDotted;
    const int w = dotted ? 1 : std::max(penWidth, 1);
    const bool xMajor =
        std::abs(static_cast<long long>(x2) - x1) >= std::abs(static_cast<long long>(y2) - y1);
    // Steps farther than the pen's reach outside the clip cannot change a pixel.
    const long long lo = (xMajor ? clipLeft_ : clipTop_) - static_cast<long long>(w);
    const long long hi = (xMajor ? clipRight_ : clipBottom_) + static_cast<long long>(w);

    if (w == 1) {
        Walk(x1, y1, x2, y2, false, lo, hi, [&](long long i, long long x, long long y) {
            if (dotted && i % 2 != 0) {
                return;
            }
            if (x >= clipLeft_ && x < clipRight_ && y >= clipTop_ && y < clipBottom_) {
                Plot(static_cast<int>(x), static_cast<int>(y), colour);
            }
        });
        return;
    }
    const int low = PenLow(w);
    const int high = PenHigh(w);
    Walk(x1, y1, x2, y2, true, lo, hi, [&](long long, long long x, long long y) {
        if (x + high < clipLeft_ || x + low >= clipRight_ || y + high < clipTop_ ||
            y + low >= clipBottom_) {
            return;
        }
        const int px = static_cast<int>(x);
        const int py = static_cast<int>(y);
        FillRect(px + low, py + low, px + high + 1, py + high + 1, colour);
    });
}

void ImageDeviceContext::DrawFilledBox(int left, int top, int right, int bottom, int penWidth,
                                       Rgb colour) {
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    if (left == right || top == bottom) {
        return;
    }
    FillRect(left, top, right, bottom, colour::LightGrey);

    const int w = std::max(penWidth, 1);
    const int low = PenLow(w);
    const int high = PenHigh(w);
    const int outerLeft = left + low;
    const int outerRight = right - 1 + high + 1;  // exclusive
    const int outerTop = top + low;
    const int outerBottom = bottom - 1 + high + 1;                           // exclusive
    FillRect(outerLeft, outerTop, outerRight, top + high + 1, colour);       // top
    FillRect(outerLeft, bottom - 1 + low, outerRight, outerBottom, colour);  // bottom
    FillRect(outerLeft, outerTop, left + high + 1, outerBottom, colour);     // left
    FillRect(right - 1 + low, outerTop, outerRight, outerBottom, colour);    // right
}

void ImageDeviceContext::DrawBoxOutline(int x1, int y1, int x2, int y2, int penWidth, Rgb colour) {
    DrawLine(x1, y1, x2, y1, PenSolid, penWidth, colour);
    DrawLine(x2, y1, x2, y2, PenSolid, penWidth, colour);
    DrawLine(x2, y2, x1, y2, PenSolid, penWidth, colour);
    DrawLine(x1, y2, x1, y1, PenSolid, penWidth, colour);
}

void ImageDeviceContext::DrawPicture(Picture picture, int x, int y) {
    const QImage& source = picture == Picture::Logo ? LogoImage() : IconImage();
    const int x0 = std::max(x, clipLeft_);
    const int x1 = std::min(x + source.width(), clipRight_);
    const int y0 = std::max(y, clipTop_);
    const int y1 = std::min(y + source.height(), clipBottom_);
    for (int py = y0; py < y1; ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(py));
        for (int px = x0; px < x1; ++px) {
            const QRgb pixel = source.pixel(px - x, py - y);
            // The icon's transparent ground is its mask: those pixels keep the window's.
            if (qAlpha(pixel) != 0) {
                row[px] = pixel | 0xff000000u;
            }
        }
    }
}

}  // namespace keno
