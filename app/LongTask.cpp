// Running long work off the window thread with a progress dialog.
#include "app/LongTask.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <memory>

namespace keno {

void RunLongTask(QWidget* parent, const QString& label, std::function<void()> work) {
    QEventLoop loop;
    const std::unique_ptr<QThread> thread(QThread::create(std::move(work)));
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);

    // No cancel button: a save is never left half done, and reading is quick to finish.
    QProgressDialog progress(label, QString(), 0, 0, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.reset();  // stops the dialog's own timer: it shows when the one below fires
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, &progress, &QWidget::show);
    later.start(ProgressAfterMs);

    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
}

}  // namespace keno
