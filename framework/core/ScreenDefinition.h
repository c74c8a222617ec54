// What makes one window: its buttons, keys, paint and responses.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/AppState.h"
#include "framework/core/DeviceContext.h"
#include "framework/core/Keys.h"
#include "framework/core/ResponseTable.h"
#include "framework/core/ScreenWords.h"
#include "resources/Menus.h"

namespace keno {

// The client area every window draws: 640 x 440 pixels under its menu bar.
inline constexpr int ClientWidth = 640;
inline constexpr int ClientHeight = 440;

// A value the catalog gives a new screen where the screens the program always had name
// their own: its code, its launch button's id, its help command, its menu's and its help
// dialog's names.
inline constexpr int FromCatalog = -1;

struct ButtonDef {
    int id;
    std::string caption;
    int x;
    int y;
    int width;
    int height;
};

// Work a window holds that is not saved: what it is, for the question before the program
// ends, and the button that saves it when it can be saved.
struct UnsavedWork {
    std::string what;
    bool canSave = false;
    int saveButton = 0;
};

// A rectangle of the client area, (left, top) to (right, bottom) inclusive.
struct ClientRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const ClientRect&) const = default;
};

// A picture a paint copies at (x, y) in its natural size.
struct PicturePlace {
    Picture picture = Picture::Logo;
    int x = 0;
    int y = 0;
};

// Everything that makes one window: what its construction sets up, its paint, and the
// entries it puts in front of the shared response table. Knows no Qt.
struct ScreenDefinition {
    WindowCode code = FromCatalog;
    std::string title;
    MenuResource menu;  // a menu named "" is named by the catalog
    std::vector<ButtonDef> buttons;
    // The pictures its paint copies, which no button may cover.
    std::vector<PicturePlace> pictures;
    // Start values the screen's construction sets (the window is open by then).
    std::function<void(AppState&)> onOpen;
    // The full paint of the client area; nullptr leaves it light grey. Reads, never writes.
    std::function<void(const AppState&, DeviceContext&)> paint;
    // The paint reads nothing of the state: the same picture whenever it is drawn, so it is
    // drawn when first shown or read (a window that stays under others never draws it).
    bool fixedPicture = false;
    // The redraw commands this screen answers by drawing one variable part outside a
    // paint, and that drawing. Reads, never writes.
    std::vector<int> redrawCommands;
    std::function<void(const AppState&, DeviceContext&, int command)> redraw;
    // The redraw command this screen asks for after the tested number or the period
    // changes; 0: it repaints its work area.
    int selectionRedraw = 0;
    ResponseTable ownEntries;
    // The keys the window answers while no button has the focus (nullptr: none); true
    // when the key was taken.
    std::function<bool(AppState&, ScreenHandle&, const KeyPress&)> onKey;
    // Where the keyboard's choice stands now (nothing: no key pressed yet, or the screen
    // has no such choice). The window frames it on screen while its work area has the
    // keyboard, over the picture and never in it.
    std::function<std::optional<ClientRect>(const AppState&)> keyMark;
    // What the window shows, in words: a screen reader's and the clipboard's (nullptr:
    // nothing but its title).
    std::function<ScreenWords(const AppState&)> words;
    // Runs once the window is shown, for a word the user needs at once.
    std::function<void(AppState&, ScreenHandle&)> onShown;
    // What the window holds unsaved now; nothing when all is saved (nullptr: never any).
    std::function<std::optional<UnsavedWork>(const AppState&)> unsavedWork;
};

}  // namespace keno
