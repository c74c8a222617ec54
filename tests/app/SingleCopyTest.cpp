#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/DataFileLock.h"
#include "tests/CatalogGuard.h"
#include "tests/app/ProgramEnvironment.h"

// Runs the real window program: a second start while one runs ends at once with status 0
// and says why; whatever a copy that died left behind does not keep the program from
// starting; the guard never lives where others can write; a window program holds its data
// file for its whole run, in whatever session; a data file it cannot use, or one named
// that is not there, is said. Every wait ends on what it waits for.
class SingleCopyTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime_;
    QTemporaryDir home_;
    QTemporaryDir files_;

    QString GuardPath() const { return runtime_.path() + "/tarlowen-keno.lock"; }
    QString DataPath() const { return home_.path() + "/Tarlowen/tarlowen-keno/draws.bin"; }

    QProcessEnvironment Environment() const {
        return keno::test::ProgramEnvironment(runtime_.path(), home_.path());
    }

    void Start(QProcess& process, const QStringList& args = {},
               const QProcessEnvironment& env = {}) {
        process.setProcessEnvironment(env.isEmpty() ? Environment() : env);
        process.start(KENO_BINARY, args);
        QVERIFY(process.waitForStarted());
    }

    // Waits until the copy holds the lock of its data file, which it takes once it holds
    // the single-copy guard and before its window shows.
    static bool HoldsDataFile(QProcess& process, const QString& data) {
        const QString lock = keno::DataFileLock::LockPathOf(data);
        const QByteArray holder =
            "the window program, pid " + QByteArray::number(process.processId()) + "\n";
        const QDeadlineTimer deadline(10000);
        while (process.state() == QProcess::Running && !deadline.hasExpired()) {
            QFile file(lock);
            if (file.open(QIODevice::ReadOnly) && file.readAll() == holder) {
                return true;
            }
            QTest::qWait(5);
        }
        return false;
    }

    // Waits until the process has said something containing words on stderr.
    static QByteArray WaitForError(QProcess& process, const QByteArray& words) {
        process.setReadChannel(QProcess::StandardError);  // what waitForReadyRead waits on
        QByteArray err = process.readAllStandardError();
        const QDeadlineTimer deadline(10000);
        while (!err.contains(words) && !deadline.hasExpired() &&
               process.state() == QProcess::Running) {
            process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
            err += process.readAllStandardError();
        }
        return err;
    }

    // A second start ends at once, naming the copy that runs.
    void SecondStartEnds(QProcess& running) {
        QProcess second;
        Start(second);
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        const QByteArray err = second.readAllStandardError();
        QVERIFY2(err.contains("another copy is already running (process " +
                              QByteArray::number(running.processId()) + ")"),
                 err.constData());
        QCOMPARE(running.state(), QProcess::Running);
    }

    static void Stop(QProcess& process) {
        process.kill();
        process.waitForFinished();
    }

  private slots:
    void initTestCase() {
        KENO_SKIP_WITHOUT_SOUND_CATALOG();
        QVERIFY(runtime_.isValid());
        QVERIFY(home_.isValid());
        QVERIFY(files_.isValid());
        QFile::setPermissions(runtime_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void secondCopyExitsAtOnce() {
        QProcess first;
        Start(first);
        QVERIFY(HoldsDataFile(first, DataPath()));
        SecondStartEnds(first);

        first.kill();  // dies without letting go of anything
        first.waitForFinished();
        QVERIFY(QFile::exists(GuardPath()));

        // What it left binds no one: a new copy starts and holds both.
        QProcess third;
        Start(third);
        QVERIFY(HoldsDataFile(third, DataPath()));
        SecondStartEnds(third);
        Stop(third);
    }

    // What a copy that died leaves, which once kept every start out: an empty file (killed
    // before it named itself) or its own line naming a process that is gone.
    void leftoversDoNotKeepTheProgramOut_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty, as a crash while writing it leaves it") << QByteArray();
        QTest::newRow("a copy that died") << QByteArray("process 4711\n");
    }
    void leftoversDoNotKeepTheProgramOut() {
        QFETCH(QByteArray, content);
        {
            QFile lock(GuardPath());
            QVERIFY(lock.open(QIODevice::WriteOnly));
            QCOMPARE(lock.write(content), content.size());
        }
        QProcess copy;
        Start(copy);
        QVERIFY2(HoldsDataFile(copy, DataPath()), copy.readAllStandardError().constData());
        SecondStartEnds(copy);
        Stop(copy);
    }

    // A guard file that is not a regular file, or not one the program made, is refused with
    // the reason, at once, and left as it is; the program runs without the guard rather
    // than not at all.
    void aGuardThatIsNotTheProgramsIsSaid() {
        const QByteArray guard = QFile::encodeName(GuardPath());
        const auto write = [&](const QByteArray& content) {
            QFile file(GuardPath());
            return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
        };
        const struct {
            const char* name;
            std::function<bool()> make;
            const char* reason;
        } cases[] = {
            {"dangling link", [&] { return symlink("/nonexistent/x", guard.constData()) == 0; },
             "is a symbolic link, not a lock file"},
            {"FIFO", [&] { return mkfifo(guard.constData(), 0600) == 0; },
             "is a FIFO (named pipe), not a lock file"},
            {"garbage", [&] { return write("\x01\x02"); },
             "is not this program's lock file (it holds something else than the name of a "
             "holder): move it away"},
            {"an old copy's three lines", [&] { return write("4711\ntarlowen-keno\nsome-host\n"); },
             "is not this program's lock file (it holds something else than the name of a "
             "holder): move it away"},
        };
        for (const auto& c : cases) {
            QFile::remove(GuardPath());
            QVERIFY2(c.make(), c.name);
            struct stat before {};
            QCOMPARE(lstat(guard.constData(), &before), 0);
            QProcess copy;
            Start(copy);
            const QByteArray err = WaitForError(copy, "not guarding against a second window");
            QVERIFY2(err.contains(guard + " " + c.reason), err.constData());
            QVERIFY2(HoldsDataFile(copy, DataPath()), c.name);
            Stop(copy);
            struct stat after {};
            QCOMPARE(lstat(guard.constData(), &after), 0);
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_size, before.st_size);
        }
        QFile::remove(GuardPath());
    }

    // A socket path the copy cannot listen on is said with the system's reason; the copy
    // runs on.
    void aSocketThatCannotBeMadeIsSaid() {
        const QString socket = runtime_.path() + "/tarlowen-keno.socket";
        QFile::remove(socket);  // what a copy killed before left
        QVERIFY(QDir().mkdir(socket));
        QProcess copy;
        Start(copy);
        const QByteArray err = WaitForError(copy, "cannot reach this copy");
        QVERIFY2(err.contains(QFile::encodeName(socket) + ": cannot be replaced: Is a directory"),
                 err.constData());
        QCOMPARE(copy.state(), QProcess::Running);
        Stop(copy);
        QVERIFY(QDir().rmdir(socket));
    }

    // Without a runtime folder of the user's own the guard is left out, never put in a
    // folder that others can write (the temporary one, where anyone could plant it).
    void noPrivateRuntimeFolderMeansNoGuard() {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        // Qt's own fallback, <temp>/runtime-<user>, taken by something else.
        const QString user = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
        QFile blocker(temp.path() + "/runtime-" + user);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QProcessEnvironment env = Environment();
        env.remove("XDG_RUNTIME_DIR");
        env.insert("TMPDIR", temp.path());
        QProcess copy;
        Start(copy, {}, env);
        const QByteArray err = WaitForError(copy, "not guarding against a second window");
        QVERIFY2(err.contains("no runtime folder of this user's own"), err.constData());
        QVERIFY(HoldsDataFile(copy, DataPath()));
        Stop(copy);
        QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"runtime-" + user});
    }

    // Qt's note about an unset or unusable runtime folder comes once, with where the guard
    // is kept instead.
    void aRuntimeFolderNoteIsSaidOnce() {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        QVERIFY(QDir().mkdir(temp.path() + "/open"));
        QVERIFY(QFile::setPermissions(temp.path() + "/open",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther));
        const QString user = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
        const QByteArray fallback = QFile::encodeName(temp.path() + "/runtime-" + user);
        const struct {
            const char* name;
            std::optional<QString> runtime;  // nullopt: not set
            QByteArray note;
        } cases[] = {
            {"unset", std::nullopt, "XDG_RUNTIME_DIR not set"},
            {"open to others", temp.path() + "/open", "wrong permissions on runtime directory"},
        };
        for (const auto& c : cases) {
            QProcessEnvironment env = Environment();
            env.insert("TMPDIR", temp.path());
            env.remove("XDG_RUNTIME_DIR");
            if (c.runtime) {
                env.insert("XDG_RUNTIME_DIR", *c.runtime);
            }
            QProcess copy;
            Start(copy, {}, env);
            QVERIFY2(HoldsDataFile(copy, DataPath()), c.name);
            QTest::qWait(200);  // anything more it would say at start
            Stop(copy);
            const QByteArray err = copy.readAllStandardError();
            QVERIFY2(err.count(c.note) == 1, err.constData());
            QVERIFY2(err.contains("; the single-copy guard is kept in " + fallback + "\n"),
                     err.constData());
        }
    }

    // Two sessions (different runtime folders, so the guard does not meet) on one data
    // file: the second window shows the draws but cannot save them while the first has it.
    void aSecondSessionOnTheSameFileCannotSave() {
        QTemporaryDir otherRuntime;
        QVERIFY(otherRuntime.isValid());
        QProcess first;
        Start(first);
        QVERIFY(HoldsDataFile(first, DataPath()));
        QProcessEnvironment env = Environment();
        env.insert("XDG_RUNTIME_DIR", otherRuntime.path());
        QProcess second;
        Start(second, {}, env);
        const QByteArray err = WaitForError(second, "not saved in this window");
        QVERIFY2(err.contains("The draws can be looked at but not saved in this window: the "
                              "window program, pid " +
                              QByteArray::number(first.processId()) + ", holds " +
                              QFile::encodeName(DataPath())),
                 err.constData());
        QCOMPARE(second.state(), QProcess::Running);  // in its message box
        Stop(second);
        Stop(first);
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
        QVERIFY(!QFile::exists(fifo + ".lock"));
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
