// Drawing into a window's backing image by the program's raster rules.
#pragma once

#include <QImage>

#include "framework/core/DeviceContext.h"

class QFont;

namespace keno {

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
    QImage& image_;
    const QFont& font_;
    // The image keeps its size and format while a context draws on it.
    int clipLeft_ = 0, clipTop_ = 0, clipRight_, clipBottom_;
    qsizetype stride_ = 0;  // pixels from one row to the next
    Rgb text_{0, 0, 0};
    Rgb bk_{255, 255, 255};
};

// The program's own artwork: the logo (337 x 172, 16 colours) and the icon (32 x 32).
const QImage& LogoImage();
const QImage& IconImage();

// A picture as the bytes of a PNG file; empty when it cannot be encoded.
QByteArray PngBytes(const QImage& image);

}  // namespace keno
