// "Back-test Strategies...": strategies played over past days, in a dialog.
#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/AnalysisMenu.h"
#include "app/AnalysisWidgets.h"
#include "data/History.h"
#include "stats/Backtest.h"
#include "stats/BacktestReport.h"
#include "stats/Paytable.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QDialogButtonBox;
class QLayout;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTableWidget;
class QVBoxLayout;

namespace keno {

// The strategies of the `backtest` subcommand played over a range of past days, with
// their figures, the running-sum plot and the report to save.
class BacktestDialog final : public QDialog {
    Q_OBJECT
  public:
    BacktestDialog(const History& history, AnalysisPrompts prompts, QWidget* parent = nullptr);
    ~BacktestDialog() override;

    // The figures shown: those of the last run that played. A refused, cancelled or failed
    // run keeps them, and they are said to be out of date once the inputs differ from theirs.
    const std::optional<BacktestResult>& Model() const { return model_; }

    // The strategy made from the kind, K, period, partner and fixed numbers.
    void ComposeStrategy();
    // Adds the strategy written in its field; a fault is named beside it.
    bool AddStrategy();
    void RemoveStrategy();
    // Reads every input and runs; a fault is named beside its field and nothing runs.
    void Run();
    void SaveResults();
    void SavePlot();

    QComboBox* KindField() const { return kind_; }
    QSpinBox* SizeField() const { return size_; }
    QComboBox* PeriodField() const { return period_; }
    QSpinBox* PartnerField() const { return partner_; }
    QLineEdit* StrategyField() const { return strategy_; }
    QLineEdit* FixedField() const { return fixed_; }
    QListWidget* Strategies() const { return strategies_; }
    QLineEdit* SeedField() const { return seed_; }
    DrawDateField* FromField() const { return from_; }
    DrawDateField* ToField() const { return to_; }
    QLineEdit* PaytableField() const { return paytable_; }
    QPushButton* RunButton() const { return run_; }
    QPushButton* SaveResultsButton() const { return saveResults_; }
    QPushButton* SavePlotButton() const { return savePlot_; }
    FieldError* StrategyError() const { return strategyError_; }
    FieldError* SeedError() const { return seedError_; }
    FieldError* DaysError() const { return daysError_; }
    FieldError* PaytableError() const { return paytableError_; }
    QTableWidget* Table() const { return table_; }
    QPlainTextEdit* Notes() const { return notes_; }
    PictureView* Plot() const { return plot_; }
    QLabel* Status() const { return status_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The parts of the dialog, made in the order Tab goes through them.
    void AddStrategyInputs(QVBoxLayout& inputs);
    QLayout* BuildRunSettings(int last);
    QSplitter* BuildResults();
    QDialogButtonBox* BuildButtons();
    void RestoreInputs(int last);
    // What Run plays: the inputs read, or nothing when one is marked in red.
    struct RunInputs;
    std::optional<RunInputs> ReadInputs();
    std::optional<std::vector<StrategyRun>> Play(const RunInputs& inputs);

    void KindChanged();
    void ChoosePaytable();
    void Show(BacktestResult result);
    // Empties the table, the notes and the plot.
    void ShowNothing();
    // The status line: what the last run came to, and whether the results shown are of
    // the inputs as they are now.
    void UpdateStatus();
    // The inputs as Run would read them, to tell whether the results shown are theirs.
    QStringList InputsNow() const;
    void Remember() const;

    const History& history_;
    AnalysisPrompts prompts_;
    QComboBox* kind_ = nullptr;
    QSpinBox* size_ = nullptr;
    QComboBox* period_ = nullptr;
    QSpinBox* partner_ = nullptr;
    QLineEdit* fixed_ = nullptr;
    QLineEdit* strategy_ = nullptr;
    QListWidget* strategies_ = nullptr;
    QLineEdit* seed_ = nullptr;
    DrawDateField* from_ = nullptr;
    DrawDateField* to_ = nullptr;
    QLineEdit* paytable_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* saveResults_ = nullptr;
    QPushButton* savePlot_ = nullptr;
    FieldError* strategyError_ = nullptr;
    FieldError* seedError_ = nullptr;
    FieldError* daysError_ = nullptr;
    FieldError* paytableError_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    PictureView* plot_ = nullptr;
    QLabel* status_ = nullptr;
    std::optional<BacktestResult> model_;
    QStringList shownInputs_;  // the inputs of model_
    QString runStatus_;        // what the last run came to
    bool refused_ = false;     // the last Run was refused and its marks are still shown
};

}  // namespace keno
