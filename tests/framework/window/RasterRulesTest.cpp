// Random drawing calls through the image device context and through a plain pixel-by-pixel
// drawing of the same raster rules, compared image against image.

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>

#include "framework/window/ImageDeviceContext.h"
#include "framework/window/SystemFont.h"

namespace keno {
namespace {

// qRgb sets the alpha to 255, the form in which an RGB32 image returns its pixels.
QRgb ToQRgb(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

// The raster rules drawn the slow, obvious way: one pixel at a time, every step of every
// line walked and every square stamped in full.
class StepByStep {
  public:
    StepByStep(QImage& image, int left, int top, int right, int bottom)
        : image_(image), left_(left), top_(top), right_(right), bottom_(bottom) {}

    // Takes one step per pixel along the longer axis and rounds the position on the other. A
    // one-pixel line leaves out its end point, while a wider one stamps a square there too.
    // Example: (0, 0) to (5, 2) at width 1 has n = 5 and plots (0, 0), (1, 0), (2, 1), (3, 1) and
    // (4, 2).
    void Line(int x1, int y1, int x2, int y2, int style, int width, QRgb colour) {
        const bool dotted = style == PenDotted;
        // A dotted line is one pixel wide whatever width is passed, and a solid line of width 0 is
        // drawn as width 1.
        const int w = dotted ? 1 : std::max(width, 1);
        // Widened before subtracting, so ends far apart cannot overflow int; the product i *
        // across below needs the room as well.
        const long long dx = static_cast<long long>(x2) - x1;
        const long long dy = static_cast<long long>(y2) - y1;
        const long long n = std::max(std::llabs(dx), std::llabs(dy));
        const bool xMajor = std::llabs(dx) >= std::llabs(dy);
        // With both ends equal n is 0: a thin line gets last = -1 and draws nothing, a wide one
        // gets last = 0 and stamps a single square.
        const long long last = w == 1 ? n - 1 : n;
        for (long long i = 0; i <= last; ++i) {
            const long long along = xMajor ? dx : dy;
            const long long across = xMajor ? dy : dx;
            const long long major = (along < 0 ? -i : i);
            // The test for 0 avoids dividing by zero for that single square. i is never negative,
            // so the sign of the result comes from across alone.
            const long long minor = n == 0 ? 0 : RoundDiv(i * across, n);
            const long long x = x1 + (xMajor ? major : minor);
            const long long y = y1 + (xMajor ? minor : major);
            if (w == 1) {
                // Dots fall on the even steps counted from the start, so direction matters: from x
                // = 0 to 4 they are at 0 and 2, from 4 to 0 at 4 and 2.
                if (!dotted || i % 2 == 0) {
                    Plot(x, y, colour);
                }
            } else {
                Square(x, y, w, colour);
            }
        }
    }

    // Accepts the corners in any order. Right and bottom are exclusive, so a box with left equal
    // to right, or top equal to bottom, draws nothing, not even a border.
    void FilledBox(int left, int top, int right, int bottom, int width, QRgb colour) {
        if (left > right) {
            std::swap(left, right);
        }
        if (top > bottom) {
            std::swap(top, bottom);
        }
        // The inside is filled first, in light grey whatever the border colour, because a wide
        // border reaches inwards and has to lie on top.
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                Plot(x, y, ToQRgb(colour::LightGrey));
            }
        }
        const int w = std::max(width, 1);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                // Each border pixel is stamped as a square, so a wide border also grows outwards:
                // with width 3, a box from 10 to 20 has its border on columns 10 and 19 and covers
                // columns 9 to 20.
                if (x == left || x == right - 1 || y == top || y == bottom - 1) {
                    Square(x, y, w, colour);
                }
            }
        }
    }

    // Walks the four sides as one closed path. Each thin side omits its end point, but the next
    // side starts there, so no corner is missing. Unlike FilledBox, the column x2 and the row y2
    // belong to the drawing, and the inside is left untouched.
    void Outline(int x1, int y1, int x2, int y2, int width, QRgb colour) {
        Line(x1, y1, x2, y1, PenSolid, width, colour);
        Line(x2, y1, x2, y2, PenSolid, width, colour);
        Line(x2, y2, x1, y2, PenSolid, width, colour);
        Line(x1, y2, x1, y1, PenSolid, width, colour);
    }

    // Draws the text in black on white in a cell of its own, then copies the cell with ink for the
    // text and paper for the rest. The paper covers the full advance width and font height, and
    // (x, y) is the cell's top left corner, not the baseline.
    void Text(int x, int y, const std::string& text, QRgb ink, QRgb paper) {
        const QString str = QString::fromLatin1(text.c_str());
        const QFontMetrics metrics(SystemFont());
        const int width = metrics.horizontalAdvance(str);
        const int height = metrics.height();
        if (width <= 0) {
            return;
        }
        QImage cell(width, height, QImage::Format_RGB32);
        cell.fill(Qt::white);
        QPainter painter(&cell);
        // Without antialiasing a pixel is either text or ground. Grey edge pixels would all count
        // as ink in the copy below.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(SystemFont());
        painter.setPen(Qt::black);
        painter.drawText(0, metrics.ascent(), str);
        painter.end();
        for (int cy = 0; cy < height; ++cy) {
            for (int cx = 0; cx < width; ++cx) {
                Plot(x + cx, y + cy, cell.pixel(cx, cy) == qRgb(255, 255, 255) ? paper : ink);
            }
        }
    }

    // Alpha is used as a mask, not for blending: a pixel with alpha 0 leaves the image as it was,
    // and any other is plotted fully opaque.
    void Picture(const QImage& picture, int x, int y) {
        for (int py = 0; py < picture.height(); ++py) {
            for (int px = 0; px < picture.width(); ++px) {
                const QRgb pixel = picture.pixel(px, py);
                if (qAlpha(pixel) != 0) {
                    Plot(x + px, y + py, pixel | 0xff000000u);
                }
            }
        }
    }

  private:
    // Rounds to the nearest whole number, halves away from zero; den must be positive. Integer
    // division cuts towards zero, so a negative num is negated first and its result negated back:
    // 1/2 gives (2 + 2) / 4 = 1, -1/2 gives -1, and 1/3 gives 5 / 6 = 0.
    static long long RoundDiv(long long num, long long den) {
        return num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
    }

    // An even width has no middle pixel, and the extra one goes to the left and top: width 3
    // covers x - 1 to x + 1, width 4 covers x - 2 to x + 1.
    void Square(long long x, long long y, int w, QRgb colour) {
        for (long long sy = y - w / 2; sy <= y + (w - 1 - w / 2); ++sy) {
            for (long long sx = x - w / 2; sx <= x + (w - 1 - w / 2); ++sx) {
                Plot(sx, sy, colour);
            }
        }
    }

    // All drawing ends here, so the clip is applied in one place. The clip's right and bottom are
    // exclusive, and since it may reach past the image, the image bounds are tested too. The casts
    // come after these tests, when the values are known to fit an int.
    void Plot(long long x, long long y, QRgb colour) {
        if (x >= left_ && x < right_ && y >= top_ && y < bottom_ && x >= 0 && x < image_.width() &&
            y >= 0 && y < image_.height()) {
            image_.setPixel(static_cast<int>(x), static_cast<int>(y), colour);
        }
    }

    QImage& image_;
    int left_, top_, right_, bottom_;
};

constexpr int Width = 200;
constexpr int Height = 150;
constexpr int Seeds = 24;
constexpr int CallsPerSeed = 200;

constexpr std::array<Rgb, 8> Colours{colour::Red,   colour::Blue,     colour::DarkGreen,
                                     colour::Black, colour::Yellow,   colour::Purple,
                                     colour::Cyan,  colour::LightGrey};
const std::array<std::string, 6> Texts{"Tested Number:",
                                       "17",
                                       "  Past 6 Months - 182 Draws",
                                       "0",
                                       " 999",
                                       "Wednesday January  1, 1997"};

// One seed's calls, drawn through both; after is called after every call with its text.
template <typename After>
void DrawSeed(unsigned seed, QImage& fast, QImage& slow, After after) {
    std::mt19937 random(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // Coordinates around the image, so that every edge is crossed.
    auto x = [&] { return pick(-30, Width + 30); };
    auto y = [&] { return pick(-30, Height + 30); };
    auto colourOf = [&] { return Colours[static_cast<std::size_t>(pick(0, Colours.size() - 1))]; };

    // Both images start from the same ground, so a difference can come only from this run's calls,
    // also when the images were used before.
    fast.fill(qRgb(1, 2, 3));
    slow.fill(qRgb(1, 2, 3));
    // Most seeds clip to a rectangle that may itself reach past the image.
    int left = 0, top = 0, right = Width, bottom = Height;
    // Seeds divisible by 4 keep the whole image as their clip: 6 of the 24. For the others left is
    // at most 100 and right at least 100, with 75 as the same limit for top and bottom, so a clip
    // is never inverted.
    if (seed % 4 != 0) {
        left = pick(-10, Width / 2);
        top = pick(-10, Height / 2);
        right = pick(Width / 2, Width + 10);
        bottom = pick(Height / 2, Height + 10);
    }
    ImageDeviceContext dc(fast);
    dc.SetClip(left, top, right, bottom);
    StepByStep reference(slow, left, top, right, bottom);
    // The device context keeps its text colours between calls, while the reference takes them with
    // each text, so they are held here to give both the same.
    Rgb ink = colour::Black;
    Rgb paper = colour::LightGrey;

    for (int call = 0; call < CallsPerSeed; ++call) {
        // Kinds 0 to 5 are lines, 6 filled boxes, 7 outlines, 8 texts and 9 pictures, so about six
        // calls in ten are lines.
        const int kind = pick(0, 9);
        // Covers width 0, which counts as 1, and both odd and even squares.
        const int width = pick(0, 4);
        const Rgb colour = colourOf();
        std::string text;
        if (kind <= 5) {
            // Each coordinate is picked in a statement of its own. As arguments of one call they
            // could be picked in any order, since C++ leaves that order open.
            const int x1 = x();
            const int y1 = y();
            int x2 = x();
            int y2 = y();
            switch (pick(0, 5)) {
                case 0:
                    y2 = y1;
                    break;  // horizontal
                case 1:
                    x2 = x1;
                    break;  // vertical
                case 2: {   // 45 degrees
                    const int d = pick(-40, 40);
                    x2 = x1 + d;
                    // The sign picks one of the two diagonals; d may be 0, which gives a line of
                    // no length.
                    y2 = y1 + (pick(0, 1) == 0 ? d : -d);
                    break;
                }
                case 3:  // short, as the trend's segments
                    x2 = x1 + pick(-2, 2);
                    y2 = y1 + pick(-4, 4);
                    break;
                case 4:  // long, far outside
                    x2 = x1 + pick(-3000, 3000);
                    y2 = y1 + pick(-3000, 3000);
                    break;
                default:
                    break;
            }
            // PenDotted stands twice to come up more often. The reference draws every style other
            // than PenDotted as a solid line.
            const int style = std::array{PenSolid, PenDotted, PenDotted, 1}[pick(0, 3)];
            dc.DrawLine(x1, y1, x2, y2, style, width, colour);
            reference.Line(x1, y1, x2, y2, style, width, ToQRgb(colour));
            text = "DrawLine(" + std::to_string(x1) + ", " + std::to_string(y1) + ", " +
                   std::to_string(x2) + ", " + std::to_string(y2) + ", style " +
                   std::to_string(style) + ", width " + std::to_string(width) + ")";
        } else if (kind <= 7) {
            const int x1 = x();
            const int y1 = y();
            // In about one of three picks the second corner is within 3 pixels of the first on
            // that axis, which brings up empty, very thin and reversed boxes that random corners
            // would rarely give.
            const int x2 = pick(0, 2) == 0 ? x1 + pick(-3, 3) : x();
            const int y2 = pick(0, 2) == 0 ? y1 + pick(-3, 3) : y();
            if (kind == 6) {
                dc.DrawFilledBox(x1, y1, x2, y2, width, colour);
                reference.FilledBox(x1, y1, x2, y2, width, ToQRgb(colour));
                text = "DrawFilledBox(";
            } else {
                dc.DrawBoxOutline(x1, y1, x2, y2, width, colour);
                reference.Outline(x1, y1, x2, y2, width, ToQRgb(colour));
                text = "DrawBoxOutline(";
            }
            text += std::to_string(x1) + ", " + std::to_string(y1) + ", " + std::to_string(x2) +
                    ", " + std::to_string(y2) + ", width " + std::to_string(width) + ")";
        } else if (kind == 8) {
            ink = colourOf();
            paper = colourOf();
            dc.SetTextColor(ink);
            dc.SetBkColor(paper);
            // One branch is an array element and the other a temporary, so the result is a
            // temporary string; binding it to a const reference keeps it alive to the end of this
            // block.
            const std::string& label =
                pick(0, 1) == 0 ? Texts[static_cast<std::size_t>(pick(0, Texts.size() - 1))]
                                : std::to_string(pick(0, 99999));
            // Moved 40 to the left, so that texts start between -70 and 190 and are more often cut
            // by the left edge.
            const int tx = x() - 40;
            const int ty = y();
            dc.TextOut(tx, ty, label);
            reference.Text(tx, ty, label, ToQRgb(ink), ToQRgb(paper));
            text = "TextOut(" + std::to_string(tx) + ", " + std::to_string(ty) + ", \"" + label +
                   "\")";
        } else {
            const bool logo = pick(0, 3) == 0;
            const int px = logo ? pick(-340, Width) : x();
            const int py = logo ? pick(-175, Height) : y();
            dc.DrawPicture(logo ? Picture::Logo : Picture::Icon, px, py);
            reference.Picture(logo ? LogoImage() : IconImage(), px, py);
            text = std::string("DrawPicture(") + (logo ? "logo" : "icon") + ", " +
                   std::to_string(px) + ", " + std::to_string(py) + ")";
        }
        if (!after(text)) {
            return;
        }
    }
}

// The first pixel where the images differ, as text; empty when they are the same.
std::string FirstDifference(const QImage& fast, const QImage& slow) {
    for (int y = 0; y < fast.height(); ++y) {
        for (int x = 0; x < fast.width(); ++x) {
            if (fast.pixel(x, y) != slow.pixel(x, y)) {
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       QString::number(fast.pixel(x, y), 16).toStdString() + ", the rules give " +
                       QString::number(slow.pixel(x, y), 16).toStdString();
            }
        }
    }
    return "";
}

TEST(RasterRulesTest, RandomCallsDrawWhatThePixelByPixelRulesDraw) {
    QImage fast(Width, Height, QImage::Format_RGB32);
    QImage slow(Width, Height, QImage::Format_RGB32);
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        // The first pass draws the whole seed and compares once at its end. Comparing after each
        // call is left to the replay, which runs only for a seed that failed.
        DrawSeed(seed, fast, slow, [](const std::string&) { return true; });
        if (fast == slow) {
            continue;
        }
        // Replays the seed to name the first call that drew differently.
        std::string culprit;
        DrawSeed(seed, fast, slow, [&](const std::string& call) {
            const std::string difference = FirstDifference(fast, slow);
            if (difference.empty()) {
                return true;
            }
            culprit = call + ": pixel " + difference;
            return false;
        });
        // The failure is not fatal, so later seeds still run and each failing one is named.
        ADD_FAILURE() << "seed " << seed << ": " << culprit;
    }
}

}  // namespace
}  // namespace keno
