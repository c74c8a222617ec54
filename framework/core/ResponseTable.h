// What a window does for each button, command and click.
#pragma once

#include <functional>
#include <vector>

#include "framework/core/AppState.h"
#include "framework/core/ScreenHandle.h"

namespace keno {

enum class EventKind { Button, Command, LeftButtonDown };

struct Event {
    EventKind kind = EventKind::Command;
    int id = 0;  // button id or command id; unused for the mouse
    int x = 0;   // click position in client coordinates
    int y = 0;
};

using Response = std::function<void(AppState&, ScreenHandle&, const Event&)>;

// Leaves a second stage for the selection under it: this window closes and the selection,
// the open screen again, has its whole menu live. Exit and a finished save both end so.
void ReturnToSelection(ScreenHandle& window);

// Responses keyed by button id, command id or the left-button-down message. A screen's
// own table is searched before the shared one, so its entries win.
class ResponseTable {
  public:
    ResponseTable& On(EventKind kind, int id, Response response);
    ResponseTable& OnRange(EventKind kind, int first, int last, Response response);
    ResponseTable& OnLeftButtonDown(Response response);

    // The response for an event, or nullptr when this table has none.
    const Response* Find(const Event& event) const;

  private:
    struct Entry {
        EventKind kind;
        int first;
        int last;
        Response response;
    };
    std::vector<Entry> entries_;
};

// Finds the response in own (when given) and then in the window's shared table and runs
// it. Returns false when neither table answers the event.
bool Dispatch(const ResponseTable* own, AppState& state, ScreenHandle& window, const Event& event);

}  // namespace keno
