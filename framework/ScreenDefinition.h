#pragma once

#include <functional>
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
    // The redraw commands this screen answers by drawing one variable part outside a
    // paint, and that drawing. Reads, never writes.
    std::vector<int> redrawCommands;
    std::function<void(const AppState&, DeviceContext&, int command)> redraw;
    // The redraw command this screen asks for after the tested number or the period
    // changes; 0: it repaints its work area.
    int selectionRedraw = 0;
    ResponseTable ownEntries;
};

}  // namespace keno
