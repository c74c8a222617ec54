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
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStringList>
#include <QTimeZone>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AnalysisWidgets.h"
#include "app/LongTask.h"
#include "data/DataPath.h"
#include "data/DrawDays.h"
#include "data/HistoryTransfer.h"
#include "framework/window/QtText.h"

namespace keno {

namespace {

// Builds a dialog over an ImportPreview, which holds the rows of a results file and a report
// checking them against the stored history. A choice of date format, column role, draw of the day
// or time zone goes to the preview, and Refresh then fills the labels, fault list, advice and
// buttons from the new report. RefreshRoles rebuilds the role boxes from the preview's layout,
// while ApplyRoles carries the boxes back into it. Import and replace both end in Commit, which
// saves a changed copy of the store and swaps it in only after the write succeeds.
QString DateOrderText(DateOrder order) {
    const char* name = order == DateOrder::Dmy   ? "day first"
                       : order == DateOrder::Mdy ? "month first"
                                                 : "ISO";
    return QString("%1 (%2)").arg(name, DateFormText(order));
}

// How a fault names another date order: the date format as this dialog offers it.
std::string OrderChoiceName(DateOrder order) {
    // Cuts the text at the first " (", so Dmy gives "day first" in quotes, without the date format
    // that DateOrderText puts in brackets.
    return "\"" + DateOrderText(order).section(" (", 0, 0).toStdString() + "\"";
}

// The number shown is the index itself, counted from 0: the last of 100 draws reads draw 99.
QString DrawText(int index) {
    return QString("%1 (draw %2)").arg(ToQString(IsoDateOfDraw(index))).arg(index);
}

// «2 (Winning Numbers)» or «2 .. 21 (n1 .. n20)»: columns counted from 1 as people do.
QString ColumnsShown(const std::vector<int>& columns, const std::vector<std::string>& names) {
    // Gives an empty string for a column past the end of names as well as for a blank name; the
    // code below takes emptiness to mean that only the number can be shown.
    const auto name = [&names](int c) {
        return c >= 0 && c < static_cast<int>(names.size())
                   ? ToQString(names[static_cast<std::size_t>(c)])
                   : QString();
    };
    // columns must hold at least one entry, since front() and back() are read below without a
    // check.
    if (columns.size() == 1) {
        return name(columns.front()).isEmpty()
                   ? QString::number(columns.front() + 1)
                   : QString("%1 (%2)").arg(columns.front() + 1).arg(name(columns.front()));
    }
    // Compares the span with the count: columns 1 to 20 span 20 - 1 + 1 = 20 and are 20 entries,
    // so they show as a range. Only the two ends are looked at, so the columns must be ascending
    // and without duplicates.
    const bool consecutive =
        columns.back() - columns.front() + 1 == static_cast<int>(columns.size());
    if (consecutive) {
        const QString range = QString("%1 .. %2").arg(columns.front() + 1).arg(columns.back() + 1);
        // The names are added only when both ends have one, so a half-named range shows its
        // numbers alone.
        return name(columns.front()).isEmpty() || name(columns.back()).isEmpty()
                   ? range
                   : range +
                         QString(" (%1 .. %2)").arg(name(columns.front()), name(columns.back()));
    }
    // Columns with gaps are listed by number only: 1, 3 and 4 become "2, 4, 5".
    QStringList list;
    for (int c : columns) {
        list << QString::number(c + 1);
    }
    return list.join(", ");
}

// Stored as the item data of each role box; ApplyRoles casts that data back, so the roles do not
// depend on the order or wording of the entries.
enum class Role { Skip, Date, Number };

// The preview offers roles for at most this many columns: a file of results has far fewer.
constexpr int MaxRoleColumns = 64;

// The object name is the key by which Refresh and Shown find the label again. A name that differs
// between here and there fails silently: the row just stays empty.
QLabel* AddRow(QFormLayout* form, const QString& title, const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(title, label);
    return label;
}

}  // namespace

// The three functions are matched to confirm, inform and warn by position. The last two have the
// same signature, so swapping them would still compile. Each keeps its own copy of title and so
// does not depend on the caller's string.
UserPrompts MessageBoxPrompts(const QString& title) {
    return {
        [title](QWidget* parent, const QString& text) {
            // No is the default button, so pressing Enter straight away does not confirm.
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

// preview must not be null, and history is kept by reference, so it has to outlive the dialog. The
// widgets get their starting values first, the signals are connected next, and RefreshRoles and
// Refresh fill in the rest last.
ImportPreviewDialog::ImportPreviewDialog(std::unique_ptr<ImportPreview> preview, History& history,
                                         UserPrompts prompts, QWidget* parent)
    : QDialog(parent),
      history_(history),
      prompts_(std::move(prompts)),
      preview_(std::move(preview)) {
    setWindowTitle("Import Published Results");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The form has to stay the first item of the layout: Refresh fetches it with itemAt(0) and
    // casts it to QFormLayout.
    layout->addLayout(form);
    // The path is set once here; Refresh does not touch this row.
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
    // Selected before the signal is connected below, so opening the dialog does not start a second
    // check of the dates.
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
    form->addRow(Buddy("Date &format:", dateFormat_), formatRow);
    // Each column's role, as a spreadsheet's text import offers it.
    roleArea_ = new QWidget;
    roleArea_->setObjectName("columnRoles");
    // Passing the parent installs the layout on roleArea_, which owns it from then on.
    // RefreshRoles gets it back by a cast, so it must remain a QFormLayout.
    new QFormLayout(roleArea_);
    auto* roleScroll = new QScrollArea;
    roleScroll->setWidget(roleArea_);
    roleScroll->setWidgetResizable(true);
    // Up to four columns at a time, at least two on a small screen; the rest scroll.
    const int roleRow = QComboBox().sizeHint().height() + 6;
    // For a box 24 pixels high a row counts as 30, so the area is between 68 and 128 pixels high.
    roleScroll->setMinimumHeight(2 * roleRow + 8);
    roleScroll->setMaximumHeight(4 * roleRow + 8);
    form->addRow("Column roles:", roleScroll);
    drawOfDay_ = new QComboBox;
    drawOfDay_->setObjectName("drawOfDay");
    form->addRow(Buddy("Dra&w of the day:", drawOfDay_), drawOfDay_);
    timeZone_ = new QComboBox;
    timeZone_->setObjectName("timeZone");
    // Index 0 is a prompt and not a zone; the handler below ignores it.
    timeZone_->addItem("Choose the zone of the draws...");
    for (const QByteArray& zone : QTimeZone::availableTimeZoneIds()) {
        timeZone_->addItem(QString::fromLatin1(zone));
    }
    form->addRow(Buddy("Time &zone:", timeZone_), timeZone_);
    AddRow(form, "New draws:", "newDraws");
    AddRow(form, "First new draw:", "firstNew");
    AddRow(form, "Last new draw:", "lastNew");
    AddRow(form, "Already present:", "present");
    AddRow(form, "In conflict:", "conflicts");
    AddRow(form, "In error:", "errors");

    faults_ = new QListWidget;
    faults_->setObjectName("faults");
    layout->addWidget(Buddy("&Errors and conflicts:", faults_));
    // Small enough that the preview fits the two thirds of a 768-pixel screen a dialog
    // opens in; it grows on a larger screen.
    faults_->setMinimumSize(560, 90);
    // Each fault wraps, so it reads whole at any width.
    faults_->setWordWrap(true);
    faults_->setTextElideMode(Qt::ElideNone);
    faults_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lays the items out again when the list changes width, so the wrapped lines follow it.
    faults_->setResizeMode(QListView::Adjust);
    // A wrapped fault can be several lines high, and scrolling by whole items would jump over its
    // lower part.
    faults_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(faults_);
    auto* advice = new QLabel;
    advice->setObjectName("advice");
    advice->setWordWrap(true);
    layout->addWidget(advice);

    auto* buttons = new QDialogButtonBox;
    import_ = buttons->addButton("&Import", QDialogButtonBox::AcceptRole);
    replace_ = buttons->addButton("&Replace History", QDialogButtonBox::ActionRole);
    cancel_ = buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
    // Push buttons in a dialog are auto-default, so the one with the focus would answer Enter.
    // With that off, the default is the button Refresh picks.
    for (QPushButton* button : {import_, replace_, cancel_}) {
        button->setAutoDefault(false);
    }
    layout->addWidget(buttons);
    // The buttons act themselves: the dialog closes only once the draws are saved.
    connect(import_, &QPushButton::clicked, this, &ImportPreviewDialog::ImportDraws);
    connect(replace_, &QPushButton::clicked, this, &ImportPreviewDialog::ReplaceHistory);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // currentIndexChanged also fires when code sets the index, which is why ChooseOrder blocks the
    // box's signals while it does so.
    connect(dateFormat_, &QComboBox::currentIndexChanged, this,
            [this] { ChooseOrder(static_cast<DateOrder>(dateFormat_->currentData().toInt())); });
    connect(dayFirst_, &QPushButton::clicked, this, [this] { ChooseOrder(DateOrder::Dmy); });
    connect(monthFirst_, &QPushButton::clicked, this, [this] { ChooseOrder(DateOrder::Mdy); });
    // activated fires only on a choice by the user, so Refresh can set this box's index without
    // coming back here.
    connect(drawOfDay_, &QComboBox::activated, this, [this] {
        preview_->SetDrawOfDay(drawOfDay_->currentData().toInt());
        Refresh();
    });
    connect(timeZone_, &QComboBox::activated, this, [this] {
        // Going back to the prompt changes nothing: the preview keeps the zone it had.
        if (timeZone_->currentIndex() <= 0) {
            return;
        }
        // Read here, on the window thread, and copied into the task, because widgets must not be
        // used from the worker thread.
        const std::string zone = timeZone_->currentText().toStdString();
        RunLongTask(this, "Reading the dates of " + preview_->Path() + " again...",
                    [this, zone] { preview_->SetTimeZone(zone); });
        // Runs before Refresh because it also clears rolesFault_, which Refresh reads for the
        // advice and the buttons.
        RefreshRoles();
        Refresh();
    });
    RefreshRoles();
    Refresh();
}

// Deletes the role boxes and makes new ones from the preview's layout. It must not run from a
// box's own signal, as it would delete the sender; ApplyRoles therefore calls Refresh alone.
void ImportPreviewDialog::RefreshRoles() {
    auto* form = static_cast<QFormLayout*>(roleArea_->layout());
    while (form->rowCount() > 0) {
        form->removeRow(0);
    }
    // removeRow has deleted the boxes, so the old pointers must go before anything reads the list.
    roles_.clear();
    const ResultRows& rows = preview_->Rows();
    const RowLayout& layout = rows.layout;
    const int columns = std::min(rows.columnCount, MaxRoleColumns);
    std::vector<int> numbers = layout.numberColumns;
    if (layout.positional && numbers.empty()) {
        // Lines placed as they come: the date first, the numbers after it.
        for (int c = 1; c < std::min(columns, NumbersPerDraw + 1); ++c) {
            numbers.push_back(c);
        }
        // With 21 columns or more the loop gives 1 to 20, a full draw. With fewer, say 2, it
        // cannot, and column 1 is taken as the single field holding all the numbers.
        if (numbers.size() != NumbersPerDraw) {
            numbers = {1};
        }
    }
    // A negative date column equals no c below, so then no box starts as Date.
    const int date = layout.positional ? 0 : layout.dateColumn;
    for (int c = 0; c < columns; ++c) {
        QString title = QString("Column %1").arg(c + 1);
        if (c < static_cast<int>(rows.headerColumns.size()) &&
            !rows.headerColumns[static_cast<std::size_t>(c)].empty()) {
            title += " (" + ToQString(rows.headerColumns[static_cast<std::size_t>(c)]) + ")";
        }
        const QString sample = c < static_cast<int>(rows.samples.size())
                                   ? ToQString(rows.samples[static_cast<std::size_t>(c)])
                                   : QString();
        auto* role = new QComboBox;
        role->addItem("Skip", static_cast<int>(Role::Skip));
        role->addItem("Date", static_cast<int>(Role::Date));
        role->addItem("Number", static_cast<int>(Role::Number));
        const bool number = std::find(numbers.begin(), numbers.end(), c) != numbers.end();
        // Date is tested first, so it wins if a column were also among the numbers.
        role->setCurrentIndex(role->findData(static_cast<int>(c == date ? Role::Date
                                                              : number  ? Role::Number
                                                                        : Role::Skip)));
        role->setAccessibleName("Role of " + title.toLower());
        form->addRow(Buddy(title + (sample.isEmpty() ? QString() : ", e.g. " + sample) + ":", role),
                     role);
        roles_ << role;
        // Connected after the starting role is set, so building the boxes does not call
        // ApplyRoles.
        connect(role, &QComboBox::currentIndexChanged, this, &ImportPreviewDialog::ApplyRoles);
    }
    // The boxes now show the layout the preview really uses, so an earlier complaint about them no
    // longer holds.
    rolesFault_.clear();
}

// Runs after every single box change, so moving the date to another column passes through a state
// with two dates or none. Such a state only sets rolesFault_: the preview keeps its last complete
// layout until the boxes place a draw again.
void ImportPreviewDialog::ApplyRoles() {
    std::vector<int> dates;
    std::vector<int> numbers;
    for (int c = 0; c < static_cast<int>(roles_.size()); ++c) {
        const auto role = static_cast<Role>(roles_[c]->currentData().toInt());
        if (role == Role::Date) {
            dates.push_back(c);
        } else if (role == Role::Number) {
            numbers.push_back(c);
        }
    }
    // One date with 20 number columns passes, and so does one date with a single number column;
    // one date with 19 does not.
    if (dates.size() != 1 || (numbers.size() != 1 && numbers.size() != NumbersPerDraw)) {
        rolesFault_ = QString(
                          "Set one column to Date and 20 columns, or the one holding all 20, "
                          "to Number: %1 set to Date, %2 to Number.")
                          .arg(dates.size())
                          .arg(numbers.size());
        Refresh();
        return;
    }
    rolesFault_.clear();
    // RunLongTask returns only when the thread has finished, so the Refresh after it reads a
    // complete report. The columns are copied into the task.
    RunLongTask(this, "Reading " + preview_->Path() + " again...",
                [this, date = dates.front(), numbers] { preview_->SetLayout(date, numbers); });
    Refresh();
}

ImportPreviewDialog::~ImportPreviewDialog() = default;

// Reached from the date format box and from both question buttons.
void ImportPreviewDialog::ChooseOrder(DateOrder order) {
    // The rows were read once; another order only checks them again.
    RunLongTask(this, "Checking the dates of " + preview_->Path() + "...",
                [this, order] { preview_->SetOrder(order); });
    // After a button click the box has to follow, and without the blocker that change would call
    // ChooseOrder again. The order is read back from the preview, so the box shows what is in
    // force there.
    const QSignalBlocker blocker(dateFormat_);
    dateFormat_->setCurrentIndex(dateFormat_->findData(static_cast<int>(preview_->Order())));
    Refresh();
}

// An unknown row name gives an empty string, the same as a row with no text.
QString ImportPreviewDialog::Shown(const QString& row) const {
    const auto* label = findChild<QLabel*>(row);
    return label != nullptr ? label->text() : QString();
}

// Rewrites the dialog from the preview's present state and rolesFault_, and changes neither. It
// has to follow each change to them, or the labels and enabled buttons would describe an older
// report.
void ImportPreviewDialog::Refresh() {
    const ImportReport& report = preview_->Report();
    const auto show = [this](const QString& row, const QString& text) {
        if (auto* label = findChild<QLabel*>(row)) {
            label->setText(text);
        }
    };
    const bool read = preview_->ReadError().empty();
    const bool ask = preview_->OrderToChoose();
    const QString shape = report.json
                              ? QString("JSON records")
                              : QString("fields separated by ") + DelimiterName(report.delimiter);
    const QString encoding =
        report.encoding == TextEncoding::Utf8
            ? QString()
            : QString("; text in %1 (not UTF-8)").arg(EncodingName(report.encoding));
    show("found", !read ? "nothing: the file cannot be read"
                        : shape + encoding +
                              (ask ? QString("; dates that read both ways")
                                   : "; dates read " + DateOrderText(preview_->Order())));
    // Which draw of a day, shown for a file of several a day.
    const bool severalADay = report.drawsPerDay > 1 && !preview_->Rows().drawOrder.empty();
    // The box holds the prompt, one entry per draw and "The last": 3 draws a day make 5 entries.
    // It is refilled only when that count differs, not on every refresh.
    if (severalADay && drawOfDay_->count() != report.drawsPerDay + 2) {
        const QSignalBlocker blocker(drawOfDay_);
        drawOfDay_->clear();
        drawOfDay_->addItem("Choose which draw of each day to keep...", 0);
        for (int k = 1; k <= report.drawsPerDay; ++k) {
            drawOfDay_->addItem(
                QString("The %1 (by %2)").arg(ToQString(Ordinal(k)), ToQString(preview_->Rows().drawOrder)),
                k);
        }
        drawOfDay_->addItem("The last", LastDrawOfDay);
    }
    // findData gives -1 for a value with no entry, and max turns that into 0, the prompt.
    drawOfDay_->setCurrentIndex(std::max(0, drawOfDay_->findData(preview_->DrawOfDay())));
    auto* form = static_cast<QFormLayout*>(layout()->itemAt(0)->layout());
    form->setRowVisible(drawOfDay_, severalADay);
    // The row stays visible once a zone is set, so that the choice can still be changed.
    form->setRowVisible(timeZone_, preview_->TimeZoneToChoose() || !preview_->TimeZone().empty());
    orderQuestion_->setVisible(ask);
    if (report.headerLine > 0) {
        QStringList names;
        for (const std::string& name : report.headerColumns) {
            names << ToQString(name);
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
    } else {
        show("header", read ? "none" : "");
    }
    // Three cases: a placed date column is shown with its number columns; a header without one
    // reads "not found"; with neither, the fields are described by their position in the line.
    if (report.dateColumn >= 0 || report.headerLine > 0) {
        const bool placed = report.dateColumn >= 0;
        show("dateColumn",
             placed ? ColumnsShown({report.dateColumn}, report.headerColumns) : "not found");
        QString numbers =
            placed ? ColumnsShown(report.numberColumns, report.headerColumns) : "not found";
        if (!report.ignoredColumns.empty()) {
            QStringList skipped;
            for (const std::string& name : report.ignoredColumns) {
                skipped << ToQString(name);
            }
            numbers += "; skipped: " + skipped.join(", ");
        }
        show("numberColumns", numbers);
    } else {
        show("dateColumn", read ? "the first field of each line" : "");
        show("numberColumns", read ? "the fields after the date" : "");
    }

    show("newDraws", Count(report.added));
    const std::optional<std::pair<int, int>> fresh = preview_->NewDraws();
    show("firstNew", fresh ? DrawText(fresh->first) : "none");
    show("lastNew", fresh ? DrawText(fresh->second) : "none");
    show("present", Count(report.present));
    show("conflicts", Count(report.conflicts));
    show("errors", Count(report.errors));

    faults_->clear();
    for (const std::string& fault : preview_->Faults(MaxListed, OrderChoiceName)) {
        faults_->addItem(ToQString(fault));
    }
    // Counted before the closing row is added, so that row is not counted itself. With 620 faults
    // and 500 listed it reads "... and 120 more".
    const int listed = faults_->count();
    if (report.conflicts + report.errors > listed) {
        faults_->addItem(
            QString("... and %1 more").arg(Count(report.conflicts + report.errors - listed)));
    }

    QString advice;
    // The first case that holds gives the advice, so the order matters: what stops the file from
    // being read at all comes first, then the choices still open, and only then whether there is
    // anything to import.
    if (!read) {
        advice = "The file cannot be read, so nothing can be imported.";
    } else if (!rolesFault_.isEmpty()) {
        advice = rolesFault_;
    } else if (preview_->TimeZoneToChoose()) {
        advice =
            "The dates are epoch times, which name a day only in a time zone. Choose the zone "
            "of the draws under Time zone to see them.";
    } else if (preview_->DrawOfDayToChoose()) {
        advice = QString(
                     "The file holds up to %1 draws a day; this history keeps one a day. Choose "
                     "under Draw of the day which one.")
                     .arg(Count(report.drawsPerDay));
    } else if (ask) {
        advice =
            "Every date reads both day first and month first, in order either way. Which "
            "does the file use? Choose Day First or Month First to see its draws and import "
            "them.";
    } else if (preview_->CanImport()) {
        advice = "Import adds the " + DrawsText(report.added) + " to the history.";
    } else if (report.Clean()) {
        advice = "Nothing to import: every draw of the file is already stored.";
    } else {
        advice = "Nothing can be imported while the file has errors or conflicts.";
        // Looks for an error on a line other than the header that has no draw index. Errors on
        // lines that do have an index do not bring up the hint about the date format.
        const bool unreadDate =
            std::any_of(report.lines.begin(), report.lines.end(), [&report](const ImportLine& l) {
                return l.status == LineStatus::Error && l.index < 0 && l.line > 0 &&
                       l.line != report.headerLine;
            });
        if (unreadDate) {
            advice += " If the dates are misread, choose another date format.";
        }
    }
    // Added to whichever advice was chosen above, since a file can allow replacing whether or not
    // it can be imported.
    if (preview_->CanReplace()) {
        advice += " Replace History makes the file, which starts on " + ToQString(IsoDateOfDraw(0)) +
                  ", the whole history instead.";
    }
    show("advice", advice);

    // While the roles are incomplete the preview still reports on its last complete layout, so
    // CanImport alone could allow an import that does not match the boxes.
    const bool canImport = preview_->CanImport() && rolesFault_.isEmpty();
    import_->setEnabled(canImport);
    // Enter imports when that is possible and cancels otherwise. Replace History is never the
    // default.
    import_->setDefault(canImport);
    cancel_->setDefault(!canImport);
    replace_->setVisible(preview_->CanReplace() && rolesFault_.isEmpty());
}

// Shared by import and replace; the report decides which history is made. On false a warning has
// been shown and the caller must leave the dialog open.
bool ImportPreviewDialog::Commit(const ImportReport& report) {
    DataFileWriter* writer = history_.Writer();
    if (writer == nullptr) {  // the Data menu offers no import then
        prompts_.warn(this, ToQString(history_.ReadOnlyText()) +
                                ": nothing is imported.\n\nThe data file is unchanged.");
        return false;
    }
    std::optional<SaveError> failed;
    // The task changes this copy, so a failed write leaves history_.store as it was.
    DrawStore updated = history_.store;
    // Capturing locals by reference works because RunLongTask waits for the thread before it
    // returns; failed is read only after that.
    RunLongTask(this, "Saving the draws to " + writer->Path() + "...", [&] {
        // A preview that is not from a file passes an empty string in place of its path.
        failed = CommitImport(*writer, updated, report,
                              preview_->FromFile() ? preview_->Path() : QString());
    });
    if (failed) {
        prompts_.warn(this, "The draws could not be saved.\n\n" + ToQString(SaveErrorText(*failed)) +
                                "\n\nThe draws in the program are unchanged.");
        return false;
    }
    history_.store = std::move(updated);
    return true;
}

void ImportPreviewDialog::ImportDraws() {
    if (!preview_->CanImport()) {
        return;
    }
    // Taken before Commit swaps the store: going from 100 to 103 draws reports 3 added, and the
    // last draw is then index 102.
    const int before = history_.store.DrawCount();
    if (!Commit(preview_->Report())) {
        return;
    }
    const int last = history_.store.DrawCount() - 1;
    outcome_ =
        QString("Added %1 from %2. The history now ends on %3.")
            .arg(DrawsText(history_.store.DrawCount() - before), preview_->Path(), DrawText(last));
    // Reached only after a successful save. outcome_ is set first so that it is ready when the
    // dialog reports acceptance.
    accept();
}

void ImportPreviewDialog::ReplaceHistory() {
    if (!preview_->CanReplace()) {
        return;
    }
    // This report treats the file as the entire history, unlike Report(), whose conflict count
    // against the stored draws is used further down.
    const ImportReport& whole = preview_->WholeHistory();
    // Kept for the outcome text, because after Commit the store holds the new draws.
    const int stored = history_.store.DrawCount();
    const int count = static_cast<int>(whole.draws.size());
    // %2 appears twice because both ranges start at draw 0. The path goes in together with the
    // other texts in one arg call, so a percent sign and digit in a file name are not taken for a
    // placeholder.
    QString question =
        QString("Replace the %1 stored draws (%2 .. %3) with the %4 of %5 (%2 .. %6)?")
            .arg(Count(stored))
            .arg(ToQString(IsoDateOfDraw(0)), ToQString(IsoDateOfDraw(stored - 1)), DrawsText(count),
                 preview_->Path(), ToQString(IsoDateOfDraw(count - 1)));
    const int differ = preview_->Report().conflicts;
    if (differ > 0) {
        question += QString(
                        "\n\n%1 of the stored draws %2 other numbers in the file; their "
                        "stored numbers are lost.")
                        .arg(Count(differ))
                        .arg(differ == 1 ? "has" : "have");
    }
    // With 120 stored and 100 in the file, the question says that the 20 draws after the date of
    // index 99 are dropped.
    if (count < stored) {
        question += QString("\n\nThe %1 after %2 are not in the file and are dropped.")
                        .arg(DrawsText(stored - count), ToQString(IsoDateOfDraw(count - 1)));
    }
    question += "\n\nExport History first to keep a copy of the stored draws.";
    // Nothing has been changed up to here, so answering no simply returns to the open dialog.
    if (!prompts_.confirm(this, question)) {
        return;
    }
    if (!Commit(whole)) {
        return;
    }
    // The old count comes from before the save, while the closing draw is read from the store that
    // Commit has just put in place.
    outcome_ = QString("Replaced the history of %1 with the %2 of %3. The history now ends on %4.")
                   .arg(DrawsText(stored), DrawsText(count), preview_->Path(),
                        DrawText(history_.store.DrawCount() - 1));
    accept();
}

}  // namespace keno
