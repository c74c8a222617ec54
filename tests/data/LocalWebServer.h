// A small HTTP (and HTTPS) server on the loopback address for the download tests: each path
// answers in one of the ways a real server fails.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace keno::test {

struct WebAnswer {
    enum class Send {
        Whole,     // the body, with its Content-Length
        Stall,     // a part of the body, then nothing, the connection left open
        CutOff,    // a part of the body under the whole Content-Length, then closed
        Chunked,   // chunked, a chunk a line, then the last chunk
        ChunkCut,  // chunked, the connection closed halfway through a chunk
        LineCut,   // chunked, a chunk a line, closed after a whole line before the last
        NoLast,    // chunked, a chunk a line, closed after them all without the last chunk
        Endless,   // chunked, 1 MiB chunks until the client goes away
    };
    WebAnswer(int code = 200, QByteArray phrase = "OK",
              QList<QPair<QByteArray, QByteArray>> fields = {}, QByteArray content = {},
              Send how = Send::Whole, QByteArray tag = {})
        : status(code),
          reason(std::move(phrase)),
          headers(std::move(fields)),
          body(std::move(content)),
          send(how),
          etag(std::move(tag)) {}

    int status;
    QByteArray reason;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    Send send;
    QByteArray etag;  // a request whose If-None-Match is this gets 304 Not Modified
};

// A host no resolver knows (.invalid is never a real name): reached only through a proxy,
// which LocalWebServer can be; the https server's certificate names it too.
inline constexpr char ProxiedHost[] = "results.invalid";

// Serves paths on 127.0.0.1 from the thread it was made on: the code under test must run an
// event loop (as a download does) for it to answer.
class LocalWebServer {
  public:
    // tls: serve https with a certificate made for 127.0.0.1 (self-signed); Certificate()
    // gives it to a client that is to trust it.
    explicit LocalWebServer(bool tls = false) {
        if (tls) {
            MakeCertificate();
            auto* server = new QSslServer;
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(certificate_);
            config.setPrivateKey(key_);
            server->setSslConfiguration(config);
            server_.reset(server);
        } else {
            server_ = std::make_unique<QTcpServer>();
        }
        QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(),
                         [this] {
                             while (QTcpSocket* socket = server_->nextPendingConnection()) {
                                 Serve(socket);
                             }
                         });
        server_->listen(QHostAddress::LocalHost);
    }

    bool Listening() const { return server_->isListening() && (!tls() || !certificate_.isNull()); }
    QByteArray Url(const QByteArray& path) const {
        return (tls() ? "https" : "http") + QByteArray("://127.0.0.1:") +
               QByteArray::number(server_->serverPort()) + path;
    }
    void Answer(const QByteArray& path, WebAnswer answer) { answers_[path] = std::move(answer); }
    const QSslCertificate& Certificate() const { return certificate_; }
    // Answers CONNECT as an http proxy does, with a tunnel to the server on this port of
    // 127.0.0.1, whatever host the client named. (As a proxy of plain http it answers the
    // whole address: Answer("http://results.invalid/a.csv", ...).)
    void TunnelTo(quint16 port) { tunnelPort_ = port; }
    quint16 Port() const { return server_->serverPort(); }
    // The request lines received, in order («GET /good.csv»), and the last one's headers.
    const QList<QByteArray>& Requests() const { return requests_; }
    const QByteArray& LastHeaders() const { return lastHeaders_; }

  private:
    bool tls() const { return dynamic_cast<QSslServer*>(server_.get()) != nullptr; }

    void MakeCertificate() {
        QTemporaryDir dir;
        QProcess openssl;
        openssl.start(
            "openssl",
            {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
             "/CN=127.0.0.1", "-addext", QString("subjectAltName=IP:127.0.0.1,DNS:") + ProxiedHost,
             "-keyout", dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
            return;
        }
        QFile cert(dir.filePath("cert.pem"));
        QFile key(dir.filePath("key.pem"));
        if (cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
            certificate_ = QSslCertificate(cert.readAll());
            key_ = QSslKey(key.readAll(), QSsl::Rsa);
        }
    }

    void Serve(QTcpSocket* socket) {
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            const qsizetype end = request->indexOf("\r\n\r\n");
            if (end < 0 || request->isEmpty()) {
                return;
            }
            const QByteArray head = request->left(end);
            request->clear();
            const QList<QByteArray> lines = head.split('\n');
            const QList<QByteArray> first = lines.front().trimmed().split(' ');
            const QByteArray path = first.size() > 1 ? first[1] : QByteArray("/");
            requests_ << first.value(0) + " " + path;
            lastHeaders_ = head;
            if (first.value(0) == "CONNECT" && tunnelPort_ != 0) {
                Tunnel(socket);
            } else {
                Respond(socket, path, head);
            }
        });
    }

    void Respond(QTcpSocket* socket, const QByteArray& path, const QByteArray& head) {
        const auto found = answers_.find(path);
        WebAnswer answer =
            found != answers_.end() ? *found : WebAnswer{404, "Not Found", {}, "no such page\n"};
        if (!answer.etag.isEmpty() && head.contains("If-None-Match: " + answer.etag)) {
            answer = WebAnswer{304, "Not Modified", {{"ETag", answer.etag}}, {}};
        } else if (!answer.etag.isEmpty()) {
            answer.headers << qMakePair(QByteArray("ETag"), answer.etag);
        }
        QByteArray out =
            "HTTP/1.1 " + QByteArray::number(answer.status) + " " + answer.reason + "\r\n";
        for (const auto& [name, value] : answer.headers) {
            out += name + ": " + value + "\r\n";
        }
        const bool chunked =
            answer.send == WebAnswer::Send::Chunked || answer.send == WebAnswer::Send::ChunkCut ||
            answer.send == WebAnswer::Send::LineCut || answer.send == WebAnswer::Send::NoLast ||
            answer.send == WebAnswer::Send::Endless;
        const bool sized =
            std::any_of(answer.headers.begin(), answer.headers.end(), [](const auto& field) {
                return field.first.compare("Content-Length", Qt::CaseInsensitive) == 0;
            });
        if (chunked) {
            out += "Transfer-Encoding: chunked\r\n";
        } else if (!sized) {
            out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        }
        out += "\r\n";
        const QByteArray half = answer.body.left(answer.body.size() / 2);
        // The body as chunks of one line each, line ends kept.
        QByteArray lines;
        QByteArray allButLast;
        for (qsizetype at = 0; at < answer.body.size();) {
            const qsizetype end = answer.body.indexOf('\n', at);
            const qsizetype next = end < 0 ? answer.body.size() : end + 1;
            allButLast = lines;
            lines += QByteArray::number(next - at, 16) + "\r\n" + answer.body.mid(at, next - at) +
                     "\r\n";
            at = next;
        }
        switch (answer.send) {
            case WebAnswer::Send::Whole:
                socket->write(out + answer.body);
                break;
            case WebAnswer::Send::Stall:
                socket->write(out + half);
                break;
            case WebAnswer::Send::CutOff:
                socket->write(out + half);
                CloseSoon(socket);
                break;
            case WebAnswer::Send::Chunked:
                socket->write(out + lines + "0\r\n\r\n");
                break;
            case WebAnswer::Send::ChunkCut:
                // One chunk announced whole, half of it sent.
                socket->write(out + QByteArray::number(answer.body.size(), 16) + "\r\n" + half);
                CloseSoon(socket);
                break;
            case WebAnswer::Send::LineCut:
                socket->write(out + allButLast);
                CloseSoon(socket);
                break;
            case WebAnswer::Send::NoLast:
                socket->write(out + lines);
                CloseSoon(socket);
                break;
            case WebAnswer::Send::Endless: {
                socket->write(out);
                const QByteArray chunk(1024 * 1024, '7');
                QPointer<QTcpSocket> guarded(socket);
                auto* pump = new QTimer(socket);
                QObject::connect(pump, &QTimer::timeout, socket, [guarded, chunk] {
                    // Bounded: 80 MiB at most, well past what a download takes.
                    if (guarded && guarded->bytesToWrite() < 4 * chunk.size() &&
                        guarded->property("sent").toInt() < 80) {
                        guarded->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk +
                                       "\r\n");
                        guarded->setProperty("sent", guarded->property("sent").toInt() + 1);
                    }
                });
                pump->start(1);
                break;
            }
        }
    }

    void Tunnel(QTcpSocket* client) {
        QObject::disconnect(client, &QTcpSocket::readyRead, nullptr, nullptr);
        auto* server = new QTcpSocket(client);
        QObject::connect(server, &QTcpSocket::connected, client, [client] {
            client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        });
        QObject::connect(server, &QTcpSocket::readyRead, client,
                         [client, server] { client->write(server->readAll()); });
        QObject::connect(client, &QTcpSocket::readyRead, server,
                         [client, server] { server->write(client->readAll()); });
        QObject::connect(server, &QTcpSocket::disconnected, client,
                         [client] { client->disconnectFromHost(); });
        QObject::connect(client, &QTcpSocket::disconnected, server,
                         [server] { server->disconnectFromHost(); });
        server->connectToHost(QHostAddress::LocalHost, tunnelPort_);
    }

    // The connection closes once the client has read what came, as a server that fails
    // mid-body closes it: not in the same read as the data.
    static void CloseSoon(QTcpSocket* socket) {
        socket->flush();
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(200, socket, [guarded] {
            if (guarded) {
                guarded->disconnectFromHost();
            }
        });
    }

    std::unique_ptr<QTcpServer> server_;
    QSslCertificate certificate_;
    QSslKey key_;
    QMap<QByteArray, WebAnswer> answers_;
    QList<QByteArray> requests_;
    QByteArray lastHeaders_;
    quint16 tunnelPort_ = 0;
};

}  // namespace keno::test
