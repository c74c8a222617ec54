// The "Analysis" menu: its items, their greying and the dialogs they open.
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
#include "data/DataPath.h"
#include "framework/window/MenuBuilder.h"
#include "framework/window/ScreenWindow.h"
#include "framework/window/SystemFont.h"

namespace keno {

AnalysisPrompts ProgramAnalysisPrompts(const QString& title) {
    return {
        [](QDialog& dialog) { dialog.exec(); },
        [](QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
            return PathFromDialog(QFileDialog::getOpenFileName(parent, caption, folder, filter));
        },
        [](QWidget* parent, const QString& caption, const QString& suggested,
           const QString& filter) {
            // SaveThroughDialog asks about replacing a file, once the name has its extension.
            return PathFromDialog(QFileDialog::getSaveFileName(
                parent, caption, suggested, filter, nullptr, QFileDialog::DontConfirmOverwrite));
        },
        MessageBoxPrompts(title),
    };
}

AnalysisMenu::AnalysisMenu(ScreenWindow& main, AppState& state, const ScreenCatalog& screens,
                           std::optional<AnalysisPrompts> prompts)
    : QObject(&main),
      main_(main),
      state_(state),
      screens_(screens),
      prompts_(prompts ? std::move(*prompts)
                       : ProgramAnalysisPrompts(QString::fromStdString(main.Definition().title))) {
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
    QAction* before = existing.isEmpty() ? nullptr : existing.front();
    for (qsizetype i = 0; i < existing.size(); ++i) {
        if (existing[i]->menu() != nullptr &&
            WithoutAccessKey(existing[i]->menu()->title()) == "Data") {
            before = i + 1 < existing.size() ? existing[i + 1] : nullptr;
            break;
        }
    }
    bar->insertMenu(before, menu_);
    // Alt+A is this menu's: a title that had the letter takes another.
    QList<QAction*> titles = bar->actions();
    for (const QMenuBar* corner : bar->findChildren<QMenuBar*>()) {
        titles += corner->actions();
    }
    for (QAction* title : titles) {
        if (title != menu_->menuAction() && AccessKey(title->text()) == QChar('a')) {
            title->setText(WithoutAccessKey(title->text()));
        }
    }
    GiveAccessKeys(titles);

    help_ = AddHelpItem(bar, "Back-Testing and the Audit");
    if (help_ != nullptr) {
        connect(help_, &QAction::triggered, this, [this] { ShowHelp(); });
    }

    FollowAboutItem(bar, this, [this](bool enabled) {
        for (QAction* item : menu_->actions()) {
            item->setEnabled(enabled);
        }
        if (help_ != nullptr) {
            help_->setEnabled(enabled);
        }
    });
}

bool AnalysisMenu::Available() const {
    return state_.navigation.MainWindowAlone() && !busy_;
}

void AnalysisMenu::Backtest() {
    if (!Available()) {
        return;
    }
    const QScopedValueRollback<bool> busy(busy_, true);
    BacktestDialog dialog(state_.history, prompts_, &main_);
    HelpOnF1(dialog, [this, &dialog] { ShowHelp(&dialog); });
    prompts_.run(dialog);
}

void AnalysisMenu::Audit() {
    if (!Available()) {
        return;
    }
    const QScopedValueRollback<bool> busy(busy_, true);
    keno::Audit audit;
    RunLongTask(&main_, "Auditing the history...",
                [&] { audit = AuditHistory(state_.history.store); });
    AuditDialog dialog(state_.history, std::move(audit), prompts_, &main_);
    HelpOnF1(dialog, [this, &dialog] { ShowHelp(&dialog); });
    prompts_.run(dialog);
}

void AnalysisMenu::CheckPick() {
    if (!Available()) {
        return;
    }
    const QScopedValueRollback<bool> busy(busy_, true);
    CheckPickDialog dialog(state_.history, &main_);
    HelpOnF1(dialog, [this, &dialog] { ShowHelp(&dialog); });
    prompts_.run(dialog);
}

void AnalysisMenu::ViewAsOf() {
    if (!Available()) {
        return;
    }
    const QScopedValueRollback<bool> busy(busy_, true);
    AsOfDialog dialog(state_.history, &main_);
    HelpOnF1(dialog, [this, &dialog] { ShowHelp(&dialog); });
    prompts_.run(dialog);
    if (dialog.result() != QDialog::Accepted) {
        return;
    }
    QString error;
    AsOfView* view = AsOfView::Open(screens_, state_.history, dialog.ChosenDraw(), &main_,
                                    main_.isVisible(), &error);
    if (view == nullptr) {
        prompts_.user.warn(&main_, Sentence(error.toStdString()));
        return;
    }
    lastView_ = view;
}

void AnalysisMenu::ShowHelp(QWidget* over) {
    QDialog dialog(over != nullptr ? over : &main_);
    dialog.setWindowTitle("Back-Testing and the Audit");
    auto* text = new QTextBrowser(&dialog);
    text->setHtml(AnalysisHelpText());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText("&OK");
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text, 1);
    layout->addWidget(buttons);
    FitAndRemember(dialog, "analysis/help/size", {620, 560});
    prompts_.run(dialog);
}

QString AnalysisHelpText() {
    return R"(<h3>Back-Testing and the Audit</h3>
<p>The Analysis menu holds four dialogs. Each computes with the same code as the command
line's <tt>backtest</tt>, <tt>audit</tt>, <tt>check</tt> and <tt>--as-of</tt>, so the
figures are the same in the window and in a terminal.</p>
<p><b>Back-test Strategies</b> plays each strategy on every day of the range: the numbers
are picked from the draws before that day only, then compared with that day's draw. The
mean matches a day are set against what a fair draw gives (20 K / 70 for K numbers).
<i>z</i> says how many standard errors the mean lies from the fair one; <i>p</i> is the
chance of a mean at least that far away, either way, if the draws are fair.</p>
<ul>
<li><b>better than chance</b> or <b>worse than chance</b>: the mean is higher or lower
than a fair draw gives, by more than luck explains even after allowing for the strategies
tested together (adjusted p below 0.05). Worse means fewer matches: it is no way to
win.</li>
<li><b>no evidence of a difference</b>: nothing luck does not explain. It does not prove
there is no difference: the next line gives the shift of the mean matches a day that the
test would have detected about four times in five over these days (less often over fewer
than 50 days), or says the days are too few for any verdict at all.</li>
<li>The shape line tests how the days spread over 0, 1, 2, ... matches; it is about the
shape of the counts, not the verdict.</li>
<li>With a paytable: what the tickets returned per 1 staked, what a fair draw returns on
average, and the returns 90 % of fair runs over these days stay between. A keno return is
skewed: most fair runs return less than the average and a few, with a rare top prize, far
more. So the return is judged by the exact chance under fair draws of a total paid this far
out: <b>ahead of</b> or <b>behind</b> fair draws (adjusted p below 0.05), or no evidence
that it differs. When the best paying catch is expected fewer than five times over the days,
the return rests on prizes too rare to judge.</li>
</ul>
<p>With fair draws no choice of numbers changes the odds. The audit looks for signs that
the stored draws are not fair ones; passing it does not show that they are.</p>
<p><b>Several tests at once (Holm's rule).</b> Test seven strategies and one of them will
often look unusual by luck alone. The adjusted p allows for that: the p-values are sorted
from the smallest up, the smallest is multiplied by the number of tests, the next by one
fewer, and so on down to the largest, which is taken as it is; each adjusted p is then
raised to at least the one before it, and none exceeds 1. Only an adjusted p below 0.05
gives a verdict. The audit adjusts all its tests together in the same way.</p>
<p><b>Audit the History</b> looks for signs that the stored draws are not fair ones, so
that a typing or import error shows. Its tests, one row each: the counts of the 70 numbers
too uneven or too even, and the number furthest from its expected count, over all draws,
over each calendar year of 91 draws or more and over the last 365 draws; the numbers each
draw shares with the day before; pairs of draws sharing 14 or more numbers; draws that
repeat an earlier one exactly; and the pair of numbers drawn together furthest from its
expected count. A test is flagged (it stands out) only when its adjusted p is below 0.05,
so fair draws get any flag in at most one audit in twenty; each flag says what it means and
what to check. Passing every test is no evidence of a difference, not proof that the draws
are fair. The findings also list the numbers furthest from their expected count, the
repeats with both dates, and draws stored out of ascending order (harmless).</p>
<p><b>Check a Pick</b> counts how many draws of the range held 0, 1, 2, ... of up to ten
numbers, against what a fair draw gives, with the draws that matched most and the longest
run without a match. <b>View as of a Date</b> opens the history as it stood after a chosen
day's draw in a read-only window of its own.</p>)";
}

}  // namespace keno
