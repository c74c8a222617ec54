// The running copy's dealings with the world outside its windows: a second start asking
// it to the front, and the signals that end it.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

class QLocalSocket;
class QSocketNotifier;

namespace keno {

// A second start of the program asks the running copy, through a local socket beside the
// single-copy lock, to bring its window to the front, and then ends: the user sees the
// program that runs, never a second window.

// The socket of the copy that holds the lock at lockPath: <runtime dir>/tarlowen-keno.socket.
QString SocketPathForLock(const QString& lockPath);

// The running copy's side: answers each request with the title bringToFront gives. Idle
// connections are dropped after idleLimit, and when descriptors run out it waits and
// accepts again, so silent callers cannot shut it for good. Its socket goes with it.
class FrontDoor final : public QObject {
    Q_OBJECT
  public:
    FrontDoor(const QString& socketPath, std::function<QString()> bringToFront,
              std::chrono::milliseconds idleLimit = std::chrono::seconds(3));
    ~FrontDoor() override;
    bool Listening() const { return fd_ >= 0; }
    // Why it does not listen, with the system's reason.
    QString Error() const { return error_; }

  private:
    void Listen();
    void Accept();
    void Serve(QLocalSocket* socket);

    QString path_;
    std::function<QString()> bringToFront_;
    std::chrono::milliseconds idleLimit_;
    int fd_ = -1;
    unsigned long long inode_ = 0;  // of the socket file made, removed only if still ours
    QSocketNotifier* notifier_ = nullptr;
    QTimer retry_;
    std::chrono::milliseconds pause_;
    QString error_;
};

// The second start's side: asks the copy listening at socketPath to bring its window to the
// front. Gives the title of that window, or nothing when no copy answered within waitMs.
std::optional<QString> AskRunningCopyToFront(const QString& socketPath, int waitMs);

// SIGTERM, SIGHUP and SIGINT, turned into a call of end on the event loop: the handler only
// writes the signal's number to a pipe, which a notifier reads. Only one may exist at a time;
// the signals' former handlers come back when it goes.
class EndOnSignals final : public QObject {
    Q_OBJECT
  public:
    explicit EndOnSignals(std::function<void(int signal)> end);
    ~EndOnSignals() override;

  private:
    std::function<void(int)> end_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace keno
