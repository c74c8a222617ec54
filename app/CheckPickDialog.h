// "Check a Pick...": a pick against the past draws, in a dialog.
#pragma once

#include <QDialog>
#include <optional>

#include "app/AnalysisWidgets.h"
#include "data/History.h"
#include "data/PickCheck.h"

class QDateEdit;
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

    // The figures last shown; none before a check or after a refused one.
    const std::optional<PickCheck>& Model() const { return model_; }

    QLineEdit* NumbersField() const { return numbers_; }
    NumberGrid* Grid() const { return grid_; }
    QDateEdit* FromField() const { return from_; }
    QDateEdit* ToField() const { return to_; }
    QPushButton* CheckButton() const { return check_; }
    FieldError* NumbersError() const { return numbersError_; }
    FieldError* DaysError() const { return daysError_; }
    QPlainTextEdit* Results() const { return results_; }

    // Checks the pick over the days given; a fault is named beside its field.
    void Check();

  private:
    void Remember() const;

    const History& history_;
    QLineEdit* numbers_ = nullptr;
    NumberGrid* grid_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QPushButton* check_ = nullptr;
    FieldError* numbersError_ = nullptr;
    FieldError* daysError_ = nullptr;
    QPlainTextEdit* results_ = nullptr;
    std::optional<PickCheck> model_;
};

}  // namespace keno
