// The dialog that previews a file of published results and imports it or replaces the history.
#include "app/ImportPreviewDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

#include "app/LongTask.h"
#include "data/DataPath.h"
#include "data/DrawDays.h"
#include "data/HistoryTransfer.h"
#include "screens/ScreenRegistry.h"

namespace keno {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QString DelimiterText(char delimiter) {
    switch (delimiter) {
        case ',':
            return "commas";
        case ';':
            return "semicolons";
        case '\t':
            return "tabs";
        default:
            return "spaces";
    }
}

QString DateOrderText(DateOrder order) {
    const char* name = order == DateOrder::Dmy   ? "day first"
                       : order == DateOrder::Mdy ? "month first"
                                                 : "ISO";
    return QString("%1 (%2)").arg(name, DateFormText(order));
}

// How a fault names another date order: the date format as this dialog offers it.
std::string OrderChoiceName(DateOrder order) {
    return "\"" + DateOrderText(order).section(" (", 0, 0).toStdString() + "\"";
}

QString DrawText(int index) {
    return QString("%1 (draw %2)").arg(Text(IsoDateOfDraw(index))).arg(index);
}

QString Draws(int count) {
    return QString("%1 %2").arg(count).arg(count == 1 ? "draw" : "draws");
}

// «2 (Winning Numbers)» or «2 .. 21 (n1 .. n20)»: columns counted from 1 as people do.
QString ColumnsText(const std::vector<int>& columns, const std::vector<std::string>& names) {
    const auto name = [&names](int c) {
        return c >= 0 && c < static_cast<int>(names.size())
                   ? Text(names[static_cast<std::size_t>(c)])
                   : QString();
    };
    if (columns.size() == 1) {
        return QString("%1 (%2)").arg(columns.front() + 1).arg(name(columns.front()));
    }
    const bool consecutive =
        columns.back() - columns.front() + 1 == static_cast<int>(columns.size());
    if (consecutive) {
        return QString("%1 .. %2 (%3 .. %4)")
            .arg(columns.front() + 1)
            .arg(columns.back() + 1)
            .arg(name(columns.front()), name(columns.back()));
    }
    QStringList list;
    for (int c : columns) {
        list << QString::number(c + 1);
    }
    return list.join(", ");
}

QLabel* AddRow(QFormLayout* form, const QString& title, const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(title, label);
    return label;
}

}  // namespace

UserPrompts MessageBoxPrompts() {
    const QString title = QString::fromStdString(Screens().Main().definition.title);
    return {
        [title](QWidget* parent, const QString& text) {
            return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes;
        },
        [title](QWidget* parent, const QString& text) {
            QMessageBox::information(parent, title, text);
        },
        [title](QWidget* parent, const QString& text) {
            QMessageBox::warning(parent, title, text);
        },
    };
}

ImportPreviewDialog::ImportPreviewDialog(std::unique_ptr<ImportPreview> preview, AppState& state,
                                         UserPrompts prompts, QWidget* parent)
    : QDialog(parent), state_(state), prompts_(std::move(prompts)), preview_(std::move(preview)) {
    setWindowTitle("Import Published Results");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    AddRow(form, "File:", "file")->setText(preview_->Path());
    AddRow(form, "Found:", "found");
    AddRow(form, "Header columns:", "header");
    AddRow(form, "Date column:", "dateColumn");
    AddRow(form, "Number columns:", "numberColumns");
    dateFormat_ = new QComboBox;
    dateFormat_->setObjectName("dateFormat");
    for (DateOrder order : {DateOrder::Iso, DateOrder::Dmy, DateOrder::Mdy}) {
        dateFormat_->addItem(DateOrderText(order), static_cast<int>(order));
    }
    dateFormat_->setCurrentIndex(dateFormat_->findData(static_cast<int>(preview_->Order())));
    // Asked only when every date reads both ways: the file alone cannot say.
    orderQuestion_ = new QWidget;
    orderQuestion_->setObjectName("orderQuestion");
    auto* question = new QHBoxLayout(orderQuestion_);
    question->setContentsMargins(0, 0, 0, 0);
    dayFirst_ = new QPushButton("&Day First");
    monthFirst_ = new QPushButton("&Month First");
    for (QPushButton* button : {dayFirst_, monthFirst_}) {
        button->setAutoDefault(false);
        question->addWidget(button);
    }
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(dateFormat_, 1);
    formatRow->addWidget(orderQuestion_);
    form->addRow("Date format:", formatRow);
    AddRow(form, "New draws:", "newDraws");
    AddRow(form, "First new draw:", "firstNew");
    AddRow(form, "Last new draw:", "lastNew");
    AddRow(form, "Already present:", "present");
    AddRow(form, "In conflict:", "conflicts");
    AddRow(form, "In error:", "errors");

    layout->addWidget(new QLabel("Errors and conflicts:"));
    faults_ = new QListWidget;
    faults_->setObjectName("faults");
    // Small enough that the preview fits the two thirds of a 768-pixel screen a dialog
    // opens in; it grows on a larger screen.
    faults_->setMinimumSize(560, 90);
    // Each fault wraps, so it reads whole at any width.
    faults_->setWordWrap(true);
    faults_->setTextElideMode(Qt::ElideNone);
    faults_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    faults_->setResizeMode(QListView::Adjust);
    faults_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(faults_);
    auto* advice = new QLabel;
    advice->setObjectName("advice");
    advice->setWordWrap(true);
    layout->addWidget(advice);

    auto* buttons = new QDialogButtonBox;
    import_ = buttons->addButton("Import", QDialogButtonBox::AcceptRole);
    replace_ = buttons->addButton("Replace History", QDialogButtonBox::ActionRole);
    cancel_ = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    for (QPushButton* button : {import_, replace_, cancel_}) {
        button->setAutoDefault(false);
    }
    layout->addWidget(buttons);
    // The buttons act themselves: the dialog closes only once the draws are saved.
    connect(import_, &QPushButton::clicked, this, &ImportPreviewDialog::ImportDraws);
    connect(replace_, &QPushButton::clicked, this, &ImportPreviewDialog::ReplaceHistory);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(dateFormat_, &QComboBox::currentIndexChanged, this,
            [this] { ChooseOrder(static_cast<DateOrder>(dateFormat_->currentData().toInt())); });
    connect(dayFirst_, &QPushButton::clicked, this, [this] { ChooseOrder(DateOrder::Dmy); });
    connect(monthFirst_, &QPushButton::clicked, this, [this] { ChooseOrder(DateOrder::Mdy); });
    Refresh();
}

ImportPreviewDialog::~ImportPreviewDialog() = default;

void ImportPreviewDialog::ChooseOrder(DateOrder order) {
    // The rows were read once; another order only checks them again.
    RunLongTask(this, "Checking the dates of " + preview_->Path() + "...",
                [this, order] { preview_->SetOrder(order); });
    const QSignalBlocker blocker(dateFormat_);
    dateFormat_->setCurrentIndex(dateFormat_->findData(static_cast<int>(preview_->Order())));
    Refresh();
}

QString ImportPreviewDialog::Shown(const QString& row) const {
    const auto* label = findChild<QLabel*>(row);
    return label != nullptr ? label->text() : QString();
}

void ImportPreviewDialog::Refresh() {
    const ImportReport& report = preview_->Report();
    const auto show = [this](const QString& row, const QString& text) {
        if (auto* label = findChild<QLabel*>(row)) {
            label->setText(text);
        }
    };
    const bool read = preview_->ReadError().empty();
    const bool ask = preview_->OrderToChoose();
    show("found", !read ? "nothing: the file cannot be read"
                        : "fields separated by " + DelimiterText(report.delimiter) +
                              (ask ? QString("; dates that read both ways")
                                   : "; dates read " + DateOrderText(preview_->Order())));
    orderQuestion_->setVisible(ask);
    if (report.headerLine > 0) {
        QStringList names;
        for (const std::string& name : report.headerColumns) {
            names << Text(name);
        }
        QString header = QString("line %1: %2").arg(report.headerLine).arg(names.join(", "));
        if (!report.skipped.empty()) {
            header += report.skipped.size() == 1
                          ? QString("; line %1 skipped").arg(report.skipped[0].first)
                          : QString("; lines %1 .. %2 skipped")
                                .arg(report.skipped.front().first)
                                .arg(report.skipped.back().first);
        }
        show("header", header);
        const bool placed = report.dateColumn >= 0;
        show("dateColumn",
             placed ? ColumnsText({report.dateColumn}, report.headerColumns) : "not found");
        QString numbers =
            placed ? ColumnsText(report.numberColumns, report.headerColumns) : "not found";
        if (!report.ignoredColumns.empty()) {
            QStringList skipped;
            for (const std::string& name : report.ignoredColumns) {
                skipped << Text(name);
            }
            numbers += "; skipped: " + skipped.join(", ");
        }
        show("numberColumns", numbers);
    } else {
        show("header", read ? "none" : "");
        show("dateColumn", read ? "the first field of each line" : "");
        show("numberColumns", read ? "the fields after the date" : "");
    }

    show("newDraws", QString::number(report.added));
    const std::optional<std::pair<int, int>> fresh = preview_->NewDraws();
    show("firstNew", fresh ? DrawText(fresh->first) : "none");
    show("lastNew", fresh ? DrawText(fresh->second) : "none");
    show("present", QString::number(report.present));
    show("conflicts", QString::number(report.conflicts));
    show("errors", QString::number(report.errors));

    faults_->clear();
    for (const std::string& fault : preview_->Faults(MaxListed, OrderChoiceName)) {
        faults_->addItem(Text(fault));
    }
    const int listed = faults_->count();
    if (report.conflicts + report.errors > listed) {
        faults_->addItem(QString("... and %1 more").arg(report.conflicts + report.errors - listed));
    }

    QString advice;
    if (!read) {
        advice = "The file cannot be read, so nothing can be imported.";
    } else if (ask) {
        advice =
            "Every date reads both day first and month first, in order either way. Which "
            "does the file use? Choose Day First or Month First to see its draws and import "
            "them.";
    } else if (preview_->CanImport()) {
        advice = "Import adds the " + Draws(report.added) + " to the history.";
    } else if (report.Clean()) {
        advice = "Nothing to import: every draw of the file is already stored.";
    } else {
        advice = "Nothing can be imported while the file has errors or conflicts.";
        const bool unreadDate =
            std::any_of(report.lines.begin(), report.lines.end(), [&report](const ImportLine& l) {
                return l.status == LineStatus::Error && l.index < 0 && l.line > 0 &&
                       l.line != report.headerLine;
            });
        if (unreadDate) {
            advice += " If the dates are misread, choose another date format.";
        }
    }
    if (preview_->CanReplace()) {
        advice += " Replace History makes the file, which starts on " + Text(IsoDateOfDraw(0)) +
                  ", the whole history instead.";
    }
    show("advice", advice);

    import_->setEnabled(preview_->CanImport());
    import_->setDefault(preview_->CanImport());
    cancel_->setDefault(!preview_->CanImport());
    replace_->setVisible(preview_->CanReplace());
}

bool ImportPreviewDialog::Commit(const ImportReport& report) {
    const QString dataPath = PathFromNative(state_.dataFilePath);
    DataFileWriter& writer = DataFileWriter::For(state_.dataFile, dataPath, state_.store);
    std::optional<SaveError> failed;
    DrawStore updated = state_.store;
    RunLongTask(this, "Saving the draws to " + dataPath + "...",
                [&] { failed = CommitImport(writer, updated, report, preview_->Path()); });
    if (failed) {
        prompts_.warn(this, "The draws could not be saved.\n\n" + Text(SaveErrorText(*failed)) +
                                "\n\nThe draws in the program are unchanged.");
        return false;
    }
    state_.store = std::move(updated);
    return true;
}

void ImportPreviewDialog::ImportDraws() {
    if (!preview_->CanImport()) {
        return;
    }
    const int before = state_.store.DrawCount();
    if (!Commit(preview_->Report())) {
        return;
    }
    const int last = state_.store.DrawCount() - 1;
    outcome_ = QString("Added %1 from %2. The history now ends on %3.")
                   .arg(Draws(state_.store.DrawCount() - before), preview_->Path(), DrawText(last));
    accept();
}

void ImportPreviewDialog::ReplaceHistory() {
    if (!preview_->CanReplace()) {
        return;
    }
    const ImportReport& whole = preview_->WholeHistory();
    const int stored = state_.store.DrawCount();
    const int count = static_cast<int>(whole.draws.size());
    QString question =
        QString("Replace the %1 stored draws (%2 .. %3) with the %4 of %5 (%2 .. %6)?")
            .arg(stored)
            .arg(Text(IsoDateOfDraw(0)), Text(IsoDateOfDraw(stored - 1)), Draws(count),
                 preview_->Path(), Text(IsoDateOfDraw(count - 1)));
    const int differ = preview_->Report().conflicts;
    if (differ > 0) {
        question += QString(
                        "\n\n%1 of the stored draws %2 other numbers in the file; their "
                        "stored numbers are lost.")
                        .arg(differ)
                        .arg(differ == 1 ? "has" : "have");
    }
    if (count < stored) {
        question += QString("\n\nThe %1 after %2 are not in the file and are dropped.")
                        .arg(Draws(stored - count), Text(IsoDateOfDraw(count - 1)));
    }
    question += "\n\nExport History first to keep a copy of the stored draws.";
    if (!prompts_.confirm(this, question)) {
        return;
    }
    if (!Commit(whole)) {
        return;
    }
    outcome_ = QString("Replaced the history of %1 with the %2 of %3. The history now ends on %4.")
                   .arg(Draws(stored), Draws(count), preview_->Path(),
                        DrawText(state_.store.DrawCount() - 1));
    accept();
}

}  // namespace keno
