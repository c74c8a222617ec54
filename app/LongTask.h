#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace keno {

// How long work may run before its progress dialog shows.
inline constexpr int ProgressAfterMs = 300;

// Runs work on a worker thread and waits for it while the windows keep painting. When it
// takes longer than ProgressAfterMs a progress dialog with label shows over parent. Input
// to the windows waits until the work is done, so nothing changes the draws under it;
// work must not touch widgets.
void RunLongTask(QWidget* parent, const QString& label, std::function<void()> work);

}  // namespace keno
