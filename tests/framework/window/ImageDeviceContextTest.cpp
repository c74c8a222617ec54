/*
 * Checks drawing on a QImage pixel by pixel. The fixture fills an image with a colour that no call
 * uses, lets the device context draw, and collects the changed coordinates into a set to compare
 * with a hand-written one, so both missing and stray pixels show. Text is compared with font
 * metrics and with what QPainter draws, also from several threads at once, and padded images are
 * compared with plain ones. The remaining tests cover the two pictures, the system font, the
 * colour names and the context that records calls instead of drawing.
 */
#include "framework/window/ImageDeviceContext.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/core/Colours.h"
#include "framework/core/RecordingDeviceContext.h"
#include "framework/window/SystemFont.h"

namespace keno {
namespace {

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

// A colour no drawing call uses, so every changed pixel shows.
constexpr Rgb kUntouched{1, 2, 3};

// Alpha is dropped, so comparisons through this helper look at red, green and blue only.
Rgb At(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return Rgb{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
               static_cast<std::uint8_t>(qBlue(p))};
}

// Both far edges belong to the set: Rect(10, 10, 14, 13) is 5 by 4, or 20 pixels. DrawFilledBox
// leaves out its right and bottom, so the expected sets below are one less than the arguments of
// that call.
PixelSet Rect(int left, int top, int right, int bottom) {  // inclusive
    PixelSet set;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            set.insert({x, y});
        }
    }
    return set;
}

// Each test gets a fresh 640 by 440 image. A test that draws several separate pictures must refill
// it with kUntouched in between, or Changed would still report the earlier ones.
class ImageDeviceContextTest : public ::testing::Test {
  protected:
    ImageDeviceContextTest() : image_(640, 440, QImage::Format_RGB32), dc_(image_) {
        image_.fill(qRgb(kUntouched.r, kUntouched.g, kUntouched.b));
    }

    // Scans the whole image, so a stray pixel far from the drawing is found as well. A pixel drawn
    // in exactly kUntouched would be missed, which is why that colour must stay out of the drawing
    // calls.
    PixelSet Changed() const {
        PixelSet set;
        for (int y = 0; y < image_.height(); ++y) {
            for (int x = 0; x < image_.width(); ++x) {
                if (At(image_, x, y) != kUntouched) {
                    set.insert({x, y});
                }
            }
        }
        return set;
    }

    // Comparing this set with Changed tells whether a drawing used one colour throughout or left
    // other shades behind.
    PixelSet ChangedTo(Rgb colour) const {
        PixelSet set;
        for (const Pixel& p : Changed()) {
            if (At(image_, p.first, p.second) == colour) {
                set.insert(p);
            }
        }
        return set;
    }

    // The image must be declared before the context, because members are constructed in this order
    // and dc_ is built from image_.
    QImage image_;
    ImageDeviceContext dc_;
};

// The coordinates are passed to DrawLine as they stand, while expected lists the pixels that must
// change, with no others.
struct LineCase {
    const char* name;
    int x1, y1, x2, y2, style, width;
    PixelSet expected;
};

// Thin lines leave out their end point, and wide ones stamp a square on each step including the
// last. So a thin line of zero length draws nothing, while one of width 3 leaves a 3 by 3 square.
TEST_F(ImageDeviceContextTest, LinesLandOnTheExactPixels) {
    // The shallow slope moves 2 rows in 6 steps, and the row offsets 0, 0.33, 0.67, 1, 1.33 and
    // 1.67 round to 0, 0, 1, 1, 1 and 2. In the steep case the column offset 0.5 at the third step
    // rounds to 1, giving 6. An even width has no centre pixel: width 2 covers the point and its
    // neighbour before it, so a line along row 10 fills rows 9 and 10.
    const std::vector<LineCase> cases = {
        {"horizontal, end point left out",
         10,
         10,
         14,
         10,
         PenSolid,
         1,
         {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
        {"right to left", 14, 10, 10, 10, PenSolid, 1, {{14, 10}, {13, 10}, {12, 10}, {11, 10}}},
        {"diagonal", 10, 10, 14, 14, PenSolid, 1, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
        {"shallow slope",
         20,
         20,
         26,
         22,
         PenSolid,
         1,
         {{20, 20}, {21, 20}, {22, 21}, {23, 21}, {24, 21}, {25, 22}}},
        {"steep upwards", 5, 30, 6, 26, PenSolid, 1, {{5, 30}, {5, 29}, {6, 28}, {6, 27}}},
        {"width 0 is one pixel", 10, 10, 13, 10, PenSolid, 0, {{10, 10}, {11, 10}, {12, 10}}},
        {"zero length thin draws nothing", 10, 10, 10, 10, PenSolid, 1, {}},
        {"dotted: on, off, on ...",
         10,
         20,
         20,
         20,
         PenDotted,
         1,
         {{10, 20}, {12, 20}, {14, 20}, {16, 20}, {18, 20}}},
        {"wide dotted is thin dotted",
         10,
         20,
         15,
         20,
         PenDotted,
         3,
         {{10, 20}, {12, 20}, {14, 20}}},
        {"width 3 vertical bar covers both ends", 40, 355, 40, 300, PenSolid, 3,
         Rect(39, 299, 41, 356)},
        {"width 2 leans up and left", 10, 10, 20, 10, PenSolid, 2, Rect(9, 9, 20, 10)},
        {"width 3 zero length is one square", 50, 50, 50, 50, PenSolid, 3, Rect(49, 49, 51, 51)},
        {"width 5", 100, 100, 103, 100, PenSolid, 5, Rect(98, 98, 105, 102)},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one image, and several lie on the same pixels, so each starts from a
        // clean fill.
        image_.fill(qRgb(kUntouched.r, kUntouched.g, kUntouched.b));
        dc_.DrawLine(c.x1, c.y1, c.x2, c.y2, c.style, c.width, colour::Red);
        // The first comparison finds missing or extra pixels, and the second shows that each of
        // them is pure red, with no blended edge.
        EXPECT_EQ(Changed(), c.expected);
        EXPECT_EQ(ChangedTo(colour::Red), c.expected);
    }
}

// The walk visits (10,10), (11,11) and (12,12), end point included, and puts a 3 by 3 square on
// each. The set merges the overlaps, so 27 stamped pixels become 19.
TEST_F(ImageDeviceContextTest, WideDiagonalStampsSquaresAlongTheWalk) {
    dc_.DrawLine(10, 10, 12, 12, PenSolid, 3, colour::Blue);
    PixelSet expected;
    for (int i = 0; i <= 2; ++i) {
        const PixelSet square = Rect(9 + i, 9 + i, 11 + i, 11 + i);
        expected.insert(square.begin(), square.end());
    }
    EXPECT_EQ(Changed(), expected);
}

TEST_F(ImageDeviceContextTest, FilledBoxFrameOfAScreen) {
    dc_.DrawFilledBox(1, 1, 637, 439, 3, colour::Red);
    // Edge pixels are columns 1 and 636, rows 1 and 438; a 3-pixel pen covers one either side.
    for (int x : {0, 1, 2, 635, 636, 637}) {
        EXPECT_EQ(At(image_, x, 200), colour::Red) << "x=" << x;
    }
    for (int y : {0, 1, 2, 437, 438, 439}) {
        EXPECT_EQ(At(image_, 300, y), colour::Red) << "y=" << y;
    }
    // These are the first pixels inside the frame on the left, right, top and bottom, where the
    // fill must begin directly without a gap.
    EXPECT_EQ(At(image_, 3, 200), colour::LightGrey);
    EXPECT_EQ(At(image_, 634, 200), colour::LightGrey);
    EXPECT_EQ(At(image_, 300, 3), colour::LightGrey);
    EXPECT_EQ(At(image_, 300, 436), colour::LightGrey);
    EXPECT_EQ(At(image_, 0, 0), colour::Red);
    EXPECT_EQ(At(image_, 637, 439), colour::Red);
    // The frame ends at column 637, so the last two columns of the image keep their old colour.
    for (int y = 0; y < 440; ++y) {
        ASSERT_EQ(At(image_, 638, y), kUntouched) << "y=" << y;
        ASSERT_EQ(At(image_, 639, y), kUntouched) << "y=" << y;
    }
    // The grey area is checked as an exact set, so a hole in the fill or grey spilling past the
    // frame would fail here.
    EXPECT_EQ(ChangedTo(colour::LightGrey), Rect(3, 3, 634, 436));
}

// Right 15 and bottom 14 are exclusive, so the outline runs on columns 10 and 14 and rows 10 and
// 13. Of the 20 pixels, 14 are border and 6 are fill.
TEST_F(ImageDeviceContextTest, FilledBoxWithThinPenOutlinesItsOutermostPixels) {
    dc_.DrawFilledBox(10, 10, 15, 14, 1, colour::Blue);
    PixelSet border = Rect(10, 10, 14, 13);
    for (const Pixel& p : Rect(11, 11, 13, 12)) {
        border.erase(p);
    }
    EXPECT_EQ(ChangedTo(colour::Blue), border);
    EXPECT_EQ(ChangedTo(colour::LightGrey), Rect(11, 11, 13, 12));
    EXPECT_EQ(Changed(), Rect(10, 10, 14, 13));
}

// Here right and bottom are drawn on, unlike in DrawFilledBox: the outline includes column 20 and
// row 15. Each corner must be present even though a thin line leaves out its own end point.
TEST_F(ImageDeviceContextTest, OutlinePathClosesAllFourCorners) {
    dc_.DrawBoxOutline(10, 10, 20, 15, 1, colour::Green);
    PixelSet expected = Rect(10, 10, 20, 15);
    for (const Pixel& p : Rect(11, 11, 19, 14)) {
        expected.erase(p);
    }
    EXPECT_EQ(Changed(), expected);

    image_.fill(qRgb(kUntouched.r, kUntouched.g, kUntouched.b));
    dc_.DrawBoxOutline(10, 10, 20, 15, 3, colour::Green);
    // A pen of width 3 reaches one pixel to either side of the path, so the outer edge grows to
    // 9..21 by 9..16 and the hole shrinks to 12..18 by 12..13.
    expected = Rect(9, 9, 21, 16);
    for (const Pixel& p : Rect(12, 12, 18, 13)) {
        expected.erase(p);
    }
    EXPECT_EQ(Changed(), expected);
}

TEST_F(ImageDeviceContextTest, ClipKeepsEverythingOutsideUntouched) {
    // The clip's right and bottom are exclusive: column 636 and row 393 can still change, column
    // 637 and row 394 cannot. The calls that follow each cross at least one edge of it.
    dc_.SetClip(3, 3, 637, 394);
    dc_.DrawFilledBox(1, 1, 637, 439, 3, colour::Red);
    dc_.DrawLine(0, 380, 639, 389, PenSolid, 3, colour::Blue);
    dc_.SetBkColor(colour::Yellow);
    // Two spaces have no ink, so this draws a plain yellow cell. It starts at row 388 and is cut
    // by the clip, which makes rows 393 and 394 easy to tell apart below.
    dc_.TextOut(300, 388, "  ");
    dc_.TextOut(400, 385, "Exit");  // its letters cross the clip's bottom edge
    dc_.DrawPicture(Picture::Logo, 500, 300);

    for (const Pixel& p : Changed()) {
        ASSERT_TRUE(p.first >= 3 && p.first < 637 && p.second >= 3 && p.second < 394)
            << p.first << "," << p.second;
    }
    // The box's frame covers columns and rows 0 to 2, which the clip removes, so the first visible
    // pixel is already fill. On the right the frame spans 635 to 637 and loses only its last
    // column.
    EXPECT_EQ(At(image_, 3, 3), colour::LightGrey);
    EXPECT_EQ(At(image_, 635, 100), colour::Red);
    EXPECT_EQ(At(image_, 636, 100), colour::Red);
    EXPECT_EQ(At(image_, 300, 393), colour::Yellow);
    EXPECT_EQ(At(image_, 300, 394), kUntouched);
    EXPECT_EQ(At(image_, 400, 393), colour::Yellow);
}

TEST_F(ImageDeviceContextTest, DrawingOffTheImageIsClippedSilently) {
    // A steep regression line reaching above the top edge.
    dc_.DrawLine(573, -41, 592, 161, PenSolid, 3, colour::Red);
    // The line moves 19 columns over 202 rows. Row 0 is step 41, where the offset 41 * 19 / 202 is
    // about 3.86 and rounds to 4, giving column 577. Starting the walk at the image edge with a
    // fresh slope would shift it.
    EXPECT_EQ(At(image_, 577, 0), colour::Red);
    EXPECT_EQ(At(image_, 591, 160), colour::Red);

    // The frame lies wholly outside the image, so just the fill is visible and it covers all that
    // was drawn before.
    dc_.DrawFilledBox(-50, -50, 700, 500, 5, colour::Purple);
    EXPECT_EQ(ChangedTo(colour::LightGrey), Rect(0, 0, 639, 439));
    // The path runs one pixel outside the image on each side. Only the inner third of the pen
    // falls on it, colouring columns 0 and 639 and rows 0 and 439 and leaving column 1 grey.
    dc_.DrawBoxOutline(-1, -1, 640, 440, 3, colour::Cyan);
    for (const Pixel& p : {Pixel{0, 200}, Pixel{639, 200}, Pixel{320, 0}, Pixel{320, 439}}) {
        EXPECT_EQ(At(image_, p.first, p.second), colour::Cyan) << p.first << "," << p.second;
    }
    EXPECT_EQ(At(image_, 1, 200), colour::LightGrey);

    // Far-away end points: only the visible steps are walked.
    dc_.DrawLine(0, 5, 1000000000, 6, PenSolid, 3, colour::Green);
    // Over the visible part the line has hardly left row 5, so a pen of width 3 covers rows 4 to 6
    // and row 7 stays grey.
    EXPECT_EQ(At(image_, 320, 6), colour::Green);
    EXPECT_EQ(At(image_, 320, 7), colour::LightGrey);
    // The two ends are 1073741823 + 1073741824 = 2147483647 apart, exactly the largest int, so
    // this is the longest span whose length still fits in one.
    dc_.DrawLine(INT_MIN / 2, 10, INT_MAX / 2, 10, PenSolid, 1, colour::Blue);
    EXPECT_EQ(At(image_, 639, 10), colour::Blue);
    dc_.DrawLine(-1000, -1000, 2000, 3000, PenDotted, 1, colour::Blue);
    dc_.TextOut(-5, -5, "Tested Number:");
    dc_.TextOut(630, 435, "Present->");
    dc_.DrawPicture(Picture::Logo, -100, -100);
    dc_.DrawPicture(Picture::Logo, 600, 400);
    // With its corner at (-100, -100), the logo shows its pixel (100, 100) at the image's origin.
    // It is drawn after the text at (-5, -5) and so covers it there. The mask sets the alpha byte,
    // which an RGB32 image reads back as 255.
    EXPECT_EQ(image_.pixel(0, 0), LogoImage().pixel(100, 100) | 0xff000000u);

    // A null image has no pixels to write to, so each kind of call has to return without touching
    // it.
    QImage empty;
    ImageDeviceContext onEmpty(empty);
    onEmpty.DrawLine(0, 0, 10, 10, PenSolid, 3, colour::Red);
    onEmpty.DrawFilledBox(0, 0, 10, 10, 3, colour::Red);
    onEmpty.TextOut(0, 0, "x");
    onEmpty.DrawPicture(Picture::Icon, 0, 0);
    EXPECT_TRUE(empty.isNull());
}

TEST_F(ImageDeviceContextTest, OpaqueTextFillsItsCellAndNothingElse) {
    const std::string text = "Past 6 Months - 182 Draws";
    const QFontMetrics metrics(SystemFont());
    // The expected cell comes from the font's own metrics and not from fixed numbers: the advance
    // width of the text by the font's height.
    const int width = metrics.horizontalAdvance(QString::fromLatin1(text.c_str()));
    const int height = metrics.height();
    ASSERT_GT(width, 0);

    dc_.SetTextColor(colour::DarkRed);
    dc_.SetBkColor(colour::LightGrey);
    dc_.TextOut(425, 5, text);

    const PixelSet cell = Rect(425, 5, 425 + width - 1, 5 + height - 1);
    EXPECT_EQ(Changed(), cell);
    const PixelSet ink = ChangedTo(colour::DarkRed);
    const PixelSet paper = ChangedTo(colour::LightGrey);
    // Ink and paper together must account for the whole cell. An antialiased glyph would add
    // shades that belong to neither and make the sum fall short.
    EXPECT_EQ(ink.size() + paper.size(), cell.size()) << "no antialiasing shades";
    EXPECT_GT(ink.size(), 100u);
    EXPECT_GT(paper.size(), ink.size());
    // Glyphs sit on the baseline: the digits reach it, only descenders pass below it.
    const int baseline = 5 + metrics.ascent();
    // The baseline is the cell's top plus the ascent, and the last row above it is baseline - 1.
    // Finding ink there shows that the glyphs are not shifted up, and the next check wants the
    // cell's top row free of ink.
    EXPECT_TRUE(std::any_of(ink.begin(), ink.end(),
                            [&](const Pixel& p) { return p.second == baseline - 1; }));
    EXPECT_FALSE(
        std::any_of(ink.begin(), ink.end(), [&](const Pixel& p) { return p.second < 5 + 1; }));

    // Colours stay set for the next text.
    dc_.TextOut(10, 100, "7");
    // The first text is still on the image in the same dark red, so the search is limited to the
    // 10 by 15 pixels where the "7" stands.
    const PixelSet seven = ChangedTo(colour::DarkRed);
    EXPECT_TRUE(std::any_of(seven.begin(), seven.end(), [](const Pixel& p) {
        return p.first >= 10 && p.first < 20 && p.second >= 100 && p.second < 115;
    }));
    EXPECT_EQ(At(image_, 10, 100), colour::LightGrey);
}

// A text as the painter draws it unsmoothed in font, ink on paper, on its own cell.
QImage ReferenceCell(const QFont& font, const std::string& text, Rgb ink, Rgb paper) {
    // The cell is measured with the same advance and height that the tests expect of TextOut, so
    // the two can be compared pixel for pixel. drawText takes the baseline as its y, and passing
    // the ascent puts the top of the cell at row 0.
    const QString str = QString::fromLatin1(text.c_str());
    const QFontMetrics metrics(font);
    QImage cell(metrics.horizontalAdvance(str), metrics.height(), QImage::Format_RGB32);
    cell.fill(qRgb(paper.r, paper.g, paper.b));
    QPainter painter(&cell);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(QColor(ink.r, ink.g, ink.b));
    painter.drawText(0, metrics.ascent(), str);
    return cell;
}

// Whether the image holds exactly this cell at (x, y).
bool HoldsCell(const QImage& image, int x, int y, const QImage& cell) {
    // QImage::copy fills whatever lies outside the image with zero pixels, so the cell must fit
    // entirely inside for this comparison to mean anything.
    return image.copy(x, y, cell.width(), cell.height()) == cell;
}

// The kept glyphs belong to their font: the same text in another font, or again in the
// first, is drawn as that font draws it.
TEST_F(ImageDeviceContextTest, TheSameTextInTwoFontsKeepsEachFontsGlyphs) {
    // The variants differ from the system font in just one property each, size or weight. Glyphs
    // kept by text alone, or by text and size, would be mixed up between them.
    QFont large = SystemFont();
    large.setPixelSize(26);
    QFont narrow = SystemFont();
    narrow.setBold(false);
    const std::string text = "Exit 17";
    // The system font comes twice, so its second turn follows the other two and would show glyphs
    // left over from them.
    const std::vector<std::pair<const char*, const QFont*>> fonts = {{"system", &SystemFont()},
                                                                     {"large", &large},
                                                                     {"narrow", &narrow},
                                                                     {"system", &SystemFont()}};
    for (const auto& [name, font] : fonts) {
        SCOPED_TRACE(name);
        image_.fill(qRgb(kUntouched.r, kUntouched.g, kUntouched.b));
        // A new context is made for each font, so the check also covers glyphs kept beyond the
        // life of one context.
        ImageDeviceContext dc(image_, *font);
        dc.SetTextColor(colour::Blue);
        dc.SetBkColor(colour::LightGrey);
        dc.TextOut(20, 30, text);
        const QImage cell = ReferenceCell(*font, text, colour::Blue, colour::LightGrey);
        EXPECT_TRUE(HoldsCell(image_, 20, 30, cell));
        EXPECT_EQ(Changed(), Rect(20, 30, 20 + cell.width() - 1, 30 + cell.height() - 1));
    }
}

// Painting is allowed on any thread: several at once, each through more texts than the
// kept glyphs hold (so they are dropped and drawn again meanwhile), all draw what one
// thread draws.
TEST(ImageDeviceContextThreads, PaintsOnSeveralThreadsDrawWhatOneDraws) {
    constexpr int Texts = 5000;
    constexpr int Columns = 12;
    constexpr int Rows = 28;  // a page of cells 52 x 15 on the window's image
    // Each call has its own image and context, so threads running it share only what the drawing
    // code keeps between contexts.
    const auto paintPage = [](int page) {
        QImage image(640, 440, QImage::Format_RGB32);
        image.fill(Qt::white);
        ImageDeviceContext dc(image);
        dc.SetTextColor(colour::DarkRed);
        dc.SetBkColor(colour::LightGrey);
        for (int k = 0; k < Columns * Rows; ++k) {
            // The numbers run on from page to page, so no text occurs twice: page 1 begins at 336,
            // after the 12 * 28 cells of page 0.
            const int n = page * Columns * Rows + k;
            dc.TextOut(52 * (k % Columns), 15 * (k / Columns), "#" + std::to_string(n));
        }
        return image;
    };
    // Rounds up to whole pages: (5000 + 335) / 336 is 15, which makes 5040 texts, at least the
    // number asked for.
    constexpr int Pages = (Texts + Columns * Rows - 1) / (Columns * Rows);
    std::vector<QImage> expected;
    // The reference pages are painted on this thread before any other starts, and from then on
    // they are only read.
    for (int page = 0; page < Pages; ++page) {
        expected.push_back(paintPage(page));
    }
    constexpr int Threads = 4;
    // Each thread adds to its own element and the vector is never resized while they run, so the
    // counts need no lock. The threads merely count, and the test's expectation is made afterwards
    // on the main thread.
    std::vector<int> wrong(Threads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread walks the pages from its own start, so they miss at the same time.
            for (int i = 0; i < Pages; ++i) {
                const int page = (i + t * Pages / Threads) % Pages;
                // With 15 pages and 4 threads the starting pages are 0, 3, 7 and 11, and the
                // remainder wraps each walk round so that it covers all the pages once.
                wrong[static_cast<std::size_t>(t)] += paintPage(page) != expected[page] ? 1 : 0;
            }
        });
    }
    for (std::thread& thread : threads) {
        // The joins must come before the counts are read, and a std::thread destroyed while still
        // joinable would end the program.
        thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int>(Threads, 0));
}

// The windows' images have padded rows; what is drawn on them is what a plain image shows.
TEST(BackingImageTest, PaddedRowsHoldWhatAPlainImageHolds) {
    // A plain row takes 640 * 4 = 2560 bytes, or 40 blocks of 64. An odd number of blocks that is
    // larger than that means at least 41, or 2624 bytes a row.
    QImage padded = MakeBackingImage(640, 440);
    ASSERT_EQ(padded.size(), QSize(640, 440));
    ASSERT_EQ(padded.format(), QImage::Format_RGB32);
    EXPECT_GT(padded.bytesPerLine(), 640 * 4);
    EXPECT_EQ(padded.bytesPerLine() % 64, 0);
    EXPECT_EQ(padded.bytesPerLine() / 64 % 2, 1) << "an odd number of cache lines a row";
    QImage plain(640, 440, QImage::Format_RGB32);
    // Both images get the same calls, a mix of box, wide and dotted lines, text and picture, so a
    // routine that assumed rows of width * 4 bytes would slant or misplace its output on the
    // padded one.
    for (QImage* image : {&padded, &plain}) {
        image->fill(qRgb(192, 192, 192));
        ImageDeviceContext dc(*image);
        dc.DrawFilledBox(1, 1, 637, 439, 3, colour::Red);
        for (int k = 0; k < 70; ++k) {
            dc.DrawLine(8 * k + 54, 355, 8 * k + 54, 355 - 4 * k, PenSolid, 3, colour::Purple);
            dc.DrawLine(51, 355 - 4 * k, 8 * k + 54, 355 - 4 * k, PenDotted, 1, colour::Magenta);
        }
        dc.DrawLine(7, 220, 607, 100, PenSolid, 4, colour::Red);
        dc.SetTextColor(colour::Blue);
        dc.SetBkColor(colour::LightGrey);
        // The text starts 10 pixels from the right edge and 10 from the bottom, so it is cut on
        // both sides. Writing past the visible row would land in the padding or in the next row.
        dc.TextOut(630, 430, "Past 6 Months - 182 Draws");
        dc.DrawPicture(Picture::Logo, 400, 300);
    }
    // QImage's comparison looks at size, format and visible pixels, so the differing row lengths
    // and the padding bytes play no part.
    EXPECT_TRUE(padded == plain);
    EXPECT_TRUE(MakeBackingImage(0, 440).isNull());
}

TEST_F(ImageDeviceContextTest, PicturesAreCopiedAtNaturalSize) {
    dc_.DrawPicture(Picture::Logo, 150, 50);
    const QImage& logo = LogoImage();
    // The logo is 337 by 172, so its last column and row are at offsets 336 and 171. The set
    // proves the area, and the loops then sample every fifth column of every seventh row for the
    // colours.
    EXPECT_EQ(Changed(), Rect(150, 50, 150 + 336, 50 + 171));
    for (int y = 0; y < logo.height(); y += 7) {
        for (int x = 0; x < logo.width(); x += 5) {
            ASSERT_EQ(image_.pixel(150 + x, 50 + y), logo.pixel(x, y) | 0xff000000u);
        }
    }

    image_.fill(qRgb(kUntouched.r, kUntouched.g, kUntouched.b));
    dc_.DrawPicture(Picture::Icon, 20, 30);
    const QImage& icon = IconImage();
    // The set is taken once, before the loops, because building it scans the whole image.
    const PixelSet changed = Changed();
    ASSERT_FALSE(changed.empty());
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The icon's clear ground is its mask.
            EXPECT_EQ(changed.count({20 + x, 30 + y}) == 1, qAlpha(icon.pixel(x, y)) != 0);
        }
    }
}

// Fully transparent pixels are left out, since their colour is not seen. Setting the alpha byte of
// the others keeps one colour from being counted twice under different alpha values.
std::set<QRgb> ColoursOf(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) != 0) {
                colours.insert(p | 0xff000000u);
            }
        }
    }
    return colours;
}

// ColourName gives an empty string for white, so white is added here as the sixteenth colour
// beside the fifteen that have names.
bool InSixteenColourPalette(QRgb p) {
    const Rgb c{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                static_cast<std::uint8_t>(qBlue(p))};
    return !ColourName(c).empty() || c == Rgb{255, 255, 255};
}

TEST(ArtworkTest, LogoIsSixteenPaletteColoursOnLightGrey) {
    const QImage& logo = LogoImage();
    ASSERT_EQ(logo.size(), QSize(337, 172));
    const std::set<QRgb> colours = ColoursOf(logo);
    // The upper limit holds the picture to the palette's size, and the lower one would catch a
    // logo that came out blank or nearly so.
    EXPECT_LE(colours.size(), 16u);
    EXPECT_GE(colours.size(), 8u) << "lettering and flower in several colours";
    for (QRgb p : colours) {
        EXPECT_TRUE(InSixteenColourPalette(p)) << std::hex << p;
    }
    for (const Pixel& corner : {Pixel{0, 0}, Pixel{336, 0}, Pixel{0, 171}, Pixel{336, 171}}) {
        EXPECT_EQ(logo.pixel(corner.first, corner.second), qRgb(192, 192, 192));
    }
}

TEST(ArtworkTest, IconIsThirtyTwoSquareWithAClearGround) {
    const QImage& icon = IconImage();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    const std::set<QRgb> colours = ColoursOf(icon);
    EXPECT_LE(colours.size(), 16u);
    EXPECT_GE(colours.size(), 3u);
    for (QRgb p : colours) {
        EXPECT_TRUE(InSixteenColourPalette(p)) << std::hex << p;
    }
    // Alpha must be fully clear or fully opaque, because the icon is drawn through it as a mask
    // and a value in between would need blending.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int alpha = qAlpha(icon.pixel(x, y));
            ASSERT_TRUE(alpha == 0 || alpha == 255) << x << "," << y;
        }
    }
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(16, 12)), 255);
}

TEST(SystemFontTest, IsTheCondensedBoldThirteenPixelFont) {
    const QFont& font = SystemFont();
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_TRUE(font.bold());
    // The strategy is a set of flags, so it is masked and other flags may be set beside
    // NoAntialias.
    EXPECT_EQ(font.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans Condensed"));
    const QFontMetrics metrics(font);
    // Rows of figures stand 15 pixels apart; a taller cell would wipe the row below.
    EXPECT_LE(metrics.height(), 15);
    EXPECT_GE(metrics.height(), 13);
}

TEST(ColourNameTest, NamesTheFifteenColoursOnly) {
    // Names depend on exact values: 127 is the half intensity used here, so 128 grey and 128 blue
    // get an empty name, as does white.
    const std::vector<std::pair<Rgb, std::string>> names = {
        {{192, 192, 192}, "light grey"}, {{0, 0, 0}, "black"},
        {{127, 127, 127}, "grey"},       {{255, 0, 0}, "red"},
        {{127, 0, 0}, "dark red"},       {{0, 255, 0}, "green"},
        {{0, 127, 0}, "dark green"},     {{0, 0, 255}, "blue"},
        {{0, 0, 127}, "dark blue"},      {{255, 255, 0}, "yellow"},
        {{0, 255, 255}, "cyan"},         {{255, 0, 255}, "magenta"},
        {{127, 0, 127}, "purple"},       {{127, 0, 255}, "violet"},
        {{255, 127, 0}, "orange"},       {{255, 255, 255}, ""},
        {{128, 128, 128}, ""},           {{0, 0, 128}, ""},
    };
    for (const auto& [rgb, name] : names) {
        EXPECT_EQ(ColourName(rgb), name) << int(rgb.r) << "," << int(rgb.g) << "," << int(rgb.b);
    }
}

TEST(RecordingDeviceContextTest, LogsCallsWithTheColoursInForce) {
    // The colours are set between the drawing calls on purpose, so that a recorder that stored
    // only the final colours would give the first text yellow instead of dark red.
    RecordingDeviceContext dc;
    dc.SetBkColor(colour::LightGrey);
    dc.DrawFilledBox(1, 1, 637, 439, 3, colour::Red);
    dc.SetTextColor(colour::DarkRed);
    dc.TextOut(230, 375, "Frequency and Regression Chart");
    dc.SetTextColor(colour::Yellow);
    dc.TextOut(610, 3, "17");
    dc.DrawLine(41, 100, 96, 100, PenDotted, 1, colour::Magenta);
    dc.DrawBoxOutline(5, 6, 7, 8, 2, colour::Blue);
    dc.DrawPicture(Picture::Icon, 3, 4);

    // The three colour settings are logged as calls too, beside the six drawings, which makes
    // nine.
    ASSERT_EQ(dc.Calls().size(), 9u);
    // Each text is listed as "x,y:text" in the order drawn, without its colours, which are checked
    // through the calls themselves.
    EXPECT_EQ(dc.Texts(),
              (std::vector<std::string>{"230,375:Frequency and Regression Chart", "610,3:17"}));
    const auto texts = dc.CallsOf(RecordingDeviceContext::Op::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].textColour, colour::DarkRed);
    EXPECT_EQ(texts[1].textColour, colour::Yellow);
    // The background was set once, before both texts, and stays in force until it is changed.
    EXPECT_EQ(texts[1].bkColour, colour::LightGrey);

    // at(0) throws if no such call was logged, where an index would read past the end. The entry
    // is copied, so it does not depend on the list that CallsOf returned.
    const auto box = dc.CallsOf(RecordingDeviceContext::Op::FilledBox).at(0);
    // The fields a to d hold the coordinates in the order of the arguments. Comparing them as one
    // vector prints all the numbers together when one is wrong.
    EXPECT_EQ(std::vector<int>({box.a, box.b, box.c, box.d, box.penWidth}),
              std::vector<int>({1, 1, 637, 439, 3}));
    EXPECT_EQ(box.colour, colour::Red);
    const auto line = dc.CallsOf(RecordingDeviceContext::Op::Line).at(0);
    EXPECT_EQ(std::vector<int>({line.a, line.b, line.c, line.d, line.penStyle, line.penWidth}),
              std::vector<int>({41, 100, 96, 100, PenDotted, 1}));
    EXPECT_EQ(line.colour, colour::Magenta);
    const auto outline = dc.CallsOf(RecordingDeviceContext::Op::BoxOutline).at(0);
    EXPECT_EQ(std::vector<int>({outline.a, outline.b, outline.c, outline.d, outline.penWidth}),
              std::vector<int>({5, 6, 7, 8, 2}));
    const auto picture = dc.CallsOf(RecordingDeviceContext::Op::Picture).at(0);
    EXPECT_EQ(picture.picture, Picture::Icon);
    // A picture has only a position, so its x and y are in a and b.
    EXPECT_EQ(std::make_pair(picture.a, picture.b), std::make_pair(3, 4));
}

}  // namespace
}  // namespace keno
