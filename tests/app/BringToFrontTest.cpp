#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <csignal>
#include <cstring>

#include "tests/CatalogGuard.h"
#include "tests/app/ProgramEnvironment.h"

// Runs the real window program: a second start while a copy runs asks that copy, through
// the socket beside the lock, to bring its window to the front, and ends with status 0
// without a window of its own; the running copy keeps answering, also after callers that
// never speak used up its descriptors, and a copy that took over from one that died
// answers in its place. A signal to end is a clean end.
class BringToFrontTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime_;
    QTemporaryDir home_;

    QString SocketPath() const { return runtime_.path() + "/tarlowen-keno.socket"; }

    void Start(QProcess& process, rlim_t descriptors = 0) {
        process.setProcessEnvironment(
            keno::test::ProgramEnvironment(runtime_.path(), home_.path()));
        if (descriptors > 0) {
            process.setChildProcessModifier([descriptors] {
                const rlimit limit{descriptors, descriptors};
                setrlimit(RLIMIT_NOFILE, &limit);
            });
        }
        process.start(KENO_BINARY, {});
        QVERIFY(process.waitForStarted());
    }

    // Waits until a running copy answers on its socket.
    bool WaitForListener() {
        for (int i = 0; i < 200; ++i) {
            QLocalSocket probe;
            probe.connectToServer(SocketPath());
            if (probe.waitForConnected(50)) {
                probe.abort();
                return true;
            }
            QTest::qWait(25);
        }
        return false;
    }

    // Whether a second start reached the running copy, with what it said.
    bool SecondStartReached(QByteArray* err) {
        QProcess second;
        Start(second);
        if (!second.waitForFinished(10000)) {
            second.kill();
            second.waitForFinished();
        }
        *err = second.readAllStandardError();
        return second.exitCode() == 0 && err->contains("to the front");
    }

    // A second start: it must end by itself, at once, having reached the running copy.
    void SecondStartBringsTheRunningCopyForward() {
        QProcess second;
        Start(second);
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        const QByteArray err = second.readAllStandardError();
        QVERIFY2(
            err.contains("brought its window \"Tarlowen 'Keno' Lottery Analyzer\" to the front"),
            err.constData());
    }

  private slots:
    void initTestCase() {
        KENO_SKIP_WITHOUT_SOUND_CATALOG();
        QVERIFY(runtime_.isValid());
        QVERIFY(home_.isValid());
        QFile::setPermissions(runtime_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void secondStartsRaiseTheRunningCopy() {
        QProcess first;
        Start(first);
        QVERIFY(WaitForListener());
        SecondStartBringsTheRunningCopyForward();
        SecondStartBringsTheRunningCopyForward();  // it keeps answering
        QCOMPARE(first.state(), QProcess::Running);

        // The running copy has the window system's libraries mapped but no network library:
        // its socket is a plain one, and only a download loads Qt Network.
        QFile maps(QString("/proc/%1/maps").arg(first.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(mapped.contains("/libQt6Widgets.so"));
        QVERIFY(!mapped.contains("/libQt6Network.so"));
        QVERIFY(!mapped.contains("/tarlowen-keno-web.so"));

        // Something that is not a second start is turned away and changes nothing.
        QLocalSocket stranger;
        stranger.connectToServer(SocketPath());
        QVERIFY(stranger.waitForConnected(2000));
        stranger.write(QByteArray(100, 'x'));
        stranger.waitForBytesWritten(1000);
        QVERIFY(stranger.state() == QLocalSocket::UnconnectedState ||
                stranger.waitForDisconnected(5000));
        QCOMPARE(first.state(), QProcess::Running);
        // One that says nothing is let go after a few seconds.
        QLocalSocket silent;
        silent.connectToServer(SocketPath());
        QVERIFY(silent.waitForConnected(2000));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(silent.waitForDisconnected(10000));
        QVERIFY2(clock.elapsed() >= 900, "dropped only once it has had time to speak");

        // A copy that dies leaves its lock and socket; the next copy takes both over.
        first.kill();
        first.waitForFinished();
        QVERIFY(QFile::exists(SocketPath()));
        QProcess next;
        Start(next);
        QVERIFY(WaitForListener());
        QTest::qWait(200);
        QCOMPARE(next.state(), QProcess::Running);
        SecondStartBringsTheRunningCopyForward();
        QCOMPARE(next.state(), QProcess::Running);
        next.kill();
        next.waitForFinished();
    }

    // Callers that connect and never speak once used up every descriptor, and the copy
    // never answered again. Now, once they are gone, a second start reaches it as before.
    void descriptorsRunningOutDoNotShutTheDoor() {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizers' runtime opens a pipe to check each member call; with no descriptor
        // left it takes every object for a bad one, which is what this test brings about.
        QSKIP("needs descriptors the sanitizers' runtime would lack");
#endif
        QProcess first;
        Start(first, 60);
        QVERIFY(WaitForListener());
        std::vector<std::unique_ptr<QLocalSocket>> callers;
        for (int i = 0; i < 100; ++i) {
            callers.push_back(std::make_unique<QLocalSocket>());
            callers.back()->connectToServer(SocketPath());
        }
        QTest::qWait(1000);  // the copy accepts until no descriptor is left
        QCOMPARE(first.state(), QProcess::Running);
        callers.clear();
        QByteArray err;
        bool reached = false;
        QElapsedTimer clock;
        clock.start();
        while (!reached && clock.elapsed() < 15000) {
            reached = SecondStartReached(&err);
        }
        QVERIFY2(reached, err.constData());
        SecondStartBringsTheRunningCopyForward();
        first.kill();
        first.waitForFinished();
    }

    // A flood of callers that connect and never speak, all of them kept open, once left the
    // copy holding every descriptor it could have, deaf to a second start and to SIGTERM.
    // Now it holds a few of them at a time, a second start reaches it while the flood
    // stands, and SIGTERM ends it as ever.
    void aFloodOfSilentCallersShutsNothing() {
        QProcess first;
        Start(first, 256);
        QVERIFY(WaitForListener());
        const auto descriptors = [&first] {
            return QDir(QString("/proc/%1/fd").arg(first.processId()))
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                .size();
        };
        SecondStartBringsTheRunningCopyForward();  // its window is there: all it opens is
        QTest::qWait(200);
        const qsizetype before = descriptors();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(SocketPath());
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        std::vector<int> callers;
        int connected = 0;
        for (int i = 0; i < 600; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            QVERIFY(fd >= 0);
            callers.push_back(fd);
            connected +=
                ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            if (i % 50 == 0) {
                QTest::qWait(20);  // the copy takes them as they come
            }
        }
        QVERIFY2(connected > 100, qPrintable(QString::number(connected)));
        QTest::qWait(300);
        QVERIFY2(descriptors() <= before + 4,
                 qPrintable(QString("%1 open, %2 before").arg(descriptors()).arg(before)));
        SecondStartBringsTheRunningCopyForward();
        QCOMPARE(::kill(static_cast<pid_t>(first.processId()), SIGTERM), 0);
        QVERIFY(first.waitForFinished(10000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
        for (const int fd : callers) {
            ::close(fd);
        }
    }

    // SIGTERM, SIGHUP and SIGINT end the program with status 0, as a quit does: its
    // socket, its guard and its data file's lock are gone.
    void signalsToEndAreACleanEnd_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void signalsToEndAreACleanEnd() {
        QFETCH(int, signal);
        QProcess copy;
        Start(copy);
        QVERIFY(WaitForListener());
        QCOMPARE(::kill(static_cast<pid_t>(copy.processId()), signal), 0);
        QVERIFY(copy.waitForFinished(10000));
        QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy.exitCode(), 0);
        QVERIFY(!QFile::exists(SocketPath()));
        QVERIFY(!QFile::exists(runtime_.path() + "/tarlowen-keno.lock"));
        QVERIFY(!QFile::exists(home_.path() + "/Tarlowen/tarlowen-keno/draws.bin.lock"));
    }

    // A signal ignored by whoever started the program (nohup, a background job) stays
    // ignored: SIGHUP once ended a copy started with nohup.
    void anIgnoredSignalStaysIgnored() {
        QProcess copy;
        copy.setProcessEnvironment(keno::test::ProgramEnvironment(runtime_.path(), home_.path()));
        copy.setChildProcessModifier([] { ::signal(SIGHUP, SIG_IGN); });
        copy.start(KENO_BINARY, {});
        QVERIFY(copy.waitForStarted());
        QVERIFY(WaitForListener());
        QCOMPARE(::kill(static_cast<pid_t>(copy.processId()), SIGHUP), 0);
        QVERIFY(!copy.waitForFinished(1000));
        SecondStartBringsTheRunningCopyForward();
        QCOMPARE(::kill(static_cast<pid_t>(copy.processId()), SIGTERM), 0);
        QVERIFY(copy.waitForFinished(10000));
        QCOMPARE(copy.exitCode(), 0);
    }

    // A copy that holds the guard but does not answer (here, stopped) helps no one: a
    // second start waits for it, says so and starts all the same.
    void aCopyThatDoesNotAnswerDoesNotKeepTheNextOut() {
        QProcess stuck;
        Start(stuck);
        QVERIFY(WaitForListener());
        QCOMPARE(::kill(static_cast<pid_t>(stuck.processId()), SIGSTOP), 0);
        QProcess second;
        Start(second);
        second.setReadChannel(QProcess::StandardError);
        QByteArray err;
        QElapsedTimer clock;
        clock.start();
        while (!err.contains("starts all the same") && clock.elapsed() < 15000) {
            second.waitForReadyRead(500);
            err += second.readAllStandardError();
        }
        QVERIFY2(err.contains("another copy is already running (process " +
                              QByteArray::number(stuck.processId()) +
                              ") but does not answer; this one starts all the same"),
                 err.constData());
        QVERIFY(!second.waitForFinished(500));  // it runs
        second.kill();
        second.waitForFinished();
        ::kill(static_cast<pid_t>(stuck.processId()), SIGCONT);
        stuck.kill();
        stuck.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(BringToFrontTest)
#include "BringToFrontTest.moc"
