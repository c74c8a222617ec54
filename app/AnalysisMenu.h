// The main window's "Analysis" menu and the dialogs it opens.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "app/AsOfDialog.h"
#include "app/ImportPreviewDialog.h"
#include "framework/core/AppState.h"

class QAction;
class QDialog;
class QMenu;

namespace keno {

class ScreenWindow;
class TicketWatch;

// Where the dialogs talk to the user; a test answers them itself.
struct AnalysisPrompts {
    // Runs a dialog until the user closes it.
    std::function<void(QDialog& dialog)> run;
    // A file to read, starting in folder; empty when the user cancels.
    std::function<QString(QWidget* parent, const QString& caption, const QString& folder,
                          const QString& filter)>
        chooseOpenFile;
    // Where to save, suggesting this path; empty when the user cancels.
    std::function<QString(QWidget* parent, const QString& caption, const QString& suggested,
                          const QString& filter)>
        chooseSaveFile;
    UserPrompts user;
};
// Modal runs, native file dialogs and message boxes captioned with the program's title.
AnalysisPrompts ProgramAnalysisPrompts(const QString& title);

// Beside the Data menu, greyed as it is while a screen is open. Its items: "Back-test
// Strategies...", "Audit the History...", "Check a Pick...", "View as of a Date..." and
// "My Tickets..." (Ctrl+T), each a dialog that computes as its subcommand does; and
// "Back-Testing and the Audit" and "Keys and Screen Readers" in the Help menu. Also saves
// the screens' pictures through its prompts. Owned by the main window.
class AnalysisMenu final : public QObject {
    Q_OBJECT
  public:
    // screens: the windows an as-of view opens. Without prompts: the program's, captioned
    // with the main window's title.
    AnalysisMenu(ScreenWindow& main, AppState& state, const ScreenCatalog& screens,
                 std::optional<AnalysisPrompts> prompts = {});

    // A test answers the dialogs itself.
    void SetPrompts(AnalysisPrompts prompts) { prompts_ = std::move(prompts); }

    QMenu* Menu() const { return menu_; }
    QAction* BacktestAction() const { return backtest_; }
    QAction* AuditAction() const { return audit_; }
    QAction* CheckAction() const { return check_; }
    QAction* AsOfAction() const { return asOf_; }
    QAction* TicketsAction() const { return tickets_; }
    QAction* HelpAction() const { return help_; }
    QAction* KeysHelpAction() const { return keysHelp_; }
    // The last as-of window opened from here, while it is open.
    AsOfView* LastAsOfView() const { return lastView_; }

    void Backtest();
    void Audit();
    void CheckPick();
    void ViewAsOf();
    void MyTickets();
    // What the tickets won on the new draws, for "My Tickets..." to show.
    void WatchTickets(const TicketWatch* watch) { watch_ = watch; }
    // "Back-Testing and the Audit", over the main window or the dialog F1 was pressed in.
    void ShowHelp(QWidget* over = nullptr);
    void ShowKeysHelp();
    // A screen's "Save Picture...": asks where (suggesting name) and writes the PNG.
    void SavePicture(QWidget* parent, const QImage& picture, const QString& name);

  private:
    bool Available() const;
    // Runs a dialog of this menu, F1 in it opening the menu's help.
    void Run(QDialog& dialog);

    ScreenWindow& main_;
    AppState& state_;
    const ScreenCatalog& screens_;
    AnalysisPrompts prompts_;
    QMenu* menu_ = nullptr;
    QAction* backtest_ = nullptr;
    QAction* audit_ = nullptr;
    QAction* check_ = nullptr;
    QAction* asOf_ = nullptr;
    QAction* tickets_ = nullptr;
    const TicketWatch* watch_ = nullptr;
    QAction* help_ = nullptr;
    QAction* keysHelp_ = nullptr;
    QPointer<AsOfView> lastView_;
    bool busy_ = false;  // a dialog of this menu is open
};

// The text of "Back-Testing and the Audit" in the Help menu (HTML).
QString AnalysisHelpText();
// The text of "Keys and Screen Readers" in the Help menu (HTML).
QString KeysHelpText();

}  // namespace keno
