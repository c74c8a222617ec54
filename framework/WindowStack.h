#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ScreenWindow.h"

namespace keno {

// Gives the running QApplication the program's look: one style on every platform (so the
// window and a rendered picture match), the system font, and the "ON" icon for every window.
void PrepareApplication();

// Keeps the open windows: the main window at the bottom, then the open screen and, over
// a date selection, its second-stage screen. Opening constructs the screen's window over
// its parent; closing the main window ends the program through onQuit.
class WindowStack final : public ScreenHost {
  public:
    using ScreenLookup = std::function<const ScreenDefinition*(int code)>;
    // lookup finds the definition of a screen code; the owner supplies its screen table.
    WindowStack(AppState& state, ScreenLookup lookup, std::function<void()> onQuit = {});
    ~WindowStack() override;

    // Constructs the main window (code 0). Does not show it.
    ScreenWindow& CreateMainWindow();
    // Shows new windows as they open (the program does; the command line does not).
    void SetShowWindows(bool show) { showWindows_ = show; }
    // Runs dialogs modally (the program does). Without, a dialog closes as soon as it is
    // built, as the command line needs.
    void SetRunDialogsModally(bool modal) { dialogsModal_ = modal; }
    // The dialog resources run so far, in order.
    const std::vector<std::string>& DialogsRun() const { return dialogsRun_; }
    // The error messages shown so far, in order (shown modally only with modal dialogs).
    const std::vector<std::string>& ErrorsShown() const { return errorsShown_; }

    ScreenWindow* MainWindow() const;
    ScreenWindow* Top() const;
    const std::vector<ScreenWindow*>& Windows() const { return windows_; }

    void OpenScreen(int code, ScreenWindow* parent) override;
    void CloseScreen(ScreenWindow* window) override;
    void DeliverCommand(int command) override;
    void RunDialog(std::string_view resource, QWidget* parent) override;
    void ShowError(std::string_view message, QWidget* parent) override;

  private:
    AppState& state_;
    std::function<void()> onQuit_;
    ScreenLookup lookup_;
    std::vector<ScreenWindow*> windows_;
    bool showWindows_ = true;
    bool dialogsModal_ = true;
    std::vector<std::string> dialogsRun_;
    std::vector<std::string> errorsShown_;
};

}  // namespace keno
