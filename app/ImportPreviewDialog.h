// The dialog that previews a file of published results and imports it or replaces the history.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "app/ImportPreview.h"
#include "data/History.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace keno {

// The questions a dialog puts to the user: message boxes in the program, answered by the
// tests without showing anything.
struct UserPrompts {
    // Asks a yes-or-no question; true for yes.
    std::function<bool(QWidget* parent, const QString& text)> confirm;
    std::function<void(QWidget* parent, const QString& text)> inform;
    std::function<void(QWidget* parent, const QString& text)> warn;
};
// Message boxes over the parent, captioned with the program's title.
UserPrompts MessageBoxPrompts(const QString& title);

// What was found, the counts, the first faults, and import, replace or cancel. The new
// history goes into state only once the data file is written; then the dialog accepts,
// Outcome() saying what was done. A failed write is shown and changes nothing.
class ImportPreviewDialog final : public QDialog {
    Q_OBJECT
  public:
    static constexpr std::size_t MaxListed = 500;

    // preview is of a file checked against state.history.store.
    ImportPreviewDialog(std::unique_ptr<ImportPreview> preview, History& history,
                        UserPrompts prompts, QWidget* parent = nullptr);
    ~ImportPreviewDialog() override;

    const ImportPreview& Preview() const { return *preview_; }
    const QString& Outcome() const { return outcome_; }

    QComboBox* DateFormat() const { return dateFormat_; }
    QPushButton* ImportButton() const { return import_; }
    QPushButton* ReplaceButton() const { return replace_; }
    QPushButton* CancelButton() const { return cancel_; }
    QListWidget* FaultList() const { return faults_; }
    // Shown only while the file's dates read both day first and month first.
    QWidget* OrderQuestion() const { return orderQuestion_; }
    QPushButton* MonthFirstButton() const { return monthFirst_; }
    // The role of each column (Date, Number, Skip), one box a column, as the file was read;
    // changing one reads the rows again with the columns so set.
    QList<QComboBox*> ColumnRoles() const { return roles_; }
    // Shown only for a file of several draws a day: which one the history keeps.
    QComboBox* DrawOfDay() const { return drawOfDay_; }
    // Shown only for JSON records with epoch times: the zone they are read in.
    QComboBox* TimeZone() const { return timeZone_; }
    // The shown text of a row: "found", "header", "dateColumn", "numberColumns",
    // "newDraws", "firstNew", "lastNew", "present", "conflicts", "errors", "advice".
    QString Shown(const QString& row) const;

  private:
    void Refresh();
    void RefreshRoles();
    void ChooseOrder(DateOrder order);
    // Reads the rows again with the roles the boxes say, when they place a draw.
    void ApplyRoles();
    void ImportDraws();
    void ReplaceHistory();
    // True once the history the report makes is saved and in state.
    bool Commit(const ImportReport& report);

    History& history_;
    UserPrompts prompts_;
    std::unique_ptr<ImportPreview> preview_;
    QString outcome_;
    QComboBox* dateFormat_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* replace_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QListWidget* faults_ = nullptr;
    QWidget* orderQuestion_ = nullptr;
    QPushButton* dayFirst_ = nullptr;
    QPushButton* monthFirst_ = nullptr;
    QWidget* roleArea_ = nullptr;
    QList<QComboBox*> roles_;
    QString rolesFault_;  // why the roles set place no draw, empty when they do
    QComboBox* drawOfDay_ = nullptr;
    QComboBox* timeZone_ = nullptr;
};

}  // namespace keno
