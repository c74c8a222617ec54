// The open windows of the window program, from the main window up.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ScreenCatalog.h"
#include "framework/window/DialogBuilder.h"
#include "framework/window/ScreenWindow.h"

namespace keno {

// Gives the running QApplication the program's look and manners: one style on every
// platform (so the window and a rendered picture match), the system font, the "ON" icon
// for every window, placeholders in a colour of their own, and Return, Enter and Space
// taken on their first press only, not as they repeat while held down.
void PrepareApplication();

// Keeps the open windows: the main window at the bottom, then the open screen and, over
// a date selection, its second-stage screen. Opening constructs the screen's window over
// its parent; closing the main window ends the program through onQuit.
class WindowStack final : public ScreenHost {
  public:
    // The answers to the question about unsaved work before the program ends.
    enum class UnsavedAnswer { Save, Discard, Cancel };
    using AskUnsaved =
        std::function<UnsavedAnswer(QWidget* parent, const QString& text, bool canSave)>;
    using AskReload = std::function<bool(QWidget* parent, const QString& text)>;
    using AskQuestion = std::function<bool(QWidget* parent, const QString& text)>;

    // The windows come from the catalog's entries.
    WindowStack(AppState& state, const ScreenCatalog& screens, std::function<void()> onQuit = {});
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
    // Reads the history again (the program's Data menu does); true once it is read. The
    // windows are repainted after it.
    void SetReloadHistory(std::function<bool(QWidget* parent)> reload) {
        reload_ = std::move(reload);
    }
    // Who answers the questions: message boxes with modal dialogs; without, Discard, no
    // reload and no to a question, unless a test answers.
    void SetAskUnsaved(AskUnsaved ask) { askUnsaved_ = std::move(ask); }
    void SetAskReload(AskReload ask) { askReload_ = std::move(ask); }
    void SetAskQuestion(AskQuestion ask) { askQuestion_ = std::move(ask); }
    // Saves a window's picture (the program asks where, as for every file it saves);
    // without, Save Picture does nothing.
    using SavePictureAs =
        std::function<void(QWidget* parent, const QImage& picture, const QString& name)>;
    void SetSavePicture(SavePictureAs save) { savePicture_ = std::move(save); }
    // Who chooses the printer: the print dialog with modal dialogs; without, nothing is
    // printed, unless a test chooses.
    using ChoosePrinterFor = std::function<bool(QPrinter& printer, QWidget* parent)>;
    void SetChoosePrinter(ChoosePrinterFor choose) { choosePrinter_ = std::move(choose); }
    // Also hears what the windows tell a screen reader (a test listens where Qt has no
    // screen reader to tell).
    using ScreenReaderListener = std::function<void(QAccessibleEvent& event)>;
    void SetScreenReaderListener(ScreenReaderListener listen) { listen_ = std::move(listen); }
    // Reads the history again and repaints every window; true once it is read.
    bool ReloadHistory(QWidget* parent);

    ScreenWindow* MainWindow() const;
    ScreenWindow* Top() const;
    // The open windows from the main window up.
    std::vector<ScreenWindow*> Windows() const;
    const ScreenCatalog& Screens() const { return screens_; }

    void OpenScreen(int code, ScreenWindow* parent) override;
    void CloseScreen(ScreenWindow* window) override;
    void DeliverCommand(int command) override;
    void RunDialog(std::string_view resource, QWidget* parent) override;
    void ShowError(std::string_view message, QWidget* parent) override;
    bool OfferReload(std::string_view message, QWidget* parent) override;
    bool Ask(std::string_view question, std::string_view yes, std::string_view no,
             QWidget* parent) override;
    void SavePicture(const QImage& picture, const QString& name, QWidget* parent) override;
    bool ChoosePrinter(QPrinter& printer, QWidget* parent) override;
    bool ScreenReaderListens() const override;
    void TellScreenReader(QAccessibleEvent& event) override;
    bool MayEnd() override;
    void CloseAsExit(ScreenWindow* window) override;
    const ResponseTable* SharedResponses() const override { return &screens_.SharedResponses(); }

  private:
    bool Unsaved(const ScreenWindow& window) const;
    // Asks about the window's unsaved work and saves it or leaves it by the window's Exit;
    // true once the window is closed, false when the user stays or the save failed.
    bool LeaveWithoutLoss(ScreenWindow& window, bool programEnds);

    AppState& state_;
    const ScreenCatalog& screens_;
    std::function<void()> onQuit_;
    DialogBuilder dialogs_;
    // The main window owns the screens as its Qt children; the stack only watches them.
    std::unique_ptr<ScreenWindow> main_;
    std::vector<QPointer<ScreenWindow>> openScreens_;
    bool showWindows_ = true;
    bool dialogsModal_ = true;
    std::vector<std::string> dialogsRun_;
    std::vector<std::string> errorsShown_;
    std::function<bool(QWidget*)> reload_;
    AskUnsaved askUnsaved_;
    AskReload askReload_;
    AskQuestion askQuestion_;
    SavePictureAs savePicture_;
    ChoosePrinterFor choosePrinter_;
    ScreenReaderListener listen_;
};

}  // namespace keno
