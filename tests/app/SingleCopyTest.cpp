#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the real program: a second start while one runs ends at once with status 0, and a
// lock left by a copy that died does not keep the program from starting.
class SingleCopyTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime_;
    QTemporaryDir home_;

    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        env.insert("XDG_DATA_HOME", home_.path());
        return env;
    }

    void Start(QProcess& process) {
        process.setProcessEnvironment(Environment());
        process.start(KENO_BINARY, {});
        QVERIFY(process.waitForStarted());
    }

    // Waits until the running copy holds its lock.
    void WaitForLock() {
        const QString lock = runtime_.path() + "/tarlowen-keno.lock";
        for (int i = 0; i < 100 && !QFile::exists(lock); ++i)
            QTest::qWait(50);
        QVERIFY(QFile::exists(lock));
    }

  private slots:
    void initTestCase() {
        QVERIFY(runtime_.isValid());
        QVERIFY(home_.isValid());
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
        QCOMPARE(first.state(), QProcess::Running);

        first.kill();  // dies without releasing its lock
        first.waitForFinished();

        // The lock of the dead copy is stale: a new copy starts and keeps running.
        QProcess third;
        Start(third);
        QVERIFY(!third.waitForFinished(1500));
        QCOMPARE(third.state(), QProcess::Running);
        third.kill();
        third.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(SingleCopyTest)
#include "SingleCopyTest.moc"
