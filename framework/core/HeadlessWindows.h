// The program's windows without a window system, for commands that only read figures.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "framework/core/ScreenCatalog.h"

namespace keno {

// For `report`: the same definitions, response tables and stages as on screen, nothing
// drawn.
class HeadlessWindows {
  public:
    HeadlessWindows(AppState& state, const ScreenCatalog& screens);
    ~HeadlessWindows();
    HeadlessWindows(const HeadlessWindows&) = delete;
    HeadlessWindows& operator=(const HeadlessWindows&) = delete;

    // Opens the main window; every other window opens through the responses.
    void CreateMainWindow();
    // The window on top: the one a user would be using.
    const ScreenDefinition& Top() const;
    bool HasButton(int id) const;
    // An enabled button or menu command of the top window.
    bool CanPress(int id) const;
    // Handles a button, command or click on the top window; false when nothing answers.
    bool Handle(const Event& event);

  private:
    class Window;
    void Open(WindowCode code, Window* parent);
    void Close(Window* window);
    void Deliver(int command);

    AppState& state_;
    const ScreenCatalog& screens_;
    std::vector<std::unique_ptr<Window>> open_;
    // Windows closed by a response still running; dropped before the next event.
    std::vector<std::unique_ptr<Window>> closed_;
};

}  // namespace keno
