#include "resources/Menus.h"

#include <algorithm>
#include <array>
#include <utility>

namespace keno {

namespace {

MenuPopup Help(int id, std::string text) {
    return MenuPopup{"Help", {{id, std::move(text)}}, {}, true};
}

// Ten pop-ups of seven numbers; command 600 + n picks number n.
MenuPopup NumberToTest() {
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
            rowPopup.items.push_back({600 + n, std::move(text)});
        }
        popup.popups.push_back(std::move(rowPopup));
    }
    return popup;
}

MenuPopup TimePeriod() {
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

MenuPopup GoBack() {
    return MenuPopup{
        "Go Back",
        {{301, "  100 Draws"}, {302, "  200 Draws"}, {303, "  500 Draws"}, {304, "1000 Draws"}},
        {},
        false};
}

MenuPopup GoForward() {
    return MenuPopup{
        "Go Forward",
        {{401, "  100 Draws"}, {402, "  200 Draws"}, {403, "  500 Draws"}, {404, "1000 Draws"}},
        {},
        false};
}

MenuPopup NumbersToGenerate() {
    MenuPopup popup{"Numbers to Generate", {}, {}, false};
    for (int count = 2; count <= 10; ++count) {
        std::string text = std::to_string(count) + " Numbers";
        if (count < 10) {
            text.insert(0, "  ");
        }
        popup.items.push_back({199 + count, std::move(text)});
    }
    return popup;
}

std::vector<MenuResource> BuildMenus() {
    std::vector<MenuResource> menus;
    menus.push_back({"menum",
                     {MenuPopup{"About", {{12, "About Tarlowen 'Keno' Analyzer"}}, {}, false},
                      MenuPopup{"Help",
                                {{109, "Frequency Analyzer Help"},
                                 {110, "Regression Analyzer Help"},
                                 {111, "Conjunction Analyzer Help"},
                                 {112, "'OVERDUE' Chart Help"},
                                 {113, "Frequency Chart Help"},
                                 {114, "'Patterns' Help"},
                                 {117, "Skipping Habit Table Help"},
                                 {116, "Archives and Trend Graph Help"},
                                 {115, "Enter New or Change Old Data Help"},
                                 {118, "Random Generator Help"}},
                                {},
                                true}}});
    menus.push_back({"menu1", {Help(109, "Frequency Analyzer Help")}});
    menus.push_back({"menu2", {NumberToTest(), Help(110, "Regression Analyzer Help")}});
    menus.push_back({"menu3", {Help(111, "Conjunction Analyzer Help")}});
    menus.push_back({"menu4", {Help(112, "'OVERDUE' Chart Help")}});
    menus.push_back(
        {"menu5", {GoBack(), GoForward(), Help(1131, "Frequency Chart - Select Date Help")}});
    menus.push_back({"menu6", {Help(114, "Patterns Help")}});
    menus.push_back({"menu7", {Help(1151, "Entering New or Changing Old Data Help")}});
    menus.push_back(
        {"menu8",
         {GoBack(), GoForward(), Help(1161, "Archives and Trend Graph - Select Date Help")}});
    menus.push_back(
        {"menu9", {NumberToTest(), TimePeriod(), Help(117, "Skipping Habit Table Help")}});
    menus.push_back({"menu0", {NumbersToGenerate(), Help(118, "Random Number Generator Help")}});
    menus.push_back({"menu_1", {Help(1132, "Frequency Chart Help")}});
    menus.push_back({"menu_2", {NumberToTest(), Help(1162, "Trend Graph Help")}});
    menus.push_back({"menu_3", {Help(1152, "Enter New or Change Old Data Help")}});
    return menus;
}

}  // namespace

const std::vector<MenuResource>& AllMenus() {
    static const std::vector<MenuResource> menus = BuildMenus();
    return menus;
}

const MenuResource* FindMenu(std::string_view name) {
    const std::vector<MenuResource>& menus = AllMenus();
    auto found = std::find_if(menus.begin(), menus.end(),
                              [name](const MenuResource& menu) { return menu.name == name; });
    return found == menus.end() ? nullptr : &*found;
}

}  // namespace keno
