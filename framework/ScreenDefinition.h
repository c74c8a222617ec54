// What makes one window: its buttons, keys, paint and responses.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/AppState.h"
#include "framework/DeviceContext.h"
#include "framework/ResponseTable.h"
#include "resources/Menus.h"

namespace keno {

struct ButtonDef {
    int id;
    std::string caption;
    int x;
    int y;
    int width;
    int height;
};

// A key the window takes from the keyboard while no button has the focus.
enum class Key { Left, Right, Up, Down, Space, Enter, Digit };
struct KeyPress {
    Key key = Key::Enter;
    int digit = 0;  // 0..9 for Key::Digit
};

// Work a window holds that is not saved: what it is, for the question before the program
// ends, and the button that saves it when it can be saved.
struct UnsavedWork {
    std::string what;
    bool canSave = false;
    int saveButton = 0;
};

// Everything that makes one window: what its construction sets up, its paint, and the
// entries it puts in front of the shared response table. Knows no Qt.
struct ScreenDefinition {
    ScreenCode code = MainWindowCode;
    std::string title;
    MenuResource menu;
    std::vector<ButtonDef> buttons;
    // Start values the screen's construction sets (ScreenCode is set by the framework).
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
    // The keys the window answers (nullptr: none); true when the key was taken.
    std::function<bool(AppState&, ScreenHandle&, const KeyPress&)> onKey;
    // Runs once the window is shown, for a word the user needs at once.
    std::function<void(AppState&, ScreenHandle&)> onShown;
    // What the window holds unsaved now; nothing when all is saved (nullptr: never any).
    std::function<std::optional<UnsavedWork>(const AppState&)> unsavedWork;
};

}  // namespace keno
