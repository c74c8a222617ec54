// Published results downloaded over http or https, for the command line and the window alike.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <string>

namespace keno {

// Whether an argument names a web address rather than a file: it starts http:// or https://.
bool IsWebAddress(const QString& text);

struct WebRequest {
    QUrl url;
    int timeoutSeconds = 30;  // with no data for this long, the download is given up
    // What the server said of the copy last imported: asked again, an unchanged file is not
    // sent (ETag / If-Modified-Since).
    QByteArray etag;
    QByteArray lastModified;
};

struct WebDownload {
    enum class Outcome { Received, Unchanged, Failed, Cancelled };
    Outcome outcome = Outcome::Failed;
    QByteArray body;  // the whole body, when Received
    // Why not, naming the address: «https://...: 404 Not Found».
    std::string error;
    QByteArray etag;
    QByteArray lastModified;
};

// Told the bytes received so far and the whole size (-1 while unknown); false cancels.
using DownloadProgress = std::function<bool(qint64 received, qint64 total)>;

// Downloads the body whole, or says why not: an HTTP error, no data for the timeout, a body
// cut off before its Content-Length or before its last chunk (checked here, byte by byte,
// not left to the connection's end), more than MaxResultsBytes, more than 5 redirects or one
// from https to http, any TLS error (never ignored: the system's certificate authorities).
// Goes through the proxy the system names for the address (http_proxy, https_proxy,
// no_proxy). Runs its own event loop (a QCoreApplication must exist), so a window keeps
// painting meanwhile.
WebDownload DownloadResults(const WebRequest& request, const DownloadProgress& progress = {});

}  // namespace keno
