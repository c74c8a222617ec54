#include "app/DataMenu.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "app/LongTask.h"
#include "data/HistoryTransfer.h"
#include "framework/Ids.h"
#include "framework/ScreenWindow.h"
#include "framework/SystemFont.h"

namespace keno {

namespace {

const char* const ImportFolderKey = "import/folder";
const char* const ExportFolderKey = "export/folder";

QString RememberedFolder(const char* key, QStandardPaths::StandardLocation fallback) {
    const QString folder = QSettings().value(key).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        return folder;
    }
    // A folder that is not there would be offered as a file name instead.
    const QString standard = QStandardPaths::writableLocation(fallback);
    return QFileInfo(standard).isDir() ? standard : QDir::homePath();
}

void RememberFolder(const char* key, const QString& file) {
    QSettings().setValue(key, QFileInfo(file).absolutePath());
}

// The one local file a drag carries, or empty.
QString DroppedFile(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1 ||
        !mime->urls().front().isLocalFile()) {
        return {};
    }
    return mime->urls().front().toLocalFile();
}

}  // namespace

DataMenuPrompts ProgramPrompts() {
    return {
        [](QWidget* parent, const QString& folder) {
            return QFileDialog::getOpenFileName(parent, "Import Published Results", folder,
                                                "Results (*.csv *.txt *.tsv);;CSV files "
                                                "(*.csv);;Text files (*.txt);;All files (*)");
        },
        [](QWidget* parent, const QString& suggested) {
            return QFileDialog::getSaveFileName(parent, "Export History", suggested,
                                                "CSV files (*.csv);;All files (*)");
        },
        [](ImportPreviewDialog& dialog) { dialog.exec(); },
        MessageBoxPrompts(),
    };
}

DataMenu::DataMenu(ScreenWindow& main, AppState& state, DataMenuPrompts prompts)
    : QObject(&main), main_(main), state_(state), prompts_(std::move(prompts)) {
    QMenuBar* bar = main.MenuBar();
    menu_ = new QMenu("Data", bar);
    menu_->setFont(SystemFont());  // a pop-up does not take the bar's font
    import_ = menu_->addAction("Import Published Results...");
    import_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    export_ = menu_->addAction("Export History...");
    export_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    const QList<QAction*> existing = bar->actions();
    bar->insertMenu(existing.isEmpty() ? nullptr : existing.front(), menu_);
    connect(import_, &QAction::triggered, this, &DataMenu::Import);
    connect(export_, &QAction::triggered, this, &DataMenu::Export);

    // The items follow About, which the screens grey while they are open.
    for (QAction* action : bar->findChildren<QAction*>()) {
        if (action->menu() == nullptr && action->data().toInt() == ids::AboutCommand) {
            connect(action, &QAction::changed, this, [this, action] {
                import_->setEnabled(action->isEnabled());
                export_->setEnabled(action->isEnabled());
            });
        }
    }

    main.setAcceptDrops(true);
    main.installEventFilter(this);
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
    prompts_.runPreview(dialog);
    if (dialog.result() == QDialog::Accepted && !dialog.Outcome().isEmpty()) {
        prompts_.user.inform(&main_, dialog.Outcome());
    }
}

void DataMenu::Export() {
    if (!Available()) {
        return;
    }
    const QString folder = RememberedFolder(ExportFolderKey, QStandardPaths::DocumentsLocation);
    const QString out =
        prompts_.chooseExportFile(&main_, QDir(folder).filePath("keno-history.csv"));
    if (out.isEmpty()) {
        return;
    }
    RememberFolder(ExportFolderKey, out);
    const QScopedValueRollback<bool> busy(busy_, true);
    std::string error;
    bool written = false;
    RunLongTask(&main_, "Exporting the history to " + out + "...", [&] {
        written = ExportHistoryCsv(state_.store, out, QString::fromStdString(state_.dataFilePath),
                                   &error);
    });
    if (!written) {
        prompts_.user.warn(
            &main_, "The history could not be exported.\n\n" + QString::fromStdString(error));
    }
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
