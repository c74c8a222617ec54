// Widgets and helpers the analysis dialogs share.
#pragma once

#include <QDate>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QStandardPaths>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AnalysisMenu.h"

class QCalendarWidget;
class QDialog;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QTableWidgetItem;

namespace keno {

// The calendar day of a draw index, and back.
QDate DateOfDrawIndex(int index);
int DrawIndexOfDate(const QDate& date);

// A count as the program writes it (data/Text.h's Grouped): 11,266.
QString Count(long long n);
// A number of draws so written: "1 draw", "11,266 draws".
QString DrawsText(long long n);

// A label naming field, its access key marked in text.
QLabel* Buddy(const QString& text, QWidget* field, QWidget* parent = nullptr);

// A message from the computations ("a pick has 1 to 10 numbers, not 11") as a sentence.
QString Sentence(const std::string& message);

// A p-value as the reports print it, for a table's cell: "0.0082", "> 0.99", "< 0.0001".
QString PValue(double p);

// Makes a table's row stand out: a finding that differs from chance.
void StandOut(QTableWidget& table, int row);
// A cell that can be selected but not edited, aligned right for a number, else left.
QTableWidgetItem* TableCell(const QString& text, bool number = true);
// A read-only text in the fixed font, for a report's lines.
QPlainTextEdit* ReportView(QWidget* parent);

// Weeks from Sunday to Saturday and no week numbers, as the program's own calendars.
void LikeTheProgramsCalendars(QCalendarWidget& calendar);

// A date field with a calendar pop-up, limited to the days of draws first..last. Tab leaves
// it, as it leaves any field (Left and Right, or a typed '-', go between its year, month
// and day; Up and Down change the one under the cursor; Alt+Down opens the calendar). A
// day typed outside the range is not taken, and Refused says so rather than nothing.
class DrawDateField final : public QDateEdit {
    Q_OBJECT
  public:
    DrawDateField(int first, int last, QWidget* parent = nullptr);

  signals:
    // Typed text the field did not take; why says which days it takes.
    void Refused(const QString& why);

  protected:
    QValidator::State validate(QString& text, int& pos) const override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QString RefusalText() const;
    // A typed day that is not whole yet, which leaving the field puts back as it was.
    bool Unfinished() const;

    mutable bool refused_ = false;  // validate refused the key being pressed
    bool typing_ = false;
};

// What is wrong with a range of days whose first comes after its last.
QString DaysBackwards(const QDate& first, const QDate& last);
class FieldError;
// The draw indexes of the days two fields give, the first and the last; none when the first
// comes after the last, which `error` then says, the focus on the first field.
std::optional<std::pair<int, int>> ChosenDays(QDateEdit& from, QDateEdit& to, FieldError& error);

// A line of red text beside a field that says what is wrong with it; hidden when empty. A
// screen reader hears it as the description of the fields it speaks of.
class FieldError final : public QLabel {
    Q_OBJECT
  public:
    explicit FieldError(QWidget* parent = nullptr);
    void SpeaksOf(std::initializer_list<QWidget*> fields);
    // Says what the date field refuses, until its day changes; speaks of it.
    void SaysRefusalsOf(DrawDateField* field);
    void Show(const QString& text);
    void Clear() { Show({}); }
    bool Shown() const { return !text().isEmpty(); }

  signals:
    // The text was shown, changed or taken away.
    void Changed();

  private:
    QList<QPointer<QWidget>> fields_;
};

// Gives the dialog its remembered size (or `preferred`), never more than the screen's
// available area, and remembers its size under `key` when it closes; only a size the user
// gave: one made smaller to fit a smaller screen leaves the remembered one as it was.
void FitAndRemember(QDialog& dialog, const QString& key, QSize preferred);

// F1 in the dialog calls show, which opens its help.
void HelpOnF1(QDialog& dialog, std::function<void()> show);

// Writes bytes to path whole or not at all. Refuses the data file under any name.
bool SaveWholeFile(const QString& path, const QByteArray& bytes, const QString& dataFilePath,
                   QString* error);

// A picture scaled to the widget's size, keeping its shape.
class PictureView final : public QWidget {
    Q_OBJECT
  public:
    explicit PictureView(QWidget* parent = nullptr);
    void SetPicture(const QImage& image);
    const QImage& Picture() const { return image_; }
    QSize sizeHint() const override { return {500, 280}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
};

// The folder remembered under key (where files were last read or saved), else the
// standard one, else home. The Data menu keeps its folders the same way.
QString RememberedFolder(const QString& key, QStandardPaths::StandardLocation fallback =
                                                 QStandardPaths::DocumentsLocation);
// Remembers the folder of file under key.
void RememberFolder(const QString& key, const QString& file);

// The one way a dialog saves a file. Asks where through choose (suggesting `name` in
// RememberedFolder(folderKey); the file dialog itself asks nothing about replacing), adds
// `suffix` to a name typed without an extension, then asks before it replaces a file that
// is there (never about the data file, which write must refuse), and writes through write,
// false with the error. A failure is shown after `failure`'s line. Returns the path
// written; empty when the user cancels or nothing was written.
QString SaveThroughDialog(QWidget* parent, const UserPrompts& user,
                          const std::function<QString(const QString& suggested)>& choose,
                          const QString& folderKey, const QString& name, const QString& suffix,
                          const QString& dataFilePath, const QString& failure,
                          const std::function<bool(const QString& path, QString* error)>& write);

// Asks for a paytable file, starting in the folder of the one the field names, else in the
// one remembered under folderKey; the file chosen goes into the field, and error is cleared.
// The path chosen, empty when the user cancels.
QString ChoosePaytableFile(QWidget* parent, const AnalysisPrompts& prompts, QLineEdit& field,
                           FieldError& error, const QString& folderKey);

// SaveThroughDialog for the analysis dialogs: writes bytes(path) whole, never over the data
// file.
QString ChooseAndSave(QWidget* parent, const AnalysisPrompts& prompts, const QString& caption,
                      const QString& folderKey, const QString& name, const QString& filter,
                      const QString& suffix,
                      const std::function<QByteArray(const QString& path)>& bytes,
                      const QString& dataFilePath);

// The numbers 1..70 in 7 columns of 10, as on the entry screen, up to `most` of them chosen.
// A click chooses or clears a number; the keys are the entry screen's: the arrows, Home and
// End move the cursor, Space or Enter choose or clear the number under it, and typed digits
// go to that number (1, 7: 17).
class NumberGrid final : public QWidget {
    Q_OBJECT
  public:
    explicit NumberGrid(int most, QWidget* parent = nullptr);

    std::vector<int> Chosen() const;  // ascending
    void SetChosen(const std::vector<int>& numbers);
    int Cursor() const { return cursor_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void ChosenChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QRect Cell(int number) const;
    void Toggle(int number);
    // What a screen reader says of the grid: the numbers chosen and the cursor's.
    void Describe();

    int most_;
    std::vector<bool> chosen_;  // by number, 1..70
    int cursor_ = 1;
    int typed_ = 0;  // the number typed since the last move
};

// The numbers in a text, separated by spaces or commas; the error names a part that is no
// whole number. The pick's own limits are its checker's.
std::optional<std::vector<int>> NumbersInText(const QString& text, QString* error);
// «3 17 42».
QString NumbersText(const std::vector<int>& numbers);

// Keeps a field of typed numbers and a grid on the same pick: what is typed is chosen on the
// grid (as far as it reads), what is chosen on the grid is written in the field.
void LinkNumbersAndGrid(QLineEdit& field, NumberGrid& grid);

}  // namespace keno
