/*
 * Keeps the open windows in a vector whose first entry is the main window and whose last is the
 * topmost screen, and routes commands, dialogs and error messages for them. Windows are added as
 * they open and removed from a position upwards as they close, so the order of the vector is the
 * order of stacking. The vector holds plain pointers: deletion goes through Qt, at once in the
 * destructor and deferred in CloseScreen. Dialogs and errors are recorded first and run modally
 * only if that is switched on.
 */
#include "framework/WindowStack.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStyleFactory>
#include <algorithm>

#include "framework/DialogBuilder.h"
#include "framework/ImageDeviceContext.h"
#include "framework/SystemFont.h"

namespace keno {

void PrepareApplication() {
    // Needs an existing QApplication: a QPixmap cannot be made before one. The application takes
    // ownership of the style.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setFont(SystemFont());
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(IconImage())));
}

// The state is held by reference, so it has to outlive the stack and its windows.
WindowStack::WindowStack(AppState& state, ScreenLookup lookup, std::function<void()> onQuit)
    : state_(state), onQuit_(std::move(onQuit)), lookup_(std::move(lookup)) {}

WindowStack::~WindowStack() {
    // Screens are Qt children of their parents: deleting the main window deletes them.
    if (!windows_.empty()) {
        ScreenWindow* main = windows_.front();
        // Emptied before the delete, so a CloseScreen call that arrives during destruction finds
        // no window and returns.
        windows_.clear();
        main->AllowClose();
        delete main;
    }
}

ScreenWindow& WindowStack::CreateMainWindow() {
    // The lookup has to return a definition for code 0, because the result is dereferenced here.
    const ScreenDefinition* definition = lookup_(0);
    auto* window = new ScreenWindow(*definition, state_, nullptr, *this);
    windows_.push_back(window);
    return *window;
}

ScreenWindow* WindowStack::MainWindow() const {
    return windows_.empty() ? nullptr : windows_.front();
}

ScreenWindow* WindowStack::Top() const {
    return windows_.empty() ? nullptr : windows_.back();
}

void WindowStack::OpenScreen(int code, ScreenWindow* parent) {
    const ScreenDefinition* definition = lookup_(code);
    if (definition == nullptr || parent == nullptr) {
        return;
    }
    auto* window = new ScreenWindow(*definition, state_, parent, *this);
    // Pushed before it is shown, so that events raised by showing or activating it already find it
    // as Top().
    windows_.push_back(window);
    if (showWindows_) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

void WindowStack::CloseScreen(ScreenWindow* window) {
    // A window no longer in the list is ignored, so closing the same one twice does no harm.
    const auto it = std::find(windows_.begin(), windows_.end(), window);
    if (it == windows_.end()) {
        return;
    }
    if (it == windows_.begin()) {
        // The main window: the program ends.
        for (ScreenWindow* w : windows_) {
            w->AllowClose();
            w->hide();
        }
        // onQuit defaults to an empty function, and calling that would throw. The list is left as
        // it is, so the destructor can still delete the main window.
        if (onQuit_) {
            onQuit_();
        }
        return;
    }
    // Closing a screen also closes anything opened over it.
    std::vector<ScreenWindow*> closing(it, windows_.end());
    // The copy above is needed because erase invalidates the iterator. With main, A and B open,
    // closing A leaves only main, then B and A are hidden in that order.
    windows_.erase(it, windows_.end());
    for (auto c = closing.rbegin(); c != closing.rend(); ++c) {
        (*c)->AllowClose();
        (*c)->hide();
        (*c)->deleteLater();  // the response that closes it is still running
    }
    if (showWindows_ && !windows_.empty()) {
        windows_.back()->activateWindow();
    }
}

void WindowStack::DeliverCommand(int command) {
    // A command without a control goes to the window with the focus, or the nearest of its
    // parents that is one of ours: the open screen.
    ScreenWindow* target = nullptr;
    for (QWidget* w = QApplication::focusWidget(); w != nullptr && target == nullptr;
         w = w->parentWidget()) {
        target = qobject_cast<ScreenWindow*>(w);
    }
    // No focus, or a focused window already taken off the list, falls back to the top one; with no
    // windows open the command is dropped.
    if (target == nullptr ||
        std::find(windows_.begin(), windows_.end(), target) == windows_.end()) {
        target = Top();
    }
    if (target != nullptr) {
        target->Handle(Event{EventKind::Command, command, 0, 0});
    }
}

}  // namespace keno

namespace keno {

void WindowStack::RunDialog(std::string_view resource, QWidget* parent) {
    dialogsRun_.emplace_back(resource);
    if (dialogsModal_) {
        // The qualified name reaches the free function; plain RunDialog would find this member
        // again.
        keno::RunDialog(resource, parent);
        return;
    }
    delete BuildDialog(resource, parent);
}

}  // namespace keno

namespace keno {

void WindowStack::ShowError(std::string_view message, QWidget* parent) {
    errorsShown_.emplace_back(message);
    if (dialogsModal_) {
        // The length is passed along because a string_view need not end in a null character.
        QMessageBox::warning(
            parent, parent != nullptr ? parent->windowTitle() : QString(),
            QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    }
}

}  // namespace keno
