// "View as of a Date...": choosing the day of a read-only view.
#pragma once

#include <QDialog>
#include <QObject>

#include "framework/core/AppState.h"
#include "framework/window/WindowStack.h"

class QCalendarWidget;
class QPushButton;

namespace keno {

class DrawDateField;
class FieldError;
class ScreenWindow;

// A calendar of the stored days; the history as it stood on the chosen day opens read
// only in a main window of its own, beside this one.
class AsOfDialog final : public QDialog {
    Q_OBJECT
  public:
    AsOfDialog(const History& history, QWidget* parent = nullptr);

    QCalendarWidget* Calendar() const { return calendar_; }
    // The day typed, which the calendar follows and which follows the calendar.
    DrawDateField* DayField() const { return day_; }
    FieldError* DayError() const { return dayError_; }
    QPushButton* OpenButton() const { return open_; }
    // The draw of the chosen day.
    int ChosenDraw() const;

  private:
    DrawDateField* day_ = nullptr;
    FieldError* dayError_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QPushButton* open_ = nullptr;
};

// A read-only main window on the history as it stood after draw `last`, with its own
// state and screens, as `--as-of` shows it. Lives until its main window closes, or with
// the window `owner`.
class AsOfView final : public QObject {
    Q_OBJECT
  public:
    // Opens the view beside owner; none, with the error, when `last` cannot be shown.
    static AsOfView* Open(const ScreenCatalog& screens, const History& from, int last,
                          QWidget* owner, bool show, QString* error);
    ~AsOfView() override;

    const AppState& State() const { return state_; }
    ScreenWindow& Main() const { return *windows_.MainWindow(); }

  private:
    AsOfView(const ScreenCatalog& screens, QWidget* owner, bool show);

    AppState state_;
    WindowStack windows_;
};

}  // namespace keno
