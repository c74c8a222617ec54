// "View as of a Date...": a calendar of the stored days and the read-only window it opens.
#include "app/AsOfDialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AnalysisWidgets.h"
#include "app/Application.h"
#include "framework/window/ScreenWindow.h"
#include "screens/HistoryAsOf.h"
#include "stats/AsOf.h"

namespace keno {

namespace {

// Lets the user pick a stored day and shows the history as it stood then in a second main window.
// The dialog only chooses: ChosenDraw turns the selected date into a draw index, which is what
// AsOfView::Open takes as its last draw. Open fills a state of the view's own, sets it to that
// draw with UseHistoryAsOf and only then builds the window on it, so the state it came from is
// left as it was.
const char* const DayKey = "analysis/as-of/day";

}  // namespace

AsOfDialog::AsOfDialog(const History& history, QWidget* parent) : QDialog(parent) {
    setWindowTitle("View as of a Date");
    setObjectName("AsOfDialog");
    const int last = history.store.DrawCount() - 1;
    // The day typed (the keyboard's way to another year) or chosen on the calendar, each
    // following the other.
    day_ = new DrawDateField(FirstAsOfDraw, last, this);
    day_->setCalendarPopup(false);
    dayError_ = new FieldError(this);
    dayError_->SaysRefusalsOf(day_);
    calendar_ = new QCalendarWidget(this);
    calendar_->setDateRange(DateOfDrawIndex(FirstAsOfDraw), DateOfDrawIndex(last));
    calendar_->setGridVisible(true);
    LikeTheProgramsCalendars(*calendar_);
    const QDate remembered = QSettings().value(DayKey).toDate();
    calendar_->setSelectedDate(remembered.isValid() ? remembered : DateOfDrawIndex(last));
    day_->setDate(calendar_->selectedDate());
    connect(day_, &QDateEdit::dateChanged, calendar_, &QCalendarWidget::setSelectedDate);
    connect(calendar_, &QCalendarWidget::selectionChanged, this,
            [this] { day_->setDate(calendar_->selectedDate()); });
    // A year typed into the calendar's year field only turns its page; the day chosen moves
    // to that year too once the year is taken (Return, or a click elsewhere). Return then
    // opens, and opens a day of the year typed.
    if (auto* year = calendar_->findChild<QSpinBox*>("qt_calendar_yearedit")) {
        connect(year, &QSpinBox::editingFinished, this, [this, year] {
            const QDate chosen = calendar_->selectedDate();
            const QDate month(year->value(), chosen.month(), 1);
            // The same day of the month, or the month's last; setSelectedDate keeps it
            // within the stored days.
            calendar_->setSelectedDate(
                month.addDays(std::min(chosen.day(), month.daysInMonth()) - 1));
        });
    }

    auto* label = new QLabel(
        "The history as it stood after a day's draw opens read only in a window of its own, "
        "beside this one. The days run from " +
            DateOfDrawIndex(FirstAsOfDraw).toString(Qt::ISODate) +
            " (the first with 182 draws) to " + DateOfDrawIndex(last).toString(Qt::ISODate) + ".",
        this);
    label->setWordWrap(true);
    QLabel* dayLabel = Buddy("&Day:", day_, this);
    QLabel* calendarLabel = Buddy("Or choose it on the ca&lendar:", calendar_, this);
    auto* buttons = new QDialogButtonBox(this);
    open_ = buttons->addButton("&Open", QDialogButtonBox::AcceptRole);
    open_->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setText("&Cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(calendar_, &QCalendarWidget::activated, this,
            &QDialog::accept);  // Enter, a double click
    connect(this, &QDialog::accepted, this,
            [this] { QSettings().setValue(DayKey, calendar_->selectedDate()); });

    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(dayLabel);
    dayRow->addWidget(day_);
    dayRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(dayRow);
    layout->addWidget(dayError_);
    layout->addWidget(calendarLabel);
    layout->addWidget(calendar_, 1);
    layout->addWidget(buttons);
    FitAndRemember(*this, "analysis/as-of/size", {420, 360});
}

int AsOfDialog::ChosenDraw() const {
    return DrawIndexOfDate(calendar_->selectedDate());
}

AsOfView::AsOfView(const ScreenCatalog& screens, QWidget* owner, bool show)
    : QObject(owner), windows_(state_, screens, [this] { deleteLater(); }) {
    windows_.SetShowWindows(show);
    windows_.SetRunDialogsModally(show);
}

AsOfView* AsOfView::Open(const ScreenCatalog& screens, const History& from, int last,
                         QWidget* owner, bool show, QString* error) {
    auto* view = new AsOfView(screens, owner, show);
    view->state_.history = History::ReadOnly(from.store, from.DataPath());
    view->state_.history.SetTicketsPath(from.TicketsPath());
    const QString day = DateOfDrawIndex(last).toString(Qt::ISODate);
    if (!UseHistoryAsOf(view->state_.history, last, "as of " + day, error)) {
        delete view;
        return nullptr;
    }
    OpenMainWindow(view->windows_, view->state_);
    ScreenWindow& main = view->Main();
    if (owner != nullptr) {
        // Beside the window it came from, so both are seen, and whole on the screen.
        main.move(owner->frameGeometry().topLeft() + QPoint(64, 64));
        KeepOnScreen(main, AvailableArea(main));
    }
    if (show) {
        main.show();
        main.raise();
        main.activateWindow();
    }
    return view;
}

AsOfView::~AsOfView() = default;

}  // namespace keno
