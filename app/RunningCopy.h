// The running copy's dealings with the world outside its windows: a second start asking
// it to the front, and the signals that end it.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>

class QSocketNotifier;

namespace keno {

// A second start of the program asks the running copy, through a local socket beside the
// single-copy lock, to bring its window to the front, and then ends: the user sees the
// program that runs, never a second window.

// The socket of the copy that holds the lock at lockPath: <runtime dir>/tarlowen-keno.socket.
QString SocketPathForLock(const QString& lockPath);

// The running copy's side: answers each request with the title bringToFront gives. It
// keeps at most MostPending connections open: one that says nothing is dropped after
// idleLimit, and the oldest makes room for a newcomer, so callers that never speak can
// neither use up its descriptors nor keep a second start out. When descriptors run out
// all the same it waits and accepts again. Its socket goes with it. Plain AF_UNIX sockets
// on the event loop's notifiers, so that the window program's start loads no network
// library.
class FrontDoor final : public QObject {
    Q_OBJECT
  public:
    static constexpr int MostPending = 4;

    FrontDoor(const QString& socketPath, std::function<QString()> bringToFront,
              std::chrono::milliseconds idleLimit = std::chrono::seconds(1));
    ~FrontDoor() override;
    bool Listening() const { return fd_ >= 0; }
    // Why it does not listen, with the system's reason.
    QString Error() const { return error_; }
    // The connections open now, at most MostPending.
    int Connections() const { return static_cast<int>(pending_.size()); }

  private:
    class Caller;

    void Listen();
    void Accept();
    void Serve(Caller* caller);
    // Closes a connection, said or not.
    void Drop(Caller* caller);
    // Drops the oldest connections until there is room for one.
    void MakeRoom();

    QString path_;
    std::function<QString()> bringToFront_;
    std::chrono::milliseconds idleLimit_;
    int fd_ = -1;
    unsigned long long inode_ = 0;  // of the socket file made, removed only if still ours
    QSocketNotifier* notifier_ = nullptr;
    QTimer retry_;
    std::chrono::milliseconds pause_;
    QString error_;
    std::deque<Caller*> pending_;  // the open connections, oldest first; children of this
};

// The second start's side: asks the copy listening at socketPath to bring its window to the
// front. Gives the title of that window, or nothing when no copy answered within waitMs.
std::optional<QString> AskRunningCopyToFront(const QString& socketPath, int waitMs);

// SIGTERM, SIGHUP and SIGINT, turned into a call of end on the event loop: the handler only
// writes the signal's number to a pipe, which a notifier reads. A signal that was ignored
// when the program started (nohup) stays ignored. Should the loop not end the program
// within EndWithin, the system's default ending of SIGALRM does. Only one may exist at a
// time; the signals' former handlers come back when it goes.
class EndOnSignals final : public QObject {
    Q_OBJECT
  public:
    static constexpr unsigned EndWithin = 5;  // seconds

    explicit EndOnSignals(std::function<void(int signal)> end);
    ~EndOnSignals() override;

  private:
    std::function<void(int)> end_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace keno
