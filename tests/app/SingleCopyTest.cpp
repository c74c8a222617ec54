#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Runs the real window program: a second start while one runs ends at once with status 0
// and says why; a lock whose owner cannot be shown to be alive does not keep the program
// from starting; a data file it cannot use, or one named that is not there, is said.
class SingleCopyTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime_;
    QTemporaryDir home_;
    QTemporaryDir files_;

    QString LockPath() const { return runtime_.path() + "/tarlowen-keno.lock"; }

    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        env.insert("XDG_DATA_HOME", home_.path());
        return env;
    }

    void Start(QProcess& process, const QStringList& args = {}) {
        process.setProcessEnvironment(Environment());
        process.start(KENO_BINARY, args);
        QVERIFY(process.waitForStarted());
    }

    // Waits until the running copy holds its lock.
    void WaitForLock() {
        for (int i = 0; i < 100 && !QFile::exists(LockPath()); ++i)
            QTest::qWait(50);
        QVERIFY(QFile::exists(LockPath()));
    }

    // Waits until the process has said something containing words on stderr.
    static QByteArray WaitForError(QProcess& process, const QByteArray& words) {
        QByteArray err;
        for (int i = 0; i < 200 && !err.contains(words); ++i) {
            process.waitForReadyRead(50);
            err += process.readAllStandardError();
        }
        return err;
    }

    static void Stop(QProcess& process) {
        process.kill();
        process.waitForFinished();
    }

  private slots:
    void initTestCase() {
        QVERIFY(runtime_.isValid());
        QVERIFY(home_.isValid());
        QVERIFY(files_.isValid());
        QFile::setPermissions(runtime_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void secondCopyExitsAtOnce() {
        QProcess first;
        Start(first);
        WaitForLock();
        QTest::qWait(200);
        QCOMPARE(first.state(), QProcess::Running);

        QProcess second;
        Start(second);
        QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        const QByteArray err = second.readAllStandardError();
        QVERIFY2(err.contains("already running"), err.constData());
        QVERIFY2(err.contains(QByteArray::number(first.processId())), err.constData());
        QCOMPARE(first.state(), QProcess::Running);

        first.kill();  // dies without releasing its lock
        first.waitForFinished();

        // The lock of the dead copy is stale: a new copy starts and keeps running.
        QProcess third;
        Start(third);
        QVERIFY(!third.waitForFinished(1500));
        QCOMPARE(third.state(), QProcess::Running);
        Stop(third);
    }

    // Lock files whose owner cannot be shown to be alive once kept every start out.
    void staleLocksAreTakenOver_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty, as a crash while writing it leaves it") << QByteArray();
        QTest::newRow("garbage") << QByteArray("\x01\x02");
        QTest::newRow("a copy on another host")
            << QByteArray::number(QCoreApplication::applicationPid()) +
                   "\ntarlowen-keno\nsome-other-host\n";
    }
    void staleLocksAreTakenOver() {
        QFETCH(QByteArray, content);
        {
            QFile lock(LockPath());
            QVERIFY(lock.open(QIODevice::WriteOnly));
            QCOMPARE(lock.write(content), content.size());
        }
        QProcess copy;
        Start(copy);
        QVERIFY2(!copy.waitForFinished(3000), copy.readAllStandardError().constData());
        QCOMPARE(copy.state(), QProcess::Running);

        // It holds the lock now: the next start ends at once.
        QProcess second;
        Start(second);
        QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(second.readAllStandardError().contains("already running"));
        Stop(copy);
    }

    // A FIFO once hung the program before its window, holding the lock for ever.
    void unusableDataFileIsSaid() {
        const QString fifo = files_.filePath("fifo");
        QCOMPARE(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
        QProcess copy;
        Start(copy, {"--data", fifo});
        const QByteArray err = WaitForError(copy, "FIFO");
        QVERIFY2(err.contains(fifo.toUtf8() + ": is a FIFO"), err.constData());
        Stop(copy);  // it waits in the message box
    }

    // A data file named but not there may become a new history, but the user is told.
    void missingNamedDataFileIsSaid() {
        const QString path = files_.filePath("mistyped.bin");
        QProcess copy;
        Start(copy, {"--data", path});
        const QByteArray err = WaitForError(copy, "There is no data file");
        QVERIFY2(err.contains(path.toUtf8()), err.constData());
        QCOMPARE(copy.state(), QProcess::Running);  // the message box, then the window
        Stop(copy);
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(SingleCopyTest)
#include "SingleCopyTest.moc"
