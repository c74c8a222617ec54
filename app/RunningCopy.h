#pragma once

#include <QLocalServer>
#include <QString>
#include <functional>
#include <optional>

namespace keno {

// A second start of the program asks the running copy, through a local socket beside the
// single-copy lock, to bring its window to the front, and then ends: the user sees the
// program that runs, never a second window.

// The socket of the copy that holds the lock at lockPath: <runtime dir>/tarlowen-keno.socket.
QString SocketPathForLock(const QString& lockPath);

// The running copy's side. Only the copy that holds the lock listens, so a socket file left
// by a copy that died is removed first. Every request calls bringToFront, which returns the
// title of the window it brought forward; that title is the answer.
class FrontDoor final : public QObject {
    Q_OBJECT
  public:
    FrontDoor(const QString& socketPath, std::function<QString()> bringToFront);
    bool Listening() const { return server_.isListening(); }
    QString Error() const { return server_.errorString(); }

  private:
    void Answer();
    QLocalServer server_;
    std::function<QString()> bringToFront_;
};

// The second start's side: asks the copy listening at socketPath to bring its window to the
// front. Gives the title of that window, or nothing when no copy answered within waitMs.
std::optional<QString> AskRunningCopyToFront(const QString& socketPath, int waitMs);

}  // namespace keno
