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

// The menu resource with this name ("menum", "menu0".."menu9", "menu_1".."menu_3"), or
// nullptr for a name the program lacks.
const MenuResource* FindMenu(std::string_view name);

// All menu resources of the program.
const std::vector<MenuResource>& AllMenus();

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
