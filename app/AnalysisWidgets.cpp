// Widgets and helpers the analysis dialogs share.
#include "app/AnalysisWidgets.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <algorithm>

#include <sys/stat.h>

#include "data/AtomicFile.h"
#include "data/DataPath.h"
#include "data/DrawDays.h"
#include "data/DrawRecord.h"
#include "data/Text.h"
#include "framework/core/NumberGridKeys.h"
#include "framework/window/ScreenWindow.h"
#include "stats/Chance.h"

namespace keno {

namespace {

// Supplies what the analysis dialogs have in common: draw indexes turned into dates, texts and
// table cells, a date field that says why it refuses a day, a grid for picking numbers, and the
// way to a saved file. Draw indexes count calendar days from the date below. DrawDateField signals
// Refused, and FieldError shows the reason until a date change clears it. Saving runs from
// ChooseAndSave through SaveThroughDialog, which asks, to SaveWholeFile, which checks and writes.
// LinkNumbersAndGrid keeps a text field and a NumberGrid on the same pick.
const QDate FirstDrawDate(1996, 4, 29);
// Columns times rows must reach HighestNumber, because Cell fills the grid column by column from
// these two.
constexpr int GridColumns = NumberGridColumns;
constexpr int GridRows = NumberGridRows;

// Keeps the dialog's size once it closes, however it closes, when the user changed it from
// the size it opened at.
class SizeKeeper final : public QObject {
  public:
    // Reads the opening size from the dialog, so it must be made after the dialog has been
    // resized. The dialog owns it.
    SizeKeeper(QDialog& dialog, QString key)
        : QObject(&dialog), dialog_(dialog), key_(std::move(key)), opened_(dialog.size()) {
        connect(&dialog, &QDialog::finished, this, [this] { Keep(); });
    }
    ~SizeKeeper() override = default;
    void Keep() {
        // An untouched size is not stored. A dialog cut down to fit a small screen thus leaves the
        // larger remembered size in the settings.
        if (dialog_.size() != opened_) {
            QSettings().setValue(key_, dialog_.size());
        }
    }

  private:
    QDialog& dialog_;
    QString key_;
    QSize opened_;
};

}  // namespace

// One index a calendar day: 0 is 1996-04-29 and 2 is 1996-05-01.
QDate DateOfDrawIndex(int index) {
    return FirstDrawDate.addDays(index);
}

// The inverse of DateOfDrawIndex: 1997-04-29 gives 365, and a day before the first draw gives a
// negative index. An invalid date gives 0, the same as the first day, so callers must pass a valid
// one.
int DrawIndexOfDate(const QDate& date) {
    return static_cast<int>(FirstDrawDate.daysTo(date));
}

QString Count(long long n) {
    return QString::fromStdString(Grouped(n));
}

QString DrawsText(long long n) {
    return Count(n) + (n == 1 ? " draw" : " draws");
}

// With a buddy set, the letter after an ampersand in the text moves the focus to the field.
QLabel* Buddy(const QString& text, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    return label;
}

// Turns "cannot open the file" into "Cannot open the file." A closing colon is kept, since a list
// may follow it, and an empty message stays empty.
QString Sentence(const std::string& message) {
    QString text = QString::fromStdString(message);
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
        if (!text.endsWith('.') && !text.endsWith(':')) {
            text += '.';
        }
    }
    return text;
}

// Drops the leading p, for places that already name it: "p = 0.03" becomes "0.03" and "p < 0.001"
// becomes "< 0.001". The longer prefix is tested first, or the equals sign would be left behind.
QString PValue(double p) {
    QString text = QString::fromStdString(PText(p));
    if (text.startsWith("p = ")) {
        return text.mid(4);
    }
    return text.startsWith("p ") ? text.mid(2) : text;
}

// Marks only cells that already have an item, so the row must be filled first. Bold and underline
// carry the mark without colour; text and background are set together so that they stay readable
// under a dark palette.
void StandOut(QTableWidget& table, int row) {
    for (int column = 0; column < table.columnCount(); ++column) {
        if (QTableWidgetItem* item = table.item(row, column)) {
            QFont font = item->font();
            font.setBold(true);
            font.setUnderline(true);
            item->setFont(font);
            item->setBackground(QColor(255, 214, 214));
            item->setForeground(QColor(128, 0, 0));
        }
    }
}

// The flags leave out editing, so a cell can be selected but not typed over. The caller owns the
// item until a table takes it.
QTableWidgetItem* TableCell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(number ? Qt::AlignRight | Qt::AlignVCenter
                                  : Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

// The fixed-width font keeps columns that are lined up with spaces in line.
QPlainTextEdit* ReportView(QWidget* parent) {
    auto* view = new QPlainTextEdit(parent);
    view->setReadOnly(true);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return view;
}

void LikeTheProgramsCalendars(QCalendarWidget& calendar) {
    calendar.setFirstDayOfWeek(Qt::Sunday);
    calendar.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Digits typed on the days open no editor of the locale's own format, which read a
    // typed year as a day: a day is typed into its field, YYYY-MM-DD.
    calendar.setDateEditEnabled(false);
    // The arrows of the month are named for a screen reader.
    for (const auto& [name, said] : {std::pair{"qt_calendar_prevmonth", "Previous month"},
                                     std::pair{"qt_calendar_nextmonth", "Next month"}}) {
        // These are the object names Qt gives its own buttons inside the calendar. If one is not
        // found, that button merely goes without the spoken name.
        if (auto* button = calendar.findChild<QWidget*>(name)) {
            button->setAccessibleName(said);
        }
    }
}

// The calendar pop-up must be switched on first: without it calendarWidget() returns null, and the
// last line here dereferences it. The range takes in both end days.
DrawDateField::DrawDateField(int first, int last, QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat("yyyy-MM-dd");
    setDateRange(DateOfDrawIndex(first), DateOfDrawIndex(last));
    LikeTheProgramsCalendars(*calendarWidget());
}

// Qt asks for validation at other times than key presses too, so a refusal is noted only while
// keyPressEvent has typing_ set. The verdict itself is passed on unchanged.
QValidator::State DrawDateField::validate(QString& text, int& pos) const {
    const QValidator::State state = QDateEdit::validate(text, pos);
    if (state == QValidator::Invalid && typing_) {
        refused_ = true;
    }
    return state;
}

bool DrawDateField::focusNextPrevChild(bool next) {
    // Past the field, not from its year to its month: Tab goes from field to field.
    return QWidget::focusNextPrevChild(next);
}

QString DrawDateField::RefusalText() const {
    // The day it keeps is the one it had: what was typed is put back.
    return QString("Only days from %1 to %2 can be chosen here; the field keeps %3.")
        .arg(minimumDate().toString(Qt::ISODate), maximumDate().toString(Qt::ISODate),
             date().toString(Qt::ISODate));
}

// Works on a copy of the text, as validate may change what it is given. The base class is named
// outright so that the override's note of refusals is not involved.
bool DrawDateField::Unfinished() const {
    QString shown = text();
    int at = 0;
    return QDateEdit::validate(shown, at) == QValidator::Intermediate;
}

void DrawDateField::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Unfinished()) {
        // Put back (which says the day again, as a change), then said: Return presses no
        // default button for a day not taken.
        const QString why = RefusalText();
        QDateEdit::keyPressEvent(event);
        event->accept();
        emit Refused(why);
        return;
    }
    // A refusal is collected during the base handler and signalled after it. By then any
    // dateChanged signal, which clears a linked FieldError, has already gone out and cannot wipe
    // the new message.
    refused_ = false;
    typing_ = true;
    QDateEdit::keyPressEvent(event);
    typing_ = false;
    if (refused_) {
        refused_ = false;
        emit Refused(RefusalText());
    }
}

void DrawDateField::focusOutEvent(QFocusEvent* event) {
    // Asked before the base handler, which puts an unfinished date back and leaves nothing to
    // find. Opening the calendar pop-up also takes the focus away, but that is not leaving the
    // field.
    const bool refused = event->reason() != Qt::PopupFocusReason && Unfinished();
    const QString why = RefusalText();
    QDateEdit::focusOutEvent(event);
    if (refused) {
        emit Refused(why);
    }
}

QString DaysBackwards(const QDate& first, const QDate& last) {
    return "The first day, " + first.toString(Qt::ISODate) + ", is after the last, " +
           last.toString(Qt::ISODate) + ".";
}

// Gives both ends as draw indexes, last day included; the same day twice is a valid range of one
// day. When the days are the wrong way round it shows the error, moves the focus to the first
// field and returns nothing. Success does not clear an earlier message.
std::optional<std::pair<int, int>> ChosenDays(QDateEdit& from, QDateEdit& to, FieldError& error) {
    if (from.date() > to.date()) {
        error.Show(DaysBackwards(from.date(), to.date()));
        from.setFocus();
        return std::nullopt;
    }
    return std::make_pair(DrawIndexOfDate(from.date()), DrawIndexOfDate(to.date()));
}

FieldError::FieldError(QWidget* parent) : QLabel(parent) {
    setStyleSheet("color: #b00000;");
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    hide();
}

void FieldError::SpeaksOf(std::initializer_list<QWidget*> fields) {
    for (QWidget* field : fields) {
        fields_ << field;
    }
}

// Two signals drive the message: a refusal shows it and a changed date takes it away. A sender
// must therefore signal the refusal after the change, as DrawDateField does.
void FieldError::SaysRefusalsOf(DrawDateField* field) {
    connect(field, &DrawDateField::Refused, this, &FieldError::Show);
    connect(field, &QDateEdit::dateChanged, this, &FieldError::Clear);
    SpeaksOf({field});
}

void FieldError::Show(const QString& text) {
    // A repeated text stops here, so Changed goes out only when the message really differs.
    if (text == this->text()) {
        return;
    }
    setText(text);
    setVisible(!text.isEmpty());
    // Empty, the description is the field's tooltip again.
    for (const QPointer<QWidget>& field : fields_) {
        // The fields are held as QPointers; one that has been deleted since is passed over.
        if (field) {
            field->setAccessibleDescription(text);
        }
    }
    emit Changed();
}

void FitAndRemember(QDialog& dialog, const QString& key, QSize preferred) {
    // A key never stored reads as an invalid size, which selects the preferred one.
    const QSize remembered = QSettings().value(key).toSize();
    QSize size = remembered.isValid() ? remembered : preferred;
    const QScreen* screen =
        dialog.parentWidget() != nullptr ? dialog.parentWidget()->screen() : dialog.screen();
    if (screen != nullptr) {
        // Room for the frame and title bar that the window system adds.
        const QSize room = screen->availableGeometry().size() - QSize(16, 48);
        // For example, 620 by 560 on a screen with 800 by 600 available: the room is 784 by 552,
        // so the dialog becomes 620 by 552.
        size = size.boundedTo(room);
    }
    dialog.resize(size.expandedTo(dialog.minimumSizeHint().boundedTo(size)));
    // Comes last because it takes the size just set as the opening size. No pointer is kept, as
    // the dialog deletes it.
    new SizeKeeper(dialog, key);
}

// The action is added to the dialog because a shortcut works only through a widget that holds its
// action. With the window context F1 answers whichever field of the dialog has the focus.
void HelpOnF1(QDialog& dialog, std::function<void()> show) {
    auto* help = new QAction(&dialog);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    dialog.addAction(help);
    QObject::connect(help, &QAction::triggered, &dialog, std::move(show));
}

// Both refusals come before anything is written. On failure error is filled without a null check,
// so callers must pass one; on success it is left alone. An empty dataFilePath means there is no
// data file to protect.
bool SaveWholeFile(const QString& path, const QByteArray& bytes, const QString& dataFilePath,
                   QString* error) {
    if (!dataFilePath.isEmpty() && IsSameFile(path, dataFilePath)) {
        *error = path + " is the data file; it is never written here.";
        return false;
    }
    StoreError pathError;
    if (!CheckFilePath(path, &pathError)) {
        *error = "Cannot write " + QString::fromStdString(pathError.message) + ".";
        return false;
    }
    std::string reason;
    if (!WriteFileAtomically(path, bytes, &reason)) {
        *error = "Cannot write " + path + ": " + QString::fromStdString(reason) + ".";
        return false;
    }
    return true;
}

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(200, 112);
}

void PictureView::SetPicture(const QImage& image) {
    image_ = image;
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (image_.isNull()) {
        return;
    }
    // The picture keeps its proportions and is centred, enlarged if need be. A 1000 by 500 picture
    // in a 400 by 300 widget is drawn at 400 by 200, starting 50 pixels down.
    const QSize size = image_.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
}

// Tries the remembered folder, then the standard one, then the home folder. A remembered folder
// that has since been deleted is ignored but not removed from the settings.
QString RememberedFolder(const QString& key, QStandardPaths::StandardLocation fallback) {
    const QString folder = QSettings().value(key).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        return folder;
    }
    // A folder that is not there would be offered as a file name instead.
    const QString standard = QStandardPaths::writableLocation(fallback);
    return QFileInfo(standard).isDir() ? standard : QDir::homePath();
}

void RememberFolder(const QString& key, const QString& file) {
    QSettings().setValue(key, QFileInfo(file).absolutePath());
}

// Returns the path written, or an empty string when the user cancels, declines to replace a file,
// or the write fails. Only the last of these shows a warning here.
QString SaveThroughDialog(QWidget* parent, const UserPrompts& user,
                          const std::function<QString(const QString& suggested)>& choose,
                          const QString& folderKey, const QString& name, const QString& suffix,
                          const QString& dataFilePath, const QString& failure,
                          const std::function<bool(const QString& path, QString* error)>& write) {
    QString path = choose(QDir(RememberedFolder(folderKey)).filePath(name));
    if (path.isEmpty()) {
        return {};
    }
    // Before the question: "au" typed where "au.txt" is would otherwise replace it unasked.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += suffix;
    }
    // Stored before the write, so the next dialog starts in this folder even if the file is not
    // saved this time.
    RememberFolder(folderKey, path);
    struct stat there {};
    // Asks only about an existing regular file. The data file skips the question and goes to
    // write, where SaveWholeFile refuses it; offering to replace it would be misleading.
    if (!IsSameFile(path, dataFilePath) && ::stat(NativePathBytes(path).constData(), &there) == 0 &&
        S_ISREG(there.st_mode) &&
        !user.confirm(parent, path + " already exists.\n\nDo you want to replace it?")) {
        return {};
    }
    QString error;
    if (!write(path, &error)) {
        user.warn(parent, failure + "\n\n" + error);
        return {};
    }
    return path;
}

// Only fills in the path; the file is not read here. The dialog starts in the folder of the file
// already named in the field, and cancelling leaves the field and its error as they were.
QString ChoosePaytableFile(QWidget* parent, const AnalysisPrompts& prompts, QLineEdit& field,
                           FieldError& error, const QString& folderKey) {
    const QString folder = field.text().isEmpty() ? RememberedFolder(folderKey)
                                                  : QFileInfo(field.text()).absolutePath();
    // The prompt gives the path in the system's bytes already.
    const QString path = prompts.chooseOpenFile(parent, "Paytable", folder,
                                                "Paytables (*.csv *.txt);;All files (*)");
    if (!path.isEmpty()) {
        field.setText(path);
        error.Clear();
    }
    return path;
}

// The lambdas capture by reference, which holds because SaveThroughDialog calls them before it
// returns. The bytes are made only once the path is settled, and before SaveWholeFile checks it.
QString ChooseAndSave(QWidget* parent, const AnalysisPrompts& prompts, const QString& caption,
                      const QString& folderKey, const QString& name, const QString& filter,
                      const QString& suffix,
                      const std::function<QByteArray(const QString& path)>& bytes,
                      const QString& dataFilePath) {
    return SaveThroughDialog(
        parent, prompts.user,
        [&](const QString& suggested) {
            return prompts.chooseSaveFile(parent, caption, suggested, filter);
        },
        folderKey, name, suffix, dataFilePath, "Nothing was saved.",
        [&](const QString& path, QString* error) {
            return SaveWholeFile(path, bytes(path), dataFilePath, error);
        });
}

// There is one place more than there are numbers, so a number is its own index and place 0 stays
// unused.
NumberGrid::NumberGrid(int most, QWidget* parent)
    : QWidget(parent), most_(most), chosen_(HighestNumber + 1, false) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName("Numbers");
    Describe();
}

// Gives a screen reader, for example, "2 of 10 chosen: 4 17; the cursor is on 17". It is not
// called by itself, so code that changes the choice or the cursor has to call it.
void NumberGrid::Describe() {
    QStringList chosen;
    for (const int n : Chosen()) {
        chosen << QString::number(n);
    }
    setAccessibleDescription(QString("%1 of %2 chosen%3; the cursor is on %4")
                                 .arg(chosen.size())
                                 .arg(most_)
                                 .arg(chosen.isEmpty() ? QString() : ": " + chosen.join(' '))
                                 .arg(cursor_));
}

// Walks the flags from 1 upwards, so the result is ascending whatever order the numbers were
// chosen in.
std::vector<int> NumberGrid::Chosen() const {
    std::vector<int> numbers;
    for (int n = 1; n <= HighestNumber; ++n) {
        if (chosen_[static_cast<std::size_t>(n)]) {
            numbers.push_back(n);
        }
    }
    return numbers;
}

// Takes what fits and drops the rest without a word: with most_ at 3, the list 5, 5, 71, 2, 9, 40
// leaves 5, 2 and 9 chosen. It does not emit ChosenChanged, which is kept for the user's own
// changes.
void NumberGrid::SetChosen(const std::vector<int>& numbers) {
    std::fill(chosen_.begin(), chosen_.end(), false);
    int count = 0;
    for (const int n : numbers) {
        if (n >= 1 && n <= HighestNumber && count < most_ &&
            !chosen_[static_cast<std::size_t>(n)]) {
            chosen_[static_cast<std::size_t>(n)] = true;
            ++count;
        }
    }
    Describe();
    update();
}

QSize NumberGrid::sizeHint() const {
    const int side = fontMetrics().height() + 10;
    return {GridColumns * (side + 8) + 1, GridRows * side + 1};
}

QSize NumberGrid::minimumSizeHint() const {
    const int side = fontMetrics().height() + 4;
    return {GridColumns * (side + 4) + 1, GridRows * side + 1};
}

// Numbers run down the columns. With ten rows, 17 gives column 16 / 10 = 1 and row 16 % 10 = 6,
// counted from 0.
QRect NumberGrid::Cell(int number) const {
    const int column = (number - 1) / GridRows;
    const int row = (number - 1) % GridRows;
    // The cells share out the whole widget, the last pixel row and column left for the lines.
    const int left = column * (width() - 1) / GridColumns;
    const int top = row * (height() - 1) / GridRows;
    const int right = (column + 1) * (width() - 1) / GridColumns;
    const int bottom = (row + 1) * (height() - 1) / GridRows;
    return {left, top, right - left, bottom - top};
}

void NumberGrid::Toggle(int number) {
    // With auto&& the name stands for the stored flag itself, even where the vector hands out a
    // proxy, so the assignment below changes chosen_.
    auto&& chosen = chosen_[static_cast<std::size_t>(number)];
    // The limit stops only additions; a chosen number can be taken out of a full pick.
    if (!chosen && static_cast<int>(Chosen().size()) >= most_) {
        return;  // the pick is full: a number comes out first
    }
    chosen = !chosen;
    Describe();
    update();
    // Sent last, so a listener that calls Chosen() already gets the new pick.
    emit ChosenChanged();
}

void NumberGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.base());
    for (int n = 1; n <= HighestNumber; ++n) {
        const QRect cell = Cell(n);
        const bool chosen = chosen_[static_cast<std::size_t>(n)];
        if (chosen) {
            painter.fillRect(cell, colours.highlight());
        }
        painter.setPen(colours.mid().color());
        painter.drawRect(cell);
        painter.setPen(chosen ? colours.highlightedText().color() : colours.text().color());
        painter.drawText(cell, Qt::AlignCenter, QString::number(n));
        // The frame shows only with the focus, and is set in by two pixels so as not to cover the
        // cell's border.
        if (n == cursor_ && hasFocus()) {
            painter.setPen(QPen(colours.text().color(), 1, Qt::DashLine));
            painter.drawRect(cell.adjusted(2, 2, -2, -2));
        }
    }
}

void NumberGrid::mousePressEvent(QMouseEvent* event) {
    for (int n = 1; n <= HighestNumber; ++n) {
        if (Cell(n).contains(event->position().toPoint())) {
            cursor_ = n;
            // A click ends a number being typed, so the next digit starts a new one.
            typed_ = 0;
            Toggle(n);
            return;
        }
    }
}

void NumberGrid::keyPressEvent(QKeyEvent* event) {
    // The entry screen's keyboard: arrows, Home and End move, digits go to their number
    // ("1", "7": 17), Space and Enter choose or clear.
    const std::optional<KeyPress> key = KeyPressOf(*event);
    // Keys the grid does not know, such as letters, go to the base class and from there on to the
    // parent.
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (key->key) {
        case Key::Digit:
            // The number typed so far is carried from key to key: 1 moves the cursor to 1, then 7
            // moves it to 17. A result of 0 means no number, and the cursor stays.
            typed_ = GridTypedNumber(typed_, key->digit);
            if (typed_ != 0) {
                cursor_ = typed_;
                Describe();
                update();
            }
            return;
        case Key::Space:
        // Handled here, Enter does not reach the dialog, where it could press the default button.
        case Key::Enter:
            typed_ = 0;
            Toggle(cursor_);
            return;
        default:
            cursor_ = GridCursorMove(cursor_, key->key);
            typed_ = 0;
            Describe();
            update();
            return;
    }
}

void NumberGrid::focusOutEvent(QFocusEvent* event) {
    // Digits typed after the focus returns must not join on to those typed before it left. The
    // repaint removes the cursor's frame.
    typed_ = 0;
    update();
    QWidget::focusOutEvent(event);
}

// Commas and white space separate in any mixture: "3, 17  40" gives 3, 17 and 40. Empty text is an
// empty list, not an error. The first part that is not a number ends the reading; range and
// repeats are not checked here.
std::optional<std::vector<int>> NumbersInText(const QString& text, QString* error) {
    std::vector<int> numbers;
    for (const QString& part : text.split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts)) {
        // The one whole-number rule of the program: digits only, no sign ("+5" is not one).
        const std::optional<int> n = ParseWholeNumber<int>(part.toStdString());
        if (!n) {
            *error = "'" + part + "' is not a whole number";
            return std::nullopt;
        }
        numbers.push_back(*n);
    }
    return numbers;
}

QString NumbersText(const std::vector<int>& numbers) {
    QStringList parts;
    for (const int n : numbers) {
        parts << QString::number(n);
    }
    return parts.join(' ');
}

// Both widgets are captured by reference. Each connection has one as sender and the other as
// context, so it ends when either is destroyed.
void LinkNumbersAndGrid(QLineEdit& field, NumberGrid& grid) {
    // Neither side's change by the other signals back: the grid signals a click or key, the
    // field an edit.
    const auto typed = [&field, &grid] {
        QString error;
        // Text that cannot be read yet, such as "3 x", leaves the grid as it was. The field is not
        // corrected either, so it can hold numbers the grid has dropped until a click in the grid
        // rewrites it.
        if (const std::optional<std::vector<int>> numbers = NumbersInText(field.text(), &error)) {
            grid.SetChosen(*numbers);
        }
    };
    // Run once at the start so that the grid shows what the field already holds.
    typed();
    QObject::connect(&field, &QLineEdit::textEdited, &grid, typed);
    QObject::connect(&grid, &NumberGrid::ChosenChanged, &field,
                     [&field, &grid] { field.setText(NumbersText(grid.Chosen())); });
}

}  // namespace keno
