// Running long work off the window thread with a progress dialog.
#include "app/LongTask.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <memory>

#include "framework/window/MenuBuilder.h"

namespace keno {

LateProgressDialog::LateProgressDialog(const QString& label, const QString& cancel, QWidget* parent)
    : QProgressDialog(label, cancel, 0, 0, parent) {
    setWindowModality(Qt::WindowModal);
    reset();  // stops the dialog's own timer: it shows when the one below fires
    later_.setSingleShot(true);
    connect(&later_, &QTimer::timeout, this, &QWidget::show);
    later_.start(ProgressAfterMs);
}

QString CancelText(const QWidget* over) {
    QSet<QChar> taken;
    if (over != nullptr) {
        taken = AccessKeysIn(*over->window());
    }
    return WithFreeAccessKey("Cancel", taken);
}

void RunLongTask(QWidget* parent, const QString& label, std::function<void()> work) {
    QEventLoop loop;
    const std::unique_ptr<QThread> thread(QThread::create(std::move(work)));
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);

    // No cancel button: a save is never left half done, and reading is quick to finish.
    LateProgressDialog progress(label, QString(), parent);

    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
}

bool RunCancellableTask(QWidget* parent, const QString& label,
                        std::function<void(TaskProgress&)> work) {
    TaskProgress progress;
    QEventLoop loop;
    const std::unique_ptr<QThread> thread(
        QThread::create([&progress, work = std::move(work)] { work(progress); }));
    bool finished = false;
    QObject::connect(thread.get(), &QThread::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });

    QProgressDialog dialog(label, CancelText(parent), 0, 0, parent);
    if (parent != nullptr) {
        dialog.setWindowTitle(parent->window()->windowTitle());
    }
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.reset();  // stops the dialog's own timer: it shows when the one below fires
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
        progress.cancelled_.store(true);
        dialog.setLabelText("Cancelling...");
        dialog.setCancelButtonText(QString());
    });
    QTimer later;
    later.setSingleShot(true);
    QTimer steps;
    QObject::connect(&steps, &QTimer::timeout, &dialog, [&] {
        if (progress.total_.load() > 0 && !progress.cancelled_.load()) {
            dialog.setMaximum(progress.total_.load());
            dialog.setValue(progress.done_.load());
        }
    });
    bool shown = false;
    QObject::connect(&later, &QTimer::timeout, &loop, [&] {
        shown = true;
        loop.quit();  // on again below, now taking the Cancel button's input
    });
    later.start(ProgressAfterMs);

    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (shown && !finished) {
        dialog.show();
        steps.start(100);
        loop.exec();
    }
    thread->wait();
    return !progress.cancelled_.load();
}

}  // namespace keno
