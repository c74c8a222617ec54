#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/AppState.h"
#include "framework/DeviceContext.h"
#include "framework/ResponseTable.h"

namespace keno {

struct ButtonDef {
    int id;
    std::string caption;
    int x;
    int y;
    int width;
    int height;
};

// Everything that makes one screen: what its construction sets up, its paint, and the
// entries it puts in front of the shared response table. Knows no Qt.
struct ScreenDefinition {
    int code = 0;
    std::string title;
    std::string menu;  // menu resource name
    std::vector<ButtonDef> buttons;
    // Start values the screen's construction sets (ScreenCode is set by the framework).
    std::function<void(AppState&)> onOpen;
    // Runs before every paint: what the paint itself changes (a pending request carried out).
    std::function<void(AppState&)> beforePaint;
    // The full paint of the client area; nullptr leaves it light grey.
    std::function<void(const AppState&, DeviceContext&)> paint;
    // Redraw commands 11115..11118 this screen answers, drawn outside a paint.
    std::function<void(AppState&, DeviceContext&, int command)> redraw;
    ResponseTable ownEntries;
};

}  // namespace keno
