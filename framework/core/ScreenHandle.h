// What a response may do to its window, apart from Qt.
#pragma once

#include <string_view>

namespace keno {

class ResponseTable;

// What a response may do to the window that received it. The Qt window implements it;
// tests use a fake that records the calls.
class ScreenHandle {
  public:
    virtual ~ScreenHandle() = default;

    // Repaint (3, 3)-(637, 394) without erasing: the paint runs again in full.
    virtual void InvalidateWorkArea() = 0;
    // Erases the whole window to its background and paints it again.
    virtual void RepaintAll() = 0;
    // Sends a redraw command (11115..11118) synchronously to the open screen.
    virtual void RequestRedraw(int command) = 0;
    // Redraws one variable part of this screen (commands 11115..11118) with its own
    // device context, outside a paint; screens without that part ignore it.
    virtual void RedrawPart(int command) = 0;
    // Greys or enables an item of this window's menu; an id the menu lacks is ignored.
    virtual void EnableMenuItem(int id, bool enabled) = 0;
    // Greys or enables every item of this window's menu, its help items included.
    virtual void EnableAllMenuItems(bool enabled) = 0;
    // The parent window, or nullptr for the main window.
    virtual ScreenHandle* Parent() = 0;
    // Constructs and shows the screen with this code, with this window as parent.
    virtual void OpenScreen(int code) = 0;
    // Closes this window (for the main window: ends the program).
    virtual void Close() = 0;
    // Runs a dialog resource modally with this window as parent.
    virtual void RunDialog(std::string_view resource) = 0;
    // Tells the user that something failed (a modal message box over this window).
    virtual void ShowError(std::string_view message) = 0;
    // Tells the user that a save was refused because the data file changed on disk, and
    // offers to read the history again. True once the history was read again.
    virtual bool OfferReload(std::string_view message) = 0;
    // Asks a question with two answers, named yes and no as the buttons say them; true for
    // yes. Escape and the close button answer no.
    virtual bool Ask(std::string_view question, std::string_view yes, std::string_view no) = 0;
    // The table every window of the program shares, searched after the window's own;
    // nullptr: none.
    virtual const ResponseTable* SharedResponses() const = 0;
};

}  // namespace keno
