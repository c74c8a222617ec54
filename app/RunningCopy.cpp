// The running copy's socket (a second start brings it to the front) and clean ends on signals.
#include "app/RunningCopy.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "data/DataPath.h"
#include "data/Text.h"

namespace keno {

namespace {

using std::chrono::milliseconds;

// The newline is part of the request: Serve waits for a whole line and compares it, newline
// included, with this.
const QByteArray FrontRequest = "front\n";

// The first wait after accepting ran out of descriptors; it doubles up to the longest.
constexpr milliseconds FirstPause{50};
// The waits run 50, 100, 200, 400, 800 and then 1000 ms, until a caller is accepted.
constexpr milliseconds LongestPause{1000};

// Callers the kernel keeps waiting for accept, and how many are taken in one go, so that a
// stream of them never keeps the windows from painting.
constexpr int Backlog = 8;
constexpr int MostAcceptsAtOnce = 16;

// What a caller may say before its line ends, and what a second start reads as the title.
constexpr qsizetype MostRequestBytes = 64;
constexpr qsizetype MostAnswerBytes = 4096;

QString Reason(int code) {
    return QString::fromLocal8Bit(SystemReason(code).c_str());
}

// The socket's address; none when the path is too long for one.
std::optional<sockaddr_un> SocketAddress(const QByteArray& native) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    return address;
}

}  // namespace

// "a/b.lock" gives "a/b.socket"; a path without that ending keeps its whole name, so "a/b" gives
// "a/b.socket" too.
QString SocketPathForLock(const QString& lockPath) {
    QString base = lockPath;
    if (base.endsWith(".lock")) {
        base.chop(5);
    }
    return base + ".socket";
}

FrontDoor::FrontDoor(const QString& socketPath, std::function<QString()> bringToFront,
                     milliseconds idleLimit)
    : path_(socketPath),
      bringToFront_(std::move(bringToFront)),
      idleLimit_(idleLimit),
      pause_(FirstPause) {
    retry_.setSingleShot(true);
    // The notifier was turned off for the pause. Accept runs at once for the callers already
    // queued, and if descriptors are still short it turns the notifier off again and waits longer.
    connect(&retry_, &QTimer::timeout, this, [this] {
        notifier_->setEnabled(true);
        Accept();
    });
    Listen();
}

FrontDoor::~FrontDoor() {
    if (fd_ < 0) {
        return;
    }
    delete notifier_;
    ::close(fd_);
    const QByteArray native = NativePathBytes(path_);
    struct stat status {};
    if (::lstat(native.constData(), &status) == 0 && status.st_ino == inode_) {
        ::unlink(native.constData());
    }
}

void FrontDoor::Listen() {
    const QByteArray native = NativePathBytes(path_);
    const std::optional<sockaddr_un> address = SocketAddress(native);
    if (!address) {
        error_ = path_ + ": the name is too long for a socket";
        return;
    }
    // We hold the lock: whatever socket is there was left by a copy that died.
    if (::unlink(native.constData()) != 0 && errno != ENOENT) {
        error_ = path_ + ": cannot be replaced: " + Reason(errno);
        return;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error_ = "no socket can be made: " + Reason(errno);
        return;
    }
    struct stat status {};
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::chmod(native.constData(), 0600) != 0 || ::listen(fd, Backlog) != 0 ||
        ::lstat(native.constData(), &status) != 0) {
        error_ = path_ + ": cannot be listened on: " + Reason(errno);
        ::close(fd);
        return;
    }
    fd_ = fd;
    inode_ = status.st_ino;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FrontDoor::Accept);
}

// One caller on the socket: what it said so far, and the answer still to send.
class FrontDoor::Caller final : public QObject {
  public:
    Caller(int descriptor, QObject* parent)
        : QObject(parent),
          fd(descriptor),
          reading(new QSocketNotifier(descriptor, QSocketNotifier::Read, this)) {}
    ~Caller() override { Close(); }
    // The notifiers stay, off, until the caller goes: one of them may be calling.
    void Close() {
        if (fd >= 0) {
            reading->setEnabled(false);
            if (writing != nullptr) {
                writing->setEnabled(false);
            }
            ::close(fd);
            fd = -1;
        }
    }

    int fd;
    QSocketNotifier* reading;
    QSocketNotifier* writing = nullptr;
    QByteArray said;
    QByteArray answer;
};

void FrontDoor::Drop(Caller* caller) {
    if (caller->fd < 0) {
        return;  // already dropped, going with the next turn of the loop
    }
    std::erase(pending_, caller);
    caller->Close();
    caller->deleteLater();  // it may be the one whose notifier called
}

void FrontDoor::MakeRoom() {
    while (static_cast<int>(pending_.size()) >= MostPending) {
        Drop(pending_.front());  // had its time to speak; a second start speaks at once
    }
}

void FrontDoor::Accept() {
    for (int accepted = 0; accepted < MostAcceptsAtOnce; ++accepted) {
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            const int code = errno;
            if (code == EINTR || code == ECONNABORTED) {
                continue;
            }
            if (code == EMFILE || code == ENFILE || code == ENOBUFS || code == ENOMEM) {
                // The caller stays in the queue; idle connections going free descriptors.
                notifier_->setEnabled(false);
                retry_.start(pause_);
                pause_ = std::min(pause_ * 2, LongestPause);
            }
            return;  // EAGAIN: none left waiting
        }
        pause_ = FirstPause;
        MakeRoom();
        auto* caller = new Caller(client, this);
        pending_.push_back(caller);
        Serve(caller);
    }
}

void FrontDoor::Serve(Caller* caller) {
    QTimer::singleShot(idleLimit_, caller, [this, caller] {
        Drop(caller);  // said nothing, or never read the answer
    });
    // Sends what the socket takes now, the rest when it has room; then closes: the caller
    // still reads what was sent.
    const auto send = [this, caller] {
        while (!caller->answer.isEmpty()) {
            const ssize_t sent =
                ::send(caller->fd, caller->answer.constData(),
                       static_cast<std::size_t>(caller->answer.size()), MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR) {
                continue;
            }
            if (sent < 0 && errno == EAGAIN) {
                caller->writing->setEnabled(true);
                return;
            }
            if (sent < 0) {
                break;
            }
            caller->answer.remove(0, sent);
        }
        Drop(caller);
    };
    connect(caller->reading, &QSocketNotifier::activated, this, [this, caller, send] {
        char bytes[MostRequestBytes + 1];
        const ssize_t got =
            ::read(caller->fd, bytes,
                   static_cast<std::size_t>(MostRequestBytes + 1 - caller->said.size()));
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
            return;
        }
        if (got <= 0) {
            Drop(caller);  // gone, or the connection failed
            return;
        }
        caller->said.append(bytes, got);
        const qsizetype end = caller->said.indexOf('\n');
        if (end < 0) {
            if (caller->said.size() > MostRequestBytes) {
                Drop(caller);  // not one of ours
            }
            return;
        }
        if (caller->said.left(end + 1) != FrontRequest) {
            Drop(caller);
            return;
        }
        caller->reading->setEnabled(false);
        caller->answer = bringToFront_().toUtf8().replace('\n', ' ') + '\n';
        caller->writing = new QSocketNotifier(caller->fd, QSocketNotifier::Write, caller);
        caller->writing->setEnabled(false);
        connect(caller->writing, &QSocketNotifier::activated, this, [caller, send] {
            caller->writing->setEnabled(false);
            send();
        });
        send();
    });
}

namespace {

// Waits until fd is ready for events or the deadline passes; whether it is.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
    while (true) {
        pollfd wanted{fd, events, 0};
        const int ready = ::poll(&wanted, 1, static_cast<int>(deadline.remainingTime()));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

// A socket connected to the copy listening at native, or -1 once the deadline passed.
int ConnectBefore(const QByteArray& native, const QDeadlineTimer& deadline) {
    const std::optional<sockaddr_un> address = SocketAddress(native);
    if (!address) {
        return -1;
    }
    // A copy that has only just taken the guard opens its socket a moment later, and one
    // with a full queue takes callers again a moment later.
    while (true) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            return -1;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0) {
            return fd;
        }
        ::close(fd);
        if (deadline.hasExpired()) {
            return -1;
        }
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(20, deadline.remainingTime())));
    }
}

}  // namespace

std::optional<QString> AskRunningCopyToFront(const QString& socketPath, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    const int fd = ConnectBefore(NativePathBytes(socketPath), deadline);
    if (fd < 0) {
        return std::nullopt;
    }
    const auto closeSocket = qScopeGuard([fd] { ::close(fd); });
    QByteArray request = FrontRequest;
    while (!request.isEmpty()) {
        const ssize_t sent =
            ::send(fd, request.constData(), static_cast<std::size_t>(request.size()), MSG_NOSIGNAL);
        if (sent >= 0) {
            request.remove(0, sent);
        } else if (errno != EINTR && (errno != EAGAIN || !WaitFor(fd, POLLOUT, deadline))) {
            return std::nullopt;
        }
    }
    // The title, one line; a longer answer is no copy of ours.
    QByteArray answer;
    while (!answer.contains('\n')) {
        char bytes[256];
        const ssize_t got = ::read(fd, bytes, sizeof bytes);
        if (got > 0) {
            answer.append(bytes, got);
            if (answer.size() > MostAnswerBytes) {
                return std::nullopt;
            }
        } else if (got == 0 ||
                   (errno != EINTR && (errno != EAGAIN || !WaitFor(fd, POLLIN, deadline)))) {
            return std::nullopt;
        }
    }
    return QString::fromUtf8(answer.left(answer.indexOf('\n'))).trimmed();
}

namespace {

constexpr std::array<int, 3> EndingSignals{SIGTERM, SIGHUP, SIGINT};

int signalPipe[2] = {-1, -1};
struct sigaction formerActions[EndingSignals.size()];
bool handled[EndingSignals.size()];  // not ignored when the program started

extern "C" void WriteSignalToPipe(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    const ssize_t written = ::write(signalPipe[1], &number, 1);
    static_cast<void>(written);  // a full pipe already holds a signal to end on
    // Should the loop not get to it, the program ends all the same.
    struct sigaction end {};
    end.sa_handler = SIG_DFL;
    ::sigaction(SIGALRM, &end, nullptr);
    ::alarm(EndOnSignals::EndWithin);
    errno = saved;
}

}  // namespace

EndOnSignals::EndOnSignals(std::function<void(int)> end) : end_(std::move(end)) {
    if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        if (::read(signalPipe[0], &number, 1) == 1) {
            end_(number);
        }
    });
    struct sigaction action {};
    action.sa_handler = WriteSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
        // Ignored by whoever started it (nohup, a shell's background job): it stays so.
        ::sigaction(EndingSignals[i], nullptr, &formerActions[i]);
        handled[i] = formerActions[i].sa_handler != SIG_IGN;
        if (handled[i]) {
            ::sigaction(EndingSignals[i], &action, nullptr);
        }
    }
}

EndOnSignals::~EndOnSignals() {
    if (notifier_ == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
        if (handled[i]) {
            ::sigaction(EndingSignals[i], &formerActions[i], nullptr);
        }
    }
    ::alarm(0);
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

}  // namespace keno
