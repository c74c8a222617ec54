// A ticket to add or change: its fields, checked as `tickets add` checks them.
#include "app/TicketEditDialog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

#include "data/DrawDays.h"

namespace keno {

namespace {

// Settings key shared by both steps of choosing a paytable: ChoosePaytableFile receives it, and
// RememberFolder stores the chosen file's folder under it.
const char* const FolderKey = "analysis/tickets/paytable-folder";

}  // namespace

// Builds the fields, lays them out, connects them, then fills them from the ticket being changed
// or from a default Ticket. The order at the end matters: initial_ is taken once every field holds
// its starting value, because reject() compares against it.
TicketEditDialog::TicketEditDialog(std::optional<Ticket> editing, AnalysisPrompts prompts,
                                   QWidget* parent)
    : QDialog(parent), editing_(std::move(editing)), prompts_(std::move(prompts)) {
    setWindowTitle(editing_ ? QString("Change Ticket %1").arg(editing_->id) : "Add a Ticket");
    setObjectName("TicketEditDialog");

    name_ = new QLineEdit(this);
    name_->setPlaceholderText("optional: evening 8");
    nameError_ = new FieldError(this);
    numbers_ = new QLineEdit(this);
    numbers_->setPlaceholderText("1 to 10 numbers, 1 to 70: 3 17 42");
    numbersError_ = new FieldError(this);
    grid_ = new NumberGrid(MaxPickSize, this);
    stake_ = new QLineEdit(this);
    stake_->setPlaceholderText("1.00");
    stakeError_ = new FieldError(this);
    from_ = new DrawDateField(0, LastTicketDay, this);
    open_ = new QCheckBox("&Open: no last day", this);
    to_ = new DrawDateField(0, LastTicketDay, this);
    daysError_ = new FieldError(this);
    // Both days report to one label, as ErrorOf also does for "from" and "to".
    daysError_->SaysRefusalsOf(from_);
    daysError_->SaysRefusalsOf(to_);
    paytable_ = new QLineEdit(this);
    // Says what a blank field means: a changed ticket keeps its lines, while Save() refuses a new
    // ticket without a file.
    paytable_->setPlaceholderText(editing_ ? "the ticket's own lines"
                                           : "a file of lines "
                                             "spots,catch,pays");
    paytable_->setToolTip(
        "CSV lines spots,catch,pays: paid per 1 staked. Its lines are copied "
        "into the ticket.");
    auto* browse = new QPushButton("&Browse...", this);
    // In a dialog a push button is auto-default and would take over Enter while focused; turned
    // off, Save stays the default button.
    browse->setAutoDefault(false);
    paytableError_ = new FieldError(this);

    auto* form = new QFormLayout;
    form->addRow(Buddy("&Name:", name_, this), name_);
    form->addRow(QString(), nameError_);
    form->addRow(Buddy("N&umbers:", numbers_, this), numbers_);
    form->addRow(QString(), numbersError_);
    form->addRow(
        Buddy("Or choose them on the &grid\n(arrows, Space, or type\na number):", grid_, this),
        grid_);
    form->addRow(Buddy("S&take a draw:", stake_, this), stake_);
    form->addRow(QString(), stakeError_);
    form->addRow(Buddy("&First day:", from_, this), from_);
    auto* last = new QHBoxLayout;
    last->addWidget(to_);
    last->addWidget(open_);
    last->addStretch();
    form->addRow(Buddy("Last &day:", to_, this), last);
    form->addRow(QString(), daysError_);
    auto* paytableRow = new QHBoxLayout;
    paytableRow->addWidget(paytable_, 1);
    paytableRow->addWidget(browse);
    form->addRow(Buddy("&Paytable:", paytable_, this), paytableRow);
    form->addRow(QString(), paytableError_);

    auto* buttons = new QDialogButtonBox(this);
    save_ = buttons->addButton("&Save", QDialogButtonBox::AcceptRole);
    save_->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setText("&Cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addWidget(buttons);
    connect(save_, &QPushButton::clicked, this, &TicketEditDialog::Save);
    connect(cancel, &QPushButton::clicked, this, &TicketEditDialog::reject);
    connect(browse, &QPushButton::clicked, this, &TicketEditDialog::ChoosePaytable);
    connect(open_, &QCheckBox::toggled, to_, [this](bool open) { to_->setEnabled(!open); });

    const Ticket start = editing_.value_or(Ticket{});
    name_->setText(QString::fromStdString(start.name));
    numbers_->setText(NumbersText(start.numbers));
    // A new ticket's stake stays blank, so the placeholder shows instead of the default's amount.
    stake_->setText(editing_ ? QString::fromStdString(StakeText(start.stakeCents)) : QString());
    // A new ticket starts today, or on the day after the last the calendar can date.
    const int today = std::min(DrawIndexOfDate(QDate::currentDate()), LastTicketDay);
    from_->setDate(DateOfDrawIndex(editing_ ? start.from : today));
    open_->setChecked(!start.to);
    // An open ticket has no last day to show, so the field takes its first day: unticking Open
    // then starts from a one-day range.
    to_->setDate(DateOfDrawIndex(start.to.value_or(editing_ ? start.from : today)));
    // toggled fires only when the box changes, so the field's state is also set once by hand.
    to_->setEnabled(!open_->isChecked());
    LinkNumbersAndGrid(*numbers_, *grid_);
    connect(grid_, &NumberGrid::ChosenChanged, numbersError_, &FieldError::Clear);
    // Taken any earlier, an untouched dialog would look changed and ask before closing.
    initial_ = Inputs();
    FitAndRemember(*this, "analysis/tickets/editor/size", {640, 640});
}

TicketEditDialog::~TicketEditDialog() = default;

// Turns the field name of a TicketFault into the label beside that field. Names not tested here,
// "paytable" among them, end at the paytable's label.
FieldError* TicketEditDialog::ErrorOf(const std::string& field) const {
    if (field == "name") {
        return nameError_;
    }
    if (field == "numbers") {
        return numbersError_;
    }
    if (field == "stake") {
        return stakeError_;
    }
    if (field == "from" || field == "to") {
        return daysError_;
    }
    return paytableError_;
}

// One string to compare, not to parse. While Open is ticked the last day counts as empty, so
// ticking it on a ticket with an end date is a change, but the date left in the disabled field is
// not. The grid is left out because it is linked to the numbers' text.
QString TicketEditDialog::Inputs() const {
    return QStringList{name_->text(),
                       numbers_->text(),
                       stake_->text(),
                       from_->date().toString(Qt::ISODate),
                       open_->isChecked() ? QString() : to_->date().toString(Qt::ISODate),
                       paytable_->text()}
        .join('\n');
}

// An empty path means no file was taken, and the remembered folder then stays as it was.
void TicketEditDialog::ChoosePaytable() {
    const QString path = ChoosePaytableFile(this, prompts_, *paytable_, *paytableError_, FolderKey);
    if (!path.isEmpty()) {
        RememberFolder(FolderKey, path);
    }
}

// Works in two passes: each field is parsed by itself, so several faults can show at once, then
// CheckTicket judges the ticket as a whole. result_ changes only when both passes find nothing.
void TicketEditDialog::Save() {
    for (FieldError* error : {nameError_, numbersError_, stakeError_, daysError_, paytableError_}) {
        error->Clear();
    }
    // Also the flag for the whole check: null means no fault so far.
    QWidget* firstFault = nullptr;
    // Shows each fault but keeps only the first field for the focus: with bad numbers and a bad
    // stake, both messages appear and the cursor goes to the numbers.
    const auto fault = [&](FieldError* error, const QString& text, QWidget* field) {
        error->Show(text);
        if (firstFault == nullptr) {
            firstFault = field;
        }
    };
    // Starting from the ticket being changed carries over what the fields do not replace: its id,
    // and its paytable when no file is named.
    Ticket ticket = editing_.value_or(Ticket{});
    ticket.name = name_->text().trimmed().toStdString();
    QString error;
    if (const std::optional<std::vector<int>> numbers = NumbersInText(numbers_->text(), &error)) {
        ticket.numbers = *numbers;
        // The typed order does not matter: 42 3 17 is kept as 3 17 42.
        std::sort(ticket.numbers.begin(), ticket.numbers.end());
    } else {
        fault(numbersError_, error + ".", numbers_);
    }
    std::string why;
    if (const std::optional<long long> stake =
            ParseStake(stake_->text().trimmed().toStdString(), &why)) {
        ticket.stakeCents = *stake;
    } else {
        fault(stakeError_, Sentence(why), stake_);
    }
    ticket.from = DrawIndexOfDate(from_->date());
    // The copy may still hold the old last day, which must go when Open is now ticked.
    ticket.to.reset();
    if (!open_->isChecked()) {
        ticket.to = DrawIndexOfDate(to_->date());
    }
    const QString paytablePath = paytable_->text().trimmed();
    if (!paytablePath.isEmpty()) {
        if (const std::optional<Paytable> paytable = ReadPaytableFile(paytablePath, &why)) {
            ticket.paytable = *paytable;
        } else {
            fault(paytableError_, Sentence(why), paytable_);
        }
    } else if (!editing_) {
        fault(paytableError_, "Choose the paytable that pays this ticket.", paytable_);
    }
    // Skipped after a parse fault, since the ticket would still hold an old or default value in
    // that field.
    if (firstFault == nullptr) {
        if (const std::optional<TicketFault> wrong = CheckTicket(ticket)) {
            // The days share a label but not a widget, so the focus needs its own lookup by field
            // name.
            const std::map<std::string, QWidget*> fields{
                {"name", name_}, {"numbers", numbers_}, {"stake", stake_},
                {"from", from_}, {"to", to_},           {"paytable", paytable_}};
            const auto found = fields.find(wrong->field);
            QWidget* field = found == fields.end() ? numbers_ : found->second;
            fault(ErrorOf(wrong->field), Sentence(wrong->message), field);
        }
    }
    if (firstFault != nullptr) {
        firstFault->setFocus();
        return;
    }
    // Set before accept(), so whoever reacts to the dialog's acceptance already finds the ticket
    // in Result().
    result_ = ticket;
    accept();
}

// Cancel is connected here and QDialog sends Escape here too, so both ask the same question.
// Save() leaves through accept() and is not asked. Declining keeps the dialog open with its fields
// untouched.
void TicketEditDialog::reject() {
    // What was typed is not dropped without a question.
    if (Inputs() != initial_ &&
        !prompts_.user.confirm(
            this, editing_ ? "Discard the changes to this ticket?" : "Discard this new ticket?")) {
        return;
    }
    QDialog::reject();
}

}  // namespace keno
