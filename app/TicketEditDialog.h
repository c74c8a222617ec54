// A ticket's numbers, stake, days, paytable and name, to add it or change it.
#pragma once

#include <QDialog>
#include <optional>

#include "app/AnalysisMenu.h"
#include "app/AnalysisWidgets.h"
#include "data/Tickets.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace keno {

// Takes what `tickets add` and `tickets edit` take: the numbers typed or chosen on the 7 x 10
// grid, the stake, the first and an optional last day, the paytable file (its lines are
// copied into the ticket; when changing a ticket, none keeps its own) and a name. "Save"
// accepts only a valid ticket, a fault named beside its field; Escape or Cancel with
// something changed asks before it is dropped.
class TicketEditDialog final : public QDialog {
    Q_OBJECT
  public:
    // editing: the ticket to change; none to make a new one.
    TicketEditDialog(std::optional<Ticket> editing, AnalysisPrompts prompts,
                     QWidget* parent = nullptr);
    ~TicketEditDialog() override;

    // The ticket as saved (its id that of the one changed, 0 for a new one).
    const Ticket& Result() const { return result_; }

    // Checks every field; accepts when they make a valid ticket.
    void Save();
    void reject() override;

    QLineEdit* NameField() const { return name_; }
    QLineEdit* NumbersField() const { return numbers_; }
    NumberGrid* Grid() const { return grid_; }
    QLineEdit* StakeField() const { return stake_; }
    DrawDateField* FromField() const { return from_; }
    QCheckBox* OpenField() const { return open_; }
    DrawDateField* ToField() const { return to_; }
    QLineEdit* PaytableField() const { return paytable_; }
    QPushButton* SaveButton() const { return save_; }
    FieldError* ErrorOf(const std::string& field) const;

  private:
    void ChoosePaytable();
    QString Inputs() const;  // what the fields hold, to tell whether anything changed

    std::optional<Ticket> editing_;
    AnalysisPrompts prompts_;
    Ticket result_;
    QString initial_;
    bool syncing_ = false;
    QLineEdit* name_ = nullptr;
    QLineEdit* numbers_ = nullptr;
    NumberGrid* grid_ = nullptr;
    QLineEdit* stake_ = nullptr;
    DrawDateField* from_ = nullptr;
    QCheckBox* open_ = nullptr;
    DrawDateField* to_ = nullptr;
    QLineEdit* paytable_ = nullptr;
    QPushButton* save_ = nullptr;
    FieldError* nameError_ = nullptr;
    FieldError* numbersError_ = nullptr;
    FieldError* stakeError_ = nullptr;
    FieldError* daysError_ = nullptr;
    FieldError* paytableError_ = nullptr;
};

}  // namespace keno
