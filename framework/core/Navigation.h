// Which windows are open: the one owner of that fact.
#pragma once

#include <cstddef>
#include <vector>

namespace keno {

// The code of a window: 0 is the main window; each screen's module names its own (or the
// catalog gives it one).
using WindowCode = int;
inline constexpr WindowCode MainWindowCode = 0;

// The open windows from the main window up: the open screen over it and, over a date
// selection, its second stage. The stacks that own the windows change it as they open and
// close them, and show what it holds; everything else only reads it.
class Navigation {
  public:
    // The main window alone, as at start-up.
    Navigation() = default;

    // The code of the open (topmost) window: the program's ScreenCode.
    WindowCode ScreenCode() const { return open_.back(); }
    // Whether no screen covers the main window.
    bool MainWindowAlone() const { return open_.size() == 1; }
    // The open windows, the main window first.
    const std::vector<WindowCode>& Windows() const { return open_; }

    // A window opened over the top one; its level (1: the screen over the main window).
    std::size_t Push(WindowCode code);
    // Closes the window at level 1 or higher and every window opened over it. The main
    // window stays: closing it ends the program.
    void CloseFrom(std::size_t level);
    // Back to the main window alone (a new main window).
    void Reset() { open_.assign(1, MainWindowCode); }

  private:
    std::vector<WindowCode> open_{MainWindowCode};
};

}  // namespace keno
