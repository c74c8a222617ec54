#include "app/AnalysisMenu.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/AnalysisWidgets.h"
#include "app/AsOfDialog.h"
#include "app/AuditDialog.h"
#include "app/BacktestDialog.h"
#include "app/CheckPickDialog.h"
#include "app/LongTask.h"
#include "framework/Ids.h"
#include "framework/ScreenWindow.h"
#include "framework/SystemFont.h"

namespace keno {

namespace {

QString WithoutAccessKeys(QString text) {
    return text.remove('&');
}

}  // namespace

AnalysisPrompts ProgramAnalysisPrompts() {
    return {
        [](QDialog& dialog) { dialog.exec(); },
        [](QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
            return QFileDialog::getOpenFileName(parent, caption, folder, filter);
        },
        [](QWidget* parent, const QString& caption, const QString& suggested,
           const QString& filter) {
            return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
        },
        MessageBoxPrompts(),
    };
}

AnalysisMenu::AnalysisMenu(ScreenWindow& main, AppState& state, AnalysisPrompts prompts)
    : QObject(&main), main_(main), state_(state), prompts_(std::move(prompts)) {
    QMenuBar* bar = main.MenuBar();
    menu_ = new QMenu("&Analysis", bar);
    menu_->setFont(SystemFont());  // a pop-up does not take the bar's font
    backtest_ = menu_->addAction("&Back-test Strategies...");
    audit_ = menu_->addAction("&Audit the History...");
    check_ = menu_->addAction("&Check a Pick...");
    asOf_ = menu_->addAction("&View as of a Date...");
    connect(backtest_, &QAction::triggered, this, &AnalysisMenu::Backtest);
    connect(audit_, &QAction::triggered, this, &AnalysisMenu::Audit);
    connect(check_, &QAction::triggered, this, &AnalysisMenu::CheckPick);
    connect(asOf_, &QAction::triggered, this, &AnalysisMenu::ViewAsOf);

    // Beside the Data menu, which stands first.
    const QList<QAction*> existing = bar->actions();
    QAction* before = nullptr;
    for (qsizetype i = 0; i < existing.size(); ++i) {
        if (existing[i]->menu() != nullptr &&
            WithoutAccessKeys(existing[i]->menu()->title()) == "Data") {
            before = i + 1 < existing.size() ? existing[i + 1] : nullptr;
            break;
        }
    }
    bar->insertMenu(before != nullptr ? before : (existing.isEmpty() ? nullptr : existing.front()),
                    menu_);

    for (QMenu* popup : bar->findChildren<QMenu*>()) {
        if (WithoutAccessKeys(popup->title()) == "Help") {
            popup->addSeparator();
            help_ = popup->addAction("&Back-Testing and the Audit");
            connect(help_, &QAction::triggered, this, &AnalysisMenu::ShowHelp);
        }
    }

    // The items follow About, which the screens grey while they are open.
    for (QAction* action : bar->findChildren<QAction*>()) {
        if (action->menu() == nullptr && action->data().toInt() == ids::AboutCommand) {
            connect(action, &QAction::changed, this, [this, action] {
                for (QAction* item : menu_->actions()) {
                    item->setEnabled(action->isEnabled());
                }
                if (help_ != nullptr) {
                    help_->setEnabled(action->isEnabled());
                }
            });
        }
    }
}

bool AnalysisMenu::Available() const {
    return state_.ScreenCode == MainWindowCode && !busy_;
}

AsOfView* AnalysisMenu::LastAsOfView() const {
    return static_cast<AsOfView*>(lastView_);
}

void AnalysisMenu::Backtest() {
    if (!Available()) {
        return;
    }
    const QScopedValueRollback<bool> busy(busy_, true);
    BacktestDialog dialog(state_, prompts_, &main_);
    prompts_.run(dialog);
}

void AnalysisMenu::Audit() {
    if (!Available()) {
        return;
    }
    const QScopedValueRollback<bool> busy(busy_, true);
    keno::Audit audit;
    RunLongTask(&main_, "Auditing the history...", [&] { audit = AuditHistory(state_.store); });
    AuditDialog dialog(state_, std::move(audit), prompts_, &main_);
    prompts_.run(dialog);
}

void AnalysisMenu::CheckPick() {
    if (!Available()) {
        return;
    }
    const QScopedValueRollback<bool> busy(busy_, true);
    CheckPickDialog dialog(state_, &main_);
    prompts_.run(dialog);
}

void AnalysisMenu::ViewAsOf() {
    if (!Available()) {
        return;
    }
    const QScopedValueRollback<bool> busy(busy_, true);
    AsOfDialog dialog(state_, &main_);
    prompts_.run(dialog);
    if (dialog.result() != QDialog::Accepted) {
        return;
    }
    QString error;
    AsOfView* view = AsOfView::Open(state_, dialog.ChosenDraw(), &main_, main_.isVisible(), &error);
    if (view == nullptr) {
        prompts_.user.warn(&main_, Sentence(error.toStdString()));
        return;
    }
    lastView_ = view;
    connect(view, &QObject::destroyed, this, [this, view] {
        if (lastView_ == view) {
            lastView_ = nullptr;
        }
    });
}

void AnalysisMenu::ShowHelp() {
    QDialog dialog(&main_);
    dialog.setWindowTitle("Back-Testing and the Audit");
    auto* text = new QTextBrowser(&dialog);
    text->setHtml(AnalysisHelpText());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text, 1);
    layout->addWidget(buttons);
    FitAndRemember(dialog, "analysis/help/size", {620, 560});
    prompts_.run(dialog);
}

QString AnalysisHelpText() {
    return "<h3>Back-Testing and the Audit</h3>";
}

}  // namespace keno
