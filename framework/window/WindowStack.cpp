// The open windows, from the main window up, and the questions before quitting.
#include "framework/window/WindowStack.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>

#include "framework/window/ImageDeviceContext.h"
#include "framework/window/MenuBuilder.h"
#include "framework/window/ProgramStyle.h"
#include "framework/window/QtText.h"
#include "framework/window/SystemFont.h"

namespace keno {

namespace {

// Return, Enter and Space act on their first press only. Held down, the key repeats: it
// pressed a button again and again, and once that button's window closed, the button of
// the window under it (a save, then the way back into the screen just left). A text
// field still takes repeated spaces.
class FirstPressOnly final : public QObject {
  public:
    static constexpr const char* Name = "kenoFirstPressOnly";
    explicit FirstPressOnly(QObject* parent) : QObject(parent) { setObjectName(Name); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            return false;
        }
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                return true;
            case Qt::Key_Space:
                return !TakesText(watched);
            default:
                return false;
        }
    }

  private:
    static bool TakesText(const QObject* widget) {
        return qobject_cast<const QLineEdit*>(widget) != nullptr ||
               qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
               qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
               qobject_cast<const QTextEdit*>(widget) != nullptr;
    }
};

// Placeholders ("none", an example) in a colour of their own, between the text and the
// field's ground, so that they never pass for typed values; greyed with a disabled field.
void SetPlaceholderColour() {
    QPalette palette = QApplication::palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor text = palette.color(group, QPalette::Text);
        const QColor base = palette.color(group, QPalette::Base);
        palette.setColor(
            group, QPalette::PlaceholderText,
            QColor((3 * text.red() + 2 * base.red()) / 5, (3 * text.green() + 2 * base.green()) / 5,
                   (3 * text.blue() + 2 * base.blue()) / 5));
    }
    palette.setColor(QPalette::Disabled, QPalette::PlaceholderText,
                     palette.color(QPalette::Disabled, QPalette::Text));
    QApplication::setPalette(palette);
}

// A message box's caption: its window's title.
QString TitleOf(const QWidget* parent) {
    return parent != nullptr ? parent->windowTitle() : QString();
}

// Access keys for a message box's buttons, as every other button of the program has:
// the standard ones (Save, Discard, Cancel) come without.
void GiveKeys(QMessageBox& box) {
    QSet<QChar> taken = AccessKeysIn(box);
    for (QAbstractButton* button : box.buttons()) {
        button->setText(WithFreeAccessKey(button->text(), taken));
    }
}

}  // namespace

void PrepareApplication() {
    QApplication::setStyle(new ProgramStyle);
    // Every window keeps its own menu bar, even where the desktop offers a global menu; so
    // no bar asks the session bus for one either (which took milliseconds of the start).
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setFont(SystemFont());
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(IconImage())));
    SetPlaceholderColour();
    // Once, however often the application is prepared.
    if (qApp->findChild<QObject*>(FirstPressOnly::Name, Qt::FindDirectChildrenOnly) == nullptr) {
        qApp->installEventFilter(new FirstPressOnly(qApp));
    }
}

WindowStack::WindowStack(AppState& state, const ScreenCatalog& screens,
                         std::function<void()> onQuit)
    : state_(state),
      screens_(screens),
      onQuit_(std::move(onQuit)),
      dialogs_(screens.AllDialogs()) {}

WindowStack::~WindowStack() {
    // Screens are Qt children of their parents: the main window takes them with it.
    if (main_) {
        for (ScreenWindow* window : Windows()) {
            window->AllowClose();
        }
        openScreens_.clear();
        main_.reset();
    }
}

ScreenWindow& WindowStack::CreateMainWindow() {
    state_.navigation.Reset();
    main_ = std::make_unique<ScreenWindow>(screens_.Main().definition, state_, nullptr, *this);
    return *main_;
}

ScreenWindow* WindowStack::MainWindow() const {
    return main_.get();
}

std::vector<ScreenWindow*> WindowStack::Windows() const {
    std::vector<ScreenWindow*> windows;
    if (main_) {
        windows.push_back(main_.get());
    }
    for (const QPointer<ScreenWindow>& screen : openScreens_) {
        if (screen) {
            windows.push_back(screen.data());
        }
    }
    return windows;
}

ScreenWindow* WindowStack::Top() const {
    const std::vector<ScreenWindow*> windows = Windows();
    return windows.empty() ? nullptr : windows.back();
}

void WindowStack::OpenScreen(int code, ScreenWindow* parent) {
    const ScreenDefinition* definition = screens_.FindDefinition(code);
    if (definition == nullptr || parent == nullptr) {
        return;
    }
    // Open before its construction, which may read which window is open. Owned by its
    // parent window, as a Qt child.
    state_.navigation.Push(code);
    auto* window = new ScreenWindow(*definition, state_, parent, *this);
    openScreens_.emplace_back(window);
    if (showWindows_) {
        window->show();
        window->raise();
        window->activateWindow();
    }
    if (definition->onShown) {
        definition->onShown(state_, *window);
    }
}

void WindowStack::CloseScreen(ScreenWindow* window) {
    if (window == main_.get()) {
        // The main window: the program ends.
        for (ScreenWindow* w : Windows()) {
            w->AllowClose();
            w->hide();
        }
        if (onQuit_) {
            onQuit_();
        }
        return;
    }
    const auto it = std::find(openScreens_.begin(), openScreens_.end(), window);
    if (it == openScreens_.end()) {
        return;
    }
    // Closing a screen also closes anything opened over it; level 0 is the main window.
    state_.navigation.CloseFrom(static_cast<std::size_t>(it - openScreens_.begin()) + 1);
    std::vector<QPointer<ScreenWindow>> closing(it, openScreens_.end());
    openScreens_.erase(it, openScreens_.end());
    for (auto c = closing.rbegin(); c != closing.rend(); ++c) {
        if (*c) {
            (*c)->AllowClose();
            (*c)->hide();
            (*c)->deleteLater();  // the response that closes it is still running
        }
    }
    if (showWindows_) {
        if (ScreenWindow* top = Top()) {
            top->activateWindow();
        }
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
    const std::vector<ScreenWindow*> windows = Windows();
    if (target == nullptr || std::find(windows.begin(), windows.end(), target) == windows.end()) {
        target = Top();
    }
    if (target != nullptr) {
        target->Handle(Event{EventKind::Command, command, 0, 0});
    }
}

void WindowStack::RunDialog(std::string_view resource, QWidget* parent) {
    dialogsRun_.emplace_back(resource);
    const DialogResource* dialog = screens_.FindDialog(resource);
    if (dialog == nullptr) {
        return;
    }
    if (dialogsModal_) {
        dialogs_.Run(*dialog, parent);
        return;
    }
    dialogs_.Build(*dialog, parent);  // built and closed at once
}

void WindowStack::ShowError(std::string_view message, QWidget* parent) {
    errorsShown_.emplace_back(message);
    if (dialogsModal_) {
        QMessageBox::warning(parent, TitleOf(parent), ToQString(message));
    }
}

bool WindowStack::OfferReload(std::string_view message, QWidget* parent) {
    const QString text = ToQString(message);
    errorsShown_.emplace_back(message);
    bool chosen = false;
    if (askReload_) {
        chosen = askReload_(parent, text);
    } else if (dialogsModal_) {
        QMessageBox box(QMessageBox::Warning, TitleOf(parent), text, QMessageBox::Cancel, parent);
        QPushButton* reload = box.addButton("&Reload", QMessageBox::AcceptRole);
        box.setDefaultButton(reload);
        GiveKeys(box);
        box.exec();
        chosen = box.clickedButton() == reload;
    }
    return chosen && ReloadHistory(parent);
}

bool WindowStack::Ask(std::string_view question, std::string_view yes, std::string_view no,
                      QWidget* parent) {
    if (askQuestion_) {
        return askQuestion_(parent, ToQString(question));
    }
    if (!dialogsModal_) {
        return false;
    }
    QMessageBox box(QMessageBox::Question, TitleOf(parent), ToQString(question),
                    QMessageBox::NoButton, parent);
    QPushButton* yesButton = box.addButton(ToQString(yes), QMessageBox::AcceptRole);
    QPushButton* noButton = box.addButton(ToQString(no), QMessageBox::RejectRole);
    box.setDefaultButton(noButton);  // Enter, as Escape, changes nothing
    box.setEscapeButton(noButton);
    box.exec();
    return box.clickedButton() == yesButton;
}

void WindowStack::SavePicture(const QImage& picture, const QString& name, QWidget* parent) {
    if (savePicture_) {
        savePicture_(parent, picture, name);
    }
}

bool WindowStack::ChoosePrinter(QPrinter& printer, QWidget* parent) {
    if (choosePrinter_) {
        return choosePrinter_(printer, parent);
    }
    if (!dialogsModal_) {
        return false;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle("Print " + TitleOf(parent));
    return dialog.exec() == QDialog::Accepted;
}

bool WindowStack::ScreenReaderListens() const {
    return QAccessible::isActive() || listen_;
}

void WindowStack::TellScreenReader(QAccessibleEvent& event) {
    QAccessible::updateAccessibility(&event);
    if (listen_) {
        listen_(event);
    }
}

bool WindowStack::ReloadHistory(QWidget* parent) {
    if (!reload_ || !reload_(parent)) {
        return false;
    }
    for (ScreenWindow* window : Windows()) {
        window->RepaintAll();
    }
    if (showWindows_) {
        // A message about the reading must not leave the main window over the open screen.
        Top()->raise();
        Top()->activateWindow();
    }
    return true;
}

bool WindowStack::MayEnd() {
    // The topmost first: a second stage's work before anything under it.
    std::vector<QPointer<ScreenWindow>> open = openScreens_;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        ScreenWindow* window = it->data();
        if (window != nullptr && Unsaved(*window) && !LeaveWithoutLoss(*window, true)) {
            return false;
        }
    }
    return true;
}

void WindowStack::CloseAsExit(ScreenWindow* window) {
    if (Unsaved(*window)) {
        LeaveWithoutLoss(*window, false);
    } else {
        window->PressExit();
    }
}

bool WindowStack::Unsaved(const ScreenWindow& window) const {
    const auto& unsaved = window.Definition().unsavedWork;
    return unsaved && unsaved(state_).has_value();
}

bool WindowStack::LeaveWithoutLoss(ScreenWindow& window, bool programEnds) {
    const std::optional<UnsavedWork> work = window.Definition().unsavedWork(state_);
    const QString text = QString::fromStdString("\"" + window.Definition().title + "\" holds " +
                                                work->what + " that are not saved.");
    UnsavedAnswer answer = UnsavedAnswer::Discard;
    if (askUnsaved_) {
        answer = askUnsaved_(&window, text, work->canSave);
    } else if (dialogsModal_) {
        const QMessageBox::StandardButtons buttons =
            (work->canSave ? QMessageBox::Save : QMessageBox::NoButton) | QMessageBox::Discard |
            QMessageBox::Cancel;
        const QString question = !work->canSave ? "\n\nThey cannot be saved as they are."
                                 : programEnds  ? "\n\nSave them before the program ends?"
                                                : "\n\nSave them before the window closes?";
        QMessageBox box(QMessageBox::Warning, window.windowTitle(), text + question, buttons,
                        &window);
        box.setDefaultButton(QMessageBox::Cancel);
        GiveKeys(box);
        box.exec();
        const QMessageBox::StandardButton chosen = box.standardButton(box.clickedButton());
        answer = chosen == QMessageBox::Save      ? UnsavedAnswer::Save
                 : chosen == QMessageBox::Discard ? UnsavedAnswer::Discard
                                                  : UnsavedAnswer::Cancel;
    }
    if (answer == UnsavedAnswer::Cancel || (answer == UnsavedAnswer::Save && !work->canSave)) {
        return false;
    }
    // Saving goes through the screen's own button, which closes the screen once the draw is
    // saved; discarding leaves by its Exit, so nothing asks again.
    const QPointer<ScreenWindow> watched(&window);
    if (answer == UnsavedAnswer::Save) {
        if (QPushButton* save = window.Button(work->saveButton)) {
            save->click();
        }
    } else {
        window.PressExit();
    }
    // Still open: the save failed (and said why), or the window would not go.
    return std::find(openScreens_.begin(), openScreens_.end(), watched) == openScreens_.end();
}

}  // namespace keno
