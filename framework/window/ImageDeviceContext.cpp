// Drawing into a window's backing image by the program's raster rules.
#include "framework/window/ImageDeviceContext.h"

#include <QBuffer>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/window/SystemFont.h"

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

// Sets n pixels from p on. Long spans go to the C library's wide-character fill (a 32-bit
// fill with the widest stores the processor has, as the image's own clear uses); short
// ones stay inline, where a call would cost more than the stores.
void FillSpan(QRgb* p, long long n, QRgb value) {
    static_assert(sizeof(wchar_t) == sizeof(QRgb));
    if (n >= 32) {
        std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(value),
                     static_cast<std::size_t>(n));
        return;
    }
    const std::uint64_t pair = (std::uint64_t{value} << 32) | value;
    long long i = 0;
    for (; i + 2 <= n; i += 2) {
        std::memcpy(p + i, &pair, sizeof pair);
    }
    if (i < n) {
        p[i] = value;
    }
}

// Four pixels, as the compilers' vector extension (SSE2 or NEON) takes them.
using Quad = QRgb __attribute__((vector_size(4 * sizeof(QRgb))));

// Sets row[k] to ink where on[k] is all ones and to paper where it is 0, four pixels at
// a time: the texts are a few pixels wide, too short for the compiler's own vector loop
// to pay for its checks.
void BlendRow(QRgb* row, const QRgb* on, long long n, QRgb ink, QRgb paper) {
    const Quad inks = {ink, ink, ink, ink};
    const Quad papers = {paper, paper, paper, paper};
    const auto quad = [&](long long k) {
        Quad mask;
        std::memcpy(&mask, on + k, sizeof mask);
        const Quad pixels = (inks & mask) | (papers & ~mask);
        std::memcpy(row + k, &pixels, sizeof pixels);
    };
    if (n < 4) {
        for (long long k = 0; k < n; ++k) {
            row[k] = (ink & on[k]) | (paper & ~on[k]);
        }
        return;
    }
    for (long long k = 0; k + 4 < n; k += 4) {
        quad(k);
    }
    // The last four end at n, overlapping the ones before: a pixel's value comes from the
    // mask alone, so writing it twice changes nothing.
    quad(n - 4);
}

// The image's pixels and the clip, taken once per drawing call: looking the bits up per
// row or pixel (with its detach check) cost more than the drawing itself.
struct Surface {
    QRgb* bits = nullptr;
    qsizetype stride = 0;  // pixels from one row to the next
    int left = 0, top = 0, right = 0, bottom = 0;

    bool Empty() const { return left >= right || top >= bottom; }
    QRgb* Row(long long y) const { return bits + static_cast<qsizetype>(y) * stride; }

    // Fills x in left..right-1, y in top..bottom-1, within the clip.
    void Fill(long long x0, long long y0, long long x1, long long y1, QRgb value) const {
        x0 = std::max<long long>(x0, left);
        x1 = std::min<long long>(x1, right);
        y0 = std::max<long long>(y0, top);
        y1 = std::min<long long>(y1, bottom);
        if (x0 >= x1 || y0 >= y1) {
            return;
        }
        QRgb* row = Row(y0) + x0;
        const long long rows = y1 - y0;
        // Bars and wide lines are a few pixels wide: a fixed width per row keeps the
        // per-row cost at a store or two.
        switch (x1 - x0) {
            case 1:
                return Column<1>(row, rows, value);
            case 2:
                return Column<2>(row, rows, value);
            case 3:
                return Column<3>(row, rows, value);
            case 4:
                return Column<4>(row, rows, value);
            case 5:
                return Column<5>(row, rows, value);
            default:
                for (long long k = 0; k < rows; ++k, row += stride) {
                    FillSpan(row, x1 - x0, value);
                }
        }
    }

    // Two pixels to a store: a 3-pixel bar is two stores a row.
    template <int Width>
    void Column(QRgb* row, long long rows, QRgb value) const {
        const std::uint64_t pair = (std::uint64_t{value} << 32) | value;
        const auto one = [&](QRgb* at) {
            for (int x = 0; x + 2 <= Width; x += 2) {
                std::memcpy(at + x, &pair, sizeof pair);
            }
            if constexpr (Width % 2 != 0) {
                at[Width - 1] = value;
            }
        };
        long long k = rows;
        for (; k >= 2; k -= 2, row += 2 * stride) {
            one(row);
            one(row + stride);
        }
        if (k != 0) {
            one(row);
        }
    }
};

// The part of a width x height block at (x, y) inside the clip: x0..x1-1, y0..y1-1.
struct Block {
    long long x0, x1, y0, y1;
};

Block Clipped(const Surface& s, int x, int y, int width, int height) {
    return {std::max<long long>(x, s.left),
            std::min<long long>(static_cast<long long>(x) + width, s.right),
            std::max<long long>(y, s.top),
            std::min<long long>(static_cast<long long>(y) + height, s.bottom)};
}

Surface SurfaceOf(QImage& image, qsizetype stride, int left, int top, int right, int bottom) {
    Surface s;
    s.left = left;
    s.top = top;
    s.right = right;
    s.bottom = bottom;
    if (!s.Empty()) {
        s.bits = reinterpret_cast<QRgb*>(image.bits());
        s.stride = stride;
    }
    return s;
}

// The pixels a text's glyphs cover in its cell, kept per font and text: a painter per text
// would cost most of a paint. Ink and paper go in as the text is drawn.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<QRgb> on;  // row by row, all ones where a glyph pixel is, else 0
};

TextMask DrawMask(const QFont& font, std::string_view text) {
    const QString str = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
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
                    row[x] != qRgb(255, 255, 255) ? ~QRgb{0} : QRgb{0};
            }
        }
    }
    return mask;
}

// Looks texts up by view, so that a hit makes no string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// The masks by font and text. The import and export paint on a worker, so one lock guards
// them, the fonts and each use of a mask (making room may drop it).
class MaskCache {
  public:
    // Calls use(mask) with the mask of text in font, drawing the mask on first use.
    template <typename Use>
    void With(const QFont& font, std::string_view text, Use&& use) {
        const std::lock_guard<std::mutex> lock(mutex_);
        Masks& masks = MasksOf(font);
        auto found = masks.find(text);
        if (found == masks.end()) {
            if (masks.size() >= 4096) {
                masks.clear();  // texts that change (dates, figures) must not grow it without end
            }
            found = masks.emplace(std::string(text), DrawMask(font, text)).first;
        }
        use(found->second);
    }

  private:
    using Masks = std::unordered_map<std::string, TextMask, TextHash, std::equal_to<>>;

    // A program draws in one font or two: a short list, compared as fonts (a copy of the
    // same font compares equal at once).
    Masks& MasksOf(const QFont& font) {
        for (auto& [known, masks] : fonts_) {
            if (known == font) {
                return masks;
            }
        }
        return fonts_.emplace_back(font, Masks{}).second;
    }

    std::mutex mutex_;
    std::deque<std::pair<QFont, Masks>> fonts_;  // a deque keeps the others where they are
};

MaskCache& GlyphMasks() {
    static MaskCache cache;
    return cache;
}

// A picture's pixels made opaque, and which of them are not its clear ground: read once
// per picture, then copied row by row.
struct PictureRows {
    int width = 0;
    int height = 0;
    std::vector<QRgb> pixels;
    std::vector<std::uint8_t> opaque;
    bool allOpaque = true;
};

PictureRows RowsOf(const QImage& source) {
    PictureRows rows;
    rows.width = source.width();
    rows.height = source.height();
    const auto size = static_cast<std::size_t>(rows.width) * static_cast<std::size_t>(rows.height);
    rows.pixels.resize(size);
    rows.opaque.resize(size);
    std::size_t at = 0;
    for (int y = 0; y < rows.height; ++y) {
        for (int x = 0; x < rows.width; ++x, ++at) {
            const QRgb pixel = source.pixel(x, y);
            rows.pixels[at] = pixel | 0xff000000u;
            rows.opaque[at] = qAlpha(pixel) != 0;
            rows.allOpaque = rows.allOpaque && rows.opaque[at] != 0;
        }
    }
    return rows;
}

const PictureRows& RowsOf(Picture picture) {
    if (picture == Picture::Logo) {
        static const PictureRows logo = RowsOf(LogoImage());
        return logo;
    }
    static const PictureRows icon = RowsOf(IconImage());
    return icon;
}

// Offsets a pen of width w covers around the pixel it is centred on.
int PenLow(int w) {
    return -(w / 2);
}
int PenHigh(int w) {
    return w - 1 - (w / 2);
}

// The walk of a line along its major axis: step i sits at major = majorStart + majorStep * i
// and minor = minorStart + minorStep * round(i * slope / n).
struct Walk {
    bool xMajor = true;
    long long n = 0;
    long long majorStart = 0;
    long long minorStart = 0;
    int majorStep = 1;
    int minorStep = 1;
    unsigned long long slope = 0;  // |minor delta|, at most n

    Walk(int x1, int y1, int x2, int y2) {
        const long long dx = static_cast<long long>(x2) - x1;
        const long long dy = static_cast<long long>(y2) - y1;
        xMajor = std::llabs(dx) >= std::llabs(dy);
        const long long major = xMajor ? dx : dy;
        const long long minor = xMajor ? dy : dx;
        n = std::llabs(major);
        majorStart = xMajor ? x1 : y1;
        minorStart = xMajor ? y1 : x1;
        majorStep = major < 0 ? -1 : 1;
        minorStep = minor < 0 ? -1 : 1;
        slope = static_cast<unsigned long long>(std::llabs(minor));
    }

    long long MajorAt(long long i) const { return majorStart + majorStep * i; }

    // The steps 0..last whose major coordinate lies in lo..hi, as first..end (empty when
    // first > end).
    std::pair<long long, long long> Within(long long last, long long lo, long long hi) const {
        if (majorStep > 0) {
            return {std::max(0LL, lo - majorStart), std::min(last, hi - majorStart)};
        }
        return {std::max(0LL, majorStart - hi), std::min(last, majorStart - lo)};
    }

    // Calls run(i0, i1, minor) for each run of steps first..end (i0 <= i1) that share one
    // minor coordinate, in order. The minor offset round(i * slope / n), halves away from
    // the start, is floor((2 * slope * i + n) / 2n); rem is that numerator modulo 2n,
    // carried from run to run so that each run costs one division.
    template <typename RunFn>
    void ForEachRun(long long first, long long end, RunFn run) const {
        if (first > end) {
            return;
        }
        if (slope == 0) {
            run(first, end, minorStart);
            return;
        }
        const auto un = static_cast<unsigned long long>(n);
        const unsigned long long twoN = 2 * un;
        const unsigned long long twoSlope = 2 * slope;
        // slope, first and n are below 2^32, so the product fits.
        const unsigned long long product = slope * static_cast<unsigned long long>(first);
        const unsigned long long r = product % un;
        unsigned long long offset = product / un + (2 * r >= un ? 1 : 0);
        unsigned long long rem = 2 * r >= un ? 2 * r - un : 2 * r + un;
        for (long long i = first;;) {
            // Steps i .. i+k-1 keep the offset while rem + 2 * slope * j stays below 2n.
            const unsigned long long k = (twoN - rem + twoSlope - 1) / twoSlope;
            const long long runEnd = std::min(end, i + static_cast<long long>(k) - 1);
            run(i, runEnd, minorStart + minorStep * static_cast<long long>(offset));
            if (runEnd == end) {
                return;
            }
            rem = rem + twoSlope * k - twoN;
            ++offset;
            i += static_cast<long long>(k);
        }
    }
};

// The first of from.. that is a dot of a dotted line starting at start: the even steps.
long long FirstDot(long long from, long long start) {
    return from + ((from - start) & 1);
}

// A horizontal or vertical line (bars, grid lines, ticks): one span, without the walk.
// clip is left, top, right, bottom.
void AxisLine(QImage& image, qsizetype stride, const std::array<int, 4>& clip, int x1, int y1,
              int x2, int y2, bool dotted, int w, QRgb value) {
    const auto [left, top, right, bottom] = clip;
    const bool xMajor = y1 == y2;  // a single point walks along x
    const long long start = xMajor ? x1 : y1;
    const long long end = xMajor ? x2 : y2;
    const long long minor = xMajor ? y1 : x1;
    if (w > 1) {
        // The squares of all steps, end point included, make one rectangle.
        const long long a = std::min(start, end) + PenLow(w);
        const long long b = std::max(start, end) + PenHigh(w) + 1;
        const long long c = minor + PenLow(w);
        const long long d = minor + PenHigh(w) + 1;
        const Surface s = SurfaceOf(image, stride, left, top, right, bottom);
        if (xMajor) {
            s.Fill(a, c, b, d, value);
        } else {
            s.Fill(c, a, d, b, value);
        }
        return;
    }
    if (start == end) {
        return;  // a thin line leaves its end point out, and here that is all of it
    }
    if (minor < (xMajor ? top : left) || minor >= (xMajor ? bottom : right)) {
        return;
    }
    long long a = std::max<long long>(end > start ? start : end + 1, xMajor ? left : top);
    const long long b =
        std::min<long long>(end > start ? end - 1 : start, (xMajor ? right : bottom) - 1);
    if (dotted) {
        a = FirstDot(a, start);
    }
    if (a > b) {
        return;
    }
    const int shift = dotted ? 1 : 0;
    const long long count = ((b - a) >> shift) + 1;
    const qsizetype first = xMajor ? minor * stride + a : a * stride + minor;
    const qsizetype step = (xMajor ? 1 : stride) << shift;
    QRgb* pixel = reinterpret_cast<QRgb*>(image.bits()) + first;
    if (step == 1) {
        FillSpan(pixel, count, value);
        return;
    }
    // Four to a turn: the loop's own count and branch would cost as much as the stores.
    long long k = count;
    for (; k >= 4; k -= 4, pixel += 4 * step) {
        pixel[0] = value;
        pixel[step] = value;
        pixel[2 * step] = value;
        pixel[3 * step] = value;
    }
    for (; k > 0; --k, pixel += step) {
        *pixel = value;
    }
}

// Any other line, walked as runs of steps that share a minor coordinate. Kept out of line
// so that the short axis lines (thousands per paint) do not pay for its registers.
[[gnu::noinline]] void SlantedLine(const Surface& s, int x1, int y1, int x2, int y2, bool dotted,
                                   int w, QRgb value) {
    const Walk walk(x1, y1, x2, y2);
    const long long majorLo = walk.xMajor ? s.left : s.top;
    const long long majorHi = (walk.xMajor ? s.right : s.bottom) - 1;
    const long long minorLo = walk.xMajor ? s.top : s.left;
    const long long minorHi = (walk.xMajor ? s.bottom : s.right) - 1;

    if (w > 1) {
        // Each run's squares make one rectangle: the run's steps widened by the pen.
        const int low = PenLow(w);
        const int high = PenHigh(w);
        const auto [first, end] = walk.Within(walk.n, majorLo - high, majorHi - low);
        walk.ForEachRun(first, end, [&](long long i0, long long i1, long long minor) {
            const long long a = std::min(walk.MajorAt(i0), walk.MajorAt(i1)) + low;
            const long long b = std::max(walk.MajorAt(i0), walk.MajorAt(i1)) + high + 1;
            if (walk.xMajor) {
                s.Fill(a, minor + low, b, minor + high + 1, value);
            } else {
                s.Fill(minor + low, a, minor + high + 1, b, value);
            }
        });
        return;
    }

    // A thin line leaves its end point out; a dotted one draws every other step.
    const auto [first, end] = walk.Within(walk.n - 1, majorLo, majorHi);
    const long long dotStep = dotted ? 2 : 1;
    walk.ForEachRun(first, end, [&](long long i0, long long i1, long long minor) {
        if (minor < minorLo || minor > minorHi) {
            return;
        }
        long long a = std::min(walk.MajorAt(i0), walk.MajorAt(i1));
        const long long b = std::max(walk.MajorAt(i0), walk.MajorAt(i1));
        if (dotted) {
            a = FirstDot(a, walk.majorStart);
        }
        if (walk.xMajor) {
            QRgb* row = s.Row(minor);
            if (!dotted) {
                FillSpan(row + a, b + 1 - a, value);
                return;
            }
            for (long long x = a; x <= b; x += 2) {
                row[x] = value;
            }
            return;
        }
        QRgb* pixel = s.Row(a) + minor;
        const qsizetype down = s.stride * dotStep;
        for (long long y = a; y <= b; y += dotStep, pixel += down) {
            *pixel = value;
        }
    });
}

}  // namespace

ImageDeviceContext::ImageDeviceContext(QImage& image) : ImageDeviceContext(image, SystemFont()) {}

ImageDeviceContext::ImageDeviceContext(QImage& image, const QFont& font)
    : image_(image), font_(font) {
    if (image_.format() != QImage::Format_RGB32 && image_.format() != QImage::Format_ARGB32) {
        image_ = image_.convertToFormat(QImage::Format_RGB32);
    }
    clipRight_ = image_.width();
    clipBottom_ = image_.height();
    stride_ = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
}

void ImageDeviceContext::SetClip(int left, int top, int right, int bottom) {
    clipLeft_ = std::max(left, 0);
    clipTop_ = std::max(top, 0);
    clipRight_ = std::min(right, image_.width());
    clipBottom_ = std::min(bottom, image_.height());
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
    const Surface s = SurfaceOf(image_, stride_, clipLeft_, clipTop_, clipRight_, clipBottom_);
    if (s.Empty()) {
        return;
    }
    const QRgb ink = ToQRgb(text_);
    const QRgb paper = ToQRgb(bk_);
    GlyphMasks().With(font_, text, [&](const TextMask& mask) {
        // The cell in the background colour with the glyphs over it, a row at a time; the
        // glyphs stay inside their cell, as opaque text always did.
        const auto [x0, x1, y0, y1] = Clipped(s, x, y, mask.width, mask.height);
        for (long long py = y0; py < y1; ++py) {
            QRgb* row = s.Row(py) + x0;
            const QRgb* on = mask.on.data() + (py - y) * mask.width + (x0 - x);
            BlendRow(row, on, x1 - x0, ink, paper);
        }
    });
}

void ImageDeviceContext::DrawLine(int x1, int y1, int x2, int y2, int penStyle, int penWidth,
                                  Rgb colour) {
    if (clipLeft_ >= clipRight_ || clipTop_ >= clipBottom_) {
        return;
    }
    const bool dotted = penStyle == PenDotted;
    const int w = dotted ? 1 : std::max(penWidth, 1);
    const QRgb value = ToQRgb(colour);
    if (x1 == x2 || y1 == y2) {
        AxisLine(image_, stride_, {clipLeft_, clipTop_, clipRight_, clipBottom_}, x1, y1, x2, y2,
                 dotted, w, value);
        return;
    }
    SlantedLine(SurfaceOf(image_, stride_, clipLeft_, clipTop_, clipRight_, clipBottom_), x1, y1,
                x2, y2, dotted, w, value);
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
    const Surface s = SurfaceOf(image_, stride_, clipLeft_, clipTop_, clipRight_, clipBottom_);
    if (s.Empty()) {
        return;
    }
    const long long l = left;
    const long long t = top;
    const long long r = right;
    const long long b = bottom;
    const int w = std::max(penWidth, 1);
    const int low = PenLow(w);
    const int high = PenHigh(w);
    const QRgb value = ToQRgb(colour);
    // The inside less the edges' reach, then the four edges: each pixel is written once.
    s.Fill(l + high + 1, t + high + 1, r - 1 + low, b - 1 + low, ToQRgb(colour::LightGrey));
    const long long outerLeft = l + low;
    const long long outerRight = r + high;  // exclusive
    const long long outerTop = t + low;
    const long long outerBottom = b + high;                          // exclusive
    s.Fill(outerLeft, outerTop, outerRight, t + high + 1, value);    // top
    s.Fill(outerLeft, b - 1 + low, outerRight, outerBottom, value);  // bottom
    s.Fill(outerLeft, outerTop, l + high + 1, outerBottom, value);   // left
    s.Fill(r - 1 + low, outerTop, outerRight, outerBottom, value);   // right
}

void ImageDeviceContext::DrawBoxOutline(int x1, int y1, int x2, int y2, int penWidth, Rgb colour) {
    DrawLine(x1, y1, x2, y1, PenSolid, penWidth, colour);
    DrawLine(x2, y1, x2, y2, PenSolid, penWidth, colour);
    DrawLine(x2, y2, x1, y2, PenSolid, penWidth, colour);
    DrawLine(x1, y2, x1, y1, PenSolid, penWidth, colour);
}

void ImageDeviceContext::DrawPicture(Picture picture, int x, int y) {
    const Surface s = SurfaceOf(image_, stride_, clipLeft_, clipTop_, clipRight_, clipBottom_);
    if (s.Empty()) {
        return;
    }
    const PictureRows& source = RowsOf(picture);
    const auto [x0, x1, y0, y1] = Clipped(s, x, y, source.width, source.height);
    if (x0 >= x1) {
        return;
    }
    const auto count = static_cast<std::size_t>(x1 - x0);
    for (long long py = y0; py < y1; ++py) {
        QRgb* row = s.Row(py) + x0;
        const auto at = static_cast<std::size_t>((py - y) * source.width + (x0 - x));
        const QRgb* from = source.pixels.data() + at;
        if (source.allOpaque) {
            std::copy_n(from, count, row);
            continue;
        }
        // The clear ground is the mask: those pixels keep the window's.
        const std::uint8_t* opaque = source.opaque.data() + at;
        for (std::size_t k = 0; k < count; ++k) {
            row[k] = opaque[k] != 0 ? from[k] : row[k];
        }
    }
}

QByteArray PngBytes(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return {};
    }
    return png;
}

}  // namespace keno
