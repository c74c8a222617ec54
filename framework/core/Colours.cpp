// The fifteen screen colours and their names.
#include "framework/core/Colours.h"

#include <array>
#include <utility>

namespace keno {

std::string_view ColourName(Rgb c) {
    // The returned views point at string literals, so they stay valid for the whole run.
    static constexpr std::array<std::pair<Rgb, std::string_view>, 15> names{{
        {colour::LightGrey, "light grey"},
        {colour::Black, "black"},
        {colour::Grey, "grey"},
        {colour::Red, "red"},
        {colour::DarkRed, "dark red"},
        {colour::Green, "green"},
        {colour::DarkGreen, "dark green"},
        {colour::Blue, "blue"},
        {colour::DarkBlue, "dark blue"},
        {colour::Yellow, "yellow"},
        {colour::Cyan, "cyan"},
        {colour::Magenta, "magenta"},
        {colour::Purple, "purple"},
        {colour::Violet, "violet"},
        {colour::Orange, "orange"},
    }};
    // All three channels have to match exactly: 127,0,0 gives "dark red", while 128,0,0 matches no
    // entry and falls through to the empty name.
    for (const auto& [rgb, name] : names) {
        if (rgb == c) {
            return name;
        }
    }
    return "";
}

}  // namespace keno
