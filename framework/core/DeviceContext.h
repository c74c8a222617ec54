// The drawing interface every screen paints through, and its pixel rules.
#pragma once

#include <string_view>

#include "framework/core/Colours.h"

namespace keno {

// Pen styles as the screens name them.
inline constexpr int PenSolid = 0;
inline constexpr int PenDotted = 2;

// Pictures a screen can copy onto its client area, and their natural sizes.
enum class Picture { Logo, Icon };
struct PictureSize {
    int width = 0;
    int height = 0;
};
constexpr PictureSize SizeOf(Picture picture) {
    return picture == Picture::Logo ? PictureSize{337, 172} : PictureSize{32, 32};
}

// The one drawing interface every paint routine uses. Coordinates are client pixels
// of the 640 x 440 work area. Each call leaves the context as it found it except for
// the text colours, which stay set until changed (as the screens expect).
//
// Pixel conventions (the image implementation follows them exactly):
//  - a 1-pixel line does not draw its end point; a wide pen is centred on its line;
//  - a dotted pen alternates one pixel on and one pixel off, starting with "on";
//  - a rectangle (left, top)-(right, bottom) covers left..right-1 and top..bottom-1,
//    its border centred on those edges;
//  - text is drawn opaque (background colour behind each character cell), placed by
//    its top-left corner.
class DeviceContext {
  public:
    virtual ~DeviceContext() = default;

    virtual void SetTextColor(Rgb colour) = 0;
    virtual void SetBkColor(Rgb colour) = 0;
    virtual void TextOut(int x, int y, std::string_view text) = 0;

    virtual void DrawLine(int x1, int y1, int x2, int y2, int penStyle, int penWidth,
                          Rgb colour) = 0;
    // A rectangle filled with light grey and outlined with a solid pen.
    virtual void DrawFilledBox(int left, int top, int right, int bottom, int penWidth,
                               Rgb colour) = 0;
    // The four sides as one path (x1,y1)->(x2,y1)->(x2,y2)->(x1,y2)->(x1,y1), no fill.
    virtual void DrawBoxOutline(int x1, int y1, int x2, int y2, int penWidth, Rgb colour) = 0;

    // Copies a picture in its natural size with its top-left corner at (x, y).
    virtual void DrawPicture(Picture picture, int x, int y) = 0;
};

}  // namespace keno
