// Drawing into a window's backing image by the program's raster rules.
#include "framework/window/ImageDeviceContext.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <bit>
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

}  // namespace

// The image's pixels and the clip. The pixels are taken once, as a context is made: looking
// them up per call, row or pixel (with the image's check for a shared copy) cost as much as
// the drawing itself.
struct ImageArea {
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

namespace {

// The part of a width x height block at (x, y) inside the clip: x0..x1-1, y0..y1-1.
struct Block {
    long long x0, x1, y0, y1;
};

Block Clipped(const ImageArea& s, int x, int y, int width, int height) {
    return {std::max<long long>(x, s.left),
            std::min<long long>(static_cast<long long>(x) + width, s.right),
            std::max<long long>(y, s.top),
            std::min<long long>(static_cast<long long>(y) + height, s.bottom)};
}

// The pixels a text's glyphs cover in its cell: drawn once with a painter, which would
// cost most of a paint if it drew every text.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> on;  // row by row, 1 where a glyph pixel is, else 0
};

// One painter's text at a time: the font's engines, which a painter fills in as it draws,
// are shared by every copy of the font on every thread.
std::mutex& PainterLock() {
    static std::mutex lock;
    return lock;
}

TextMask DrawMask(const QFont& font, std::string_view text) {
    const std::lock_guard<std::mutex> lock(PainterLock());
    const QString str = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(font);
    TextMask mask;
    mask.width = std::max(metrics.horizontalAdvance(str), 0);
    mask.height = metrics.height();
    mask.on.assign(static_cast<std::size_t>(mask.width * mask.height), 0);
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
                    row[x] != qRgb(255, 255, 255) ? 1 : 0;
            }
        }
    }
    return mask;
}

// A text's cell in its ink on its paper, ready to be copied a row at a time.
struct TextCell {
    int width = 0;
    int height = 0;
    std::vector<QRgb> pixels;  // row by row
};

// Looks texts up by view, so that a hit makes no string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// Texts that change (dates, figures) must not grow the kept ones without end.
constexpr std::size_t KeptTexts = 4096;
static_assert(std::has_single_bit(KeptTexts));

// A hash of a text and its colours: eight bytes to a step, mixed by multiplication.
std::uint64_t HashOf(std::string_view text, QRgb ink, QRgb paper) {
    constexpr std::uint64_t Mix = 0x9e3779b97f4a7c15u;
    std::uint64_t h = ((std::uint64_t{ink} << 32) | paper) ^ (text.size() * Mix);
    const auto step = [&h](std::uint64_t chunk) {
        h = (h ^ chunk) * 0xbf58476d1ce4e5b9u;
        h ^= h >> 31;
    };
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, text.data() + i, 8);
        step(chunk);
    }
    if (i < text.size()) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, text.data() + i, text.size() - i);
        step(chunk);
    }
    return h | 1;  // never 0, which marks an empty slot
}

// Copies n pixels eight (or four) at a time, the last group ending at n and overlapping
// the one before: the texts are a few pixels wide, too short for a call of memcpy a row.
[[gnu::always_inline]] inline void CopyRow(QRgb* to, const QRgb* from, long long n) {
    if (n >= 8) {
        for (long long k = 0; k + 8 < n; k += 8) {
            std::memcpy(to + k, from + k, 8 * sizeof(QRgb));
        }
        std::memcpy(to + n - 8, from + n - 8, 8 * sizeof(QRgb));
    } else if (n >= 4) {
        std::memcpy(to, from, 4 * sizeof(QRgb));
        std::memcpy(to + n - 4, from + n - 4, 4 * sizeof(QRgb));
    } else {
        for (long long k = 0; k < n; ++k) {
            to[k] = from[k];
        }
    }
}

// Copies `rows` rows of n pixels from `from` (`fromStride` apart) to `to` (`toStride`
// apart). Built twice on x86-64, for processors with AVX2, whose 32-byte registers copy a
// text's row of eight pixels in one step, and for any; the loader picks the one that runs.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
__attribute__((target_clones("avx2", "default")))
#endif
#endif
void CopyRows(QRgb* to, qsizetype toStride, const QRgb* from, qsizetype fromStride,
              long long rows, long long n) {
    for (long long r = 0; r < rows; ++r, to += toStride, from += fromStride) {
        CopyRow(to, from, n);
    }
}

}  // namespace

// The texts one thread drew in one font: their glyph masks by text, and their cells by text
// and colours in a table of slots probed in turn. A paint looks up a few hundred texts; a
// general map's hashing, division and chasing of nodes cost more than copying most of them.
class FontTexts {
  public:
    explicit FontTexts(const QFont& font) : font_(font), slots_(2 * KeptTexts) {}

    const QFont& Font() const { return font_; }

    // The cell of text in ink on paper; it stays valid until the next call.
    const TextCell& Cell(std::string_view text, QRgb ink, QRgb paper) {
        const std::uint64_t hash = HashOf(text, ink, paper);
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = hash & mask;
        for (; slots_[at].hash != 0; at = (at + 1) & mask) {
            if (slots_[at].hash == hash) {
                const Kept& kept = cells_[slots_[at].cell];
                if (kept.ink == ink && kept.paper == paper && kept.text == text) {
                    return kept.cell;
                }
            }
        }
        if (cells_.size() >= KeptTexts) {
            cells_.clear();
            std::fill(slots_.begin(), slots_.end(), Slot{});
            at = hash & mask;
        }
        const TextMask& glyphs = Mask(text);
        Kept kept{std::string(text), ink, paper, {glyphs.width, glyphs.height, {}}};
        kept.cell.pixels.resize(glyphs.on.size());
        for (std::size_t i = 0; i < glyphs.on.size(); ++i) {
            kept.cell.pixels[i] = glyphs.on[i] != 0 ? ink : paper;
        }
        slots_[at] = {hash, static_cast<std::uint32_t>(cells_.size())};
        cells_.push_back(std::move(kept));
        return cells_.back().cell;
    }

  private:
    struct Kept {
        std::string text;
        QRgb ink = 0;
        QRgb paper = 0;
        TextCell cell;
    };
    struct Slot {
        std::uint64_t hash = 0;  // 0: empty
        std::uint32_t cell = 0;  // its place in cells_
    };

    const TextMask& Mask(std::string_view text) {
        const auto found = masks_.find(text);
        if (found != masks_.end()) {
            return found->second;
        }
        if (masks_.size() >= KeptTexts) {
            masks_.clear();
        }
        return masks_.emplace(std::string(text), DrawMask(font_, text)).first->second;
    }

    QFont font_;
    std::unordered_map<std::string, TextMask, TextHash, std::equal_to<>> masks_;
    std::vector<Slot> slots_;  // twice as many as cells can be kept, a power of 2
    std::vector<Kept> cells_;
};

namespace {

// The fonts this thread drew texts in. Each thread keeps its own, so that finding a text
// takes no lock (the import and export paint on a worker); only drawing a new one does.
FontTexts& TextsOf(const QFont& font) {
    // A program draws in one font or two: a short list, compared as fonts (a copy of the
    // same font compares equal at once). A deque keeps the others where they are.
    thread_local std::deque<FontTexts> fonts;
    for (FontTexts& known : fonts) {
        if (known.Font() == font) {
            return known;
        }
    }
    return fonts.emplace_back(font);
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
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    std::size_t at = 0;
    for (int y = 0; y < rows.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < rows.width; ++x, ++at) {
            const QRgb pixel = line[x];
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
        // slope, first and n are below 2^32, so the product fits. An unclipped line starts at
        // step 0, offset 0 (and takes no division: the trend's 600 short segments a paint).
        unsigned long long offset = 0;
        unsigned long long rem = un;
        if (first != 0) {
            const unsigned long long product = slope * static_cast<unsigned long long>(first);
            const unsigned long long r = product % un;
            offset = product / un + (2 * r >= un ? 1 : 0);
            rem = 2 * r >= un ? 2 * r - un : 2 * r + un;
        }
        for (long long i = first;;) {
            // Steps i .. i+k-1 keep the offset while rem + 2 * slope * j stays below 2n; runs
            // of one or two steps, the steep lines' every run, are found without dividing.
            const unsigned long long gap = twoN - rem;
            const unsigned long long k = gap <= twoSlope       ? 1
                                         : gap <= 2 * twoSlope ? 2
                                                               : (gap + twoSlope - 1) / twoSlope;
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

// A solid 1-pixel line along a row or a column, its end point left out: the ticks of the
// patterns and the charts, thousands a paint, drawn without the general line's steps.
inline void ThinAxisLine(const ImageArea& s, int x1, int y1, int x2, int y2, QRgb value) {
    if (x1 == x2) {
        if (y1 == y2 || x1 < s.left || x1 >= s.right) {
            return;
        }
        const long long a = std::max<long long>(y2 > y1 ? y1 : y2 + 1, s.top);
        const long long b = std::min<long long>(y2 > y1 ? y2 - 1 : y1, s.bottom - 1);
        QRgb* pixel = a <= b ? s.Row(a) + x1 : nullptr;
        for (long long y = a; y <= b; ++y, pixel += s.stride) {
            *pixel = value;
        }
        return;
    }
    if (y1 < s.top || y1 >= s.bottom) {
        return;
    }
    const long long a = std::max<long long>(x2 > x1 ? x1 : x2 + 1, s.left);
    const long long b = std::min<long long>(x2 > x1 ? x2 - 1 : x1, s.right - 1);
    if (a <= b) {
        FillSpan(s.Row(y1) + a, b - a + 1, value);
    }
}

// A solid line wider than a pixel along a row or a column: the squares of all its steps, end
// point included, make one rectangle.
inline void WideAxisLine(const ImageArea& s, int x1, int y1, int x2, int y2, int w, QRgb value) {
    const bool xMajor = y1 == y2;  // a single point walks along x
    const long long start = xMajor ? x1 : y1;
    const long long end = xMajor ? x2 : y2;
    const long long minor = xMajor ? y1 : x1;
    const long long a = std::min(start, end) + PenLow(w);
    const long long b = std::max(start, end) + PenHigh(w) + 1;
    const long long c = minor + PenLow(w);
    const long long d = minor + PenHigh(w) + 1;
    if (xMajor) {
        s.Fill(a, c, b, d, value);
    } else {
        s.Fill(c, a, d, b, value);
    }
}

// A horizontal or vertical line (bars, grid lines, ticks): one span, without the walk.
void AxisLine(const ImageArea& s, int x1, int y1, int x2, int y2, bool dotted, int w, QRgb value) {
    const bool xMajor = y1 == y2;  // a single point walks along x
    const long long start = xMajor ? x1 : y1;
    const long long end = xMajor ? x2 : y2;
    const long long minor = xMajor ? y1 : x1;
    if (w > 1) {
        WideAxisLine(s, x1, y1, x2, y2, w, value);
        return;
    }
    if (start == end) {
        return;  // a thin line leaves its end point out, and here that is all of it
    }
    if (minor < (xMajor ? s.top : s.left) || minor >= (xMajor ? s.bottom : s.right)) {
        return;
    }
    long long a = std::max<long long>(end > start ? start : end + 1, xMajor ? s.left : s.top);
    const long long b =
        std::min<long long>(end > start ? end - 1 : start, (xMajor ? s.right : s.bottom) - 1);
    if (dotted) {
        a = FirstDot(a, start);
    }
    if (a > b) {
        return;
    }
    const int shift = dotted ? 1 : 0;
    const long long count = ((b - a) >> shift) + 1;
    const qsizetype first = xMajor ? minor * s.stride + a : a * s.stride + minor;
    const qsizetype step = (xMajor ? 1 : s.stride) << shift;
    QRgb* pixel = s.bits + first;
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
[[gnu::noinline]] void SlantedLine(const ImageArea& s, int x1, int y1, int x2, int y2, bool dotted,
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

// Every line but a thin solid one along a row or a column.
[[gnu::noinline]] void OtherLine(const ImageArea& s, int x1, int y1, int x2, int y2, bool dotted,
                                 int width, QRgb value) {
    if (s.Empty()) {
        return;
    }
    const int w = dotted ? 1 : width;
    if (x1 == x2 || y1 == y2) {
        AxisLine(s, x1, y1, x2, y2, dotted, w, value);
        return;
    }
    SlantedLine(s, x1, y1, x2, y2, dotted, w, value);
}

}  // namespace

QImage MakeBackingImage(int width, int height) {
    if (width <= 0 || height <= 0) {
        return QImage();
    }
    constexpr qsizetype Line = 64;  // bytes of a cache line
    qsizetype bytes = (static_cast<qsizetype>(width) * 4 + Line - 1) / Line * Line;
    if ((bytes / Line) % 2 == 0) {
        bytes += Line;  // an odd number of lines a row reaches every set in turn
    }
    const auto size = static_cast<std::size_t>(bytes) * static_cast<std::size_t>(height);
    auto* pixels = static_cast<uchar*>(std::aligned_alloc(Line, size));
    if (pixels == nullptr) {
        return QImage(width, height, QImage::Format_RGB32);
    }
    return QImage(
        pixels, width, height, bytes, QImage::Format_RGB32, [](void* p) { std::free(p); }, pixels);
}

ImageDeviceContext::ImageDeviceContext(QImage& image) : ImageDeviceContext(image, SystemFont()) {}

ImageDeviceContext::ImageDeviceContext(QImage& image, const QFont& font)
    : image_(image), texts_(&TextsOf(font)) {
    if (image_.format() != QImage::Format_RGB32 && image_.format() != QImage::Format_ARGB32) {
        image_ = image_.convertToFormat(QImage::Format_RGB32);
    }
    if (!image_.isNull()) {
        bits_ = reinterpret_cast<QRgb*>(image_.bits());
        stride_ = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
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

// Only this file draws, so the area is made inline in each call.
inline ImageArea ImageDeviceContext::Area() const {
    return {bits_, stride_, clipLeft_, clipTop_, clipRight_, clipBottom_};
}

void ImageDeviceContext::SetTextColor(Rgb colour) {
    text_ = ToQRgb(colour);
}

void ImageDeviceContext::SetBkColor(Rgb colour) {
    bk_ = ToQRgb(colour);
}

void ImageDeviceContext::TextOut(int x, int y, std::string_view text) {
    const ImageArea s = Area();
    if (text.empty() || s.Empty()) {
        return;
    }
    // The cell in the background colour with the glyphs over it, a row at a time; the glyphs
    // stay inside their cell, as opaque text always did.
    const TextCell& cell = texts_->Cell(text, text_, bk_);
    const auto [x0, x1, y0, y1] = Clipped(s, x, y, cell.width, cell.height);
    if (x0 >= x1) {
        return;
    }
    CopyRows(s.Row(y0) + x0, s.stride, cell.pixels.data() + (y0 - y) * cell.width + (x0 - x),
             cell.width, y1 - y0, x1 - x0);
}

void ImageDeviceContext::DrawLine(int x1, int y1, int x2, int y2, int penStyle, int penWidth,
                                  Rgb colour) {
    // Solid lines along a row or a column (ticks, bars, grid lines), thousands a paint, take
    // the shortest way: the other lines go out of line, so that these pay for none of their
    // registers.
    if (penStyle != PenDotted && (x1 == x2 || y1 == y2)) {
        if (penWidth <= 1) {
            ThinAxisLine(Area(), x1, y1, x2, y2, ToQRgb(colour));
        } else {
            WideAxisLine(Area(), x1, y1, x2, y2, penWidth, ToQRgb(colour));
        }
        return;
    }
    OtherLine(Area(), x1, y1, x2, y2, penStyle == PenDotted, std::max(penWidth, 1), ToQRgb(colour));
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
    const ImageArea s = Area();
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
    // Row by row, each row's left edge, inside and right edge in turn (the top and bottom
    // edges' rows whole): each pixel written once, and each row while it is in the cache,
    // where the edges down the sides after the inside would find it gone.
    const QRgb grey = ToQRgb(colour::LightGrey);
    const long long outerLeft = l + low;
    const long long outerRight = r + high;  // exclusive
    const long long innerLeft = l + high + 1;
    const long long innerRight = r - 1 + low;  // exclusive
    const long long innerTop = t + high + 1;
    const long long innerBottom = b - 1 + low;  // exclusive
    const auto span = [&](QRgb* row, long long x0, long long x1, QRgb pixel) {
        x0 = std::max<long long>(x0, s.left);
        x1 = std::min<long long>(x1, s.right);
        if (x0 < x1) {
            FillSpan(row + x0, x1 - x0, pixel);
        }
    };
    const long long y1 = std::min<long long>(b + high, s.bottom);
    for (long long y = std::max<long long>(t + low, s.top); y < y1; ++y) {
        QRgb* row = s.Row(y);
        if (y < innerTop || y >= innerBottom) {
            span(row, outerLeft, outerRight, value);
            continue;
        }
        span(row, outerLeft, innerLeft, value);
        span(row, innerLeft, innerRight, grey);
        span(row, innerRight, outerRight, value);
    }
}

void ImageDeviceContext::DrawBoxOutline(int x1, int y1, int x2, int y2, int penWidth, Rgb colour) {
    DrawLine(x1, y1, x2, y1, PenSolid, penWidth, colour);
    DrawLine(x2, y1, x2, y2, PenSolid, penWidth, colour);
    DrawLine(x2, y2, x1, y2, PenSolid, penWidth, colour);
    DrawLine(x1, y2, x1, y1, PenSolid, penWidth, colour);
}

void ImageDeviceContext::DrawPicture(Picture picture, int x, int y) {
    const ImageArea s = Area();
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

QImage IndexedWhereFewColours(const QImage& image) {
    if (image.format() == QImage::Format_Indexed8 || image.isNull() || image.hasAlphaChannel()) {
        return image;  // already indexed, or with a transparency the table would drop
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    // The colours seen, by a hash of the colour, in a table twice the largest palette.
    constexpr std::size_t Slots = 512;
    std::array<QRgb, Slots> seen{};
    std::array<int, Slots> indexOf;
    indexOf.fill(-1);
    // The index of a colour, taking it into the table when it is new; -1 when the table is
    // full.
    const auto indexOfColour = [&](QRgb pixel) {
        std::size_t at = (pixel * 0x9e3779b1u) >> 23;  // 9 bits
        while (indexOf[at] >= 0 && seen[at] != pixel) {
            at = (at + 1) % Slots;
        }
        if (indexOf[at] < 0) {
            if (colours.size() == 256) {
                return -1;
            }
            seen[at] = pixel;
            indexOf[at] = static_cast<int>(colours.size());
            colours.push_back(pixel);
        }
        return indexOf[at];
    };
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* to = indexed.scanLine(y);
        // A run of one colour at a time: the windows are mostly runs.
        for (int x = 0; x < width;) {
            const QRgb pixel = from[x];
            const int index = indexOfColour(pixel | 0xff000000u);
            if (index < 0) {
                return image;  // more than a palette holds
            }
            int end = x + 1;
            while (end < width && from[end] == pixel) {
                ++end;
            }
            std::memset(to + x, index, static_cast<std::size_t>(end - x));
            x = end;
        }
    }
    indexed.setColorTable(colours);
    return indexed;
}

QByteArray PngBytes(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Quality 80 is zlib's fastest level: the windows' flat colours compress well at any.
    if (!IndexedWhereFewColours(image).save(&buffer, "PNG", 80)) {
        return {};
    }
    return png;
}

}  // namespace keno
