// "My Tickets...": the table of tickets, their totals, the running net and the editing.
#include "app/TicketsDialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "app/LedgerPlot.h"
#include "app/LongTask.h"
#include "app/TicketEditDialog.h"
#include "data/DrawDays.h"
#include "stats/TicketLedgerReport.h"

namespace keno {

namespace {

const char* const FromKey = "analysis/tickets/from";
const char* const ToKey = "analysis/tickets/to";
const char* const FolderKey = "analysis/tickets/folder";

// The order is shared with the cells built in Show, which also picks the numeric columns by their
// position. A column added here needs its cell there, and the test on the column number looked at
// again.
const QStringList Columns{"Name", "Numbers", "Stake", "Days", "Draws", "Staked", "Won", "Net"};

QString Money(double amount) {
    return QString::fromStdString(MoneyText(amount));
}

QString DaysText(const Ticket& ticket) {
    return QString::fromStdString(IsoDateOfDraw(ticket.from)) + " to " +
           (ticket.to ? QString::fromStdString(IsoDateOfDraw(*ticket.to)) : QString("(open)"));
}

// A line of text that wraps, can be selected and is read by a screen reader as it is.
QLabel* TextLine(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // This has to follow setTextInteractionFlags, which for text selectable by keyboard sets the
    // focus policy to click only. Set earlier, it would be overwritten and Tab would pass the
    // label by.
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

}  // namespace

TicketsDialog::TicketsDialog(History& history, AnalysisPrompts prompts, const TicketWatch* watch,
                             QWidget* parent)
    : QDialog(parent), history_(history), prompts_(std::move(prompts)), watch_(watch) {
    setWindowTitle("My Tickets");
    setObjectName("TicketsDialog");
    // Settled once, for the dialog's lifetime. The same text is the switch the editing methods
    // test and the tooltip that explains the disabled buttons.
    if (history_.IsReadOnly()) {
        readOnly_ = QString::fromStdString(history_.ReadOnlyText()) +
                    ": the tickets are shown, not changed.";
    }
    // Draws are counted from 0, so with 100 stored draws the two date fields run from draw 0 to
    // draw 99.
    const int last = history_.store.DrawCount() - 1;

    notice_ = TextLine(this);
    notice_->setStyleSheet("color: #1f5f1f;");
    notice_->hide();
    table_ = new QTableWidget(0, static_cast<int>(Columns.size()), this);
    table_->setHorizontalHeaderLabels(Columns);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setAccessibleName("Tickets");
    from_ = new DrawDateField(0, last, this);
    to_ = new DrawDateField(0, last, this);
    daysError_ = new FieldError(this);
    daysError_->SaysRefusalsOf(from_);
    daysError_->SaysRefusalsOf(to_);
    details_ = ReportView(this);
    details_->setLineWrapMode(QPlainTextEdit::NoWrap);
    details_->setAccessibleName("The selected ticket's figures");
    totals_ = TextLine(this);
    plot_ = new PictureView(this);
    plot_->setAccessibleName("The running net against fair draws");

    auto* days = new QHBoxLayout;
    days->addWidget(Buddy("&From:", from_, this));
    days->addWidget(from_);
    days->addSpacing(12);
    days->addWidget(Buddy("T&o:", to_, this));
    days->addWidget(to_);
    update_ = new QPushButton("&Update", this);
    days->addWidget(update_);
    days->addStretch();

    auto* editing = new QHBoxLayout;
    add_ = new QPushButton("&Add...", this);
    edit_ = new QPushButton("&Edit...", this);
    remove_ = new QPushButton("&Remove", this);
    for (QPushButton* button : {add_, edit_, remove_}) {
        // Push buttons in a dialog are auto-default and would take the Enter key when focused.
        // Turned off here and on the lower buttons, it leaves Enter to Update, the default button.
        button->setAutoDefault(false);
        button->setEnabled(readOnly_.isEmpty());
        button->setToolTip(readOnly_);
        editing->addWidget(button);
    }
    editing->addStretch();

    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(notice_);
    topLayout->addWidget(Buddy("&Tickets:", table_, this));
    topLayout->addWidget(table_, 1);
    topLayout->addLayout(editing);
    auto* detailsBox = new QWidget(this);
    auto* detailsLayout = new QVBoxLayout(detailsBox);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->addWidget(Buddy("&Details of the selected ticket:", details_, this));
    detailsLayout->addWidget(details_, 1);
    detailsLayout->addWidget(totals_);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(top);
    split->addWidget(detailsBox);
    split->addWidget(plot_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setStretchFactor(2, 4);
    split->setChildrenCollapsible(false);

    auto* buttons = new QDialogButtonBox(this);
    saveReport_ = buttons->addButton("Sa&ve Report...", QDialogButtonBox::ActionRole);
    saveReport_->setAutoDefault(false);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText("&Close");
    close->setAutoDefault(false);
    update_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(days);
    layout->addWidget(daysError_);
    layout->addWidget(split, 1);
    layout->addWidget(buttons);

    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(update_, &QPushButton::clicked, this, &TicketsDialog::Update);
    connect(add_, &QPushButton::clicked, this, &TicketsDialog::AddTicket);
    connect(edit_, &QPushButton::clicked, this, &TicketsDialog::EditTicket);
    connect(remove_, &QPushButton::clicked, this, &TicketsDialog::RemoveTicket);
    connect(saveReport_, &QPushButton::clicked, this, &TicketsDialog::SaveReport);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &TicketsDialog::ShowDetails);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] {
        // Disabling the Edit button does not stop a double click on the table, so the read-only
        // case is tested here too.
        if (readOnly_.isEmpty()) {
            EditTicket();
        }
    });

    // The days last chosen, where they still fit this history; all of it at first.
    const QSettings settings;
    // A key that was never stored, or was removed, gives an invalid date, and the field then falls
    // back to its end of the history.
    const QDate from = settings.value(FromKey).toDate();
    const QDate to = settings.value(ToKey).toDate();
    from_->setDate(from.isValid() ? from : DateOfDrawIndex(0));
    to_->setDate(to.isValid() ? to : DateOfDrawIndex(last));
    connect(this, &QDialog::finished, this, [this] {
        // Days at the ends of the history are not kept: the next opening takes in the draws
        // that came in meanwhile.
        QSettings remembered;
        // At an end the key is removed, not just left unwritten, or a day stored by an earlier run
        // would come back. With To on the last stored day nothing is remembered; with To a month
        // earlier that date is.
        const auto keep = [&remembered](const char* key, QDateEdit* field, const QDate& end) {
            if (field->date() == end) {
                remembered.remove(key);
            } else {
                remembered.setValue(key, field->date());
            }
        };
        keep(FromKey, from_, from_->minimumDate());
        keep(ToKey, to_, to_->maximumDate());
    });
    FitAndRemember(*this, "analysis/tickets/size", {940, 720});
    // Last, since it reads both date fields and fills the table, the details, the totals and the
    // plot, all of which must exist by now.
    Update();
}

TicketsDialog::~TicketsDialog() = default;

// The one path by which figures reach the window: check the days, read the file, compute, then
// Show. The editing methods call it after a refused change too, so the table follows what the file
// holds at that moment.
void TicketsDialog::Update() {
    daysError_->Clear();
    const std::optional<std::pair<int, int>> days = ChosenDays(*from_, *to_, *daysError_);
    // Refused days leave the table, the plot and the model as they were, so what is shown still
    // belongs to the last days that were accepted.
    if (!days) {
        return;
    }
    const auto [from, to] = *days;
    QString error;
    const std::optional<TicketBook> book = ReadTickets(history_, &error);
    if (!book) {
        // The model goes first: emptying the table can signal a changed selection, and ShowDetails
        // must then find no ticket. The details are cleared after that, since ShowDetails may have
        // put its hint there.
        model_.reset();
        table_->setRowCount(0);
        details_->clear();
        plot_->SetPicture({});
        totals_->setText("The tickets cannot be shown: " + error + ".");
        // Update and the date fields stay enabled, so the user can try again. A later read that
        // succeeds enables these buttons again in Show.
        for (QPushButton* button : {add_, edit_, remove_, saveReport_}) {
            button->setEnabled(false);
        }
        return;
    }
    Ledger ledger;
    LedgerCourse course;
    // The task fills the two locals by reference and touches no widget. The course is worked out
    // from the ledger, so the ledger must be complete first.
    RunLongTask(this, "Working out the tickets' figures...", [&] {
        ledger = ComputeLedger(history_.store, *book, from, to);
        course = ComputeCourse(history_.store, ledger);
    });
    Show(std::move(ledger), course);
}

// Takes the ledger by value and moves it into the model near the end. Until then the model holds
// the previous figures, which the lookup of the selected ticket relies on.
void TicketsDialog::Show(Ledger ledger, const LedgerCourse& course) {
    // The tickets that won on the draws that came in last stand out, with what they won.
    std::map<int, QStringList> won;
    if (watch_ != nullptr) {
        for (const TicketWin& win : watch_->Latest().wins) {
            // A ticket can win on several of the new draws, so its lines are gathered under its id
            // and joined later with semicolons. Without a watch no row is marked and the notice
            // stays hidden.
            won[win.ticketId] << QString("won on %1: caught %2 of %3, pays %4")
                                     .arg(QString::fromStdString(IsoDateOfDraw(win.draw)))
                                     .arg(win.caught)
                                     .arg(win.size)
                                     .arg(Money(win.pays));
        }
        const QString notice = QString::fromStdString(WinsNotice(watch_->Latest()));
        notice_->setText(notice.isEmpty() ? QString() : "On the new draws: " + notice);
        notice_->setVisible(!notice.isEmpty());
    }
    // Remembered by id and before the rows are rewritten, because rows shift: if ticket 5 stood in
    // row 2 and the ticket above it was removed, it is found again in row 1. With no selection the
    // value is -1.
    const int selected = Selected() != nullptr ? Selected()->ticket.id : -1;
    table_->setRowCount(static_cast<int>(ledger.tickets.size()));
    for (std::size_t i = 0; i < ledger.tickets.size(); ++i) {
        const TicketResult& r = ledger.tickets[i];
        const auto row = static_cast<int>(i);
        const QStringList cells{r.ticket.name.empty() ? QString("ticket %1").arg(r.ticket.id)
                                                      : QString::fromStdString(r.ticket.name),
                                NumbersText(r.ticket.numbers),
                                QString::fromStdString(StakeText(r.ticket.stakeCents)),
                                DaysText(r.ticket),
                                Count(r.draws),
                                Money(r.staked),
                                Money(r.won),
                                Money(r.net)};
        for (int column = 0; column < cells.size(); ++column) {
            // The flag is set for Stake, Draws, Staked, Won and Net, columns 2 and 4 to 7, and not
            // for Name, Numbers and Days.
            QTableWidgetItem* item = TableCell(cells[column], column >= 2 && column != 3);
            // Each cell carries the ticket's id, so whichever cell of a row is at hand, the ticket
            // can be found without relying on the row number.
            item->setData(Qt::UserRole, r.ticket.id);
            // The table owns its items and deletes the one replaced here. The bold type, colours
            // and tooltip of an earlier fill go with it, so only the tickets winning now are
            // marked below.
            table_->setItem(row, column, item);
        }
        if (const auto found = won.find(r.ticket.id); found != won.end()) {
            const QString said = found->second.join("; ");
            for (int column = 0; column < table_->columnCount(); ++column) {
                QTableWidgetItem* item = table_->item(row, column);
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
                item->setBackground(QColor(214, 240, 214));
                item->setForeground(QColor(0, 80, 0));
                item->setToolTip(said);
            }
            // A screen reader says it with the row's name.
            table_->item(row, 0)->setData(Qt::AccessibleTextRole,
                                          table_->item(row, 0)->text() + " (" + said + ")");
        }
        if (r.ticket.id == selected) {
            table_->selectRow(row);
        }
    }
    // With no row selected, as at the first fill, the first one is taken, so that the details have
    // a ticket to show whenever there is one.
    if (table_->selectedItems().isEmpty() && table_->rowCount() > 0) {
        table_->selectRow(0);
    }
    table_->resizeColumnsToContents();
    QStringList totals;
    for (const std::string& line : TotalLines(ledger)) {
        totals << QString::fromStdString(line);
    }
    totals_->setText(totals.join('\n'));
    plot_->SetPicture(LedgerPlot(course.first, course.net, course.band));
    // The last value belongs to draw first + size - 1: a course that starts at draw 100 with 30
    // values ends at draw 129. The net and the band are each tested for being empty, because
    // back() on an empty vector is undefined.
    const QString plotText =
        course.net.empty()
            ? QString("No ticket played a stored draw in these days.")
            : QString("The net after %1 is %2")
                      .arg(QString::fromStdString(
                          IsoDateOfDraw(course.first + static_cast<int>(course.net.size()) - 1)))
                      .arg(Money(course.net.back())) +
                  (course.band.empty()
                       ? QString(".")
                       : QString("; 90 % of fair runs' net stays between %1 and %2 then.")
                             .arg(Money(course.band.back().low))
                             .arg(Money(course.band.back().high)));
    // A picture says nothing to a screen reader, so its closing figures are given in words, and
    // the same words serve as the tooltip.
    plot_->setAccessibleDescription(plotText);
    plot_->setToolTip(plotText);
    // The parameter is empty of use from here on; whatever needs the ledger itself, such as the
    // totals, has to come before this move.
    model_ = std::move(ledger);
    saveReport_->setEnabled(true);
    for (QPushButton* button : {add_, edit_, remove_}) {
        button->setEnabled(readOnly_.isEmpty());
    }
    // Called outright, because selecting rows above ran ShowDetails against the previous model,
    // and a row that stayed selected sends no signal at all. This call also disables Edit and
    // Remove again when no ticket is selected.
    ShowDetails();
}

// Goes from the selected cell's id to the result in the model. It gives null without a model,
// without a selection, or when the model lacks that id, as can happen while Show is filling the
// table. The pointer leads into the model, so it must not be used after Update.
const TicketResult* TicketsDialog::Selected() const {
    if (!model_) {
        return nullptr;
    }
    const QList<QTableWidgetItem*> items = table_->selectedItems();
    if (items.isEmpty()) {
        return nullptr;
    }
    const int id = items.front()->data(Qt::UserRole).toInt();
    for (const TicketResult& result : model_->tickets) {
        if (result.ticket.id == id) {
            return &result;
        }
    }
    return nullptr;
}

void TicketsDialog::ShowDetails() {
    const TicketResult* result = Selected();
    const bool editable = readOnly_.isEmpty() && result != nullptr;
    edit_->setEnabled(editable);
    remove_->setEnabled(editable);
    if (result == nullptr) {
        // An empty book and a missing choice get different hints. The model is tested first
        // because there is none before the first fill or after a failed read.
        details_->setPlainText(model_ && model_->tickets.empty()
                                   ? "No tickets yet: Add... makes one."
                                   : "Choose a ticket in the table to see its figures.");
        return;
    }
    QStringList lines;
    for (const std::string& line : TicketLines(*result)) {
        lines << QString::fromStdString(line);
    }
    details_->setPlainText(lines.join('\n'));
}

bool TicketsDialog::Change(const std::function<std::optional<QString>(TicketBook&)>& change) {
    const QString refused = ChangeTickets(history_, change);
    if (!refused.isEmpty()) {
        prompts_.user.warn(this, "The tickets were not changed.\n\n" + refused);
        return false;
    }
    return true;
}

void TicketsDialog::AddTicket() {
    // The method is public and can be called without the button, so the disabled button alone does
    // not keep a read-only history from getting here.
    if (!readOnly_.isEmpty()) {
        return;
    }
    TicketEditDialog editor(std::nullopt, prompts_, this);
    prompts_.run(editor);
    if (editor.result() != QDialog::Accepted) {
        return;
    }
    // Not const, because the change below writes the new id into it, and the search for the new
    // row needs that id.
    Ticket ticket = editor.Result();
    const bool added = Change([&ticket](TicketBook& book) -> std::optional<QString> {
        // Counted inside the change, on the book just read under the lock; the table may be older
        // than the file.
        if (static_cast<int>(book.tickets.size()) >= MostTickets) {
            return QString("The tickets file holds %1 tickets, the most it can.").arg(MostTickets);
        }
        // The ticket takes the counter's value and the counter moves on: with nextId at 8 the
        // ticket becomes 8 and 9 is saved. Removing a ticket leaves the counter alone, so its
        // number is not given out again here.
        ticket.id = book.nextId++;
        book.tickets.push_back(ticket);
        return std::nullopt;
    });
    Update();
    // After a refusal or a failed write the id is not one the file holds for this ticket, so the
    // search is skipped. If Update could not refill the table, the search finds no row and selects
    // nothing.
    if (added) {
        for (int row = 0; row < table_->rowCount(); ++row) {
            if (table_->item(row, 0)->data(Qt::UserRole).toInt() == ticket.id) {
                table_->selectRow(row);
            }
        }
    }
}

void TicketsDialog::EditTicket() {
    const TicketResult* selected = Selected();
    if (!readOnly_.isEmpty() || selected == nullptr) {
        return;
    }
    TicketEditDialog editor(selected->ticket, prompts_, this);
    prompts_.run(editor);
    if (editor.result() != QDialog::Accepted) {
        return;
    }
    const Ticket changed = editor.Result();
    Change([&changed](TicketBook& book) -> std::optional<QString> {
        // Looked up afresh by id, since the ticket may have been removed from the file while the
        // editor was open. The refusal then keeps the edit from bringing it back.
        Ticket* ticket = book.Find(changed.id);
        if (ticket == nullptr) {
            return QString("Ticket %1 is no longer in the tickets file.").arg(changed.id);
        }
        *ticket = changed;
        return std::nullopt;
    });
    Update();
}

void TicketsDialog::RemoveTicket() {
    const TicketResult* selected = Selected();
    if (!readOnly_.isEmpty() || selected == nullptr) {
        return;
    }
    // Copied out now, because Update below replaces the model that the selected result lies in.
    const int id = selected->ticket.id;
    if (!prompts_.user.confirm(this,
                               QString("Remove ticket %1 (%2)? Its figures go with it.")
                                   .arg(id)
                                   .arg(QString::fromStdString(TicketLabel(selected->ticket))))) {
        return;
    }
    Change([id](TicketBook& book) -> std::optional<QString> {
        // A ticket that is already gone is no refusal: nothing is erased, and the file is written
        // with the tickets it had.
        std::erase_if(book.tickets, [id](const Ticket& t) { return t.id == id; });
        return std::nullopt;
    });
    Update();
}

// Saves the figures as they are shown, straight from the model. The file is not read again, and
// days changed since the last Update do not count.
void TicketsDialog::SaveReport() {
    if (!model_) {
        return;
    }
    ChooseAndSave(
        this, prompts_, "Save Report", FolderKey, "tickets.txt",
        "Text reports (*.txt);;JSON lines (*.json)", ".txt",
        [this](const QString& path) {
            // The ending alone decides the format, in either case of letters: june.JSON gets JSON
            // lines, and a name with another ending gets the text report.
            return QByteArray::fromStdString(path.endsWith(".json", Qt::CaseInsensitive)
                                                 ? LedgerJsonLines(*model_)
                                                 : LedgerText(*model_));
        },
        history_.DataPath());
}

}  // namespace keno
