// "My Tickets...": the player's tickets, their ledger, and the net against fair draws.
#pragma once

#include <QDialog>
#include <optional>

#include "app/AnalysisMenu.h"
#include "app/AnalysisWidgets.h"
#include "app/TicketWatch.h"
#include "data/History.h"
#include "stats/TicketLedger.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace keno {

// The tickets as a table (name, numbers, stake, days, draws played, staked, won, net) over
// the stored draws of the days chosen, computed as `tickets report` computes them; the
// selected ticket's catches, best catch and last win; the totals with the fair-draw
// sentence; and the running net drawn against fair draws' 5 %-95 % band. Add, Edit and
// Remove change the tickets file under the data file's lock (none as of a past date, or
// while another program holds it); the tickets that won on the new draws stand out.
class TicketsDialog final : public QDialog {
    Q_OBJECT
  public:
    TicketsDialog(History& history, AnalysisPrompts prompts, const TicketWatch* watch,
                  QWidget* parent = nullptr);
    ~TicketsDialog() override;

    // The figures shown; none when the tickets file could not be read.
    const std::optional<Ledger>& Model() const { return model_; }

    // Reads the tickets file again and works out the figures over the days chosen.
    void Update();
    void AddTicket();
    void EditTicket();
    void RemoveTicket();
    void SaveReport();

    QTableWidget* Table() const { return table_; }
    DrawDateField* FromField() const { return from_; }
    DrawDateField* ToField() const { return to_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* EditButton() const { return edit_; }
    QPushButton* RemoveButton() const { return remove_; }
    QPushButton* UpdateButton() const { return update_; }
    QPushButton* SaveReportButton() const { return saveReport_; }
    QLabel* Notice() const { return notice_; }
    QLabel* Totals() const { return totals_; }
    QPlainTextEdit* Details() const { return details_; }
    PictureView* Plot() const { return plot_; }
    FieldError* DaysError() const { return daysError_; }

  private:
    // The figures of the selected row's ticket, if any.
    const TicketResult* Selected() const;
    void ShowDetails();
    void Show(Ledger ledger, const LedgerCourse& course);
    // Changes the tickets file; a refusal is shown. True when it was written.
    bool Change(const std::function<std::optional<QString>(TicketBook&)>& change);

    History& history_;
    AnalysisPrompts prompts_;
    const TicketWatch* watch_;
    QString readOnly_;  // why the tickets cannot be changed here; empty when they can
    QTableWidget* table_ = nullptr;
    DrawDateField* from_ = nullptr;
    DrawDateField* to_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* update_ = nullptr;
    QPushButton* saveReport_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* totals_ = nullptr;
    QPlainTextEdit* details_ = nullptr;
    PictureView* plot_ = nullptr;
    FieldError* daysError_ = nullptr;
    std::optional<Ledger> model_;
};

}  // namespace keno
