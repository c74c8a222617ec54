#include "app/RunningCopy.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace keno {

namespace {

const QByteArray FrontRequest = "front\n";

}  // namespace

QString SocketPathForLock(const QString& lockPath) {
    QString base = lockPath;
    if (base.endsWith(".lock")) {
        base.chop(5);
    }
    return base + ".socket";
}

FrontDoor::FrontDoor(const QString& socketPath, std::function<QString()> bringToFront)
    : bringToFront_(std::move(bringToFront)) {
    // Only this user may knock (the runtime directory is the user's alone as well).
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath);  // we hold the lock: any socket there is stale
    server_.listen(socketPath);
    connect(&server_, &QLocalServer::newConnection, this, &FrontDoor::Answer);
}

void FrontDoor::Answer() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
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
}

std::optional<QString> AskRunningCopyToFront(const QString& socketPath, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
        return std::nullopt;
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

}  // namespace keno
