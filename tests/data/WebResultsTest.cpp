// Downloads of published results from a server on the loopback address: each way a server
// fails gives its message, and the command line's import then leaves the data file as it was.
#include "data/WebResults.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkProxy>
#include <QProcess>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>

#include "data/DataFile.h"
#include "tests/TestHistory.h"
#include "tests/data/LocalWebServer.h"
#include "tests/data/ResultsFiles.h"

namespace keno {
namespace {

using test::LocalWebServer;
using test::WebAnswer;

// Draws 200..202, the three after a history of 200.
QByteArray ThreeDraws() {
    // Results as a server would publish them: a heading, then one line a draw. A stored history of
    // 200 ends with draw 199 on 1996-11-14, so these lines follow it without a gap; the first
    // begins 1996-11-15,67,70,3.
    std::string text = "Draw Date,Winning Numbers\n";
    for (int d = 200; d < 203; ++d) {
        std::string line = test::ResultLine(d, test::TestRecord(d));
        text += line;
    }
    return QByteArray::fromStdString(text);
}

// The ways a server fails, each at its own path.
void AnswerEveryCase(LocalWebServer& server) {
    // No answer is set for /missing.csv, which is how that path comes to give 404.
    const QByteArray body = ThreeDraws();
    server.Answer("/good.csv", {200, "OK", {}, body});
    server.Answer("/stall.csv", {200, "OK", {}, body, WebAnswer::Send::Stall});
    server.Answer("/cut.csv", {200, "OK", {}, body, WebAnswer::Send::CutOff});
    server.Answer("/chunked.csv", {200, "OK", {}, body, WebAnswer::Send::Chunked});
    server.Answer("/chunk-cut.csv", {200, "OK", {}, body, WebAnswer::Send::ChunkCut});
    server.Answer("/line-cut.csv", {200, "OK", {}, body, WebAnswer::Send::LineCut});
    server.Answer("/no-last.csv", {200, "OK", {}, body, WebAnswer::Send::NoLast});
    // Redirects to itself, so only the limit on redirects ends it.
    server.Answer("/loop", {302, "Found", {{"Location", "/loop"}}, {}});
    server.Answer("/moved", {301, "Moved Permanently", {{"Location", "/good.csv"}}, {}});
    // 70,000,000 bytes is over the limit of 64 MiB, which is 67,108,864. No body follows, so the
    // refusal has to come from the announced length, before the wait for data runs out.
    server.Answer("/big.csv",
                  {200, "OK", {{"Content-Length", "70000000"}}, {}, WebAnswer::Send::Stall});
    // This body does not end by itself, so the download must stop once too many bytes have come.
    server.Answer("/endless.csv", {200, "OK", {}, {}, WebAnswer::Send::Endless});
    // The quotes belong to the tag: HTTP writes an entity tag with them, and it must be sent back
    // in the same form.
    server.Answer("/tagged.csv", {200, "OK", {}, body, WebAnswer::Send::Whole, "\"v1\""});
}

// Each case: the path, the outcome, and the words of its message.
struct Case {
    const char* path;
    WebDownload::Outcome outcome;
    const char* words;
};

// Shared by two tests: the first checks outcome and message of each download, and the import test
// runs the program on the failed ones. A path added here needs its answer in AnswerEveryCase,
// unless 404 is what is wanted.
const Case Cases[] = {
    {"/good.csv", WebDownload::Outcome::Received, ""},
    {"/moved", WebDownload::Outcome::Received, ""},
    {"/missing.csv", WebDownload::Outcome::Failed, ": 404 Not Found"},
    {"/stall.csv", WebDownload::Outcome::Failed, ": no data for 1 second"},
    {"/cut.csv", WebDownload::Outcome::Failed, "the body was cut off after"},
    {"/chunked.csv", WebDownload::Outcome::Received, ""},
    // Cut inside a chunk, after a whole line (so the part that came reads as results), and
    // after every line but before the last chunk, which alone says the body is whole.
    {"/chunk-cut.csv", WebDownload::Outcome::Failed, "bytes, before its last chunk"},
    {"/line-cut.csv", WebDownload::Outcome::Failed, "bytes, before its last chunk"},
    {"/no-last.csv", WebDownload::Outcome::Failed, "bytes, before its last chunk"},
    {"/loop", WebDownload::Outcome::Failed, ": more than 5 redirects"},
    {"/big.csv", WebDownload::Outcome::Failed, ": more than 64 MiB, too big for a file of results"},
    {"/endless.csv", WebDownload::Outcome::Failed, ": more than 64 MiB, too big"},
};

TEST(WebResults, EachWayAServerFailsHasItsMessage) {
    LocalWebServer server;
    ASSERT_TRUE(server.Listening());
    AnswerEveryCase(server);
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.path);
        WebRequest request;
        request.url = QUrl(QString::fromLatin1(server.Url(c.path)));
        // The words expected for /stall.csv name this 1 second, so the two must change together.
        request.timeoutSeconds = 1;
        const WebDownload download = DownloadResults(request);
        EXPECT_EQ(download.outcome, c.outcome) << download.error;
        EXPECT_NE(download.error.find(c.words), std::string::npos) << download.error;
        if (c.outcome == WebDownload::Outcome::Received) {
            EXPECT_EQ(download.body, ThreeDraws());
        } else {
            // Some failures come after part of the body has arrived, as with /cut.csv; that part
            // must not be handed to the caller.
            EXPECT_TRUE(download.body.isEmpty());
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the message begins with the address that was requested.
            EXPECT_EQ(download.error.rfind(request.url.toDisplayString().toStdString(), 0), 0u)
                << "the message names the address";
        }
    }
}

TEST(WebResults, AnUnchangedFileIsNotSentAgainAndCancelStops) {
    LocalWebServer server;
    ASSERT_TRUE(server.Listening());
    AnswerEveryCase(server);
    WebRequest request;
    request.url = QUrl(QString::fromLatin1(server.Url("/tagged.csv")));
    const WebDownload first = DownloadResults(request);
    ASSERT_EQ(first.outcome, WebDownload::Outcome::Received) << first.error;
    EXPECT_EQ(first.etag, "\"v1\"");
    // Sending the tag back lets the server say that the file is the same, which gives Unchanged
    // instead of a second body.
    request.etag = first.etag;
    const WebDownload again = DownloadResults(request);
    EXPECT_EQ(again.outcome, WebDownload::Outcome::Unchanged) << again.error;
    EXPECT_TRUE(server.LastHeaders().contains("If-None-Match: \"v1\""));

    // A stalled download ends as soon as the progress says stop, not at the timeout.
    request = {};
    // Resetting the request above also dropped the tag and put the timeout back to its default.
    request.url = QUrl(QString::fromLatin1(server.Url("/stall.csv")));
    int asked = 0;
    // The callback says go on at its first and second call and stop at its third. A count of
    // exactly 3 also shows that it is not called again after it has said stop.
    const WebDownload cancelled =
        DownloadResults(request, [&asked](qint64, qint64) { return ++asked < 3; });
    EXPECT_EQ(cancelled.outcome, WebDownload::Outcome::Cancelled);
    EXPECT_EQ(asked, 3);

    // Not an address of the web.
    request.url = QUrl("ftp://127.0.0.1/x.csv");
    EXPECT_EQ(DownloadResults(request).outcome, WebDownload::Outcome::Failed);
    // The scheme is matched without regard to case, while a plain file name is no address, so the
    // import can tell the two apart.
    EXPECT_TRUE(IsWebAddress("HTTPS://example.org/a.csv"));
    EXPECT_FALSE(IsWebAddress("results.csv"));
}

// Trusts a test server's certificate while it lives, as the system's authorities would a
// real one.
class Trusting {
  public:
    // The default TLS configuration is shared by the whole process, so the old one is kept in
    // before_ and put back by the destructor. The certificate is added to a copy of it, which
    // leaves the authorities already there in place.
    explicit Trusting(const QSslCertificate& certificate)
        : before_(QSslConfiguration::defaultConfiguration()) {
        QSslConfiguration trusting = before_;
        trusting.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~Trusting() { QSslConfiguration::setDefaultConfiguration(before_); }
    // A copy would restore the configuration a second time, possibly while the other object should
    // still be in force.
    Trusting(const Trusting&) = delete;
    Trusting& operator=(const Trusting&) = delete;

  private:
    QSslConfiguration before_;
};

// A certificate nobody vouches for is refused, never ignored; once trusted, an https page
// may not send the download on to plain http.
TEST(WebResults, TlsErrorsAndAStepDownToHttpAreRefused) {
    // The TLS server needs a certificate made by openssl. Without that tool it does not listen,
    // and the test is skipped instead of failing.
    LocalWebServer secure(true);
    if (!secure.Listening()) {
        GTEST_SKIP() << "no openssl to make a certificate for the test server";
    }
    LocalWebServer plain;
    ASSERT_TRUE(plain.Listening());
    AnswerEveryCase(plain);
    AnswerEveryCase(secure);
    // The target would answer with a good body, so a failure at this path can come only from
    // refusing the step from https to http.
    secure.Answer("/to-http", {302, "Found", {{"Location", plain.Url("/good.csv")}}, {}});

    WebRequest request;
    request.url = QUrl(QString::fromLatin1(secure.Url("/good.csv")));
    // Must run before trusting is created below, since from then on the same address is accepted.
    const WebDownload untrusted = DownloadResults(request);
    EXPECT_EQ(untrusted.outcome, WebDownload::Outcome::Failed);
    EXPECT_NE(untrusted.error.find(": TLS error: "), std::string::npos) << untrusted.error;
    EXPECT_NE(untrusted.error.find("self"), std::string::npos) << untrusted.error;

    // Lives to the end of the test, so the redirect is tried with a certificate that passes and
    // its failure is not a TLS error.
    const Trusting trusting(secure.Certificate());
    const WebDownload trusted = DownloadResults(request);
    EXPECT_EQ(trusted.outcome, WebDownload::Outcome::Received) << trusted.error;
    request.url = QUrl(QString::fromLatin1(secure.Url("/to-http")));
    const WebDownload downgraded = DownloadResults(request);
    EXPECT_EQ(downgraded.outcome, WebDownload::Outcome::Failed);
    EXPECT_NE(downgraded.error.find("redirected from https to http, which is refused"),
              std::string::npos)
        << downgraded.error;
}

// Through the proxy the settings name, plain http is asked of the proxy by its whole address
// and https goes through a tunnel to the server, its certificate still checked.
TEST(WebResults, TheProxyOfTheSettingsIsUsed) {
    LocalWebServer secure(true);
    if (!secure.Listening()) {
        GTEST_SKIP() << "no openssl to make a certificate for the test server";
    }
    LocalWebServer proxy;
    ASSERT_TRUE(proxy.Listening());
    // A proxy is sent the whole address in the request line where a server gets just the path, so
    // the answer is stored under the whole address.
    const QByteArray plainAddress = QByteArray("http://") + test::ProxiedHost + "/keno.csv";
    proxy.Answer(plainAddress, {200, "OK", {}, ThreeDraws(), WebAnswer::Send::Chunked});
    // The proxy joins each tunnel to the local TLS server, whatever host the client names.
    proxy.TunnelTo(secure.Port());
    AnswerEveryCase(secure);

    // The application proxy holds for the whole process. The guard below hands the choice back to
    // the system's settings however this test ends, so later tests do not go through a proxy that
    // is gone.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", proxy.Port()));
    const auto systemProxies =
        qScopeGuard([] { QNetworkProxyFactory::setUseSystemConfiguration(true); });
    WebRequest request;
    request.url = QUrl(QString::fromLatin1(plainAddress));
    const WebDownload plain = DownloadResults(request);
    EXPECT_EQ(plain.outcome, WebDownload::Outcome::Received) << plain.error;
    EXPECT_EQ(plain.body, ThreeDraws());
    // value gives an empty entry when the list is too short, so a request that did not come
    // through the proxy fails the comparison instead of stopping the run.
    EXPECT_EQ(proxy.Requests().value(0), "GET " + plainAddress);

    request.url = QUrl(QString("https://") + test::ProxiedHost + "/good.csv");
    const WebDownload untrusted = DownloadResults(request);
    EXPECT_NE(untrusted.error.find(": TLS error: "), std::string::npos) << untrusted.error;
    const Trusting trusting(secure.Certificate());
    const WebDownload tunnelled = DownloadResults(request);
    EXPECT_EQ(tunnelled.outcome, WebDownload::Outcome::Received) << tunnelled.error;
    EXPECT_EQ(tunnelled.body, ThreeDraws());
    EXPECT_EQ(proxy.Requests().value(1), "CONNECT " + QByteArray(test::ProxiedHost) + ":443");
    // One request only: the untrusted attempt opened a tunnel but ended at the TLS handshake,
    // before it asked for anything.
    EXPECT_EQ(secure.Requests(), QList<QByteArray>{"GET /good.csv"});
}

struct ProgramRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program while this thread's event loop keeps the server answering.
ProgramRun RunServing(const QStringList& args, const QString& home, const QString& proxy = {}) {
    // The server runs on this thread, so waiting with waitForFinished would keep it from answering
    // and both sides would stand still. An event loop is run instead until the program ends or 60
    // seconds pass.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    // Proxy settings of the machine running the tests would otherwise divert the requests. Both
    // spellings are removed because the names of environment variables are case-sensitive here.
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "no_proxy", "HTTP_PROXY",
                             "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY"}) {
        env.remove(name);
    }
    if (!proxy.isEmpty()) {
        env.insert("http_proxy", proxy);
    }
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Points the program's data folder at the test's own, away from that of the user who runs the
    // tests.
    env.insert("XDG_DATA_HOME", home);
    process.setProcessEnvironment(env);
    QEventLoop loop;
    // Connected before the start so that a quick end is not missed. A program that cannot be
    // started does not emit finished; the timer then ends the wait.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    process.start(KENO_BINARY, args);
    loop.exec();
    // Still running means that the time ran out; it is killed and waited for, so that no process
    // outlives the call.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// A file that cannot be opened reads as empty, so a data file that had vanished would differ from
// its earlier bytes.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WebResults, ImportOfAnAddressWritesOnlyAWholeGoodBody) {
    LocalWebServer server;
    ASSERT_TRUE(server.Listening());
    AnswerEveryCase(server);
    LocalWebServer secure(true);
    AnswerEveryCase(secure);
    QTemporaryDir dir;
    const QString data = dir.filePath("draws.bin");
    const std::vector<std::uint8_t> block = test::MakeBlock(200);
    {
        // The block closes the file, which writes out its buffered bytes before the program opens
        // it.
        QFile file(data);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(block.data()), static_cast<qint64>(block.size()));
    }
    const QByteArray before = Read(data);
    // Nine of the shared cases fail. The address with the untrusted certificate makes a tenth
    // where openssl is available; without it the rest of the test still runs.
    std::vector<QByteArray> refused;
    for (const Case& c : Cases) {
        if (c.outcome == WebDownload::Outcome::Failed) {
            refused.push_back(server.Url(c.path));
        }
    }
    if (secure.Listening()) {
        refused.push_back(secure.Url("/good.csv"));
    }
    for (const QByteArray& url : refused) {
        SCOPED_TRACE(url.toStdString());
        const ProgramRun run =
            RunServing({"import", QString::fromLatin1(url), "--timeout", "1", "--data", data},
                       dir.filePath("home"));
        EXPECT_EQ(run.status, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(url + ": ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("; nothing was written")) << run.err.toStdString();
        // Compared after each run, so a change to the data file is pinned on the address that
        // caused it.
        EXPECT_EQ(Read(data), before);
    }
    // The good file, in chunks, through the proxy that http_proxy names.
    const QByteArray proxied = QByteArray("http://") + test::ProxiedHost + "/good.csv";
    server.Answer(proxied, {200, "OK", {}, ThreeDraws(), WebAnswer::Send::Chunked});
    // The server itself plays the proxy here: its base address goes into http_proxy, and the
    // request must reach it with the whole address.
    const ProgramRun added = RunServing({"import", QString::fromLatin1(proxied), "--data", data},
                                        dir.filePath("home"), QString::fromLatin1(server.Url("")));
    ASSERT_EQ(added.status, 0) << added.err.toStdString() << added.out.toStdString();
    EXPECT_EQ(server.Requests().back(), "GET " + proxied);
    EXPECT_TRUE(added.out.contains("added: 3 draws")) << added.out.toStdString();
    // The file must equal, byte for byte, a block built with 203 draws. Between 200 and 203 draws
    // the header's last slot goes from 18 to 21, and draw 200 takes ring slot 19 from draw 18.
    std::vector<std::uint8_t> expected = test::MakeBlock(203);
    EXPECT_EQ(Read(data), QByteArray(reinterpret_cast<const char*>(expected.data()),
                                     static_cast<qsizetype>(expected.size())));
}

}  // namespace
}  // namespace keno

// The tests need a main of their own because event loops, sockets and processes in Qt rely on an
// application object, which must exist before the first test and outlast the last one.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
