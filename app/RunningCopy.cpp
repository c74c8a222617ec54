// The running copy's socket (a second start brings it to the front) and clean ends on signals.
#include "app/RunningCopy.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "data/DataPath.h"
#include "data/Text.h"

namespace keno {

namespace {

using std::chrono::milliseconds;

const QByteArray FrontRequest = "front\n";

// The first wait after accepting ran out of descriptors; it doubles up to the longest.
constexpr milliseconds FirstPause{50};
constexpr milliseconds LongestPause{1000};

// Callers the kernel keeps waiting for accept, and how many are taken in one go, so that a
// stream of them never keeps the windows from painting.
constexpr int Backlog = 8;
constexpr int MostAcceptsAtOnce = 16;

QString Reason(int code) {
    return QString::fromLocal8Bit(SystemReason(code).c_str());
}

}  // namespace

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
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        error_ = path_ + ": the name is too long for a socket";
        return;
    }
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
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
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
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

void FrontDoor::MakeRoom() {
    std::erase_if(pending_, [](const QPointer<QLocalSocket>& socket) {
        return socket.isNull() || socket->state() == QLocalSocket::UnconnectedState;
    });
    while (static_cast<int>(pending_.size()) >= MostPending) {
        QLocalSocket* oldest = pending_.front();
        pending_.pop_front();
        oldest->abort();  // had its time to speak; a second start speaks at once
        oldest->deleteLater();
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
        auto* socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(client)) {
            ::close(client);
            delete socket;
            continue;
        }
        pending_.emplace_back(socket);
        Serve(socket);
    }
}

void FrontDoor::Serve(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(idleLimit_, socket, [socket] {
        socket->abort();  // said nothing, or never read the answer
        socket->deleteLater();
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > 64) {
                socket->abort();  // not one of ours
            }
            return;
        }
        if (socket->readLine(64) != FrontRequest) {
            socket->abort();
            return;
        }
        const QString title = bringToFront_();
        socket->write(title.toUtf8().replace('\n', ' ') + '\n');
        socket->flush();
        socket->disconnectFromServer();
    });
}

std::optional<QString> AskRunningCopyToFront(const QString& socketPath, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    QLocalSocket socket;
    // A copy that has only just taken the guard opens its socket a moment later.
    while (true) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
            break;
        }
        if (deadline.hasExpired()) {
            return std::nullopt;
        }
        socket.abort();
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(20, deadline.remainingTime())));
    }
    socket.write(FrontRequest);
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
        return std::nullopt;
    }
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() ||
            !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            return std::nullopt;
        }
    }
    return QString::fromUtf8(socket.readLine()).trimmed();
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
