// The Qt window that shows one screen.
#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "framework/core/AppState.h"
#include "framework/core/ScreenDefinition.h"
#include "framework/core/ScreenHandle.h"
#include "framework/core/ScreenWords.h"

class QAccessibleEvent;
class QAction;
class QKeyEvent;
class QLabel;
class QMenuBar;
class QPrinter;
class QPushButton;

namespace keno {

class ScreenWindow;

// The key as the screens and the number grids know it, or nothing for a key they never
// take (one with Ctrl, Alt or Meta among them, or Space or Enter repeated while held).
std::optional<KeyPress> KeyPressOf(const QKeyEvent& event);

// The available area (without panels and docks) of the screen a window is on, or of the
// primary screen; empty when there is no screen.
QRect AvailableArea(const QWidget& window);
// Keeps a top-level window whole on that area: made no larger than the area (less room
// for the frame the desktop adds) and moved inside it.
void KeepOnScreen(QWidget& window, const QRect& available);

// What a window asks of whoever keeps the open windows.
class ScreenHost {
  public:
    virtual ~ScreenHost() = default;
    virtual void OpenScreen(int code, ScreenWindow* parent) = 0;
    virtual void CloseScreen(ScreenWindow* window) = 0;
    virtual void DeliverCommand(int command) = 0;
    // Runs a dialog resource with this parent: modally in the program.
    virtual void RunDialog(std::string_view resource, QWidget* parent) = 0;
    // Tells the user that something failed: a modal message box over parent in the program.
    virtual void ShowError(std::string_view message, QWidget* parent) = 0;
    // A save refused because the data file changed: the message with a Reload choice; true
    // once the history was read again.
    virtual bool OfferReload(std::string_view message, QWidget* parent) = 0;
    // A question with two answers over parent (ScreenHandle::Ask).
    virtual bool Ask(std::string_view question, std::string_view yes, std::string_view no,
                     QWidget* parent) = 0;
    // Asks where to save a window's picture (suggesting `name`) and saves it as PNG.
    virtual void SavePicture(const QImage& picture, const QString& name, QWidget* parent) = 0;
    // Asks which printer to print on and how; false when the user cancels.
    virtual bool ChoosePrinter(QPrinter& printer, QWidget* parent) = 0;
    // Whether a screen reader listens, and telling it that something a window shows changed.
    virtual bool ScreenReaderListens() const = 0;
    virtual void TellScreenReader(QAccessibleEvent& event) = 0;
    // Before the program ends: asks about every open window's unsaved work. False: the
    // user chose to stay (or a save failed), and nothing ends.
    virtual bool MayEnd() = 0;
    // Escape or the close button on a screen: its Exit, once its unsaved work is asked about.
    virtual void CloseAsExit(ScreenWindow* window) = 0;
    // The response table every window shares.
    virtual const ResponseTable* SharedResponses() const = 0;
};

// The client area, the window's work area: shows the backing image, passes clicks on,
// says what it shows to a screen reader, and copies, saves and prints it from its context
// menu (Ctrl+C, Ctrl+Shift+C and Ctrl+P while it has the focus). Tab reaches it; once a
// key is pressed there, a dotted frame shows where the keyboard is, drawn over the
// picture, never in it.
class ClientArea final : public QWidget {
    Q_OBJECT
  public:
    ClientArea(ScreenWindow& window, QWidget* parent);

    ScreenWindow& Window() const { return window_; }
    // What it shows, in words, now.
    const ScreenWords& Words() const;
    // The context menu's commands.
    QAction* CopyPictureAction() const { return copyPicture_; }
    QAction* CopyFiguresAction() const { return copyFigures_; }
    QAction* SavePictureAction() const { return savePicture_; }
    QAction* PrintAction() const { return print_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    friend class ScreenWindow;
    // Takes the words anew and tells a screen reader what changed.
    void SetWords(ScreenWords words);

    ScreenWindow& window_;
    // Taken as they change while a screen reader listens, else only when asked for: the
    // Patterns' and the Trend Graph's take longer than their paint.
    mutable ScreenWords words_;
    mutable bool stale_ = true;
    bool keyboardUsed_ = false;  // a key was pressed here: the focus frame shows
    bool plain_ = false;         // drawing the picture alone, without the focus frame
    QAction* copyPicture_ = nullptr;
    QAction* copyFigures_ = nullptr;
    QAction* savePicture_ = nullptr;
    QAction* print_ = nullptr;
};

// A fixed-size top-level window: menu bar, a 640 x 440 client area backed by an image, and
// push buttons, all from its ScreenDefinition. On a screen Escape and the close button do
// what its Exit does (asking first about unsaved work); on the main window Escape does
// nothing. Enter presses the focused button.
class ScreenWindow final : public QWidget, public ScreenHandle {
    Q_OBJECT
  public:
    static constexpr int ClientWidth = ::keno::ClientWidth;
    static constexpr int ClientHeight = ::keno::ClientHeight;

    ScreenWindow(const ScreenDefinition& definition, AppState& state, ScreenWindow* parentScreen,
                 ScreenHost& host);
    ~ScreenWindow() override;

    const ScreenDefinition& Definition() const { return definition_; }
    int Code() const { return definition_.code; }
    // The picture as painted (drawn first if the window drew none yet).
    const QImage& BackingImage();
    QMenuBar* MenuBar() const { return menuBar_; }
    ClientArea* Client() const { return client_; }
    QPushButton* Button(int id) const;
    // The window's Exit button (Exit Program, or the Exit of its stage); 0 when it has none.
    int ExitButton() const;
    // Presses the Exit button as a click would; false when the window has none.
    bool PressExit();
    // A line of text under the client area, outside the picture (made on first use).
    void SetStatusText(const QString& text);
    QLabel* StatusLine() const { return status_; }

    // Handles a button, command or click as the response tables say.
    bool Handle(const Event& event);
    // Whether a user could press this id now: an enabled button of this window, or an
    // enabled command of its menu.
    bool CanPress(int id) const;
    // The client area with its buttons, exactly as shown, without the keyboard's frame.
    QImage Snapshot();
    // The same picture with each pixel as a factor x factor block.
    QImage Picture(int factor);
    // The factor the window is shown at on its screen.
    int ScaleFactor() const;
    // The figures it shows, as tab-separated text.
    QString FiguresText() const;
    // The work area's context menu: the picture (as PNG, at the window's factor) or the
    // figures to the clipboard, the picture to a PNG file, or printed on one page with
    // the window's title and the dates.
    void CopyPicture();
    void CopyFigures();
    void SavePicture();
    void Print();

    // ScreenHandle
    void InvalidateWorkArea() override;
    // Paints the whole client area anew on light grey (a whole-window repaint).
    void RepaintAll() override;
    void RequestRedraw(int command) override;
    void RedrawPart(int command) override;
    void EnableMenuItem(int id, bool enabled) override;
    void EnableAllMenuItems(bool enabled) override;
    ScreenHandle* Parent() override;
    void OpenScreen(int code) override;
    void Close() override;
    void RunDialog(std::string_view resource) override;
    void ShowError(std::string_view message) override;
    bool OfferReload(std::string_view message) override;
    bool Ask(std::string_view question, std::string_view yes, std::string_view no) override;
    const ResponseTable* SharedResponses() const override { return host_.SharedResponses(); }

    // Lets the window really close (the host calls it when the program closes it).
    void AllowClose() { closing_ = true; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    friend class ClientArea;
    void Paint(int left, int top, int right, int bottom);
    // What it shows now, in words.
    ScreenWords CurrentWords() const;
    // After a change of what it shows: the words anew, told to a screen reader that listens;
    // while a response runs, once at its end (its paints would make them again each time).
    void RefreshWords();
    // Draws the whole picture if the window has not yet drawn it.
    void EnsurePainted();

    const ScreenDefinition& definition_;
    AppState& state_;
    ScreenWindow* parentScreen_;
    int responding_ = 0;  // responses under way (one may dispatch another)
    ScreenHost& host_;
    QImage image_;
    bool painted_ = false;  // image_ holds the picture
    QMenuBar* menuBar_ = nullptr;
    ClientArea* client_ = nullptr;
    QLabel* status_ = nullptr;
    bool closing_ = false;
};

}  // namespace keno
