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
#include "app/TicketsDialog.h"
#include "data/DataPath.h"
#include "framework/window/ImageDeviceContext.h"
#include "framework/window/MenuBuilder.h"
#include "framework/window/ScreenWindow.h"
#include "framework/window/SystemFont.h"

namespace keno {

// Builds the "Analysis" menu into the main window's menu bar and runs the dialogs behind its
// items. The five item methods share one path: Available() must agree, busy_ is held for the rest
// of the method, a dialog is built on the stack over the main window, and Run() adds F1 and hands
// it to prompts_.run. Dialogs, file choices and messages go through prompts_, which the function
// below fills with the program's own answers, so a caller can put others in their place. The two
// help texts are fixed HTML, shown by ShowHelpText without the busy_ check.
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

// The main window is the QObject parent, so the menu object goes when the window does. The state
// and the screen catalogue are kept by reference and must outlive it. Prompts handed in are moved
// out of the parameter; without them the program's own are made from the window's title.
AnalysisMenu::AnalysisMenu(ScreenWindow& main, AppState& state, const ScreenCatalog& screens,
                           std::optional<AnalysisPrompts> prompts)
    : QObject(&main),
      main_(main),
      state_(state),
      screens_(screens),
      prompts_(prompts ? std::move(*prompts)
                       : ProgramAnalysisPrompts(QString::fromStdString(main.Definition().title))) {
    QMenuBar* bar = main.MenuBar();
    // The bar is the parent because insertMenu below takes no ownership of the menu.
    menu_ = new QMenu("&Analysis", bar);
    menu_->setFont(SystemFont());  // a pop-up does not take the bar's font
    backtest_ = menu_->addAction("&Back-test Strategies...");
    audit_ = menu_->addAction("&Audit the History...");
    check_ = menu_->addAction("&Check a Pick...");
    asOf_ = menu_->addAction("&View as of a Date...");
    tickets_ = menu_->addAction("&My Tickets...");
    tickets_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(backtest_, &QAction::triggered, this, &AnalysisMenu::Backtest);
    connect(audit_, &QAction::triggered, this, &AnalysisMenu::Audit);
    connect(check_, &QAction::triggered, this, &AnalysisMenu::CheckPick);
    connect(asOf_, &QAction::triggered, this, &AnalysisMenu::ViewAsOf);
    connect(tickets_, &QAction::triggered, this, &AnalysisMenu::MyTickets);

    // Beside the Data menu, which stands first.
    const QList<QAction*> existing = bar->actions();
    // Used when no Data menu is found: the menu then goes in front of the first title. On an empty
    // bar it is null, which makes insertMenu append.
    QAction* before = existing.isEmpty() ? nullptr : existing.front();
    for (qsizetype i = 0; i < existing.size(); ++i) {
        if (existing[i]->menu() != nullptr &&
            WithoutAccessKey(existing[i]->menu()->title()) == "Data") {
            // The title after Data marks the place: with Data, Help the result is Data, Analysis,
            // Help. If Data stands last there is no next title, and null appends the menu.
            before = i + 1 < existing.size() ? existing[i + 1] : nullptr;
            break;
        }
    }
    bar->insertMenu(before, menu_);
    // Alt+A is this menu's: a title that had the letter takes another.
    QList<QAction*> titles = bar->actions();
    // The titles were read again after the insertion, so this menu is among them and has to be
    // passed over. The letter must be taken away before GiveAccessKeys runs on the same list.
    for (QAction* title : titles) {
        if (title != menu_->menuAction() && AccessKey(title->text()) == QChar('a')) {
            title->setText(WithoutAccessKey(title->text()));
        }
    }
    GiveAccessKeys(titles);

    // AddHelpItem can give null, so both help pointers are tested here and again wherever they are
    // used in this constructor.
    help_ = AddHelpItem(bar, "Back-Testing and the Audit");
    if (help_ != nullptr) {
        // A lambda, since triggered carries a bool that cannot be passed as ShowHelp's widget
        // argument. Called without one, ShowHelp opens over the main window.
        connect(help_, &QAction::triggered, this, [this] { ShowHelp(); });
    }
    keysHelp_ = AddHelpItem(bar, "Keys and Screen Readers");
    if (keysHelp_ != nullptr) {
        connect(keysHelp_, &QAction::triggered, this, &AnalysisMenu::ShowKeysHelp);
    }

    // One flag greys or enables the whole menu. Its actions are listed when the call comes, so an
    // item added later follows too; the two help items sit in another menu and are set by name.
    FollowAboutItem(bar, this, [this](bool enabled) {
        for (QAction* item : menu_->actions()) {
            item->setEnabled(enabled);
        }
        for (QAction* help : {help_, keysHelp_}) {
            if (help != nullptr) {
                help->setEnabled(enabled);
            }
        }
    });
}

// F1 has to be installed before the dialog runs, as run returns only once the dialog is closed.
// The captured reference stays valid because the action that uses it is a child of that same
// dialog. The help then opens over the dialog, not behind it over the main window.
void AnalysisMenu::Run(QDialog& dialog) {
    HelpOnF1(dialog, [this, &dialog] { ShowHelp(&dialog); });
    prompts_.run(dialog);
}

// The item methods are public and can be called without the menu, so greying alone does not keep
// them out. busy_ refuses a second dialog while the first one's event loop is running; the
// navigation state refuses one while the main window is not alone.
bool AnalysisMenu::Available() const {
    return state_.navigation.MainWindowAlone() && !busy_;
}

void AnalysisMenu::Backtest() {
    if (!Available()) {
        return;
    }
    // Puts busy_ back on whichever way the method is left. It is declared before the dialog and so
    // is destroyed after it: the menu is free again only once the dialog is gone.
    const QScopedValueRollback<bool> busy(busy_, true);
    // The dialog has the main window as parent but lives on the stack; its destructor takes it off
    // the parent's list, so it is not deleted twice.
    BacktestDialog dialog(state_.history, prompts_, &main_);
    Run(dialog);
}

void AnalysisMenu::Audit() {
    if (!Available()) {
        return;
    }
    // Set before the audit is computed, not just before the dialog, so that no other item can
    // start in the meantime.
    const QScopedValueRollback<bool> busy(busy_, true);
    // The namespace is needed: inside this class plain Audit names the method.
    keno::Audit audit;
    // The work fills the local audit by reference and the next statement moves it into the dialog,
    // so the task must be finished when RunLongTask returns.
    RunLongTask(&main_, "Auditing the history...",
                [&] { audit = AuditHistory(state_.history.store); });
    AuditDialog dialog(state_.history, std::move(audit), prompts_, &main_);
    Run(dialog);
}

void AnalysisMenu::CheckPick() {
    if (!Available()) {
        return;
    }
    const QScopedValueRollback<bool> busy(busy_, true);
    CheckPickDialog dialog(state_.history, &main_);
    Run(dialog);
}

// Works in two steps: a modal dialog chooses the draw, then a window that outlives this method
// shows the history as of it. A cancelled dialog or a failed opening leaves lastView_ as it was.
void AnalysisMenu::ViewAsOf() {
    if (!Available()) {
        return;
    }
    const QScopedValueRollback<bool> busy(busy_, true);
    AsOfDialog dialog(state_.history, &main_);
    Run(dialog);
    // prompts_.run returns nothing, so the answer is read from the dialog. Prompts that answer in
    // the user's place must therefore accept the dialog itself for the view to open.
    if (dialog.result() != QDialog::Accepted) {
        return;
    }
    QString error;
    AsOfView* view = AsOfView::Open(screens_, state_.history, dialog.ChosenDraw(), &main_,
                                    main_.isVisible(), &error);
    // Open reports failure by a null view and fills error. Sentence gives the text its capital and
    // full stop before it is shown; busy_ still holds during the warning.
    if (view == nullptr) {
        prompts_.user.warn(&main_, Sentence(error.toStdString()));
        return;
    }
    // A QPointer: it turns null by itself when the view is deleted. A newer view replaces the
    // older one here without closing it.
    lastView_ = view;
}

// watch_ is null until WatchTickets has been called and is handed on as it stands, so the dialog
// must accept having no watch.
void AnalysisMenu::MyTickets() {
    if (!Available()) {
        return;
    }
    const QScopedValueRollback<bool> busy(busy_, true);
    TicketsDialog dialog(state_.history, prompts_, watch_, &main_);
    Run(dialog);
}

namespace {

// A help text in a dialog of its own, remembering its size under key.
void ShowHelpText(QWidget* parent, const AnalysisPrompts& prompts, const QString& title,
                  const QString& html, const QString& key) {
    // The widgets made below have the dialog as parent and are freed with it when the function
    // returns.
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* text = new QTextBrowser(&dialog);
    text->setHtml(html);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText("&OK");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    // The stretch of 1 gives the text the extra height when the dialog grows; the buttons keep
    // theirs.
    layout->addWidget(text, 1);
    layout->addWidget(buttons);
    // Called once the layout is filled, since it reads the dialog's minimum size hint. The size
    // passed counts only until the user has left another one under this key.
    FitAndRemember(dialog, key, {620, 560});
    prompts.run(dialog);
}

}  // namespace

// Does not ask Available(): F1 calls it from inside a dialog of this menu, when busy_ is true and
// the check would refuse.
void AnalysisMenu::ShowHelp(QWidget* over) {
    ShowHelpText(over != nullptr ? over : &main_, prompts_, "Back-Testing and the Audit",
                 AnalysisHelpText(), "analysis/help/size");
}

void AnalysisMenu::ShowKeysHelp() {
    ShowHelpText(&main_, prompts_, "Keys and Screen Readers", KeysHelpText(), "keys/help/size");
}

// The picture is captured by reference, which holds because ChooseAndSave asks, encodes and writes
// before it returns. The data file's path goes along so that a picture cannot be written over the
// history.
void AnalysisMenu::SavePicture(QWidget* parent, const QImage& picture, const QString& name) {
    ChooseAndSave(
        parent, prompts_, "Save Picture", "pictures/folder", name, "PNG pictures (*.png)", ".png",
        [&picture](const QString&) { return PngBytes(picture); }, state_.history.DataPath());
}

QString AnalysisHelpText() {
    return R"(<h3>Back-Testing and the Audit</h3>
<p>The Analysis menu holds five dialogs. Each computes with the same code as the command
line's <tt>backtest</tt>, <tt>audit</tt>, <tt>check</tt>, <tt>--as-of</tt> and
<tt>tickets</tt>, so the figures are the same in the window and in a terminal.</p>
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
day's draw in a read-only window of its own.</p>
<p><b>My Tickets</b> (Ctrl+T) keeps the tickets you play: their numbers, the stake a draw,
their days and the paytable that pays them. For each it shows the draws it played, what it
staked and won, and the net; for all of them, what fair draws would have won on average and
the range 90 % of fair runs win. The sentence says whether the total won is <b>within the
range luck alone gives</b>, above or below it, with the chance of a total this far out
(two-sided p). At most 1 fair run in 10 falls outside that range by luck alone, so a total
above it is no sign of a system that works: with fair draws no choice of numbers changes
the odds. The plot draws the running net against the band where fair draws' net stays 90 %
of the time. After new draws come in, the line under the main window's picture says which
tickets won on them.</p>)";
}

// Describes keys that are handled elsewhere, so a changed shortcut or cursor rule has to be
// changed here by hand. The text is HTML: a literal greater-than sign is written as an entity, as
// in the path to Quit.
QString KeysHelpText() {
    return R"(<h3>Keys and Screen Readers</h3>
<p>Every window works without a mouse. Alt or F10 reaches the menu bar, and every menu
title and item has an underlined letter. Tab goes from one button to the next and to the
window's picture, its work area; Enter presses the focused button; on a screen Escape does
what its Exit does, and on the main window nothing. <b>F1</b> opens the help of the window
or dialog it is pressed in; <b>Ctrl+Q</b> (Data &gt; Quit) ends the program from any of its
windows, asking first about numbers not saved. Return, Enter and Space act on their first
press only: held down, they do not press again.</p>
<p><b>The work area.</b> Tab reaches the picture of every window. Once a key is pressed
there, a dotted frame shows where the keyboard is; it is drawn on the screen only, never in
a picture that is copied, saved or printed.</p>
<ul>
<li><b>Conjunction Analyzer</b> and <b>Patterns</b>: the arrow keys move a cursor along the
numbers (Left and Up one back, Right and Down one on), Home and End go to 1 and 70, and
typed digits go to their number (1, 7: 17). Space or Enter tests the number under the
cursor, as a click on its bar or row does.</li>
<li>The three <b>date selections</b>: Left and Right go a day back or ahead (as "1 Draw
Back" and "1 Draw Ahead"), Up and Down a week, Home and End to the first and the last day
the calendar can show. A click on a day of the month selects it. Enter or Space opens the
chart, the graph or the entry on the selected day, as its button does.</li>
<li><b>Enter New Data</b>: the arrows, Home and End move the dotted cursor over the grid,
typed digits go to their number, and Space or Enter chooses or clears the number under the
cursor.</li>
</ul>
<p><b>Copy, save and print.</b> The work area's menu (the right mouse button, the Menu key
or Shift+F10): <b>Copy Picture</b> (Ctrl+C) puts the picture on the clipboard as PNG, at
the size the window shows it; <b>Copy Figures</b> (Ctrl+Shift+C) puts its figures there as
tab-separated text, which a spreadsheet takes as columns; <b>Save Picture...</b> writes the
PNG the command line's <tt>render</tt> writes; <b>Print...</b> prints it on one page with
the window's title and the dates.</p>
<p><b>Screen readers.</b> With a screen reader such as Orca, each work area is read by the
name of its window with what its picture shows: the facts (the tested number, the period,
the date and its numbers, the random numbers, whether a draw can be saved) as its
description and as texts, and the figures as tables with their headers: the count of every
number, the regression of each period, the Skipping Habit Table's ten rows of ten, the
ratings, the draws of the Patterns grid and the Trend Graph's line draw by draw. A new
number, period or date is told as soon as it shows. The desktop's accessibility switch turns
reading on; <tt>QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1</tt> turns it on for this program
alone.</p>)";
}

}  // namespace keno
