// Running long work off the window thread with a progress dialog.
#pragma once

#include <QProgressDialog>
#include <QString>
#include <QTimer>
#include <atomic>
#include <functional>

class QWidget;

namespace keno {

// How long work may run before its progress dialog shows.
inline constexpr int ProgressAfterMs = 300;

// A progress dialog over parent, modal to its window, that shows once its work has run
// ProgressAfterMs: its own timer would wait seconds first on work that stalls.
class LateProgressDialog final : public QProgressDialog {
  public:
    LateProgressDialog(const QString& label, const QString& cancel, QWidget* parent);
    // It does not show any more, if it has not shown yet.
    void Stop() { later_.stop(); }

  private:
    QTimer later_;
};

// The Cancel button's text of a progress dialog over `over`'s window, with an access key
// that window does not use: Alt and the key pressed as the work ends would otherwise reach
// the window under it and press something there. Without a free letter, no key: Escape
// still cancels.
QString CancelText(const QWidget* over);

// Runs work on a worker thread while the windows keep painting, with a progress dialog
// after ProgressAfterMs. Input waits until it is done, so nothing changes the draws under
// it; work must not touch widgets.
void RunLongTask(QWidget* parent, const QString& label, std::function<void()> work);

// Tells a cancellable task's work how far it is and whether the user has cancelled.
class TaskProgress {
  public:
    bool Cancelled() const { return cancelled_.load(); }
    // done of total steps; called from the worker thread.
    void Report(int done, int total) {
        done_.store(done);
        total_.store(total);
    }

  private:
    friend bool RunCancellableTask(QWidget*, const QString&, std::function<void(TaskProgress&)>);
    std::atomic<bool> cancelled_{false};
    std::atomic<int> done_{0};
    std::atomic<int> total_{0};
};

// As RunLongTask, with a Cancel button on the progress dialog: work looks at Cancelled()
// between its steps and stops early. Input to the windows waits until the dialog shows;
// the dialog is then modal. Returns false when the user cancelled: whatever work made is
// then to be thrown away.
bool RunCancellableTask(QWidget* parent, const QString& label,
                        std::function<void(TaskProgress&)> work);

}  // namespace keno
