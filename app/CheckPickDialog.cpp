// "Check a Pick...": the pick, the range of days and what `check` shows of them.
#include "app/CheckPickDialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <algorithm>

#include "data/Text.h"

namespace keno {

namespace {

// Takes a pick and a range of days, runs them against the stored draws and shows the result as
// text. The constructor builds the widgets, restores the saved inputs and connects the signals.
// Check then reads the pick, then the days, and hands both to CheckPick. A refused check leaves
// the earlier results standing, so model_, shownInputs_ and refused_ together decide which note
// UpdateNote puts under them.
const char* const NumbersKey = "analysis/check/numbers";
const char* const FromKey = "analysis/check/from";
const char* const ToKey = "analysis/check/to";

}  // namespace

// The history is kept by reference, so it has to outlive the dialog. The saved inputs are put in
// before the change signals are connected, so restoring them does not run UpdateNote field by
// field; one call near the end does it.
CheckPickDialog::CheckPickDialog(const History& history, QWidget* parent)
    : QDialog(parent), history_(history) {
    setWindowTitle("Check a Pick");
    setObjectName("CheckPickDialog");
    // The day fields are limited by draw index: with 100 stored draws they run from 0 to 99.
    const int last = history.store.DrawCount() - 1;

    numbers_ = new QLineEdit(this);
    numbers_->setPlaceholderText("up to ten numbers, 1 to 70: 3 17 42");
    numbersError_ = new FieldError(this);
    grid_ = new NumberGrid(MaxPickSize, this);
    from_ = new DrawDateField(0, last, this);
    to_ = new DrawDateField(0, last, this);
    daysError_ = new FieldError(this);
    results_ = ReportView(this);
    results_->setLineWrapMode(QPlainTextEdit::NoWrap);
    note_ = new QLabel(this);
    note_->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(Buddy("&Numbers:", numbers_, this), numbers_);
    form->addRow(QString(), numbersError_);
    form->addRow(
        Buddy("Or choose them on the &grid\n(arrows, Space, or type\na number):", grid_, this),
        grid_);
    auto* days = new QHBoxLayout;
    days->addWidget(Buddy("&From:", from_, this));
    days->addWidget(from_);
    days->addSpacing(12);
    days->addWidget(Buddy("&To:", to_, this));
    days->addWidget(to_);
    days->addStretch();
    form->addRow("Days:", days);
    form->addRow(QString(), daysError_);

    auto* buttons = new QDialogButtonBox(this);
    // An ActionRole button neither accepts nor rejects the dialog, so the window stays open for
    // one check after another.
    check_ = buttons->addButton("&Check", QDialogButtonBox::ActionRole);
    check_->setDefault(true);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText("Cl&ose");
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(check_, &QPushButton::clicked, this, &CheckPickDialog::Check);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(Buddy("&Results:", results_, this));
    right->addWidget(results_, 1);
    right->addWidget(note_);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);

    // The last inputs, where they still fit this history.
    const QSettings settings;
    numbers_->setText(settings.value(NumbersKey).toString());
    const QDate from = settings.value(FromKey).toDate();
    const QDate to = settings.value(ToKey).toDate();
    // A missing or unreadable setting gives an invalid date; the range then falls back to the
    // whole history.
    from_->setDate(from.isValid() ? from : DateOfDrawIndex(0));
    to_->setDate(to.isValid() ? to : DateOfDrawIndex(last));
    LinkNumbersAndGrid(*numbers_, *grid_);
    // QLineEdit does not emit textEdited for text set by the program, so a choice on the grid
    // needs its own connection to take the mark away.
    connect(grid_, &NumberGrid::ChosenChanged, numbersError_, &FieldError::Clear);
    connect(this, &QDialog::finished, this, [this] { Remember(); });
    // A mark goes once its field is changed; the note follows the marks and the inputs.
    connect(numbers_, &QLineEdit::textEdited, numbersError_, &FieldError::Clear);
    // Unlike textEdited, textChanged also covers text set by the program, so the note follows
    // every change of the field.
    connect(numbers_, &QLineEdit::textChanged, this, &CheckPickDialog::UpdateNote);
    for (DrawDateField* day : {from_, to_}) {
        daysError_->SaysRefusalsOf(day);
        connect(day, &QDateEdit::dateChanged, this, &CheckPickDialog::UpdateNote);
    }
    for (FieldError* error : {numbersError_, daysError_}) {
        // UpdateNote keeps saying "Nothing was checked" while refused_ is set, and changing an
        // input does not reset it. The refusal ends here, once neither mark is shown.
        connect(error, &FieldError::Changed, this, [this] {
            if (refused_ && !numbersError_->Shown() && !daysError_->Shown()) {
                refused_ = false;
                UpdateNote();
            }
        });
    }
    numbersError_->SpeaksOf({numbers_, grid_});
    UpdateNote();
    FitAndRemember(*this, "analysis/check/size", {920, 580});
}

QStringList CheckPickDialog::InputsNow() const {
    // The same pick however it is written: "3, 17" is "17 3".
    QString error;
    // The error is dropped: text that cannot be read is compared as it was typed, and only Check
    // reports the fault.
    std::optional<std::vector<int>> numbers = NumbersInText(numbers_->text(), &error);
    if (numbers) {
        std::sort(numbers->begin(), numbers->end());
    }
    return {numbers ? NumbersText(*numbers) : numbers_->text(), from_->date().toString(Qt::ISODate),
            to_->date().toString(Qt::ISODate)};
}

// A refusal comes before an out-of-date warning. Before the first successful check there is no
// model_, so changed inputs alone give no note.
void CheckPickDialog::UpdateNote() {
    QString text;
    if (refused_) {
        text = "Nothing was checked: see the field marked in red.";
        if (model_) {
            text += " The results shown are those of the last check.";
        }
    } else if (model_ && InputsNow() != shownInputs_) {
        // After a check of 3 17, typing 3 18 brings this note up, and putting 17 back takes it
        // away, since the inputs are compared by value.
        text =
            "The pick or the days have changed since: the results shown are out of date "
            "until Check is pressed.";
    }
    note_->setText(text);
    note_->setVisible(!text.isEmpty());
}

// Serves the faults of the pick. model_ and shownInputs_ are left alone, so the note can still
// speak of the last check.
void CheckPickDialog::Refuse(FieldError* error, const QString& text, QWidget* field) {
    error->Show(text);
    refused_ = true;
    UpdateNote();
    field->setFocus();
}

CheckPickDialog::~CheckPickDialog() = default;

// The text is stored as typed, even when it is no valid pick. This runs after a successful check
// and again when the dialog finishes, so inputs never checked are kept too.
void CheckPickDialog::Remember() const {
    QSettings settings;
    settings.setValue(NumbersKey, numbers_->text());
    settings.setValue(FromKey, from_->date());
    settings.setValue(ToKey, to_->date());
}

// Nothing shown is replaced until the pick, the days and CheckPick have all succeeded; each
// earlier return leaves the results and model_ as they were.
void CheckPickDialog::Check() {
    numbersError_->Clear();
    daysError_->Clear();
    QString error;
    const std::optional<std::vector<int>> pick = NumbersInText(numbers_->text(), &error);
    if (!pick) {
        Refuse(numbersError_, error + ".", numbers_);
        return;
    }
    // A text can be read without a fault and still hold no numbers, so the empty pick is refused
    // separately.
    if (pick->empty()) {
        Refuse(numbersError_, "Type or choose 1 to 10 numbers.", numbers_);
        return;
    }
    // ChosenDays is given the mark to use, so this branch only records the refusal instead of
    // going through Refuse.
    const std::optional<std::pair<int, int>> days = ChosenDays(*from_, *to_, *daysError_);
    if (!days) {
        refused_ = true;
        UpdateNote();
        return;
    }
    const auto [from, to] = *days;
    std::string reason;
    std::optional<PickCheck> check = CheckPick(history_.store, *pick, from, to, &reason);
    if (!check) {
        // The pick is what CheckPick refuses: the range is within the stored draws.
        Refuse(numbersError_, Sentence(reason), numbers_);
        return;
    }
    results_->setPlainText(QString::fromStdString(PickCheckText(*check)));
    // The text is made before this move, which leaves check without its figures. The inputs are
    // recorded at the same moment, so UpdateNote finds them equal and hides the note.
    model_ = std::move(check);
    shownInputs_ = InputsNow();
    refused_ = false;
    UpdateNote();
    Remember();
}

}  // namespace keno
