// "Check a Pick...": a pick against the past draws, in a dialog.
#pragma once

#include <QDialog>
#include <optional>

#include "app/AnalysisWidgets.h"
#include "data/History.h"
#include "data/PickCheck.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace keno {

// How a pick of up to ten numbers fared over a range of past draws, as the `check`
// subcommand shows it.
class CheckPickDialog final : public QDialog {
    Q_OBJECT
  public:
    CheckPickDialog(const History& history, QWidget* parent = nullptr);
    ~CheckPickDialog() override;

    // The figures shown: those of the last check that was made. A refused check keeps them,
    // and they are said to be out of date once the pick or the days differ from theirs.
    const std::optional<PickCheck>& Model() const { return model_; }

    QLineEdit* NumbersField() const { return numbers_; }
    NumberGrid* Grid() const { return grid_; }
    DrawDateField* FromField() const { return from_; }
    DrawDateField* ToField() const { return to_; }
    QPushButton* CheckButton() const { return check_; }
    FieldError* NumbersError() const { return numbersError_; }
    FieldError* DaysError() const { return daysError_; }
    QPlainTextEdit* Results() const { return results_; }
    // Under the results: whether they are out of date, or why nothing was checked.
    QLabel* Note() const { return note_; }

    // Checks the pick over the days given; a fault is named beside its field.
    void Check();

  private:
    void Remember() const;
    // The pick and the days as Check would read them.
    QStringList InputsNow() const;
    void UpdateNote();
    // Shows the fault beside its field; the results shown stay.
    void Refuse(FieldError* error, const QString& text, QWidget* field);

    const History& history_;
    QLineEdit* numbers_ = nullptr;
    NumberGrid* grid_ = nullptr;
    DrawDateField* from_ = nullptr;
    DrawDateField* to_ = nullptr;
    QPushButton* check_ = nullptr;
    FieldError* numbersError_ = nullptr;
    FieldError* daysError_ = nullptr;
    QPlainTextEdit* results_ = nullptr;
    QLabel* note_ = nullptr;
    std::optional<PickCheck> model_;
    QStringList shownInputs_;  // the inputs of model_
    bool refused_ = false;     // the last Check was refused and its mark is still shown
};

}  // namespace keno
