// "Audit the History...": the audit's findings in a dialog.
#pragma once

#include <QDialog>

#include "app/AnalysisMenu.h"
#include "data/History.h"
#include "stats/Audit.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace keno {

// Whether the stored draws look like fair ones, as the `audit` subcommand finds it.
class AuditDialog final : public QDialog {
    Q_OBJECT
  public:
    // The audit of the state's history, worked out before the dialog is shown.
    AuditDialog(const History& history, Audit audit, AnalysisPrompts prompts,
                QWidget* parent = nullptr);

    const Audit& Model() const { return audit_; }
    // One row a test of the family, a flagged one standing out.
    QTableWidget* Tests() const { return tests_; }
    QPlainTextEdit* Findings() const { return findings_; }
    QPushButton* SaveResultsButton() const { return save_; }

    void SaveResults();

  private:
    const History& history_;
    Audit audit_;
    AnalysisPrompts prompts_;
    QLabel* overall_ = nullptr;
    QTableWidget* tests_ = nullptr;
    QPlainTextEdit* findings_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace keno
