// The logo and the window icon, drawn in code at build time.
#pragma once

#include <QImage>
#include <string>

namespace keno {

inline constexpr const char* ArtFontFolder = "/usr/share/fonts/truetype/dejavu/";

// A font file the logo is drawn with is not there.
struct MissingFont {
    std::string path;
};

// The logo (337 x 172, RGB32) on light grey and the icon (32 x 32, ARGB32) on a clear
// ground, in the palette's colours only. DrawLogo throws MissingFont.
QImage DrawLogo();
QImage DrawIcon();

}  // namespace keno
