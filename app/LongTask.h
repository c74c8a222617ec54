// Running long work off the window thread with a progress dialog.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace keno {

// How long work may run before its progress dialog shows.
inline constexpr int ProgressAfterMs = 300;

// Runs work on a worker thread while the windows keep painting, with a progress dialog
// after ProgressAfterMs. Input waits until it is done, so nothing changes the draws under
// it; work must not touch widgets.
void RunLongTask(QWidget* parent, const QString& label, std::function<void()> work);

}  // namespace keno
