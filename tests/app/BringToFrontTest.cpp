#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "tests/app/ProgramEnvironment.h"

// Runs the real window program: a second start while a copy runs asks that copy, through
// the socket beside the lock, to bring its window to the front, and ends with status 0
// without a window of its own; the running copy keeps answering, and a copy that took
// over from one that died answers in its place.
class BringToFrontTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime_;
    QTemporaryDir home_;

    QString SocketPath() const { return runtime_.path() + "/tarlowen-keno.socket"; }

    void Start(QProcess& process) {
        process.setProcessEnvironment(
            keno::test::ProgramEnvironment(runtime_.path(), home_.path()));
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

        // Something that is not a second start is turned away and changes nothing.
        QLocalSocket stranger;
        stranger.connectToServer(SocketPath());
        QVERIFY(stranger.waitForConnected(2000));
        stranger.write(QByteArray(100, 'x'));
        stranger.waitForBytesWritten(1000);
        QVERIFY(stranger.state() == QLocalSocket::UnconnectedState ||
                stranger.waitForDisconnected(5000));
        QCOMPARE(first.state(), QProcess::Running);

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
};

QTEST_GUILESS_MAIN(BringToFrontTest)
#include "BringToFrontTest.moc"
