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
#include <QRegularExpression>
#include <QSettings>
#include <QVBoxLayout>

#include "data/Text.h"

namespace keno {

namespace {

const char* const NumbersKey = "analysis/check/numbers";
const char* const FromKey = "analysis/check/from";
const char* const ToKey = "analysis/check/to";

QString NumbersText(const std::vector<int>& numbers) {
    QStringList parts;
    for (const int n : numbers) {
        parts << QString::number(n);
    }
    return parts.join(' ');
}

}  // namespace

std::optional<std::vector<int>> NumbersInText(const QString& text, QString* error) {
    std::vector<int> numbers;
    for (const QString& part : text.split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts)) {
        // The one whole-number rule of the program: digits only, no sign ("+5" is not one).
        const std::optional<int> n = ParseWholeNumber<int>(part.toStdString());
        if (!n) {
            *error = "'" + part + "' is not a whole number";
            return std::nullopt;
        }
        numbers.push_back(*n);
    }
    return numbers;
}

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
    NumbersTyped();
    connect(numbers_, &QLineEdit::textEdited, this, &CheckPickDialog::NumbersTyped);
    connect(grid_, &NumberGrid::ChosenChanged, this, &CheckPickDialog::GridChanged);
    connect(this, &QDialog::finished, this, [this] { Remember(); });
    FitAndRemember(*this, "analysis/check/size", {920, 580});
}

CheckPickDialog::~CheckPickDialog() = default;

void CheckPickDialog::NumbersTyped() {
    if (syncing_) {
        return;
    }
    QString error;
    const std::optional<std::vector<int>> numbers = NumbersInText(numbers_->text(), &error);
    if (numbers) {
        syncing_ = true;
        grid_->SetChosen(*numbers);
        syncing_ = false;
    }
}

void CheckPickDialog::GridChanged() {
    if (syncing_) {
        return;
    }
    numbers_->setText(NumbersText(grid_->Chosen()));
    numbersError_->Clear();
}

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
    const int from = DrawIndexOfDate(from_->date());
    const int to = DrawIndexOfDate(to_->date());
    if (from > to) {
        daysError_->Show(DaysBackwards(from_->date(), to_->date()));
        from_->setFocus();
        return;
    }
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
