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
#include "data/DataPath.h"
#include "stats/AuditReport.h"

namespace keno {

namespace {

// Lays a finished audit out in a dialog: a summary on top, a table with one row a test, and the
// rest of the report as plain text. The constructor fills it all from the audit it is handed, and
// SaveResults writes from that same audit_, so a saved report matches what is on screen. The
// wording comes from the report functions; the constructor picks their lines by position and cuts
// them at fixed phrases, so a change to those lines has to be matched here.
const char* const FolderKey = "analysis/audit/folder";

}  // namespace

// history is kept by reference and read again in SaveResults, so it must outlive the dialog. The
// audit is moved into audit_, so the body reads only the member.
AuditDialog::AuditDialog(const History& history, Audit audit, AnalysisPrompts prompts,
                         QWidget* parent)
    : QDialog(parent), history_(history), audit_(std::move(audit)), prompts_(std::move(prompts)) {
    setWindowTitle("Audit the History");
    setObjectName("AuditDialog");

    overall_ = new QLabel(this);
    overall_->setWordWrap(true);
    overall_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const std::vector<std::string> lines = AuditLines(audit_);
    QString family = QString::fromStdString(AuditFamilyLine(audit_));
    family.chop(1);  // its colon leads to the rows below
    overall_->setText(Sentence(lines.front()) + " " + Sentence(family.toStdString()) + "\n" +
                      Sentence(AuditVerdictLine(audit_)));
    if (audit_.flagged) {
        overall_->setStyleSheet("color: #800000; font-weight: bold;");
    }
    auto* testsLabel = new QLabel("&Tests:", this);

    tests_ = new QTableWidget(static_cast<int>(audit_.tests.size()), 4, this);
    tests_->setAccessibleName("Tests");
    // The verdict's columns first, the long figures last where they may run on.
    tests_->setHorizontalHeaderLabels({"Test", "Adjusted p", "Flag", "Figures"});
    tests_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tests_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tests_->verticalHeader()->hide();
    tests_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tests_->setWordWrap(false);
    for (std::size_t i = 0; i < audit_.tests.size(); ++i) {
        const AuditCheck& check = audit_.tests[i];
        const int row = static_cast<int>(i);
        // The figures as the report prints them, without the adjusted p that has its column.
        std::string figures = AuditTestLine(check);
        // Cuts at the last ", adjusted "; where the text has none, rfind gives npos and substr
        // keeps the whole line.
        figures = figures.substr(0, figures.rfind(", adjusted "));
        tests_->setItem(row, 0, TableCell(QString::fromStdString(AuditTestTitle(check)), false));
        tests_->setItem(row, 1, TableCell(PValue(check.pAdjusted)));
        tests_->setItem(row, 2, TableCell(check.flagged ? "flagged" : "", false));
        tests_->setItem(row, 3, TableCell(QString::fromStdString(figures), false));
        if (check.flagged) {
            StandOut(*tests_, row);
        }
    }

    findings_ = ReportView(this);
    // The first three lines outside the tests and one line a test are already shown above: with 5
    // tests the findings start at lines[8].
    QStringList rest;
    // What follows the verdict: the flags' meanings, the furthest numbers, the repeats and
    // the draws out of order.
    for (std::size_t at = 3 + audit_.tests.size(); at < lines.size(); ++at) {
        rest << QString::fromStdString(lines[at]);
    }
    findings_->setPlainText(rest.join('\n'));

    // Set only now because the label is made before the table exists.
    testsLabel->setBuddy(tests_);
    QLabel* findingsLabel = Buddy("&Findings:", findings_, this);
    auto* buttons = new QDialogButtonBox(this);
    save_ = buttons->addButton("&Save Results...", QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText("&Close");
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(save_, &QPushButton::clicked, this, &AuditDialog::SaveResults);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(overall_);
    layout->addWidget(testsLabel);
    layout->addWidget(tests_, 2);
    layout->addWidget(findingsLabel);
    layout->addWidget(findings_, 1);
    layout->addWidget(buttons);
    FitAndRemember(*this, "analysis/audit/size", {940, 660});
}

// The name chosen decides the format, in either case of letters: "audit.JSON" gets JSON with a
// closing newline, any other ending the text report.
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
