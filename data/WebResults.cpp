// Published results downloaded over http or https, for the command line and the window alike.
#include "data/WebResults.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QStringList>
#include <QTimer>

#include "ProgramVersion.h"
#include "data/HistoryTransfer.h"

namespace keno {

namespace {

constexpr int MaxRedirects = 5;
// How often a download looks whether it was cancelled, data or not.
constexpr int CancelCheckMs = 100;

}  // namespace

bool IsWebAddress(const QString& text) {
    return text.startsWith("http://", Qt::CaseInsensitive) ||
           text.startsWith("https://", Qt::CaseInsensitive);
}

WebDownload DownloadResults(const WebRequest& request, const DownloadProgress& progress) {
    WebDownload result;
    const QString address = request.url.toDisplayString();
    const auto fail = [&result, &address](const QString& why) {
        result.outcome = WebDownload::Outcome::Failed;
        result.body.clear();
        result.error = (address + ": " + why).toStdString();
        return result;
    };
    const QString scheme = request.url.scheme().toLower();
    if (!request.url.isValid() || (scheme != "http" && scheme != "https") ||
        request.url.host().isEmpty()) {
        return fail("not a web address (http:// or https://) that can be downloaded");
    }

    QNetworkAccessManager manager;
    QNetworkRequest get(request.url);
    // Redirects are followed, a few, and never from https down to http.
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::NoLessSafeRedirectPolicy);
    get.setMaximumRedirectsAllowed(MaxRedirects);
    get.setHeader(QNetworkRequest::UserAgentHeader,
                  QByteArray("tarlowen-keno/") + QByteArray(ProgramVersion));
    if (!request.etag.isEmpty()) {
        get.setRawHeader("If-None-Match", request.etag);
    }
    if (!request.lastModified.isEmpty()) {
        get.setRawHeader("If-Modified-Since", request.lastModified);
    }
    QNetworkReply* reply = manager.get(get);

    QEventLoop loop;
    QTimer idle;  // restarted by every piece of data
    idle.setSingleShot(true);
    idle.setInterval(request.timeoutSeconds * 1000);
    QTimer check;
    check.setInterval(CancelCheckMs);
    bool timedOut = false;
    bool tooBig = false;
    bool cancelled = false;
    qint64 total = -1;
    QStringList tlsErrors;
    QByteArray& body = result.body;
    const auto stop = [&reply](bool& why) {
        why = true;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [&tlsErrors](const QList<QSslError>& errors) {
                         for (const QSslError& error : errors) {
                             tlsErrors << error.errorString();
                         }
                     });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > MaxResultsBytes) {
            stop(tooBig);
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        idle.start();
        body += reply->readAll();
        if (body.size() > MaxResultsBytes) {
            stop(tooBig);
        }
    });
    // What came before a redirect is not the body, nor its length the body's.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl&) {
        body.clear();
        total = -1;
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [&](qint64, qint64 size) { total = size; });
    QObject::connect(&check, &QTimer::timeout, reply, [&] {
        if (progress && !cancelled && !progress(body.size(), total)) {
            stop(cancelled);
        }
    });
    QObject::connect(&idle, &QTimer::timeout, reply, [&] { stop(timedOut); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start();
    check.start();
    if (!reply->isFinished()) {
        loop.exec();
    }
    if (!tooBig && !timedOut && !cancelled) {
        body += reply->readAll();
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    result.etag = reply->rawHeader("ETag");
    result.lastModified = reply->rawHeader("Last-Modified");
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    const bool encoded = !reply->rawHeader("Content-Encoding").isEmpty();
    reply->deleteLater();

    if (cancelled) {
        result.outcome = WebDownload::Outcome::Cancelled;
        result.body.clear();
        result.error = (address + ": the download was cancelled").toStdString();
        return result;
    }
    if (tooBig) {
        return fail("more than 64 MiB, too big for a file of results");
    }
    if (timedOut) {
        return fail(QString("no data for %1 %2")
                        .arg(request.timeoutSeconds)
                        .arg(request.timeoutSeconds == 1 ? "second" : "seconds"));
    }
    switch (error) {
        case QNetworkReply::NoError:
            break;
        case QNetworkReply::TooManyRedirectsError:
            return fail(QString("more than %1 redirects").arg(MaxRedirects));
        case QNetworkReply::InsecureRedirectError:
            return fail("redirected from https to http, which is refused");
        case QNetworkReply::SslHandshakeFailedError:
            return fail("TLS error: " + (tlsErrors.isEmpty() ? errorText : tlsErrors.join("; ")));
        default:
            if (status >= 400) {
                return fail(QString("%1 %2").arg(status).arg(reason));
            }
            if (status >= 200 && status < 300) {
                return fail(QString("the body was cut off after %1 bytes (%2)")
                                .arg(body.size())
                                .arg(errorText));
            }
            return fail(errorText);
    }
    if (status == 304) {
        result.outcome = WebDownload::Outcome::Unchanged;
        result.body.clear();
        return result;
    }
    if (status < 200 || status >= 300) {
        return fail(QString("%1 %2").arg(status).arg(reason));
    }
    // The length the last response announced (its Content-Length; after a redirect, the
    // header at hand may still be the redirect's). A compressed body is unpacked: its length
    // is no longer the header's.
    if (total > 0 && !encoded && body.size() != total) {
        return fail(
            QString("the body was cut off after %1 of %2 bytes").arg(body.size()).arg(total));
    }
    result.outcome = WebDownload::Outcome::Received;
    return result;
}

}  // namespace keno
