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

#include "data/Text.h"

namespace keno {

namespace {

const char* const NumbersKey = "analysis/check/numbers";
const char* const FromKey = "analysis/check/from";
const char* const ToKey = "analysis/check/to";

}  // namespace

CheckPickDialog::CheckPickDialog(const History& history, QWidget* parent)
    : QDialog(parent), history_(history) {
    setWindowTitle("Check a Pick");
    setObjectName("CheckPickDialog");
    const int last = history.store.DrawCount() - 1;

    numbers_ = new QLineEdit(this);
    numbers_->setPlaceholderText("up to ten numbers, 1 to 70: 3 17 42");
    numbersError_ = new FieldError(this);
    grid_ = new NumberGrid(MaxPickSize, this);
    from_ = DrawDateEdit(0, last, this);
    to_ = DrawDateEdit(0, last, this);
    daysError_ = new FieldError(this);
    results_ = ReportView(this);
    results_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* form = new QFormLayout;
    auto* numbersLabel = new QLabel("&Numbers:", this);
    numbersLabel->setBuddy(numbers_);
    form->addRow(numbersLabel, numbers_);
    form->addRow(QString(), numbersError_);
    auto* gridLabel =
        new QLabel("Or choose them on the &grid\n(arrows, Space, or type\na number):", this);
    gridLabel->setBuddy(grid_);
    form->addRow(gridLabel, grid_);
    auto* days = new QHBoxLayout;
    auto* fromLabel = new QLabel("&From:", this);
    fromLabel->setBuddy(from_);
    auto* toLabel = new QLabel("&To:", this);
    toLabel->setBuddy(to_);
    days->addWidget(fromLabel);
    days->addWidget(from_);
    days->addSpacing(12);
    days->addWidget(toLabel);
    days->addWidget(to_);
    days->addStretch();
    form->addRow("Days:", days);
    form->addRow(QString(), daysError_);

    auto* buttons = new QDialogButtonBox(this);
    check_ = buttons->addButton("&Check", QDialogButtonBox::ActionRole);
    check_->setDefault(true);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText("Cl&ose");
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(check_, &QPushButton::clicked, this, &CheckPickDialog::Check);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addStretch();
    auto* resultsLabel = new QLabel("&Results:", this);
    resultsLabel->setBuddy(results_);
    auto* right = new QVBoxLayout;
    right->addWidget(resultsLabel);
    right->addWidget(results_, 1);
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
    from_->setDate(from.isValid() ? from : DateOfDrawIndex(0));
    to_->setDate(to.isValid() ? to : DateOfDrawIndex(last));
    LinkNumbersAndGrid(*numbers_, *grid_);
    connect(grid_, &NumberGrid::ChosenChanged, numbersError_, &FieldError::Clear);
    connect(this, &QDialog::finished, this, [this] { Remember(); });
    FitAndRemember(*this, "analysis/check/size", {920, 580});
}

CheckPickDialog::~CheckPickDialog() = default;

void CheckPickDialog::Remember() const {
    QSettings settings;
    settings.setValue(NumbersKey, numbers_->text());
    settings.setValue(FromKey, from_->date());
    settings.setValue(ToKey, to_->date());
}

void CheckPickDialog::Check() {
    numbersError_->Clear();
    daysError_->Clear();
    model_.reset();
    results_->clear();
    QString error;
    const std::optional<std::vector<int>> pick = NumbersInText(numbers_->text(), &error);
    if (!pick) {
        numbersError_->Show(error + ".");
        numbers_->setFocus();
        return;
    }
    if (pick->empty()) {
        numbersError_->Show("Type or choose 1 to 10 numbers.");
        numbers_->setFocus();
        return;
    }
    const std::optional<std::pair<int, int>> days = ChosenDays(*from_, *to_, *daysError_);
    if (!days) {
        return;
    }
    const auto [from, to] = *days;
    std::string reason;
    std::optional<PickCheck> check = CheckPick(history_.store, *pick, from, to, &reason);
    if (!check) {
        // The pick is what CheckPick refuses: the range is within the stored draws.
        numbersError_->Show(Sentence(reason));
        numbers_->setFocus();
        return;
    }
    results_->setPlainText(QString::fromStdString(PickCheckText(*check)));
    model_ = std::move(check);
    Remember();
}

}  // namespace keno
