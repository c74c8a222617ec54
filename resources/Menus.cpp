// The menu resources of every window.
#include "resources/Menus.h"

#include <array>
#include <utility>

namespace keno {

MenuPopup HelpPopup(int id, std::string text) {
    return MenuPopup{"Help", {{id, std::move(text)}}, {}, true};
}

// The row titles are spaced by hand and must stay in the order of the loop, since kRowTitles[row]
// heads the numbers row * 7 + 1 to row * 7 + 7: row 3 holds 22 to 28.
MenuPopup NumberToTestPopup() {
    static const std::array<const char*, 10> kRowTitles = {
        "   1    2    3    4    5    6    7", "   8    9  10  11  12  13  14",
        " 15  16  17  18  19  20  21",        " 22  23  24  25  26  27  28",
        " 29  30  31  32  33  34  35",        " 36  37  38  39  40  41  42",
        " 43  44  45  46  47  48  49",        " 50  51  52  53  54  55  56",
        " 57  58  59  60  61  62  63",        " 64  65  66  67  68  69  70",
    };
    MenuPopup popup{"Number to Test", {}, {}, false};
    for (int row = 0; row < 10; ++row) {
        MenuPopup rowPopup{kRowTitles[row], {}, {}, false};
        for (int n = row * 7 + 1; n <= row * 7 + 7; ++n) {
            // The one-digit numbers 8 and 9 are padded to line up with the two-digit ones.
            std::string text = (n == 8 || n == 9) ? "  " + std::to_string(n) : std::to_string(n);
            // Number 1 sends 601 and number 70 sends 670, so this range must stay free of other
            // commands in any menu that includes the pop-up.
            rowPopup.items.push_back({600 + n, std::move(text)});
        }
        // The row is moved, so rowPopup must not be used after this.
        popup.popups.push_back(std::move(rowPopup));
    }
    return popup;
}

MenuPopup TimePeriodPopup() {
    return MenuPopup{"Time Period",
                     {{101, "Past 6 Months"},
                      {102, "Past 3 Months"},
                      {103, "Past 6 Weeks"},
                      {104, "Past 3 Weeks"},
                      {105, "Past Week"},
                      {106, "Since April 29, 1996"}},
                     {},
                     false};
}

// The leading spaces line the shorter numbers up with 1000.
MenuPopup GoBackPopup() {
    return MenuPopup{
        "Go Back",
        {{301, "  100 Draws"}, {302, "  200 Draws"}, {303, "  500 Draws"}, {304, "1000 Draws"}},
        {},
        false};
}

// The ids are those of GoBackPopup plus 100, so both pop-ups can stand in one menu without a
// clash.
MenuPopup GoForwardPopup() {
    return MenuPopup{
        "Go Forward",
        {{401, "  100 Draws"}, {402, "  200 Draws"}, {403, "  500 Draws"}, {404, "1000 Draws"}},
        {},
        false};
}

}  // namespace keno
