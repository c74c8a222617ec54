// Published results downloaded over http or https, for the command line and the window alike.
//
// Each request is an HTTP/1.1 GET on a connection of its own (QTcpSocket, or QSslSocket with
// the system's certificate authorities), its answer framed by HttpResponseReader: Qt's own
// HTTP client can end a chunked body that the server cut off as if it were whole.
#include "data/WebResults.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QSslError>
#include <QSslSocket>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

#include "ProgramVersion.h"
#include "data/HistoryTransfer.h"
#include "data/HttpResponse.h"

namespace keno {

namespace {

constexpr int MaxRedirects = 5;
// How often a download looks whether it was cancelled, data or not.
constexpr int CancelCheckMs = 100;

bool IsSuccess(int status) {
    return status >= 200 && status < 300;
}

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The proxy the system's settings give for the address (http_proxy, https_proxy, no_proxy
// or the desktop's settings, as Qt reads them), as Qt's own HTTP client would take it: a
// caching proxy for http only, since https passes through a tunnel.
QNetworkProxy ProxyFor(const QUrl& url) {
    const bool https = url.scheme() == "https";
    for (const QNetworkProxy& proxy :
         QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url))) {
        switch (proxy.type()) {
            case QNetworkProxy::NoProxy:
            case QNetworkProxy::HttpProxy:
            case QNetworkProxy::Socks5Proxy:
                return proxy;
            case QNetworkProxy::HttpCachingProxy:
                if (!https) {
                    return proxy;
                }
                break;
            default:
                break;
        }
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

QByteArray BasicCredentials(const QString& user, const QString& password) {
    return "Basic " + (user + ':' + password).toUtf8().toBase64();
}

// The GET for url, with the conditions of the copy last imported; through an http proxy,
// a plain http request names the whole address.
QByteArray RequestBytes(const QUrl& url, const WebRequest& request, const QNetworkProxy* proxy) {
    QByteArray target;
    if (proxy != nullptr) {
        target = url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    } else {
        target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
        if (!target.startsWith('/')) {
            target.prepend('/');
        }
    }
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':')) {
        host = '[' + host + ']';
    }
    if (url.port() != -1) {
        host += ':' + QByteArray::number(url.port());
    }
    QByteArray out = "GET " + target + " HTTP/1.1\r\nHost: " + host +
                     "\r\nUser-Agent: tarlowen-keno/" + QByteArray(ProgramVersion) +
                     "\r\nAccept: */*\r\nAccept-Encoding: identity\r\nConnection: close\r\n";
    if (!url.userName().isEmpty()) {
        out += "Authorization: " + BasicCredentials(url.userName(), url.password()) + "\r\n";
    }
    if (proxy != nullptr && !proxy->user().isEmpty()) {
        out +=
            "Proxy-Authorization: " + BasicCredentials(proxy->user(), proxy->password()) + "\r\n";
    }
    if (!request.etag.isEmpty()) {
        out += "If-None-Match: " + request.etag + "\r\n";
    }
    if (!request.lastModified.isEmpty()) {
        out += "If-Modified-Since: " + request.lastModified + "\r\n";
    }
    return out + "\r\n";
}

// What one request came to: an answer (whole, or only its header where it is not a 2xx,
// whose body is not needed), or why not.
struct Exchange {
    enum class End { Answered, Failed, Cancelled };
    End end = End::Failed;
    QString why;
    HttpResponseReader answer{MaxResultsBytes};
};

// One GET of url on a connection of its own, in an event loop of its own (so that a window
// keeps painting meanwhile) until the answer is in, the connection fails, no data comes for
// the timeout, or the progress says stop.
Exchange Get(const QUrl& url, const WebRequest& request, const DownloadProgress& progress) {
    Exchange result;
    HttpResponseReader& answer = result.answer;
    const bool https = url.scheme() == "https";
    const QString host = url.host(QUrl::FullyEncoded);
    const quint16 port = static_cast<quint16>(url.port(https ? 443 : 80));
    QNetworkProxy proxy = ProxyFor(url);
    // Plain http through an http proxy is asked of the proxy itself; anything else goes
    // through the proxy as a tunnel (or straight to the server).
    const bool askProxy = !https && (proxy.type() == QNetworkProxy::HttpProxy ||
                                     proxy.type() == QNetworkProxy::HttpCachingProxy);
    const QByteArray get = RequestBytes(url, request, askProxy ? &proxy : nullptr);

    std::unique_ptr<QTcpSocket> socket;
    QSslSocket* tls = nullptr;
    if (https) {
        if (!QSslSocket::supportsSsl()) {
            result.why = "TLS error: this system has no TLS library for https";
            return result;
        }
        tls = new QSslSocket;
        socket.reset(tls);
    } else {
        socket = std::make_unique<QTcpSocket>();
    }
    socket->setProxy(askProxy ? QNetworkProxy(QNetworkProxy::NoProxy) : proxy);

    QEventLoop loop;
    bool over = false;
    const auto finish = [&](Exchange::End end, const QString& why = {}) {
        if (!over) {
            over = true;
            result.end = end;
            result.why = why;
            loop.quit();
        }
    };
    // The answer is in once it is whole; a redirect, 304 or an error once its header is.
    const auto read = [&] {
        const HttpResponseReader::State state = answer.Feed(socket->readAll());
        if (state == HttpResponseReader::State::Done ||
            state == HttpResponseReader::State::Failed ||
            (state == HttpResponseReader::State::Body && !IsSuccess(answer.Status()))) {
            finish(Exchange::End::Answered);
        }
    };
    QTimer idle;  // restarted by every piece of data
    idle.setSingleShot(true);
    idle.setInterval(request.timeoutSeconds * 1000);
    QTimer check;
    check.setInterval(CancelCheckMs);
    QStringList tlsErrors;

    QObject::connect(socket.get(), &QTcpSocket::readyRead, &loop, [&] {
        idle.start();
        read();
    });
    QObject::connect(
        socket.get(), &QAbstractSocket::errorOccurred, &loop,
        [&](QAbstractSocket::SocketError error) {
            if (over) {
                return;
            }
            if (error == QAbstractSocket::SslHandshakeFailedError) {
                finish(Exchange::End::Failed,
                       "TLS error: " +
                           (tlsErrors.isEmpty() ? socket->errorString() : tlsErrors.join("; ")));
                return;
            }
            answer.Feed(socket->readAll());
            const bool closed = error == QAbstractSocket::RemoteHostClosedError;
            if (!closed && answer.state() == HttpResponseReader::State::Head) {
                // Refused, not found, a proxy's refusal: the system's words say it best.
                finish(Exchange::End::Failed, socket->errorString());
                return;
            }
            // The reader says whether what came is whole: a closed connection ends only a
            // body that runs to its end, a broken one ends none.
            answer.Close(closed);
            if (!closed && answer.state() == HttpResponseReader::State::Failed) {
                finish(Exchange::End::Failed, answer.Error() + " (" + socket->errorString() + ")");
                return;
            }
            finish(Exchange::End::Answered);
        });
    QObject::connect(socket.get(), &QAbstractSocket::disconnected, &loop, [&] {
        if (!over) {
            answer.Feed(socket->readAll());
            answer.Close();
            finish(Exchange::End::Answered);
        }
    });
    if (tls != nullptr) {
        QObject::connect(tls, &QSslSocket::sslErrors, &loop, [&](const QList<QSslError>& errors) {
            for (const QSslError& error : errors) {
                tlsErrors << error.errorString();
            }
        });
        QObject::connect(tls, &QSslSocket::encrypted, &loop, [&] { socket->write(get); });
    } else {
        QObject::connect(socket.get(), &QAbstractSocket::connected, &loop,
                         [&] { socket->write(get); });
    }
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
        finish(Exchange::End::Failed, QString("no data for %1 %2")
                                          .arg(request.timeoutSeconds)
                                          .arg(request.timeoutSeconds == 1 ? "second" : "seconds"));
    });
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        const bool success = IsSuccess(answer.Status());
        if (progress && !over &&
            !progress(success ? answer.Body().size() : 0, success ? answer.Length() : -1)) {
            finish(Exchange::End::Cancelled);
        }
    });

    idle.start();
    check.start();
    if (tls != nullptr) {
        tls->connectToHostEncrypted(host, port);
    } else if (askProxy) {
        socket->connectToHost(proxy.hostName(), proxy.port());
    } else {
        socket->connectToHost(host, port);
    }
    if (!over) {
        loop.exec();
    }
    if (!over) {
        result.end = Exchange::End::Cancelled;  // the program is quitting
    }
    socket->disconnect(&loop);
    socket->abort();
    return result;
}

}  // namespace

WebDownload DownloadResults(const WebRequest& request, const DownloadProgress& progress) {
    WebDownload result;
    const QString address = request.url.toDisplayString();
    const auto fail = [&result, &address](const QString& why) {
        result.outcome = WebDownload::Outcome::Failed;
        result.body.clear();
        result.error = (address + ": " + why).toStdString();
        return result;
    };
    const auto webAddress = [](const QUrl& url) {
        const QString scheme = url.scheme().toLower();
        return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
    };
    if (!webAddress(request.url)) {
        return fail("not a web address (http:// or https://) that can be downloaded");
    }

    QUrl url = request.url;
    url.setScheme(url.scheme().toLower());
    for (int redirects = 0;; ++redirects) {
        Exchange got = Get(url, request, progress);
        if (got.end == Exchange::End::Cancelled) {
            result.outcome = WebDownload::Outcome::Cancelled;
            result.error = (address + ": the download was cancelled").toStdString();
            return result;
        }
        if (got.end == Exchange::End::Failed) {
            return fail(got.why);
        }
        HttpResponseReader& answer = got.answer;
        if (answer.state() == HttpResponseReader::State::Failed) {
            return fail(answer.fault() == HttpResponseReader::Fault::TooBig
                            ? QString::fromLatin1(QByteArrayView(TooManyResults))
                            : answer.Error());
        }
        const int status = answer.Status();
        const QByteArray location = answer.Field("Location");
        if (IsRedirect(status) && !location.isEmpty()) {
            if (redirects == MaxRedirects) {
                return fail(QString("more than %1 redirects").arg(MaxRedirects));
            }
            QUrl next = url.resolved(QUrl::fromEncoded(location));
            next.setScheme(next.scheme().toLower());
            if (!webAddress(next)) {
                return fail("redirected to " + PrintableText(location) +
                            ", which is not a web address (http:// or https://)");
            }
            // Never from https down to http.
            if (url.scheme() == "https" && next.scheme() == "http") {
                return fail("redirected from https to http, which is refused");
            }
            url = next;
            continue;
        }
        result.etag = answer.Field("ETag");
        result.lastModified = answer.Field("Last-Modified");
        if (status == 304) {
            result.outcome = WebDownload::Outcome::Unchanged;
            return result;
        }
        if (!IsSuccess(status)) {
            return fail(QString("%1 %2").arg(status).arg(answer.Reason()));
        }
        // Only the file as it is was asked for; a packed one is not read.
        const QByteArray encoding = answer.Field("Content-Encoding").trimmed();
        if (!encoding.isEmpty() && encoding.compare("identity", Qt::CaseInsensitive) != 0) {
            return fail("the server sent the file packed (" + PrintableText(encoding) +
                        "), which was not asked for");
        }
        result.outcome = WebDownload::Outcome::Received;
        result.body = answer.TakeBody();
        return result;
    }
}

}  // namespace keno
