// The main window's Data menu: import, export, reload and its help.
#include "app/DataMenu.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "app/AnalysisWidgets.h"
#include "app/LongTask.h"
#include "data/Calendar.h"
#include "data/DataFile.h"
#include "data/DataFileWriter.h"
#include "data/DataPath.h"
#include "data/HistoryTransfer.h"
#include "framework/MenuBuilder.h"
#include "framework/ScreenWindow.h"
#include "framework/SystemFont.h"

namespace keno {

namespace {

const char* const ImportFolderKey = "import/folder";
const char* const ExportFolderKey = "export/folder";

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
    "Data > Export History (Ctrl+E) writes the whole history as a CSV file (\".csv\" is "
    "added to a name without an extension), never over the data file.\n\n"
    "Data > Reload History (F5) reads the data file again, as at start-up, after another "
    "program changed it. A draw whose save was refused because the file changed on disk "
    "offers Reload too: the numbers stay on the screen, to be saved again.\n\n"
    "The line under the picture says how many draws are loaded, the last draw's date and the "
    "data file.";

QString Grouped(int n) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

// The one local file a drag carries, or empty.
QString DroppedFile(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1 ||
        !mime->urls().front().isLocalFile()) {
        return {};
    }
    return PathFromDialog(mime->urls().front().toLocalFile());
}

}  // namespace

DataMenuPrompts ProgramPrompts() {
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
        MessageBoxPrompts(),
    };
}

DataMenu::DataMenu(ScreenWindow& main, AppState& state, DataMenuPrompts prompts)
    : QObject(&main), main_(main), state_(state), prompts_(std::move(prompts)) {
    QMenuBar* bar = main.MenuBar();
    menu_ = new QMenu("&Data", bar);
    menu_->setFont(SystemFont());  // a pop-up does not take the bar's font
    menu_->setToolTipsVisible(true);
    import_ = menu_->addAction("&Import Published Results...");
    import_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    export_ = menu_->addAction("&Export History...");
    export_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    reload_ = menu_->addAction("&Reload History");
    reload_->setShortcut(QKeySequence(Qt::Key_F5));
    const QList<QAction*> existing = bar->actions();
    bar->insertMenu(existing.isEmpty() ? nullptr : existing.front(), menu_);
    connect(import_, &QAction::triggered, this, &DataMenu::Import);
    connect(export_, &QAction::triggered, this, &DataMenu::Export);
    connect(reload_, &QAction::triggered, this, [this] { ReloadHistory(); });

    help_ = AddHelpItem(bar, "Importing and Exporting Results");
    if (help_ != nullptr) {
        connect(help_, &QAction::triggered, this, &DataMenu::ShowHelp);
    }

    FollowAboutItem(bar, this, [this](bool enabled) {
        UpdateItems(enabled);
        UpdateStatus();  // a screen closing may have saved a draw
    });
    UpdateItems(true);
    main.SetStatusText(StatusText());
    // Every save and read of the data file (the entry screen's, an import's, a reload) is
    // said in the status line once the program has taken the new draws.
    if (state_.dataFile) {
        const QPointer<DataMenu> menu(this);
        state_.dataFile->SetOnChange([menu] {
            if (menu) {
                QMetaObject::invokeMethod(
                    menu.data(), [menu] { menu->UpdateStatus(); }, Qt::QueuedConnection);
            }
        });
    }

    main.setAcceptDrops(true);
    main.installEventFilter(this);
}

void DataMenu::UpdateItems(bool mainMenuEnabled) {
    const bool asOf = !state_.asOfDate.empty();
    const QString readOnly =
        asOf ? "The history is read only as of " + QString::fromStdString(state_.asOfDate) + "."
             : QString();
    import_->setEnabled(mainMenuEnabled && !asOf);
    import_->setToolTip(readOnly);
    reload_->setEnabled(mainMenuEnabled && !asOf);
    reload_->setToolTip(readOnly);
    export_->setEnabled(mainMenuEnabled);
    if (help_ != nullptr) {
        help_->setEnabled(mainMenuEnabled);
    }
}

QString DataMenu::StatusText() const {
    const DrawStore& store = state_.store;
    const int count = store.DrawCount();
    const QString draws = Grouped(count) + (count == 1 ? " draw" : " draws") + ", the last on " +
                          QString::fromStdString(LongDateText(DateOfDraw(count - 1))).simplified();
    const QString path = PathFromNative(state_.dataFilePath);
    if (!state_.asOfDate.empty()) {
        return draws + " (read only, as of that day); data file " + path;
    }
    if (!state_.dataFile || !state_.dataFile->Stamp().exists) {
        return "The built-in draws are shown (" + draws + "): there is no data file " + path +
               " yet. Data > Import Published Results (Ctrl+I) brings in the results.";
    }
    return draws + "; data file " + path;
}

void DataMenu::UpdateStatus() {
    main_.SetStatusText(StatusText());
}

bool DataMenu::ReloadHistory(QWidget* asking) {
    if (busy_ || !state_.asOfDate.empty()) {
        return false;
    }
    QWidget* over = asking != nullptr ? asking : &main_;
    const QString path = PathFromNative(state_.dataFilePath);
    DataFileWriter& writer = DataFileWriter::For(state_.dataFile, path, state_.store);
    StoreError error;
    std::optional<LoadedStore> loaded;
    RunLongTask(&main_, "Reading " + path + "...",
                [&] { loaded = writer.Load(MissingDataFile::UseBuiltIn, &error); });
    if (!loaded) {
        prompts_.user.warn(&main_, "The history could not be read again.\n\n" +
                                       QString::fromStdString(error.message) +
                                       "\n\nThe draws shown are those read before.");
        return false;
    }
    // As at start-up: the writer keeps what it read and its stamp, which the next save checks.
    state_.store = std::move(loaded->store);
    UpdateStatus();
    prompts_.user.inform(over, "The history was read again: " + StatusText() + ".");
    return true;
}

void DataMenu::ShowHelp() {
    prompts_.user.inform(&main_, HelpText);
}

void DataMenu::PlaceOverMain(QWidget& dialog) const {
    // Centred over the main window, as Qt would, but whole on the screen.
    dialog.adjustSize();
    QRect place(QPoint(), dialog.size());
    place.moveCenter(main_.frameGeometry().center());
    dialog.move(place.topLeft());
    KeepOnScreen(dialog, AvailableArea(main_));
}

bool DataMenu::Available() const {
    return state_.ScreenCode == MainWindowCode && !busy_;
}

bool DataMenu::RefusedAsOf() {
    if (state_.asOfDate.empty()) {
        return false;
    }
    prompts_.user.warn(&main_, "The history is read only as of " +
                                   QString::fromStdString(state_.asOfDate) +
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
    RememberFolder(ImportFolderKey, path);
    ImportFile(path);
}

void DataMenu::ImportFile(const QString& path) {
    if (!Available() || RefusedAsOf()) {
        return;
    }
    // Nothing starts another import or an export while this one is open.
    const QScopedValueRollback<bool> busy(busy_, true);
    std::unique_ptr<ImportPreview> preview;
    RunLongTask(&main_, "Reading " + path + "...",
                [&] { preview = std::make_unique<ImportPreview>(path, state_.store); });
    ImportPreviewDialog dialog(std::move(preview), state_, prompts_.user, &main_);
    PlaceOverMain(dialog);
    prompts_.runPreview(dialog);
    UpdateStatus();
    if (dialog.result() == QDialog::Accepted && !dialog.Outcome().isEmpty()) {
        prompts_.user.inform(&main_, dialog.Outcome());
    }
}

void DataMenu::Export() {
    if (!Available()) {
        return;
    }
    const QScopedValueRollback<bool> busy(busy_, true);
    const QString dataPath = PathFromNative(state_.dataFilePath);
    const QString out = SaveThroughDialog(
        &main_, prompts_.user,
        [this](const QString& suggested) { return prompts_.chooseExportFile(&main_, suggested); },
        ExportFolderKey, "keno-history.csv", ".csv", dataPath, "The history could not be exported.",
        [&](const QString& path, QString* error) {
            std::string reason;
            bool written = false;
            RunLongTask(&main_, "Exporting the history to " + path + "...",
                        [&] { written = ExportHistoryCsv(state_.store, path, dataPath, &reason); });
            *error = QString::fromStdString(reason);
            return written;
        });
    if (out.isEmpty()) {
        return;
    }
    const int count = state_.store.DrawCount();
    prompts_.user.inform(&main_, "Exported " + Grouped(count) + (count == 1 ? " draw" : " draws") +
                                     " to " + out + ".");
}

bool DataMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &main_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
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
