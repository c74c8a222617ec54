// What the user has picked: the tested number, the period and the selected draw.
#pragma once

#include <string>

namespace keno {

// The picks every screen that shows them reads, and the responses and date selections
// set. The date texts are computed from the selected draw each time they are read, so
// they never lag behind it.
struct Selection {
    int TestedNumber = 1;    // 1..70
    int SelectedPeriod = 0;  // 1..6, once a screen that counts over a period opened
    int SelectedDraw = 0;    // the draw the date selections point at
    int RecentPosition = 0;  // data entry's RecentWindow position, 1..183

    // The long date of the selected draw, "Monday April 29, 1996".
    std::string DateText() const;
    // That date padded to 29 characters, then the draws up to it: "... (248 Draws)".
    std::string DateDrawsText() const;
};

}  // namespace keno
