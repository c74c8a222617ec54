// The menu resources: pop-ups, items and command ids.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace keno {

// One command of a pop-up: the text shown and the command id it sends.
struct MenuItem {
    int id = 0;
    std::string text;
};

// A pop-up of a menu bar, or a pop-up nested in another one. Its items come first, then
// its nested pop-ups (no pop-up of the program mixes both).
struct MenuPopup {
    std::string title;
    std::vector<MenuItem> items;
    std::vector<MenuPopup> popups;
    // The pop-up stands at the right end of the menu bar (the "Help" pop-ups).
    bool atRightEnd = false;
};

// A menu resource: the pop-ups of one window's menu bar, left to right. Command ids are
// unique within one resource.
struct MenuResource {
    std::string name;
    std::vector<MenuPopup> popups;
};

// The pop-ups that several menus share.
// "Help" at the right end of the menu bar, with one item.
MenuPopup HelpPopup(int id, std::string text);
// "Number to Test": ten nested pop-ups of seven numbers; command 600 + n picks number n.
MenuPopup NumberToTestPopup();
// "Time Period": commands 101..106 for the periods 1..6.
MenuPopup TimePeriodPopup();
// "Go Back" (301..304) and "Go Forward" (401..404) by 100, 200, 500 and 1000 draws.
MenuPopup GoBackPopup();
MenuPopup GoForwardPopup();

// Calls visit for every command item of the resource, nested pop-ups included, in menu
// order.
template <typename Visit>
void ForEachMenuItem(const MenuPopup& popup, Visit&& visit) {
    for (const MenuItem& item : popup.items) {
        visit(item);
    }
    for (const MenuPopup& nested : popup.popups) {
        ForEachMenuItem(nested, visit);
    }
}

template <typename Visit>
void ForEachMenuItem(const MenuResource& menu, Visit&& visit) {
    for (const MenuPopup& popup : menu.popups) {
        ForEachMenuItem(popup, visit);
    }
}

}  // namespace keno
