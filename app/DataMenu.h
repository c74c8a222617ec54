// The main window's Data menu.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "app/ImportPreviewDialog.h"
#include "data/WebModule.h"
#include "framework/core/AppState.h"

class QAction;
class QMenu;

namespace keno {

class ScreenWindow;
class TicketWatch;

// Where the menu talks to the user: file dialogs, the preview's modal run and message
// boxes in the program; a test answers them itself.
struct DataMenuPrompts {
    // The file to import, starting in folder; empty when the user cancels.
    std::function<QString(QWidget* parent, const QString& folder)> chooseImportFile;
    // Where to export, suggesting this path; empty when the user cancels.
    std::function<QString(QWidget* parent, const QString& suggested)> chooseExportFile;
    // Runs the preview until the user closes it.
    std::function<void(ImportPreviewDialog& dialog)> runPreview;
    UserPrompts user;
    // The address of the results to download, starting from the one last used; empty when
    // the user cancels.
    std::function<QString(QWidget* parent, const QString& remembered)> chooseAddress;
    // A help text in a message box of its own title.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> help;
    // Downloads the results, in the downloads' module unless told otherwise.
    std::function<WebDownload(const WebRequest&, const DownloadProgress&)> download =
        DownloadInModule;
};
// Native file dialogs, modal runs and message boxes captioned with the program's title.
DataMenuPrompts ProgramPrompts(const QString& title);

// The main window's "Data" menu: import through a preview (also for a dropped file), export
// as CSV, reload, and Quit (Ctrl+Q, from any window of the program; in a window as of a
// past date "Close Window", Ctrl+W, which closes that one). Greyed with the main menu while
// a screen is open, but for Quit; as of a past date import and reload are greyed with the
// reason. Also keeps the status line and the Help item. Owned by the main window.
class DataMenu final : public QObject {
    Q_OBJECT
  public:
    // Without prompts: the program's, captioned with the main window's title.
    DataMenu(ScreenWindow& main, AppState& state, std::optional<DataMenuPrompts> prompts = {});

    QMenu* Menu() const { return menu_; }
    QAction* ImportAction() const { return import_; }
    QAction* ExportAction() const { return export_; }
    QAction* ReloadAction() const { return reload_; }
    QAction* UpdateAction() const { return update_; }
    QAction* QuitAction() const { return quit_; }
    QAction* HelpAction() const { return help_; }

    // "Import Published Results...": asks for a file, then previews it.
    void Import();
    // The preview of this file, and the import if the user chooses it.
    void ImportFile(const QString& path);
    // "Update from the Web..." (Ctrl+U): asks for the address (the last one offered), downloads
    // it with a progress dialog that can cancel, then previews it like a file; a server that
    // says the results are unchanged since the last update is told without a preview.
    void UpdateFromWeb();
    // The preview of bytes read from a file or downloaded from an address, and the import if
    // the user chooses it. True when the history then holds every draw the bytes give.
    bool PreviewAndImport(std::unique_ptr<ImportPreview> preview);
    // "Export History...": asks where, then writes the CSV.
    void Export();
    // "Reload History" (F5): reads the data file again as the program does at start-up.
    // True once the history in memory is the file's; a fault is shown and changes nothing.
    // Its messages go over the window that asked (the main window when none is given).
    bool ReloadHistory(QWidget* asking = nullptr);
    // "Importing and Exporting Results" in the Help menu, over the main window or the
    // preview that F1 was pressed in.
    void ShowHelp(QWidget* over = nullptr);
    // What the status line says, whole: how many draws and the last draw's date, then the
    // data file on a line of its own, then the notes.
    QString StatusText() const;
    // A line the status line keeps under the rest for the whole run: something the start
    // noticed that the user should know before working (a scale lowered, a read-only file).
    void AddNote(const QString& note);
    // Once draws come in, the status line says first what the tickets won on them.
    void WatchTickets(TicketWatch* watch) { watch_ = watch; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // No screen open and no import or export under way.
    bool Available() const;
    // A history shown as of a past date takes no import: says so and returns true.
    bool RefusedAsOf();
    // The items follow About (greyed while a screen is open) and the as-of state.
    void UpdateItems(bool mainMenuEnabled);
    void UpdateStatus();
    // A dialog of the menu over the main window, whole on the screen.
    void PlaceOverMain(QWidget& dialog) const;

    ScreenWindow& main_;
    AppState& state_;
    DataMenuPrompts prompts_;
    QMenu* menu_ = nullptr;
    QAction* import_ = nullptr;
    QAction* export_ = nullptr;
    QAction* reload_ = nullptr;
    QAction* update_ = nullptr;
    QAction* quit_ = nullptr;
    QAction* help_ = nullptr;
    QStringList notes_;
    bool busy_ = false;  // an import or export is under way
    TicketWatch* watch_ = nullptr;
    int seenDraws_ = 0;     // the draws the status line last spoke of
    QString ticketNotice_;  // what the tickets won on the draws that came in last
};

}  // namespace keno
