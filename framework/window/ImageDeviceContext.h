// Drawing into a window's backing image by the program's raster rules.
#pragma once

#include <QImage>

#include "framework/core/DeviceContext.h"

class QFont;

namespace keno {

class FontTexts;   // the texts one thread drew in one font
struct ImageArea;  // the image's pixels and the clip

// The device context of a window's persistent 640 x 440 backing image. Draws exactly on
// the pixels the DeviceContext conventions name; an optional clip limits what changes
// (for "invalidate without erase", only the marked rectangle is redrawn).
class ImageDeviceContext final : public DeviceContext {
  public:
    // Texts are drawn in the system font, or in font, which must outlast the context.
    explicit ImageDeviceContext(QImage& image);
    ImageDeviceContext(QImage& image, const QFont& font);
    // Only pixels inside clip (left, top, right exclusive, bottom exclusive) change.
    void SetClip(int left, int top, int right, int bottom);

    void SetTextColor(Rgb colour) override;
    void SetBkColor(Rgb colour) override;
    void TextOut(int x, int y, std::string_view text) override;
    void DrawLine(int x1, int y1, int x2, int y2, int penStyle, int penWidth, Rgb colour) override;
    void DrawFilledBox(int left, int top, int right, int bottom, int penWidth, Rgb colour) override;
    void DrawBoxOutline(int x1, int y1, int x2, int y2, int penWidth, Rgb colour) override;
    void DrawPicture(Picture picture, int x, int y) override;

  private:
    ImageArea Area() const;

    // The image keeps its size and format, and is not copied, while a context draws on it:
    // its pixels are taken once, as the context is made.
    QImage& image_;
    QRgb* bits_ = nullptr;
    qsizetype stride_ = 0;  // pixels from one row to the next
    int clipLeft_ = 0, clipTop_ = 0, clipRight_ = 0, clipBottom_ = 0;
    FontTexts* texts_ = nullptr;  // the texts this thread drew in the context's font
    QRgb text_ = 0xff000000u;
    QRgb bk_ = 0xffffffffu;
};

// A window's backing image of width x height pixels. Its rows are padded so that the pixels
// of a column do not all fall into the same few sets of the processor's caches, as they do
// when a row is a whole multiple of 512 bytes (a 640-pixel row is 2,560): bars, ticks and
// vertical lines walk down columns.
QImage MakeBackingImage(int width, int height);

// The program's own artwork: the logo (337 x 172, 16 colours) and the icon (32 x 32).
const QImage& LogoImage();
const QImage& IconImage();

// The image with its pixels as indexes into a table of its colours when it is opaque and has
// 256 colours or fewer (the program's windows have about 40), else the image as it is: the
// same pixels, a quarter of the bytes for the PNG encoder to filter and compress.
QImage IndexedWhereFewColours(const QImage& image);

// A picture as the bytes of a PNG file, indexed where it has few colours; empty when it
// cannot be encoded. Every picture the program writes or copies is encoded here.
QByteArray PngBytes(const QImage& image);

}  // namespace keno
