// The 16 colours of the program's artwork, and how its pixels are kept: drawn at build
// time (tools/artwork), they are compiled in as one character a pixel.
#pragma once

#include <array>

#include "framework/core/Colours.h"

namespace keno {

// The fifteen drawing colours plus white.
inline constexpr std::array<Rgb, 16> ArtworkPalette{
    colour::LightGrey, colour::Black,  colour::Grey,      colour::Red,
    colour::DarkRed,   colour::Green,  colour::DarkGreen, colour::Blue,
    colour::DarkBlue,  colour::Yellow, colour::Cyan,      colour::Magenta,
    colour::Purple,    colour::Violet, colour::Orange,    Rgb{255, 255, 255},
};

// A pixel as its colour's index in the palette, a hexadecimal digit, or ClearPixel.
inline constexpr char ClearPixel = '.';
inline constexpr char PixelDigits[] = "0123456789abcdef";

// The logo's 337 x 172 and the icon's 32 x 32 pixels, row after row (ArtworkPixels.cpp,
// made at build time).
extern const char LogoPixels[];
extern const char IconPixels[];

}  // namespace keno
