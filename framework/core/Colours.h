// The colours the screens draw with.
#pragma once

#include <cstdint>
#include <string_view>

namespace keno {

// An RGB colour, each channel 0..255.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The fifteen colours every screen draws with.
namespace colour {
inline constexpr Rgb LightGrey{192, 192, 192};
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb Grey{127, 127, 127};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb DarkRed{127, 0, 0};
inline constexpr Rgb Green{0, 255, 0};
inline constexpr Rgb DarkGreen{0, 127, 0};
inline constexpr Rgb Blue{0, 0, 255};
inline constexpr Rgb DarkBlue{0, 0, 127};
inline constexpr Rgb Yellow{255, 255, 0};
inline constexpr Rgb Cyan{0, 255, 255};
inline constexpr Rgb Magenta{255, 0, 255};
inline constexpr Rgb Purple{127, 0, 127};
inline constexpr Rgb Violet{127, 0, 255};
inline constexpr Rgb Orange{255, 127, 0};
}  // namespace colour

// The colour's name ("light grey", "dark blue", ...), or "" for a colour outside the fifteen.
std::string_view ColourName(Rgb c);

}  // namespace keno
