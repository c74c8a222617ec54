// A screen a test adds to the program's: the least a first stage needs, its code, ids and
// names left to the catalog, its launch button in a free place of the main window.
#pragma once

#include <stdexcept>
#include <string>

#include "framework/core/Ids.h"
#include "framework/core/ScreenCatalog.h"

namespace keno::test {

// The first place of a 229 x 35 launch button on the catalog's main window that covers no
// button and no picture, found top to bottom, left to right.
inline ButtonDef FreeLaunchPlace(const ScreenCatalog& catalog, std::string caption) {
    const ScreenDefinition& main = catalog.Main().definition;
    const auto overlaps = [](int x, int y, int w, int h, int bx, int by, int bw, int bh) {
        return x < bx + bw && bx < x + w && y < by + bh && by < y + h;
    };
    for (int y = 0; y + 35 <= ClientHeight; y += 5) {
        for (int x = 0; x + 229 <= ClientWidth; x += 5) {
            bool free = true;
            for (const ButtonDef& b : main.buttons) {
                free = free && !overlaps(x, y, 229, 35, b.x, b.y, b.width, b.height);
            }
            for (const PicturePlace& p : main.pictures) {
                const PictureSize size = SizeOf(p.picture);
                free = free && !overlaps(x, y, 229, 35, p.x, p.y, size.width, size.height);
            }
            if (free) {
                return {FromCatalog, std::move(caption), x, y, 229, 35};
            }
        }
    }
    throw std::logic_error("the main window has no room for another launch button");
}

// A first-stage screen titled `title`, with its Exit, help and place on the main window.
inline ScreenEntry AddedScreen(const ScreenCatalog& to, const std::string& title) {
    ScreenEntry entry;
    entry.definition.title = title;
    entry.definition.buttons = {{ids::FirstStageExitButton, "Exit", 7, 395, 625, 40}};
    entry.launch = MainWindowPlace{.button = FreeLaunchPlace(to, title)};
    entry.help = ScreenHelp{FromCatalog, title + " Help",
                            DialogResource{"", "Help", {76, 14, 169, 61}, {OkButton(64, 40)}}};
    return entry;
}

}  // namespace keno::test
