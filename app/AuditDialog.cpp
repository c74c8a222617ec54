#include "app/AuditDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/AnalysisWidgets.h"
#include "data/DrawDays.h"

namespace keno {

namespace {

QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

AuditDialog::AuditDialog(const AppState& state, Audit audit, AnalysisPrompts prompts,
                         QWidget* parent)
    : QDialog(parent), state_(state), audit_(std::move(audit)), prompts_(std::move(prompts)) {
    setWindowTitle("Audit the History");
    setObjectName("AuditDialog");

    overall_ = new QLabel(this);
    overall_->setWordWrap(true);
    overall_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const int draws = audit_.all.draws;
    overall_->setText(
        QString("%1 draws, %2 to %3: each number's count against %4, chi-square %5 on %6 "
                "degrees of freedom, p = %7.")
            .arg(draws)
            .arg(QString::fromStdString(IsoDateOfDraw(0)),
                 QString::fromStdString(IsoDateOfDraw(draws - 1)))
            .arg(draws * 2.0 / 7, 0, 'f', 2)
            .arg(audit_.all.chi2, 0, 'f', 2)
            .arg(audit_.all.dof)
            .arg(audit_.all.p, 0, 'g', 2));

    years_ = new QTableWidget(static_cast<int>(audit_.years.size()), 4, this);
    years_->setHorizontalHeaderLabels({"Year", "Draws", "Chi-square", "p"});
    years_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    years_->setSelectionBehavior(QAbstractItemView::SelectRows);
    years_->verticalHeader()->hide();
    years_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (std::size_t i = 0; i < audit_.years.size(); ++i) {
        const AuditYear& year = audit_.years[i];
        const int row = static_cast<int>(i);
        years_->setItem(row, 0, Cell(QString::number(year.year)));
        years_->setItem(row, 1, Cell(QString::number(year.test.draws)));
        years_->setItem(row, 2, Cell(QString::number(year.test.chi2, 'f', 2)));
        years_->setItem(row, 3, Cell(QString::number(year.test.p, 'g', 2)));
    }

    findings_ = new QPlainTextEdit(this);
    findings_->setReadOnly(true);
    findings_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QStringList lines;
    QString furthest = "Furthest from the expected count (number: count):";
    for (std::size_t i = 0; i < audit_.furthest.size(); ++i) {
        furthest += QString(i == 0 ? " " : ", ") + QString::number(audit_.furthest[i].number) +
                    ": " + QString::number(audit_.furthest[i].count);
    }
    lines << furthest;
    lines << (audit_.repeats.empty()
                  ? QString("Repeats of an earlier draw: none")
                  : QString("Repeats of an earlier draw (almost certainly an error): %1")
                        .arg(audit_.repeats.size()));
    for (const AuditRepeat& repeat : audit_.repeats) {
        lines << QString("  draw %1 (%2) holds the numbers of draw %3 (%4)")
                     .arg(repeat.draw)
                     .arg(QString::fromStdString(IsoDateOfDraw(repeat.draw)))
                     .arg(repeat.earlier)
                     .arg(QString::fromStdString(IsoDateOfDraw(repeat.earlier)));
    }
    lines << (audit_.unsorted.empty() ? QString("Stored out of ascending order: none")
                                      : QString("Stored out of ascending order (harmless): %1")
                                            .arg(audit_.unsorted.size()));
    for (const int draw : audit_.unsorted) {
        lines
            << QString("  draw %1 (%2)").arg(draw).arg(QString::fromStdString(IsoDateOfDraw(draw)));
    }
    findings_->setPlainText(lines.join('\n'));

    auto* yearsLabel = new QLabel("By &year:", this);
    yearsLabel->setBuddy(years_);
    auto* findingsLabel = new QLabel("&Findings:", this);
    findingsLabel->setBuddy(findings_);
    auto* buttons = new QDialogButtonBox(this);
    save_ = buttons->addButton("&Save Results...", QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText("&Close");
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(save_, &QPushButton::clicked, this, &AuditDialog::SaveResults);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(overall_);
    layout->addWidget(yearsLabel);
    layout->addWidget(years_, 2);
    layout->addWidget(findingsLabel);
    layout->addWidget(findings_, 1);
    layout->addWidget(buttons);
    FitAndRemember(*this, "analysis/audit/size", {640, 600});
}

void AuditDialog::SaveResults() {}

}  // namespace keno
