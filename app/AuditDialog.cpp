// "Audit the History...": the audit's findings in a dialog, and saving them.
#include "app/AuditDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/AnalysisWidgets.h"
#include "stats/AuditReport.h"
#include "stats/Chance.h"

namespace keno {

namespace {

const char* const FolderKey = "analysis/audit/folder";

}  // namespace

AuditDialog::AuditDialog(const History& history, Audit audit, AnalysisPrompts prompts,
                         QWidget* parent)
    : QDialog(parent), history_(history), audit_(std::move(audit)), prompts_(std::move(prompts)) {
    setWindowTitle("Audit the History");
    setObjectName("AuditDialog");

    // The report's lines: three about all draws, the years' heading and one a year, then
    // the furthest numbers, the repeats and the draws out of order.
    const std::vector<std::string> lines = AuditLines(audit_);
    const auto line = [&lines](std::size_t at) { return QString::fromStdString(lines.at(at)); };
    overall_ = new QLabel(this);
    overall_->setWordWrap(true);
    overall_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    overall_->setText(Sentence(lines.at(0)) + " " + Sentence(lines.at(1)) + "\n" +
                      Sentence(lines.at(2)));
    if (audit_.all.p < Significance) {
        overall_->setStyleSheet("color: #800000; font-weight: bold;");
    }
    // The report's heading of the years, with its access key.
    QString heading = Sentence(lines.at(3));
    heading.insert(heading.indexOf("year"), '&');
    auto* yearsLabel = new QLabel(heading, this);
    yearsLabel->setWordWrap(true);

    years_ = new QTableWidget(static_cast<int>(audit_.years.size()), 6, this);
    years_->setHorizontalHeaderLabels({"Year", "Draws", "Chi-square", "p", "Adjusted p", ""});
    years_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    years_->setSelectionBehavior(QAbstractItemView::SelectRows);
    years_->verticalHeader()->hide();
    years_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    years_->horizontalHeader()->setStretchLastSection(true);
    for (std::size_t i = 0; i < audit_.years.size(); ++i) {
        const AuditYear& year = audit_.years[i];
        const int row = static_cast<int>(i);
        years_->setItem(row, 0, TableCell(QString::number(year.year)));
        years_->setItem(row, 1, TableCell(QString::number(year.test.draws)));
        years_->setItem(row, 2, TableCell(QString::number(year.test.chi2, 'f', 2)));
        years_->setItem(row, 3, TableCell(PValue(year.test.p)));
        years_->setItem(row, 4, TableCell(PValue(year.pAdjusted)));
        const bool flagged = year.pAdjusted < Significance;
        years_->setItem(
            row, 5,
            TableCell(
                flagged ? "differs from fair draws: look for a typing or import error" : QString(),
                false));
        if (flagged) {
            StandOut(*years_, row);
        }
    }

    findings_ = ReportView(this);
    QStringList rest;
    for (std::size_t at = 4 + audit_.years.size(); at < lines.size(); ++at) {
        rest << line(at);
    }
    findings_->setPlainText(rest.join('\n'));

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
    FitAndRemember(*this, "analysis/audit/size", {760, 640});
}

void AuditDialog::SaveResults() {
    ChooseAndSave(
        this, prompts_, "Save Results", FolderKey, "audit.txt",
        "Text reports (*.txt);;JSON (*.json)", ".txt",
        [this](const QString& path) {
            return QByteArray::fromStdString(path.endsWith(".json", Qt::CaseInsensitive)
                                                 ? AuditJson(audit_) + "\n"
                                                 : AuditText(audit_));
        },
        history_.DataPath());
}

}  // namespace keno
