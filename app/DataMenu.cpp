// The main window's Data menu: import, export, reload and its help.
#include "app/DataMenu.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>
#include <QScopedValueRollback>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "app/AnalysisWidgets.h"
#include "app/LongTask.h"
#include "app/TicketWatch.h"
#include "data/Calendar.h"
#include "data/DataFile.h"
#include "data/DataFileWriter.h"
#include "data/DataPath.h"
#include "data/HistoryTransfer.h"
#include "framework/window/MenuBuilder.h"
#include "framework/window/ScreenWindow.h"
#include "framework/window/SystemFont.h"

namespace keno {

namespace {

// Brings published results into the history from a chosen file, a dropped file or a web address,
// and also exports and reloads that history. Import and a drop both go through ImportFile; it and
// UpdateFromWeb each build an ImportPreview and hand it to PreviewAndImport, where the user
// decides. Available and busy_ keep these operations from overlapping, and RefusedAsOf stops
// imports into a read-only history. Questions and messages go through prompts_, which the caller
// may supply. UpdateStatus then brings the status line and the ticket notice into step with the
// store.
const char* const ImportFolderKey = "import/folder";
const char* const ExportFolderKey = "export/folder";
// The address last downloaded, and what its server said of the copy last imported from it.
const char* const WebAddressKey = "web/address";
const char* const WebEtagKey = "web/etag";
const char* const WebModifiedKey = "web/lastModified";
// Says which address the two stamps above belong to. It can differ from the address last
// downloaded, because that one is saved before the download and the stamps only after
// PreviewAndImport succeeds.
const char* const WebStampAddressKey = "web/stampAddress";

// The shortcuts and item names quoted here are set in DataMenu's constructor, so a change there
// has to be made here too.
const char* const HelpText =
    "Importing and Exporting Results\n\n"
    "Data > Import Published Results (Ctrl+I), or a file dropped on the main window, reads a "
    "file of published results: one draw a line, a date and its 20 numbers, in CSV, "
    "tab-separated or plain text, newest or oldest first. Nothing is written before you "
    "choose: a preview shows how the file was read (the delimiter, the date format, which "
    "columns hold the date and the numbers), the first and last new draw, how many draws are "
    "new, already present, in conflict or in error, and the lines at fault. \"Import\" adds "
    "the new draws; \"Replace History\" shows for a whole history from April 29, 1996 and "
    "puts it in place of the stored one.\n\n"
    "Data > Update from the Web (Ctrl+U) downloads the results from an address (http:// or "
    "https://; the last one is offered again) and shows the same preview before anything is "
    "written. When the server says the file is unchanged since the last update, it says so: "
    "no new results.\n\n"
    "Data > Export History (Ctrl+E) writes the whole history as a CSV file (\".csv\" is "
    "added to a name without an extension), never over the data file.\n\n"
    "Data > Reload History (F5) reads the data file again, as at start-up, after another "
    "program changed it. A draw whose save was refused because the file changed on disk "
    "offers Reload too: the numbers stay on the screen, to be saved again.\n\n"
    "Data > Quit (Ctrl+Q) ends the program from any of its windows, asking first about "
    "numbers not saved. F1 opens the help of the window or dialog it is pressed in.\n\n"
    "The line under the picture says how many draws are loaded, the last draw's date and the "
    "data file, and what the start noticed: a display scale lowered to fit the screen, or a "
    "data file that cannot be written.";

// The one local file a drag carries, or empty.
QString DroppedFile(const QMimeData* mime) {
    // The order of the tests matters: front() is reached only once exactly one URL is known to be
    // there. Two files dropped together, or a link to a web page, give an empty path.
    if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1 ||
        !mime->urls().front().isLocalFile()) {
        return {};
    }
    return PathFromDialog(mime->urls().front().toLocalFile());
}

}  // namespace

// The entries are matched to the members of DataMenuPrompts by position, so their order has to
// follow that type.
DataMenuPrompts ProgramPrompts(const QString& title) {
    return {
        [](QWidget* parent, const QString& folder) {
            return PathFromDialog(QFileDialog::getOpenFileName(
                parent, "Import Published Results", folder,
                "Results (*.csv *.txt *.tsv);;CSV files (*.csv);;Text files (*.txt);;All files "
                "(*)"));
        },
        [](QWidget* parent, const QString& suggested) {
            // SaveThroughDialog asks about replacing a file, once the name has its ".csv"
            // and is known not to be the data file.
            return PathFromDialog(QFileDialog::getSaveFileName(
                parent, "Export History", suggested, "CSV files (*.csv);;All files (*)", nullptr,
                QFileDialog::DontConfirmOverwrite));
        },
        [](ImportPreviewDialog& dialog) { dialog.exec(); },
        MessageBoxPrompts(title),
        [](QWidget* parent, const QString& remembered) {
            QInputDialog dialog(parent);
            dialog.setWindowTitle("Update from the Web");
            dialog.setLabelText("&Address of the published results (http:// or https://):");
            dialog.setTextValue(remembered);
            dialog.setOkButtonText("&OK");
            dialog.setCancelButtonText("&Cancel");
            // Cancel and a blank address both come back empty, which UpdateFromWeb takes as
            // nothing to do. Trimming removes the spaces that often come with a pasted address.
            return dialog.exec() == QDialog::Accepted ? dialog.textValue().trimmed() : QString();
        },
        [](QWidget* parent, const QString& caption, const QString& text) {
            QMessageBox::information(parent, caption, text);
        },
    };
}

// The main window is the QObject parent, so the menu object is deleted with it. Prompts given by
// the caller replace the program's own dialogs.
DataMenu::DataMenu(ScreenWindow& main, AppState& state, std::optional<DataMenuPrompts> prompts)
    : QObject(&main),
      main_(main),
      state_(state),
      prompts_(prompts ? std::move(*prompts)
                       : ProgramPrompts(QString::fromStdString(main.Definition().title))) {
    QMenuBar* bar = main.MenuBar();
    menu_ = new QMenu("&Data", bar);
    menu_->setFont(SystemFont());  // a pop-up does not take the bar's font
    menu_->setToolTipsVisible(true);
    import_ = menu_->addAction("&Import Published Results...");
    import_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    export_ = menu_->addAction("&Export History...");
    export_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    update_ = menu_->addAction("&Update from the Web...");
    update_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    reload_ = menu_->addAction("&Reload History");
    reload_->setShortcut(QKeySequence(Qt::Key_F5));
    menu_->addSeparator();
    if (state_.history.IsReadOnly()) {
        // A window as of a past date is one of several: this closes it alone.
        quit_ = menu_->addAction("&Close Window");
        quit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    } else {
        // From every window of the program, as desktops have it; asks first about unsaved
        // work, as the main window's close button does.
        quit_ = menu_->addAction("&Quit");
        quit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        quit_->setShortcutContext(Qt::ApplicationShortcut);
    }
    // Either item only closes the main window, so any question about unsaved work is left to that
    // window's own close handling.
    connect(quit_, &QAction::triggered, &main_, &QWidget::close);
    // The list is taken before the insertion, so front() is the item Data goes ahead of. On an
    // empty bar the null action makes insertMenu append.
    const QList<QAction*> existing = bar->actions();
    bar->insertMenu(existing.isEmpty() ? nullptr : existing.front(), menu_);
    connect(import_, &QAction::triggered, this, &DataMenu::Import);
    connect(update_, &QAction::triggered, this, &DataMenu::UpdateFromWeb);
    connect(export_, &QAction::triggered, this, &DataMenu::Export);
    // The lambda drops the checked flag that triggered sends: ReloadHistory's optional parameter
    // is a window, not a bool.
    connect(reload_, &QAction::triggered, this, [this] { ReloadHistory(); });

    // The help item may be null, so each use of it is tested.
    help_ = AddHelpItem(bar, "Importing and Exporting Results");
    if (help_ != nullptr) {
        connect(help_, &QAction::triggered, this, [this] { ShowHelp(); });
    }

    FollowAboutItem(bar, this, [this](bool enabled) {
        UpdateItems(enabled);
        UpdateStatus();  // a screen closing may have saved a draw
    });
    UpdateItems(true);
    // Set before the first UpdateStatus, so that the draws already loaded are not taken for new
    // ones.
    seenDraws_ = state_.history.store.DrawCount();
    UpdateStatus();
    // Every save and read of the data file (the entry screen's, an import's, a reload) is
    // said in the status line once the program has taken the new draws.
    if (DataFileWriter* writer = state_.history.Writer()) {
        // The writer may call back after this menu is gone, hence the QPointer. The call is queued
        // so that UpdateStatus runs after the save or read has returned, not in the middle of it,
        // when the store may still hold the old draws.
        const QPointer<DataMenu> menu(this);
        writer->SetOnChange([menu] {
            if (menu) {
                QMetaObject::invokeMethod(
                    menu.data(), [menu] { menu->UpdateStatus(); }, Qt::QueuedConnection);
            }
        });
    }

    // Both lines are needed: the window has to accept drops before Qt sends it drag events, and
    // the filter is what answers them in eventFilter.
    main.setAcceptDrops(true);
    main.installEventFilter(this);
}

// Import, update and reload need a history that can be written, so an as-of window keeps them off
// whatever the main menu says, with the reason as their tooltip. Export only reads and stays
// available there.
void DataMenu::UpdateItems(bool mainMenuEnabled) {
    const bool asOf = state_.history.IsReadOnly();
    const QString readOnly =
        asOf ? QString::fromStdString(state_.history.ReadOnlyText()) + "." : QString();
    import_->setEnabled(mainMenuEnabled && !asOf);
    import_->setToolTip(readOnly);
    update_->setEnabled(mainMenuEnabled && !asOf);
    update_->setToolTip(readOnly);
    reload_->setEnabled(mainMenuEnabled && !asOf);
    reload_->setToolTip(readOnly);
    export_->setEnabled(mainMenuEnabled);
    if (help_ != nullptr) {
        help_->setEnabled(mainMenuEnabled);
    }
}

namespace {

// What the status line says, a line each: the draws, the data file, the notes.
QStringList StatusLines(const History& history, const QStringList& notes) {
    // The last draw has index count - 1, so the store must hold at least one draw.
    const int count = history.store.DrawCount();
    const QString draws = DrawsText(count) + ", the last on " +
                          QString::fromStdString(LongDateText(DateOfDraw(count - 1))).simplified();
    const QString path = history.DataPath();
    const DataFileWriter* writer = history.Writer();
    QStringList lines;
    // No writer means a history opened read-only. A writer whose file does not exist yet means the
    // built-in draws are in use.
    if (writer == nullptr) {
        lines << draws + " (read only, as of that day)"
              << "Data file: " + path;
    } else if (!writer->Stamp().exists) {
        lines << "The built-in draws are shown (" + draws +
                     "). Data > Import Published Results (Ctrl+I) brings in the results."
              << "No data file yet: " + path;
    } else {
        lines << draws << "Data file: " + path;
    }
    // Each branch above gives exactly two lines, the second being the data file. UpdateStatus
    // shortens lines[1] on that understanding, so notes may only follow.
    return lines + notes;
}

}  // namespace

// The full text, with no path shortened and without the ticket notice; ReloadHistory repeats it in
// its message.
QString DataMenu::StatusText() const {
    return StatusLines(state_.history, notes_).join('\n');
}

// Notes add up and are said again at each later update of the status line.
void DataMenu::AddNote(const QString& note) {
    notes_ << note;
    UpdateStatus();
}

// Can be called at any time and as often as needed: the ticket notice is worked out again only
// when the number of draws has changed, and otherwise stays as it was.
void DataMenu::UpdateStatus() {
    const int count = state_.history.store.DrawCount();
    // With 100 draws seen and 103 now stored, the watch is asked about indexes 100 to 102. If the
    // count fell, as a replaced history may cause, or the history is read-only, the old notice is
    // emptied instead.
    if (watch_ != nullptr && count != seenDraws_) {
        // New draws (an import, an update, a saved draw, a reload): what the tickets won.
        ticketNotice_ = count > seenDraws_ && !state_.history.IsReadOnly()
                            ? watch_->NewDraws(seenDraws_, count - 1)
                            : QString();
    }
    // Moved on even without a watch, so that one set later is not asked about draws that came
    // before it.
    seenDraws_ = count;
    QStringList lines = StatusLines(state_.history, notes_);
    const QString whole =
        (ticketNotice_.isEmpty() ? QString() : ticketNotice_ + "\n") + lines.join('\n');
    main_.SetStatusText(whole);
    // The data file's line is never broken: a path too long for it loses its middle on the
    // screen, and the tooltip and a screen reader have it whole.
    QLabel* line = main_.StatusLine();
    const int room = line->contentsRect().width() - 2;
    // The full line is kept in a local because the next statement overwrites lines[1] with its
    // shortened form.
    const QString file = lines[1];
    lines[1] = line->fontMetrics().elidedText(file, Qt::ElideMiddle, room);
    // The notice goes in front only after the path has been shortened; earlier, it would have
    // moved the data file from lines[1] to lines[2].
    if (!ticketNotice_.isEmpty()) {
        lines.prepend(ticketNotice_);
    }
    main_.SetStatusText(lines.join('\n'));
    // The tooltip only where the line is cut: a screen reader gives it as the description,
    // which would otherwise say the name again.
    line->setToolTip(line->text() != whole ? whole : QString());
    line->setAccessibleName(whole);
}

// Returns true only when the store was replaced. It does nothing while an import, update or export
// is open, or when there is no writer. The window asking gets the success message, while the
// progress and the warning belong to the main window.
bool DataMenu::ReloadHistory(QWidget* asking) {
    DataFileWriter* writer = state_.history.Writer();
    if (busy_ || writer == nullptr) {
        return false;
    }
    QWidget* over = asking != nullptr ? asking : &main_;
    StoreError error;
    std::optional<LoadedStore> loaded;
    // A missing data file is not a failure here: the writer is told to use the built-in draws. The
    // lambda fills locals by reference, and they are read as soon as RunLongTask returns.
    RunLongTask(&main_, "Reading " + writer->Path() + "...",
                [&] { loaded = writer->Load(MissingDataFile::UseBuiltIn, &error); });
    // The store has not been touched yet, so after a failed read the draws on the screen are still
    // the ones in memory.
    if (!loaded) {
        prompts_.user.warn(&main_, "The history could not be read again.\n\n" +
                                       QString::fromStdString(error.message) +
                                       "\n\nThe draws shown are those read before.");
        return false;
    }
    // As at start-up: the writer keeps what it read and its stamp, which the next save checks.
    state_.history.store = std::move(loaded->store);
    UpdateStatus();
    prompts_.user.inform(over, "The history was read again.\n\n" + StatusText());
    return true;
}

// A dialog that asks for help passes itself, so the help opens over it and not behind it; without
// one it opens over the main window.
void DataMenu::ShowHelp(QWidget* over) {
    prompts_.help(over != nullptr ? over : &main_, "Importing and Exporting Results", HelpText);
}

void DataMenu::PlaceOverMain(QWidget& dialog) const {
    // Centred over the main window, as Qt would, but whole on the screen.
    dialog.adjustSize();
    // The size has to be final before centring, hence adjustSize first. With the main window
    // centred on (500, 400), a dialog of 300 by 200 starts at about (350, 300).
    QRect place(QPoint(), dialog.size());
    place.moveCenter(main_.frameGeometry().center());
    dialog.move(place.topLeft());
    KeepOnScreen(dialog, AvailableArea(main_));
}

// False while another operation holds busy_ or the main window is not alone. Import, update,
// export and drops all ask this before they start.
bool DataMenu::Available() const {
    return state_.navigation.MainWindowAlone() && !busy_;
}

// True means the user has already been told, so the caller just returns. The menu items are
// disabled in a read-only window, but a dropped file does not go through them and is stopped by
// this test in ImportFile.
bool DataMenu::RefusedAsOf() {
    if (!state_.history.IsReadOnly()) {
        return false;
    }
    prompts_.user.warn(&main_, QString::fromStdString(state_.history.ReadOnlyText()) +
                                   ": nothing is imported.\n\nThe data file is unchanged.");
    return true;
}

void DataMenu::Import() {
    if (!Available() || RefusedAsOf()) {
        return;
    }
    const QString path = prompts_.chooseImportFile(
        &main_, RememberedFolder(ImportFolderKey, QStandardPaths::DownloadLocation));
    if (path.isEmpty()) {
        return;
    }
    // Remembered as soon as a file is chosen, so the folder is kept even if the preview is then
    // cancelled.
    RememberFolder(ImportFolderKey, path);
    ImportFile(path);
}

// The tests are repeated here because a drop arrives without passing through Import, and a moment
// after the drag was accepted, when another operation may have begun.
void DataMenu::ImportFile(const QString& path) {
    if (!Available() || RefusedAsOf()) {
        return;
    }
    // Nothing starts another import or an export while this one is open.
    const QScopedValueRollback<bool> busy(busy_, true);
    // The preview is built inside the long task, comparing the file with the current store. busy_
    // stays set until this method returns, so no reload can replace that store while the preview
    // is open.
    std::unique_ptr<ImportPreview> preview;
    RunLongTask(&main_, "Reading " + path + "...",
                [&] { preview = std::make_unique<ImportPreview>(path, state_.history.store); });
    PreviewAndImport(std::move(preview));
}

// Returns whether the history now holds what the source gives. That is so after an import, and
// also when a clean source had nothing new, however the dialog was closed. A source with three new
// draws whose preview is cancelled gives false.
bool DataMenu::PreviewAndImport(std::unique_ptr<ImportPreview> preview) {
    // Nothing new and nothing wrong: the history already holds what the file gives.
    const bool current =
        preview->ReadError().empty() && preview->Report().Clean() && preview->Report().added == 0;
    // The preview is moved into the dialog here, so whatever is needed from it has to be read
    // before this line.
    ImportPreviewDialog dialog(std::move(preview), state_.history, prompts_.user, &main_);
    HelpOnF1(dialog, [this, &dialog] { ShowHelp(&dialog); });
    PlaceOverMain(dialog);
    // The dialog's result and outcome are read next, so this prompt must not return before the
    // user has finished with the preview.
    prompts_.runPreview(dialog);
    UpdateStatus();
    // Both are required: an accepted dialog without an outcome text does not count as an import.
    const bool imported = dialog.result() == QDialog::Accepted && !dialog.Outcome().isEmpty();
    if (imported) {
        prompts_.user.inform(&main_, dialog.Outcome());
    }
    return imported || current;
}

// Asks for an address, downloads it, and goes on to the preview only if a body was received. The
// data file is not written before the preview.
void DataMenu::UpdateFromWeb() {
    if (!Available() || RefusedAsOf()) {
        return;
    }
    QSettings settings;
    const QString address =
        prompts_.chooseAddress(&main_, settings.value(WebAddressKey).toString());
    if (address.isEmpty()) {
        return;
    }
    if (!IsWebAddress(address)) {
        prompts_.user.warn(&main_, address +
                                       " is not a web address: it has to start with http:// or "
                                       "https://.\n\nThe data file is unchanged.");
        return;
    }
    // Saved before the download, so a failed or cancelled attempt offers the same address next
    // time.
    settings.setValue(WebAddressKey, address);
    const QScopedValueRollback<bool> busy(busy_, true);
    WebRequest request;
    request.url = QUrl(address);
    // Only what this address's server said of a copy the history took in counts.
    if (settings.value(WebStampAddressKey).toString() == address) {
        // Left empty for any other address. After an import from one site, its ETag would mean
        // nothing to a second site, and an answer of "unchanged" from there would say nothing
        // about this history.
        request.etag = settings.value(WebEtagKey).toByteArray();
        request.lastModified = settings.value(WebModifiedKey).toByteArray();
    }
    LateProgressDialog progress("Downloading " + address + "...", CancelText(&main_), &main_);
    progress.setWindowTitle(main_.windowTitle());
    const WebDownload download =
        prompts_.download(request, [&progress](qint64 received, qint64 total) {
            // The total may be unknown; the bar's range is then left alone and only the byte count
            // in the label moves.
            if (total > 0) {
                // The bar counts in int while sizes are 64-bit. A total of 3,000,000,000 bytes is
                // capped at 2,147,483,647, and the received count in the same way.
                progress.setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
                progress.setValue(static_cast<int>(std::min<qint64>(received, INT_MAX)));
            }
            progress.setLabelText(QString("Downloading: %1 bytes received").arg(Count(received)));
            // The return value tells the download whether to go on; false follows a press of
            // Cancel.
            return !progress.wasCanceled();
        });
    progress.Stop();
    // The progress dialog is put away before a message or the preview opens.
    progress.reset();
    // Only Received goes on to the preview. The other outcomes return here, leaving both the
    // history and the saved stamps as they were.
    switch (download.outcome) {
        case WebDownload::Outcome::Cancelled:
            return;
        case WebDownload::Outcome::Failed:
            prompts_.user.warn(&main_, "The results could not be downloaded.\n\n" +
                                           QString::fromStdString(download.error) +
                                           "\n\nThe data file is unchanged.");
            return;
        case WebDownload::Outcome::Unchanged:
            prompts_.user.inform(&main_, "The results at " + address +
                                             " are unchanged since the last update: no new "
                                             "results.");
            return;
        case WebDownload::Outcome::Received:
            break;
    }
    std::unique_ptr<ImportPreview> preview;
    RunLongTask(&main_, "Reading " + address + "...", [&] {
        // The downloaded bytes are read from memory, with the address standing where a file's path
        // would.
        preview = std::make_unique<ImportPreview>(address, download.body, state_.history.store);
    });
    // The stamps are saved only when the history holds what was downloaded. Saved after a
    // cancelled preview, they would let the server answer "unchanged" next time, and the draws
    // passed over would not be offered again.
    if (PreviewAndImport(std::move(preview))) {
        settings.setValue(WebStampAddressKey, address);
        settings.setValue(WebEtagKey, download.etag);
        settings.setValue(WebModifiedKey, download.lastModified);
    }
}

// There is no RefusedAsOf here, since an export leaves the history alone and works for an as-of
// window too.
void DataMenu::Export() {
    if (!Available()) {
        return;
    }
    const QScopedValueRollback<bool> busy(busy_, true);
    // Given both to the save dialog's helper and to the export itself, as the one file the CSV
    // must not replace.
    const QString dataPath = state_.history.DataPath();
    const QString out = SaveThroughDialog(
        &main_, prompts_.user,
        [this](const QString& suggested) { return prompts_.chooseExportFile(&main_, suggested); },
        ExportFolderKey, "keno-history.csv", ".csv", dataPath, "The history could not be exported.",
        [&](const QString& path, QString* error) {
            // The lambda's bool says whether the file was written and *error carries the reason,
            // converted from the std::string that ExportHistoryCsv fills.
            std::string reason;
            bool written = false;
            RunLongTask(&main_, "Exporting the history to " + path + "...", [&] {
                written = ExportHistoryCsv(state_.history.store, path, dataPath, &reason);
            });
            *error = QString::fromStdString(reason);
            return written;
        });
    // An empty path means no file was exported, so the success message is skipped.
    if (out.isEmpty()) {
        return;
    }
    const int count = state_.history.store.DrawCount();
    prompts_.user.inform(&main_, "Exported " + DrawsText(count) + " to " + out + ".");
}

// Handles only the drag and drop events of the main window. Returning true keeps them from the
// window itself, whether the drag was accepted or refused; everything else passes through.
bool DataMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &main_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events. Testing
            // on each move as well keeps the answer current if an operation starts during the
            // drag.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (Available() && !DroppedFile(drag->mimeData()).isEmpty()) {
                drag->acceptProposedAction();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = DroppedFile(drop->mimeData());
            // Tested again at the drop, since the state may have changed since the last move.
            if (!Available() || path.isEmpty()) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            // The drag ends first: the file manager is not kept waiting on the preview.
            QTimer::singleShot(0, this, [this, path] { ImportFile(path); });
            return true;
        }
        default:
            return false;
    }
}

}  // namespace keno
