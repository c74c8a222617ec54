// "Back-test Strategies...": the strategies, the run on a worker, the figures and the plot.
#include "app/BacktestDialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/LongTask.h"
#include "cli/window/BacktestPlot.h"
#include "data/DrawDays.h"
#include "data/Text.h"
#include "framework/window/ImageDeviceContext.h"
#include "stats/BacktestLines.h"
#include "stats/BacktestReport.h"
#include "stats/PlotLine.h"

namespace keno {

namespace {

// Builds a list of strategies, plays them over a span of stored days and shows the figures as a
// table, notes and a running-sum plot. Run takes checked values from ReadInputs, has Play work
// them out under a cancellable progress dialog, judges the runs together and gives the result to
// Show. model_ holds the last result shown, and a refused, cancelled or failed run leaves it in
// place. UpdateStatus derives the status line and the save buttons from model_, refused_,
// runStatus_ and shownInputs_, so it has to be called after these change.
const char* const StrategiesKey = "analysis/backtest/strategies";
const char* const SeedKey = "analysis/backtest/seed";
const char* const FromKey = "analysis/backtest/from";
const char* const ToKey = "analysis/backtest/to";
const char* const PaytableKey = "analysis/backtest/paytable";
const char* const BuilderKey = "analysis/backtest/builder";
const char* const FolderKey = "analysis/backtest/folder";

// The flags say which builder fields count for a kind, and KindChanged greys the others.
// ComposeStrategy reads period, partner and fixed but not size: it writes K for every kind that is
// not fixed.
struct Kind {
    const char* name;
    const char* description;
    bool size;
    bool period;
    bool partner;
    bool fixed;
};
// The combo box is filled in this order and its current index is used to look up this array, so
// the two must stay in step. The name is also the first word of the strategy text and what the
// settings remember; a renamed kind is no longer found there, and the first one is chosen instead.
constexpr std::array<Kind, 7> Kinds{{
    {"hot", "hot: drawn most often", true, true, false, false},
    {"cold", "cold: drawn least often", true, true, false, false},
    {"absent", "absent: absent longest", true, false, false, false},
    {"overdue", "overdue: highest 'OVERDUE' ratings", true, false, false, false},
    {"partners", "partners: drawn most with N", true, true, true, false},
    {"fixed", "fixed: the same every day", false, false, false, true},
    {"random", "random: at random each day", true, false, false, false},
}};

QString Fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// What the plot shows, for a screen reader: where each line ends against a fair draw and
// whether inside the band a fair draw stays in.
QString PlotInWords(const std::vector<PlotLine>& lines) {
    QStringList words;
    for (const PlotLine& line : lines) {
        // The running sum of each day's matches less the fair mean: days of 3, 1 and 2 matches
        // against a fair 2.5 end at -1.5.
        double sum = 0.0;
        for (const std::uint8_t m : *line.daily) {
            sum += m - line.fair;
        }
        // Two standard deviations of a sum over that many independent days: 400 days with a
        // variance of 1 give 2 * sqrt(400) = 40. A sum exactly on the edge counts as inside.
        const double band =
            2.0 * std::sqrt(static_cast<double>(line.daily->size()) * line.variance);
        // The sign goes into the word, so the figure is absolute: -1.5 reads "1.5 matches below".
        // A sum of exactly 0 reads "above".
        words << QString("%1 ends %2 matches %3 a fair draw's, %4 the shaded band")
                     .arg(QString::fromStdString(line.label),
                          QString::fromStdString(GroupedFixed(std::abs(sum), 1)),
                          sum < 0 ? "below" : "above",
                          std::abs(sum) <= band ? "inside" : "outside");
    }
    return words.join("; ") + ".";
}

}  // namespace

// history is kept by reference for every later run and save, so it must outlive the dialog. The
// build steps create the fields first; the remembered values go in next, and only then are the
// signals connected that lead to UpdateStatus, which therefore runs with all its widgets in place.
BacktestDialog::BacktestDialog(const History& history, AnalysisPrompts prompts, QWidget* parent)
    : QDialog(parent), history_(history), prompts_(std::move(prompts)) {
    setWindowTitle("Back-test Strategies");
    setObjectName("BacktestDialog");
    const int last = history.store.DrawCount() - 1;
    // Made in this order, which is the order Tab goes through them.
    auto* inputs = new QVBoxLayout;
    AddStrategyInputs(*inputs);
    inputs->addLayout(BuildRunSettings(last));
    auto* inputsBox = new QWidget(this);
    inputsBox->setLayout(inputs);
    // As wide as its widest field needs (the kinds' descriptions), no wider: the results
    // take the rest.
    inputsBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    QSplitter* results = BuildResults();
    // This also makes status_, so it must come before status_ is added to the layout below.
    QDialogButtonBox* buttons = BuildButtons();

    auto* columns = new QHBoxLayout;
    columns->addWidget(inputsBox);
    columns->addWidget(results, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    // Closing keeps the inputs too, even when nothing was run.
    connect(this, &QDialog::finished, this, [this] { Remember(); });

    RestoreInputs(last);
    // Called outright because restoring the first kind changes no index and so sends no signal. It
    // also composes the strategy text from the restored fields, including the fixed numbers, whose
    // setText starts nothing by itself.
    KindChanged();
    // A mark in red goes once its field is changed, and "Nothing was run" with the last one.
    for (FieldError* error : {strategyError_, seedError_, daysError_, paytableError_}) {
        connect(error, &FieldError::Changed, this, [this] {
            // All four marks must be gone: correcting the seed while the days are still marked
            // leaves the refusal standing.
            if (refused_ && !strategyError_->Shown() && !seedError_->Shown() &&
                !daysError_->Shown() && !paytableError_->Shown()) {
                refused_ = false;
                UpdateStatus();
            }
        });
    }
    // textEdited comes only from the user's typing. Text set by ComposeStrategy does not send it,
    // which is why that method clears the mark itself.
    connect(strategy_, &QLineEdit::textEdited, strategyError_, &FieldError::Clear);
    // Adding, removing or moving a row can answer the complaint about the list and can also make
    // the results shown out of date, so both are looked after.
    const auto listChanged = [this] {
        strategyError_->Clear();
        UpdateStatus();
    };
    QAbstractItemModel* listed = strategies_->model();
    connect(listed, &QAbstractItemModel::rowsInserted, this, listChanged);
    connect(listed, &QAbstractItemModel::rowsRemoved, this, listChanged);
    connect(listed, &QAbstractItemModel::rowsMoved, this, listChanged);
    connect(listed, &QAbstractItemModel::modelReset, this, listChanged);
    connect(listed, &QAbstractItemModel::dataChanged, this, &BacktestDialog::UpdateStatus);
    connect(seed_, &QLineEdit::textEdited, seedError_, &FieldError::Clear);
    // Unlike textEdited, textChanged also comes when the program sets the text, so the out-of-date
    // note follows either kind of change.
    connect(seed_, &QLineEdit::textChanged, this, &BacktestDialog::UpdateStatus);
    for (DrawDateField* day : {from_, to_}) {
        // One mark serves both days, since a fault may lie in their order rather than in either
        // one.
        daysError_->SaysRefusalsOf(day);
        connect(day, &QDateEdit::dateChanged, this, &BacktestDialog::UpdateStatus);
    }
    connect(paytable_, &QLineEdit::textEdited, paytableError_, &FieldError::Clear);
    connect(paytable_, &QLineEdit::textChanged, this, &BacktestDialog::UpdateStatus);
    strategyError_->SpeaksOf({strategy_, strategies_});
    seedError_->SpeaksOf({seed_});
    paytableError_->SpeaksOf({paytable_});
    UpdateStatus();
    FitAndRemember(*this, "analysis/backtest/size", {1000, 700});
}

// The strategy line is what counts: the builder fields only write it, and AddStrategy reads
// nothing else. A change in a builder field therefore overwrites what was typed into the line by
// hand.
void BacktestDialog::AddStrategyInputs(QVBoxLayout& inputs) {
    // The strategy builder: the same kinds and limits as the command line's.
    kind_ = new QComboBox(this);
    for (const Kind& kind : Kinds) {
        // The description is what the user sees; the name goes along as the item's data, which
        // Remember saves and RestoreInputs looks up.
        kind_->addItem(kind.description, QString(kind.name));
    }
    size_ = new QSpinBox(this);
    size_->setRange(1, MaxPickSize);
    size_->setValue(MaxPickSize);
    period_ = new QComboBox(this);
    // The item shows the period's length in draws but carries its number, 1 to 5, which is what
    // the strategy text and the settings hold. Entry 0 of PeriodLength is not offered.
    for (int p = 1; p <= 5; ++p) {
        period_->addItem(
            QString("the last %1 draws").arg(PeriodLength[static_cast<std::size_t>(p)]), p);
    }
    partner_ = new QSpinBox(this);
    partner_->setRange(1, HighestNumber);
    fixed_ = new QLineEdit(this);
    fixed_->setPlaceholderText("1 to 10 numbers: 3 17 42");
    strategy_ = new QLineEdit(this);
    strategy_->setToolTip(
        "As on the command line: hot:K[:P], cold:K[:P], absent:K, overdue:K, "
        "partners:N:K[:P], fixed:N1,N2,..., random:K");
    strategyError_ = new FieldError(this);
    auto* add = new QPushButton("&Add", this);
    strategies_ = new QListWidget(this);
    strategies_->setMinimumHeight(72);
    auto* remove = new QPushButton("Re&move", this);

    auto* builder = new QFormLayout;
    builder->addRow(Buddy("&Kind:", kind_, this), kind_);
    builder->addRow(Buddy("&Numbers a day (K):", size_, this), size_);
    builder->addRow(Buddy("Per&iod:", period_, this), period_);
    builder->addRow(Buddy("Par&tner (N):", partner_, this), partner_);
    builder->addRow(Buddy("Fi&xed numbers:", fixed_, this), fixed_);
    auto* strategyRow = new QHBoxLayout;
    strategyRow->addWidget(strategy_, 1);
    strategyRow->addWidget(add);
    builder->addRow(Buddy("Strate&gy:", strategy_, this), strategyRow);
    builder->addRow(QString(), strategyError_);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(strategies_, 1);
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(remove);
    listButtons->addStretch();
    listRow->addLayout(listButtons);

    // Connected after the boxes are filled, so that filling them does not call KindChanged or
    // ComposeStrategy while fields are still being made.
    connect(kind_, &QComboBox::currentIndexChanged, this, &BacktestDialog::KindChanged);
    connect(size_, &QSpinBox::valueChanged, this, &BacktestDialog::ComposeStrategy);
    connect(period_, &QComboBox::currentIndexChanged, this, &BacktestDialog::ComposeStrategy);
    connect(partner_, &QSpinBox::valueChanged, this, &BacktestDialog::ComposeStrategy);
    // textEdited rather than textChanged: RestoreInputs can set the numbers without composing a
    // text for each step.
    connect(fixed_, &QLineEdit::textEdited, this, &BacktestDialog::ComposeStrategy);
    // Enter in the strategy's fields adds it, rather than pressing Run.
    strategy_->installEventFilter(this);
    fixed_->installEventFilter(this);
    connect(add, &QPushButton::clicked, this, &BacktestDialog::AddStrategy);
    connect(remove, &QPushButton::clicked, this, &BacktestDialog::RemoveStrategy);

    inputs.addLayout(builder);
    inputs.addWidget(Buddy("Strategies to pla&y:", strategies_, this));
    inputs.addLayout(listRow, 1);
}

// last is the index of the last stored draw and bounds both day fields, with FirstBacktestDay as
// the lower end. The layout returned has no parent yet; the caller adds it to its own, which then
// owns it.
QLayout* BacktestDialog::BuildRunSettings(int last) {
    seed_ = new QLineEdit("1", this);
    seed_->setToolTip("Seeds the random strategies, as --seed does");
    seedError_ = new FieldError(this);
    from_ = new DrawDateField(FirstBacktestDay, last, this);
    to_ = new DrawDateField(FirstBacktestDay, last, this);
    daysError_ = new FieldError(this);
    paytable_ = new QLineEdit(this);
    paytable_->setPlaceholderText("none");
    paytable_->setToolTip("CSV lines spots,catch,pays: paid per 1 staked");
    auto* browse = new QPushButton("Bro&wse...", this);
    paytableError_ = new FieldError(this);
    connect(browse, &QPushButton::clicked, this, &BacktestDialog::ChoosePaytable);

    auto* settings = new QFormLayout;
    settings->addRow(Buddy("See&d:", seed_, this), seed_);
    settings->addRow(QString(), seedError_);
    settings->addRow(Buddy("&First day:", from_, this), from_);
    settings->addRow(Buddy("&Last day:", to_, this), to_);
    settings->addRow(QString(), daysError_);
    auto* paytableRow = new QHBoxLayout;
    paytableRow->addWidget(paytable_, 1);
    paytableRow->addWidget(browse);
    settings->addRow(Buddy("&Paytable:", paytable_, this), paytableRow);
    settings->addRow(QString(), paytableError_);
    return settings;
}

// Table, notes and plot share a vertical splitter, so the user can trade height between them. The
// plot has the largest stretch factor and the notes the smallest.
QSplitter* BacktestDialog::BuildResults() {
    table_ = new QTableWidget(this);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    notes_ = ReportView(this);
    plot_ = new PictureView(this);
    plot_->setAccessibleName("Running-sum plot");
    table_->setAccessibleName("Results");
    auto* results = new QSplitter(Qt::Vertical, this);
    auto* tableBox = new QWidget(results);
    auto* tableLayout = new QVBoxLayout(tableBox);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(Buddy("Res&ults:", table_, tableBox));
    tableLayout->addWidget(table_);
    results->addWidget(tableBox);
    auto* notesBox = new QWidget(results);
    auto* notesLayout = new QVBoxLayout(notesBox);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    notesLayout->addWidget(Buddy("&Verdicts and notes:", notes_, notesBox));
    notesLayout->addWidget(notes_);
    results->addWidget(notesBox);
    results->addWidget(plot_);
    results->setStretchFactor(0, 3);
    results->setStretchFactor(1, 2);
    results->setStretchFactor(2, 4);
    return results;
}

QDialogButtonBox* BacktestDialog::BuildButtons() {
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    // The action role neither accepts nor rejects the dialog, so it stays open after Run and after
    // either save. As the default button, Run also answers Enter in the fields that eventFilter
    // does not watch.
    run_ = buttons->addButton("&Run", QDialogButtonBox::ActionRole);
    run_->setDefault(true);
    saveResults_ = buttons->addButton("&Save Results...", QDialogButtonBox::ActionRole);
    savePlot_ = buttons->addButton("Save Pl&ot...", QDialogButtonBox::ActionRole);
    // Not C: Cancel on the progress dialog of a run has it, and a press meant for Cancel as
    // the run ends would close this dialog and lose the run.
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText("Clos&e");
    connect(run_, &QPushButton::clicked, this, &BacktestDialog::Run);
    connect(saveResults_, &QPushButton::clicked, this, &BacktestDialog::SaveResults);
    connect(savePlot_, &QPushButton::clicked, this, &BacktestDialog::SavePlot);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

// The last inputs; strategies that no longer read and days this history lacks are left out.
void BacktestDialog::RestoreInputs(int last) {
    const QSettings remembered;
    const QStringList builderValues = remembered.value(BuilderKey).toStringList();
    // Remember writes exactly five values, in the order read here; with any other number the
    // builder keeps its starting values.
    if (builderValues.size() == 5) {
        // findData gives -1 for a kind that is not listed, which max turns into the first one. The
        // period below is treated alike.
        kind_->setCurrentIndex(std::max(0, kind_->findData(builderValues[0])));
        // Text that is no number reads as 0, and the spin box draws it into its range, so it ends
        // as 1.
        size_->setValue(builderValues[1].toInt());
        period_->setCurrentIndex(std::max(0, period_->findData(builderValues[2].toInt())));
        partner_->setValue(builderValues[3].toInt());
        fixed_->setText(builderValues[4]);
    }
    for (const QString& text : remembered.value(StrategiesKey).toStringList()) {
        // Read again because the settings may hold a text that the parser does not accept; such a
        // text is dropped without a message.
        if (ParseStrategy(text.toStdString(), nullptr)) {
            strategies_->addItem(text);
        }
    }
    seed_->setText(remembered.value(SeedKey, "1").toString());
    const QDate from = remembered.value(FromKey).toDate();
    const QDate to = remembered.value(ToKey).toDate();
    // With no readable date remembered, the span is as wide as it can be, from the first day that
    // can be back-tested to the last stored draw.
    from_->setDate(from.isValid() ? from : DateOfDrawIndex(FirstBacktestDay));
    to_->setDate(to.isValid() ? to : DateOfDrawIndex(last));
    paytable_->setText(remembered.value(PaytableKey).toString());
}

// The child widgets are deleted by the base classes' destructors, after this body has run and the
// members are gone, so the list's signals must be cut here.
BacktestDialog::~BacktestDialog() {
    // The list empties itself as it goes, after fields its changes would touch are gone.
    strategies_->model()->disconnect(this);
}

// Returning true uses the key up, so the dialog does not see it and press its default button. That
// holds for a refused strategy too. In the fixed-numbers field, Enter adds the strategy line,
// which typing there has already rewritten.
bool BacktestDialog::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == strategy_ || watched == fixed_) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AddStrategy();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void BacktestDialog::KindChanged() {
    // A combo box with nothing chosen has index -1, which is read as the first kind.
    const Kind& kind = Kinds[static_cast<std::size_t>(std::max(0, kind_->currentIndex()))];
    // A greyed field says why it is greyed.
    const QString name = QString("'%1'").arg(kind.name);
    size_->setEnabled(kind.size);
    size_->setToolTip(kind.size ? QString()
                                : name +
                                      " plays the numbers typed under Fixed numbers: "
                                      "K is how many there are.");
    period_->setEnabled(kind.period);
    period_->setToolTip(kind.period ? QString()
                                    : name +
                                          " looks back over no period: only 'hot', 'cold' "
                                          "and 'partners' count the draws of one.");
    partner_->setEnabled(kind.partner);
    partner_->setToolTip(kind.partner ? QString()
                                      : "Only the kind 'partners' has a partner: the number "
                                        "whose partners it plays.");
    fixed_->setEnabled(kind.fixed);
    fixed_->setToolTip(kind.fixed ? QString()
                                  : "Only the kind 'fixed' plays numbers typed here: choose it "
                                    "under Kind.");
    // Last, because another kind changes the text even when no other field does.
    ComposeStrategy();
}

// Writes the builder's fields in the command line's form. 'hot' with K 5 and period 3 gives
// "hot:5:3"; 'partners' with N 7, K 4 and period 2 gives "partners:7:4:2"; 'absent' with K 6 gives
// "absent:6", whatever the greyed period holds. Nothing is checked here: that is left to
// AddStrategy.
void BacktestDialog::ComposeStrategy() {
    const Kind& kind = Kinds[static_cast<std::size_t>(std::max(0, kind_->currentIndex()))];
    QString text = kind.name;
    if (kind.fixed) {
        // Any run of spaces and commas parts two numbers, and empty pieces are dropped: " 3 17,
        // 42," becomes "fixed:3,17,42". An empty field leaves "fixed:" for the parser to judge.
        text +=
            ":" + fixed_->text().split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts).join(',');
    } else {
        if (kind.partner) {
            text += ":" + QString::number(partner_->value());
        }
        text += ":" + QString::number(size_->value());
        // Period 1 is left out of the text, so 'hot' with K 5 and period 1 is written "hot:5".
        const int period = period_->currentData().toInt();
        if (kind.period && period != 1) {
            text += ":" + QString::number(period);
        }
    }
    strategy_->setText(text);
    strategyError_->Clear();
}

// Moves the strategy line into the list if it parses. Otherwise the list stays as it was, the
// parser's message is shown and the line gets the focus to be corrected.
bool BacktestDialog::AddStrategy() {
    std::string error;
    const std::optional<Strategy> strategy =
        ParseStrategy(strategy_->text().trimmed().toStdString(), &error);
    if (!strategy) {
        strategyError_->Show(Sentence(error));
        strategy_->setFocus();
        return false;
    }
    strategyError_->Clear();
    // The list takes the parsed strategy's own text rather than the typed one. There is no check
    // for duplicates, so a strategy can be listed twice and is then played twice.
    strategies_->addItem(QString::fromStdString(strategy->text));
    strategies_->setCurrentRow(strategies_->count() - 1);
    return true;
}

void BacktestDialog::RemoveStrategy() {
    const int row = strategies_->currentRow();
    if (row >= 0) {
        // takeItem hands the item over to the caller, so it must be deleted here. The removal
        // itself sends rowsRemoved, which refreshes the status.
        delete strategies_->takeItem(row);
    }
}

void BacktestDialog::ChoosePaytable() {
    // Its folder is the one the results and the plot are saved in, and stays so.
    ChoosePaytableFile(this, prompts_, *paytable_, *paytableError_, FolderKey);
}

// Saves the fields as they stand, without checking them: a seed that would be refused is kept as
// typed and comes back the next time.
void BacktestDialog::Remember() const {
    QSettings settings;
    QStringList texts;
    for (int i = 0; i < strategies_->count(); ++i) {
        texts << strategies_->item(i)->text();
    }
    settings.setValue(StrategiesKey, texts);
    settings.setValue(SeedKey, seed_->text());
    settings.setValue(FromKey, from_->date());
    settings.setValue(ToKey, to_->date());
    settings.setValue(PaytableKey, paytable_->text());
    // RestoreInputs reads these five by position, so their order and number must match there. The
    // kind is saved by its name, which survives a reordering of Kinds.
    settings.setValue(BuilderKey,
                      QStringList{kind_->currentData().toString(), QString::number(size_->value()),
                                  period_->currentData().toString(),
                                  QString::number(partner_->value()), fixed_->text()});
}

// Empties the three views but leaves model_ alone; Show calls it before filling them again.
// clear() removes the cells and headers but not the rows and columns, hence the counts set to 0.
void BacktestDialog::ShowNothing() {
    table_->clear();
    table_->setRowCount(0);
    table_->setColumnCount(0);
    notes_->clear();
    plot_->SetPicture({});
    plot_->setAccessibleDescription({});
}

// A snapshot of what a run depends on, compared as text to tell whether the results shown are out
// of date. The strategies come first, then an empty entry as a divider, then seed, days and
// paytable path: "hot:5", "random:3", "", "7" and so on. The order of the strategies counts, so
// moving one is a change.
QStringList BacktestDialog::InputsNow() const {
    QStringList inputs;
    bool random = false;
    for (int i = 0; i < strategies_->count(); ++i) {
        inputs << strategies_->item(i)->text();
        // With no random strategy listed the seed is left blank in the snapshot, so editing it
        // then does not call the results out of date.
        random = random || inputs.back().startsWith("random");
    }
    // The seed plays a part only where a strategy picks at random.
    inputs << "" << (random ? seed_->text().trimmed() : QString())
           << from_->date().toString(Qt::ISODate) << to_->date().toString(Qt::ISODate)
           << paytable_->text().trimmed();
    return inputs;
}

// A refusal goes before everything else and hides runStatus_ without erasing it, so the last run's
// message returns once the marks are gone. The out-of-date note needs a result on show, since
// shownInputs_ means nothing before the first one.
void BacktestDialog::UpdateStatus() {
    const bool shown = model_.has_value();
    QString text;
    if (refused_) {
        text = "Nothing was run: see the fields marked in red.";
        if (shown) {
            text += " The results shown are those of the last run.";
        }
    } else {
        text = runStatus_;
        if (shown && InputsNow() != shownInputs_) {
            text += (text.isEmpty() ? "" : " ") +
                    QString(
                        "The inputs have changed since: the results shown are out of date "
                        "until Run plays them.");
        }
    }
    status_->setText(text);
    saveResults_->setEnabled(shown);
    savePlot_->setEnabled(shown);
    const QString nothing = "Nothing to save yet: Run plays the strategies first.";
    saveResults_->setToolTip(shown ? "The report as text, or as JSON lines for a name ending "
                                     "in .json"
                                   : nothing);
    savePlot_->setToolTip(shown ? "The running-sum plot as a PNG picture" : nothing);
}

// The fields turned into values a run can use. from and to are draw indices and both are played:
// 200 to 299 is 100 days.
struct BacktestDialog::RunInputs {
    std::vector<Strategy> strategies;
    std::uint64_t seed = 0;
    int from = 0;
    int to = 0;
    std::optional<Paytable> paytable;
};

// Reads every field before giving up, so that one press of Run marks all the fields at fault. With
// a fault anywhere it returns nothing, and the partly filled inputs are dropped.
std::optional<BacktestDialog::RunInputs> BacktestDialog::ReadInputs() {
    // Marks left from the last press must go first, or a corrected field would stay red. When the
    // last one goes, refused_ is turned off as well; it is set again below if a fault remains.
    for (FieldError* error : {strategyError_, seedError_, daysError_, paytableError_}) {
        error->Clear();
    }
    QWidget* firstFault = nullptr;
    // Shows the message and remembers only the first field at fault, which gets the focus at the
    // end. The checks run in the order strategies, seed, days, paytable.
    const auto fault = [&firstFault](FieldError* error, const QString& text, QWidget* field) {
        error->Show(text);
        if (firstFault == nullptr) {
            firstFault = field;
        }
    };

    RunInputs inputs;
    for (int i = 0; i < strategies_->count(); ++i) {
        std::string error;
        std::optional<Strategy> strategy =
            ParseStrategy(strategies_->item(i)->text().toStdString(), &error);
        if (!strategy) {
            fault(strategyError_, Sentence(error), strategies_);
            // One message fits the mark, so the first strategy that does not parse ends the loop.
            // The shortened list does no harm, as the run is refused.
            break;
        }
        inputs.strategies.push_back(std::move(*strategy));
    }
    if (strategies_->count() == 0) {
        fault(strategyError_, "Add at least one strategy to play.", strategy_);
    }
    // The one whole-number rule, as --seed has it.
    const std::optional<std::uint64_t> seed =
        ParseWholeNumber<std::uint64_t>(seed_->text().trimmed().toStdString());
    if (!seed) {
        fault(seedError_,
              "The seed must be a whole number 0 or more (got '" + seed_->text() + "').", seed_);
    }
    // The 0 only fills the gap after a refused seed and never reaches a run.
    inputs.seed = seed.value_or(0);
    inputs.from = DrawIndexOfDate(from_->date());
    inputs.to = DrawIndexOfDate(to_->date());
    // The same day at both ends is allowed and plays a single day.
    if (inputs.from > inputs.to) {
        fault(daysError_, DaysBackwards(from_->date(), to_->date()), from_);
    }
    const QString paytablePath = paytable_->text().trimmed();
    if (!paytablePath.isEmpty()) {
        std::string readError;
        if (!(inputs.paytable = ReadPaytableFile(paytablePath, &readError))) {
            fault(paytableError_, Sentence(readError), paytable_);
        } else {
            for (const Strategy& strategy : inputs.strategies) {
                // Each strategy that was read needs a line in the paytable for its own K: "hot:5"
                // asks for 5 spots. The first one without is named, and Run relies on this check
                // when it works out the returns.
                if (!inputs.paytable->hasSpots[static_cast<std::size_t>(strategy.size)]) {
                    fault(paytableError_,
                          QString("The paytable has no line for %1 spots (%2).")
                              .arg(strategy.size)
                              .arg(QString::fromStdString(strategy.text)),
                          paytable_);
                    break;
                }
            }
        }
    }
    if (firstFault != nullptr) {
        // The results of the last run stay: nothing replaced them.
        refused_ = true;
        UpdateStatus();
        firstFault->setFocus();
        return std::nullopt;
    }
    return inputs;
}

// Plays the checked inputs and returns one run a strategy, in the list's order. When it returns
// nothing it has already put the reason in runStatus_ and refreshed the status, so Run only has to
// stop.
std::optional<std::vector<StrategyRun>> BacktestDialog::Play(const RunInputs& inputs) {
    // One strategy at a time, so that a cancel is seen between them; each plays alone,
    // random ones from their own generator, exactly as in one run of them all.
    const DrawStore& store = history_.store;
    const std::vector<Strategy>& strategies = inputs.strategies;
    std::vector<StrategyRun> runs;
    std::string runError;
    // The task fills runs and runError by reference, and they are read only after this call has
    // returned.
    const bool finished = RunCancellableTask(
        this,
        QString("Playing %1 %2 over %3 days...")
            .arg(strategies.size())
            .arg(strategies.size() == 1 ? "strategy" : "strategies")
            .arg(Count(inputs.to - inputs.from + 1)),
        [&](TaskProgress& progress) {
            for (std::size_t i = 0; i < strategies.size() && !progress.Cancelled(); ++i) {
                // Reports the strategies already done: with 4 of them it goes 0, 1, 2, 3 of 4,
                // each before the next is played.
                progress.Report(static_cast<int>(i), static_cast<int>(strategies.size()));
                std::optional<std::vector<StrategyRun>> one = RunBacktest(
                    store, {strategies[i]}, inputs.from, inputs.to, inputs.seed, false, &runError);
                // Stopping here leaves runs shorter than strategies, which is how the failure is
                // noticed afterwards: a second of three that fails leaves 1 run against 3.
                if (!one) {
                    return;
                }
                runs.push_back(std::move(one->front()));
            }
        });
    const QString kept = model_ ? " The results shown are those of the run before." : "";
    // Tested before the number of runs, because a cancelled run is short as well and would
    // otherwise be reported as an error.
    if (!finished) {
        runStatus_ = "Cancelled: nothing of that run is shown." + kept;
        UpdateStatus();
        return std::nullopt;
    }
    if (runs.size() != strategies.size()) {
        runStatus_ = "Nothing was run: " + Sentence(runError) + kept;
        UpdateStatus();
        return std::nullopt;
    }
    return runs;
}

void BacktestDialog::Run() {
    const std::optional<RunInputs> inputs = ReadInputs();
    if (!inputs) {
        return;
    }
    // Taken before the run, so that the snapshot describes the inputs just read and not what the
    // fields hold when the run ends.
    const QStringList read = InputsNow();
    std::optional<std::vector<StrategyRun>> runs = Play(*inputs);
    if (!runs) {
        return;
    }
    // Judged together, as one run of them all is.
    BacktestResult result{inputs->from, inputs->to, std::move(*runs), {}};
    // These point into result.runs, whose figures JudgeTogether can then change in place. The
    // vector must not grow or shrink until that call is done.
    std::vector<MatchFigures*> together;
    for (StrategyRun& run : result.runs) {
        together.push_back(&run.figures);
    }
    JudgeTogether(together);
    // Without a paytable, or when the returns cannot be worked out, result.pays stays empty and
    // Show leaves its columns out.
    if (inputs->paytable) {
        // Every strategy's K was checked against the paytable above.
        result.pays = FigurePaytables(*inputs->paytable, result.runs).value_or(result.pays);
    }
    Show(std::move(result));
    // Show sets model_, runStatus_ and refused_ but does not refresh the status. The snapshot must
    // be stored before UpdateStatus, or the new results would be compared with the inputs of the
    // run before.
    shownInputs_ = read;
    UpdateStatus();
    Remember();
}

// Replaces whatever is on show with this result, then keeps it as model_ for the save methods. It
// expects figures already judged together, and pays either empty or with one entry a run in the
// same order.
void BacktestDialog::Show(BacktestResult result) {
    ShowNothing();
    const bool pays = !result.pays.empty();
    // Each p names its key in the JSON lines saved: there "p" is the shape test's.
    QStringList headers{"Strategy",        "Verdict", "Days",       "Mean matches",
                        "Fair mean",       "z",       "p (p_mean)", "Adjusted p (p_adjusted)",
                        "Detectable shift"};
    if (pays) {
        headers << "Return"
                << "Fair return"
                << "Fair 5 %-95 %"
                << "Return verdict"
                << "Return p (return_p)"
                << "Return adjusted p (return_p_adjusted)";
    }
    // The columns and rows must exist before the labels and cells are set. There are 9 columns, or
    // 15 with a paytable.
    table_->setColumnCount(static_cast<int>(headers.size()));
    table_->setHorizontalHeaderLabels(headers);
    table_->setRowCount(static_cast<int>(result.runs.size()));
    QStringList notes;
    for (std::size_t i = 0; i < result.runs.size(); ++i) {
        const MatchFigures& f = result.runs[i].figures;
        const std::vector<std::string> lines = StrategyLines(result, i);
        // The report's lines: the text, the days, the table of matches, the mean, then the
        // verdict and what follows it.
        const std::size_t verdictLine = static_cast<std::size_t>(f.size) + 5;
        // The index follows the layout of StrategyLines and must change with it: a strategy of 3
        // numbers has its verdict at lines[8]. at() throws if there are fewer lines, instead of
        // reading past the end.
        const QString verdict = QString::fromStdString(lines.at(verdictLine));
        const int row = static_cast<int>(i);
        // Counts up with each cell, so the cells below must stay in the order of the headers.
        int column = 0;
        const QString text = QString::fromStdString(result.runs[i].strategy.text);
        table_->setItem(row, column++, TableCell(text, false));
        // Only the words before " (" go into the cell, and the notes below carry the whole line.
        // With no parenthesis indexOf gives -1, for which left() keeps everything.
        table_->setItem(row, column++, TableCell(verdict.left(verdict.indexOf(" (")), false));
        table_->setItem(row, column++, TableCell(Count(f.days)));
        table_->setItem(row, column++, TableCell(Fixed(f.mean, 4)));
        table_->setItem(row, column++, TableCell(Fixed(f.expectedMean, 4)));
        table_->setItem(row, column++, TableCell(Fixed(f.z, 2)));
        table_->setItem(row, column++, TableCell(PValue(f.pMean)));
        table_->setItem(row, column++, TableCell(PValue(f.pAdjusted)));
        // The shift is given only where smallestP is under Significance; a value equal to it
        // already counts as too few days.
        table_->setItem(row, column++,
                        f.smallestP < Significance
                            ? TableCell(QString::number(f.detectable, 'g', 2))
                            : TableCell("too few days", false));
        if (pays) {
            const PaytableFigures& pay = result.pays[i];
            table_->setItem(row, column++, TableCell(Fixed(pay.returned, 4)));
            table_->setItem(row, column++, TableCell(Fixed(pay.expectedReturn, 4)));
            table_->setItem(row, column++,
                            TableCell(Fixed(pay.q05, 4) + " to " + Fixed(pay.q95, 4)));
            // Its sign is used only after ReturnVerdictPossible: with too few days the cell says
            // so, whatever the direction.
            const int direction = ReturnDirection(pay);
            table_->setItem(row, column++,
                            TableCell(!ReturnVerdictPossible(pay) ? "too few days"
                                      : direction > 0             ? "ahead"
                                      : direction < 0             ? "behind"
                                                                  : "no evidence",
                                      false));
            table_->setItem(row, column++, TableCell(PValue(pay.p)));
            table_->setItem(row, column++, TableCell(PValue(pay.pAdjusted)));
        }
        // Either verdict is enough to make the row stand out. pays is tested first because
        // result.pays has no entry i without a paytable.
        if (f.verdict != Verdict::None || (pays && ReturnDirection(result.pays[i]) != 0)) {
            StandOut(*table_, row);
        }
        notes << text + ":";
        // Starts at the verdict, as the table already has the days and the mean, and indents the
        // lines under the strategy's name.
        for (std::size_t l = verdictLine; l < lines.size(); ++l) {
            notes << "  " + QString::fromStdString(lines[l]);
        }
    }
    notes << QString();
    for (const std::string& line : ClosingLines(result)) {
        notes << QString::fromStdString(line);
    }
    notes_->setPlainText(notes.join('\n'));
    // A plot line reaches its daily matches through a pointer, so the picture and its description
    // are both made here, before result is moved away.
    const std::vector<PlotLine> lines = BacktestLines(result.runs);
    plot_->SetPicture(BacktestPlot(lines, result.from));
    plot_->setAccessibleDescription(PlotInWords(lines));
    runStatus_ = QString("%1 %2 played on %3 days, %4 to %5.")
                     .arg(result.runs.size())
                     .arg(result.runs.size() == 1 ? "strategy" : "strategies")
                     .arg(Count(result.to - result.from + 1))
                     .arg(QString::fromStdString(IsoDateOfDraw(result.from)),
                          QString::fromStdString(IsoDateOfDraw(result.to)));
    refused_ = false;
    // Must stay last: everything above reads result, which is empty of its runs after the move.
    model_ = std::move(result);
}

void BacktestDialog::SaveResults() {
    if (!model_) {
        return;
    }
    // The report is made from model_, not from the fields, so it holds the results shown even if
    // the inputs have changed since. A name such as "run.JSON" gets the JSON lines, any other
    // ending the text.
    const QString path = ChooseAndSave(
        this, prompts_, "Save Results", FolderKey, "backtest.txt",
        "Text reports (*.txt);;JSON lines (*.json)", ".txt",
        [this](const QString& to) {
            return QByteArray::fromStdString(to.endsWith(".json", Qt::CaseInsensitive)
                                                 ? BacktestJsonLines(*model_)
                                                 : BacktestText(*model_));
        },
        history_.DataPath());
    // An empty path is taken as nothing saved, and the status stays as it was. Otherwise the
    // message takes the place of the run's summary, and UpdateStatus still adds the out-of-date
    // note where it applies.
    if (!path.isEmpty()) {
        runStatus_ = "Saved the results to " + path + ".";
        UpdateStatus();
    }
}

// Saves the picture on show, which Show set together with model_, so plot and results come from
// the same run. The bytes are PNG whatever ending the name has, as the path is not looked at.
void BacktestDialog::SavePlot() {
    if (!model_) {
        return;
    }
    const QString path = ChooseAndSave(
        this, prompts_, "Save Plot", FolderKey, "backtest.png", "PNG pictures (*.png)", ".png",
        [this](const QString&) { return PngBytes(plot_->Picture()); }, history_.DataPath());
    if (!path.isEmpty()) {
        runStatus_ = "Saved the plot to " + path + ".";
        UpdateStatus();
    }
}

}  // namespace keno
