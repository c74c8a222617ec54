// Runs the program's import, export, add and check subcommands on data files made here.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <numeric>

#include "data/DataFile.h"
#include "data/HistoryBuild.h"
#include "data/PublishedResults.h"
#include "tests/TestHistory.h"
#include "tests/data/ResultsFiles.h"

namespace keno {
namespace {

using test::MakeBlock;
using test::TestRecord;

// Each test builds data files, result files, FIFOs or lock files in its own temporary folders,
// starts the real binary named by KENO_BINARY, and judges it by exit status, printed text and the
// bytes left on disk. The fixture supplies the environment, the runner and the file helpers.
// Expected contents come from the project's own data code, such as MakeBlock, TestRecord and
// DrawStore, so a wrong save shows up as a byte difference. Most runs go through Run or RunIn,
// which return this record; tests that need timing, signals or several processes at once drive
// QProcess themselves.
struct ProgramRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The two temporary folders are members, so each test gets fresh ones and they are deleted after
// it. Helpers that use ASSERT_ must return void, and such a failure leaves only the helper: a test
// that has to stop there wraps the call in ASSERT_NO_FATAL_FAILURE.
class HistoryCommandsTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so no test goes on without its
    // folders.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(runtime_.isValid());
        // The XDG base directory rules ask for a runtime folder that only its owner can enter, and
        // Qt warns on stderr about other permissions. Some tests compare stderr exactly, so such a
        // warning would make them fail.
        QFile::setPermissions(runtime_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Starts from the caller's environment, so PATH and library settings survive, then redirects
    // what could reach the user's own files. Tests change the returned copy to play another
    // session.
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");  // the subcommands need no display
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // The default data file is looked for under this folder, which no test creates. A run
        // without --data therefore finds no file and uses the built-in draws, and the developer's
        // own history stays out of the tests.
        env.insert("XDG_DATA_HOME", dir_.filePath("home"));
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        return env;
    }

    ProgramRun Run(const QStringList& args, const QByteArray& input = {}) const {
        return RunIn(Environment(), KENO_BINARY, args, input);
    }
    // Takes the environment and the program apart from the fixture, so that the same steps serve a
    // foreign session or a /bin/sh script that wraps the binary.
    static ProgramRun RunIn(const QProcessEnvironment& env, const QString& program,
                            const QStringList& args, const QByteArray& input = {}) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, args);
        // The input is buffered by QProcess and goes out while waitForFinished runs, as there is
        // no event loop here. The same wait collects stdout and stderr, so a long output does not
        // block the program on a full pipe.
        process.write(input);
        // Closes the program's standard input once the buffered bytes are written. Without it, a
        // subcommand that reads "-" to its end would wait until the timeout.
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return ProgramRun{process.exitCode(), process.readAllStandardOutput(),
                          process.readAllStandardError()};
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // A data file of the given draws, TestRecord(d) for draw d.
    QString DataFile(const QString& name, int drawCount) const {
        // This function returns a value and so cannot hold an ASSERT_ itself; the check that the
        // file opens sits in the void helper WriteBytes.
        const QString path = Path(name);
        WriteBytes(path, MakeBlock(drawCount));
        return path;
    }

    static void WriteBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }

    static void WriteText(const QString& path, const std::string& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    // A file that cannot be opened reads as empty, the same as an empty file. StartWindow relies
    // on this while it polls for a lock file that does not exist yet.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Refuses a missing file and also checks fromFile, so a fallback to other draws cannot pass
    // for the saved ones. On failure the test is marked failed but goes on with an empty store, as
    // EXPECT_ does not return.
    static DrawStore Load(const QString& path) {
        StoreError error;
        std::optional<LoadedStore> loaded = LoadDataFile(path, MissingDataFile::Refuse, &error);
        EXPECT_TRUE(loaded && loaded->fromFile) << error.message;
        return loaded ? loaded->store : DrawStore{};
    }

    static QString Fixture(const char* name) { return QString(KENO_FIXTURES) + "/" + name; }

    // Starts the window program on data and waits until it holds the data file's lock,
    // which its lock file then says.
    static void StartWindow(QProcess& window, const QProcessEnvironment& env, const QString& data) {
        window.setProcessEnvironment(env);
        window.start(KENO_BINARY, {"--data", data});
        ASSERT_TRUE(window.waitForStarted());
        // The pid is part of the expected text, so a lock file left by some other process does not
        // count as this window being ready. It can be read only after the start.
        const QByteArray holder =
            "the window program, pid " + QByteArray::number(window.processId());
        const QDeadlineTimer deadline(10000);
        // Polls every 5 ms for up to 10 seconds and gives up early if the program has ended. The
        // loop may stop for any of the three reasons, so the lock file is read once more below to
        // decide.
        while (!Read(data + ".lock").startsWith(holder) && !deadline.hasExpired() &&
               window.state() == QProcess::Running) {
            QThread::msleep(5);
        }
        ASSERT_TRUE(Read(data + ".lock").startsWith(holder))
            << window.readAllStandardError().toStdString();
    }

    QTemporaryDir dir_;
    QTemporaryDir runtime_;
};

// Keeps the record's own order, one argument per number, as `add` takes them on its command line.
QStringList NumberArgs(const DrawRecord& record) {
    QStringList args;
    for (std::uint8_t n : record) {
        args << QString::number(n);
    }
    return args;
}

TEST_F(HistoryCommandsTest, ImportAddsTheNewDrawsAsIfSavedOneByOne) {
    const QString data = DataFile("draws.bin", 200);
    const ProgramRun run = Run(
        {"import", Fixture("published_multiplier.csv"), "--data", data, "--date-format", "MDY"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString() << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("added: 3 draws\n  lines 2..4: 1996-11-17 .. 1996-11-15"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("already present: 1 draw\n  line 5: 1996-11-14 (draw 199)"));
    EXPECT_TRUE(run.out.contains("skipped columns: \"Multiplier\""));
    EXPECT_TRUE(run.out.contains("the history now ends on 1996-11-17 (draw 202)"));

    // Builds the expected file by the single-draw path: three WithDraw calls, each on the store
    // the last one returned. Comparing the whole file then covers everything that is saved with a
    // draw, and not just the draws.
    DrawStore expected = *DrawStore::FromBytes(MakeBlock(200), nullptr);
    for (int d = 200; d < 203; ++d) {
        DrawRecord record = TestRecord(d);
        // The import is expected to store a draw's numbers in ascending order, so the expected
        // record is sorted before it is added.
        std::sort(record.begin(), record.end());
        expected = *expected.WithDraw(NewDrawPosition, record, nullptr);
    }
    const std::vector<std::uint8_t> bytes = expected.ToBytes();
    EXPECT_EQ(Read(data), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<qsizetype>(bytes.size())));

    // The same file again: everything is present, nothing is written.
    const ProgramRun again = Run(
        {"import", Fixture("published_multiplier.csv"), "--data", data, "--date-format", "MDY"});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains("already present: 4 draws"));
    EXPECT_TRUE(again.out.contains("Nothing to add"));
}

TEST_F(HistoryCommandsTest, NothingIsWrittenOnAnErrorAConflictOrADryRun) {
    const QString data = DataFile("draws.bin", 200);
    const QByteArray before = Read(data);
    const QString conflict = Path("conflict.csv");
    {
        // The enclosing block ends the file's life, which flushes and closes it before the program
        // reads it.
        QFile file(conflict);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "1996-11-14,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"
            "1996-11-15,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n");
    }
    // Status 1 stands for input that was read but cannot be used, 2 for a wrong command line. A
    // dry run follows the same rule: 0 with three draws to add, 1 when the file has errors.
    const struct {
        QStringList args;
        int status;
        const char* words;
    } cases[] = {
        {{"import", Fixture("bad_lines.csv")}, 1, "  line 5 (1996-11-18): number 71 is outside"},
        {{"import", conflict}, 1, "conflicts: 1\n  line 1 (1996-11-14): stored as"},
        {{"import", Fixture("comma_fields.csv"), "--dry-run"}, 0, "to add: 3 draws"},
        {{"import", Fixture("bad_lines.csv"), "--dry-run"}, 1, "errors: 12"},
        {{"import", Fixture("comma_fields.csv"), "--replace"},
         1,
         "a new history must start on 1996-04-29"},
        {{"import", Path("missing.csv")}, 1, ""},
        {{"import", Fixture("comma_fields.csv"), "--date-format", "YMD"}, 2, ""},
        {{"import", Fixture("comma_fields.csv"), "--delimiter", "|"}, 2, ""},
        {{"import"}, 2, ""},
    };
    for (const auto& c : cases) {
        // The data file is appended here so that each case runs on the same one. That works
        // because none of them may change it, which the last check of the loop confirms before the
        // next case starts.
        const ProgramRun run = Run(QStringList(c.args) << "--data" << data);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString() << "\n"
                                        << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(c.words)) << run.out.toStdString();
        EXPECT_EQ(Read(data), before) << c.args.join(' ').toStdString();
    }
    // Runs the conflict again to check the other stream: the summary goes to stderr, and the
    // report on stdout names the option that would overwrite the stored draw.
    const ProgramRun run = Run({"import", conflict, "--data", data});
    EXPECT_TRUE(run.err.contains("nothing written: 0 errors, 1 conflict")) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("--replace"));
}

TEST_F(HistoryCommandsTest, ExportThenReplaceGivesTheSameDataFile) {
    // A history with a draw added by `add`, across slot 182 into the next wrap.
    const QString data = DataFile("draws.bin", 364);
    ASSERT_EQ(Run(QStringList{"add"} << NumberArgs(TestRecord(364)) << "--data" << data).status, 0);
    const QString csv = Path("history.csv");
    const ProgramRun exported = Run({"export", csv, "--data", data});
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    const QByteArray text = Read(csv);
    EXPECT_TRUE(text.startsWith("date,n1,n2,n3,"));
    // One header line and 365 draws, each ended by a newline.
    EXPECT_EQ(text.count('\n'), 366);
    // Standard output gives the same text.
    EXPECT_EQ(Run({"export", "-", "--data", data}).out, text);

    // Never over the data file, under any name; a named data file must be there to read.
    const QByteArray stored = Read(data);
    // The second name reaches the same file through "/./", so comparing the two paths as plain
    // text would miss it.
    for (const QString& target : {data, dir_.path() + "/./draws.bin"}) {
        const ProgramRun refused = Run({"export", target, "--data", data});
        EXPECT_EQ(refused.status, 2) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains("is the data file")) << refused.err.toStdString();
    }
    EXPECT_EQ(Read(data), stored);
    // A data file that is named but absent is an error and not a reason to use the built-in draws.
    // The export must fail before it touches its target, so the CSV from the earlier run is
    // compared again below.
    EXPECT_EQ(Run({"export", csv, "--data", Path("missing.bin")}).status, 1);
    EXPECT_EQ(Run({"check", "5", "--data", Path("missing.bin")}).status, 1);
    EXPECT_EQ(Read(csv), text);

    const QString copy = Path("copy.bin");
    // With --replace the target need not exist: copy.bin is created from the CSV alone. Equal
    // bytes show that the text carries all that is needed to rebuild the file, the wrapped ring
    // included.
    const ProgramRun imported = Run({"import", csv, "--replace", "--data", copy});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString() << imported.out.toStdString();
    EXPECT_EQ(Read(copy), Read(data));

    // Standard input, and the built-in draws (one stored out of order) into a new file.
    // With no file yet at the default place the program runs on its built-in draws.
    const QByteArray builtIn = Run({"export", "-"}).out;
    const QString fresh = Path("fresh.bin");
    // Feeds the exported text back through standard input, so both "-" forms are used in one round
    // trip. The result must match the built-in bytes exactly.
    ASSERT_EQ(Run({"import", "-", "--replace", "--data", fresh}, builtIn).status, 0);
    const auto bytes = DrawStore::BuiltInBytes();
    EXPECT_EQ(Read(fresh), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                      static_cast<qsizetype>(bytes.size())));
}

// Without --date-format the dates' order is the one that reads them all in order, and
// the report says which; when both orders do, the import is refused and names the option.
TEST_F(HistoryCommandsTest, TheDateOrderIsFoundOrAskedFor) {
    const QString data = DataFile("draws.bin", 248);  // the last draw on 1997-01-01
    const QByteArray before = Read(data);
    // Writes one row for each date, with the 20 numbers in a single quoted field parted by spaces.
    // Row k always holds TestRecord(248 + k), whatever its date says, so the rows match draws 248,
    // 249 and 250 only if the dates are read as three days in a row.
    const auto write = [this](const QString& name, const std::vector<std::string>& dates) {
        std::string text = "Draw Date,Winning Numbers\n";
        for (std::size_t k = 0; k < dates.size(); ++k) {
            text += dates[k] + ",\"";
            for (std::uint8_t n : TestRecord(248 + static_cast<int>(k))) {
                text += std::to_string(n) + " ";
            }
            text += "\"\n";
        }
        WriteText(Path(name), text);
        return Path(name);
    };
    // 1997-01-02 .. 1997-01-04 month first, or 1997-02-01 .. 1997-04-01 day first.
    const QString both = write("both.csv", {"01/02/1997", "01/03/1997", "01/04/1997"});
    // There is no month 13, so the last row settles the order as month first. The rows then mean
    // January 2, 3 and 13, and the jump from draw 249 to the 13th is the one error expected: the
    // order is reported even though the import fails.
    const QString us = write("us.csv", {"01/02/1997", "01/03/1997", "01/13/1997"});
    // Read month first 1997-02-01 would be a Saturday.
    const QString eu = write("eu.csv", {"Thu 02.01.1997.", "03.01.1997.", "04.01.1997."});
    const struct {
        QStringList args;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {{"import", both, "--dry-run"},
         1,
         "",
         "every date reads both as day/month/year and as month/day/year; say which with "
         "--date-format DMY or --date-format MDY"},
        {{"import", both}, 1, "", "--date-format DMY"},
        {{"import", both, "--dry-run", "--date-format", "MDY"},
         0,
         "dates read as month/day/year (--date-format MDY)\nto add: 3 draws\n",
         ""},
        {{"import", us, "--dry-run"}, 1, "dates read as month/day/year\n", "1 error"},
        {{"import", eu, "--dry-run"}, 0, "dates read as day/month/year\nto add: 3 draws\n", ""},
        {{"import", eu, "--dry-run", "--date-format", "ISO"},
         1,
         "line 2 (Thu 02.01.1997.): \"Thu 02.01.1997.\" is not a date written YYYY-MM-DD "
         "(--date-format DMY reads it)\n  line 3 (03.01.1997.): \"03.01.1997.\" is not a date "
         "written YYYY-MM-DD (--date-format DMY or MDY reads it)",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun run = Run(QStringList(c.args) << "--data" << data);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString() << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(c.out)) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
        EXPECT_EQ(Read(data), before);
    }
    // The cases left the file untouched, so this real import still starts from 248 draws. It must
    // end with the same bytes as a file made with 251 draws in one go.
    const ProgramRun added = Run({"import", eu, "--data", data});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(Load(data).ToBytes(), MakeBlock(251));
}

// Standard input and FIFOs are read to their end: a writer that pauses, or a pipe that
// holds far less than the file, loses no draw.
TEST_F(HistoryCommandsTest, EveryDrawOfAPipeIsImportedHoweverItIsWritten) {
    // A line holds a ten-character date and 20 numbers with their separators, so 20,000 draws come
    // to more than 1 MB. A Linux pipe holds 64 KiB by default, so the program has to read while
    // the writer is still writing.
    const DrawStore big = *DrawStore::FromBytes(MakeBlock(20000), nullptr);
    const std::string csv = HistoryCsv(big);
    const QString bigCsv = Path("big.csv");
    // WriteText fails fatally only within itself; the wrapper carries that failure up and ends the
    // test here.
    ASSERT_NO_FATAL_FAILURE(WriteText(bigCsv, csv));
    std::string four;
    for (int d = 200; d < 204; ++d) {
        four += test::ResultLine(d, TestRecord(d));
    }
    const QString fourCsv = Path("four.csv");
    ASSERT_NO_FATAL_FAILURE(WriteText(fourCsv, four));
    const QString fifo = Path("results.fifo");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // $0 is the program, $1 the data file, $2 the file of results, $3 the FIFO.
    const struct {
        const char* pipeline;
        int stored;   // draws in the history at first
        int history;  // draws after the import
        // Chooses both the results file given as $2 and the checks made after the run.
        const char* mode;
    } cases[] = {
        {R"((head -n 2 "$2"; sleep 1; tail -n +3 "$2") | "$0" import - --data "$1")", 200, 204, ""},
        {R"((head -n 301 "$2"; sleep 1; head -n 5000 "$2" | tail -n +302; sleep 0.5;
             tail -n +5001 "$2") | "$0" import - --replace --data "$1")",
         20000, 20000, "replace"},
        {R"(cat "$2" | "$0" import - --replace --data "$1")", 250, 20000, "replace"},
        {R"((head -n 3 "$2"; sleep 0.5; tail -n +4 "$2") > "$3" &
            "$0" import "$3" --data "$1"; s=$?; wait; exit $s)",
         200, 204, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pipeline);
        const bool replace = std::strcmp(c.mode, "replace") == 0;
        // Written anew for each case, so an earlier import leaves nothing behind in piped.bin.
        const QString data = DataFile("piped.bin", c.stored);
        QProcess process;
        process.setProcessEnvironment(Environment());
        // The first argument after the script becomes $0. A pipeline's status is that of its last
        // command, here the program. In the FIFO case the status is saved before `wait`, which
        // would otherwise replace it with the writer's.
        process.start("/bin/sh",
                      {"-c", c.pipeline, KENO_BINARY, data, replace ? bigCsv : fourCsv, fifo});
        const bool finished = process.waitForFinished(60000);
        // A hang is the very fault looked for, so the process is ended and reaped first, and the
        // assertion below then reports it.
        if (!finished) {
            process.kill();
            process.waitForFinished();
        }
        ASSERT_TRUE(finished);
        const QByteArray out = process.readAllStandardOutput();
        ASSERT_EQ(process.exitCode(), 0)
            << process.readAllStandardError().toStdString() << out.toStdString();
        const DrawStore after = Load(data);
        EXPECT_EQ(after.DrawCount(), c.history) << out.toStdString();
        // A replace must give the large history whatever was stored before, 250 draws or 20,000.
        // The other cases must give the 200 old draws plus the four from the file.
        if (replace) {
            EXPECT_EQ(after.ToBytes(), big.ToBytes());
            EXPECT_TRUE(out.contains("by 20,000 draws from the file")) << out.toStdString();
        } else {
            EXPECT_TRUE(out.contains("added: 4 draws")) << out.toStdString();
            EXPECT_EQ(after.ToBytes(), MakeBlock(204));
        }
    }
}

// Input comes whole however it is given: a standard input that another program left
// non-blocking is waited on, a closed one is said as such, a FIFO paytable is read to its
// end as a FIFO of results is, a FIFO no program writes to is given up after a while, and
// a file larger than an input can be is refused from its size, unread.
TEST_F(HistoryCommandsTest, InputIsReadWholeOrRefusedWithTheReason) {
    const QString data = DataFile("draws.bin", 200);
    std::string four;
    for (int d = 200; d < 204; ++d) {
        four += test::ResultLine(d, TestRecord(d));
    }
    // The modifier runs in the child between fork and exec, where only async-signal-safe calls
    // such as fcntl and close are allowed. An empty function means no change to the child.
    const auto start = [&](QProcess& process, const QStringList& args,
                           const std::function<void()>& child) {
        process.setProcessEnvironment(Environment());
        process.setChildProcessModifier(child);
        process.start(KENO_BINARY, args);
        EXPECT_TRUE(process.waitForStarted());
    };
    {
        QProcess nonBlocking;
        // The flag stays set across exec. A read on the still empty pipe then fails with EAGAIN
        // instead of waiting, and a program that took this for the end of input would see no
        // draws.
        start(nonBlocking, {"import", "-", "--dry-run", "--data", data},
              [] { fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK); });
        QThread::msleep(300);  // the program reads before anything is written
        // The text is split by bytes and not by lines, so the first part may stop inside a draw.
        nonBlocking.write(four.data(), static_cast<qint64>(four.size()) / 2);
        // Pushes the first half into the pipe before the pause. Without an event loop it would
        // stay in QProcess's buffer and go out together with the second half.
        nonBlocking.waitForBytesWritten();
        QThread::msleep(300);
        nonBlocking.write(four.data() + four.size() / 2,
                          static_cast<qint64>(four.size() - four.size() / 2));
        nonBlocking.closeWriteChannel();
        ASSERT_TRUE(nonBlocking.waitForFinished(20000));
        const QByteArray out = nonBlocking.readAllStandardOutput();
        EXPECT_EQ(nonBlocking.exitCode(), 0) << nonBlocking.readAllStandardError().toStdString();
        EXPECT_TRUE(out.contains("to add: 4 draws")) << out.toStdString();
    }
    {
        QProcess closed;
        start(closed, {"import", "-", "--data", data}, [] { close(STDIN_FILENO); });
        ASSERT_TRUE(closed.waitForFinished(20000));
        EXPECT_EQ(closed.exitCode(), 1);
        // The whole of stderr is compared, so one line with the reason is all the program may
        // print.
        EXPECT_EQ(closed.readAllStandardError(),
                  "tarlowen-keno: -: cannot be read: standard input is closed\n");
    }

    // A paytable through a FIFO whose writer pauses: its second part names the 3 spots.
    const QString fifo = Path("pays.fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The writer runs in the background because opening a FIFO for writing blocks until a reader
    // opens it; in the foreground the script would never reach the program. Its first part is just
    // the header, so a reader that stopped at the pause would have no row for 3 spots.
    const ProgramRun paid = RunIn(Environment(), "/bin/sh",
                                  {"-c",
                                   R"((echo "spots,catch,pays"; sleep 0.5; echo "3,3,40") > "$1" &
            "$0" backtest hot:3 --paytable "$1" --data "$2"; s=$?; wait; exit $s)",
                                   KENO_BINARY, fifo, data});
    EXPECT_EQ(paid.status, 0) << paid.err.toStdString();
    EXPECT_TRUE(paid.out.contains("return")) << paid.out.toStdString();

    // No writer ever: both are given up, at the same time, with the reason.
    QProcess results;
    QProcess paytable;
    QElapsedTimer clock;
    clock.start();
    // Both programs are started before either is waited for, so their 10-second waits overlap and
    // the test pays for one. The FIFO is the one used above, whose writer has ended.
    start(results, {"import", fifo, "--data", data}, {});
    start(paytable, {"backtest", "hot:3", "--paytable", fifo, "--data", data}, {});
    for (QProcess* waiting : {&results, &paytable}) {
        ASSERT_TRUE(waiting->waitForFinished(30000));
        EXPECT_EQ(waiting->readAllStandardError(),
                  "tarlowen-keno: " + (waiting == &paytable ? QByteArray("the paytable ") : "") +
                      QFile::encodeName(fifo) +
                      ": cannot be read: no program opened the FIFO (named pipe) for writing "
                      "within 10 seconds\n");
    }
    // The same fault gives different statuses: the results file is the input to import, status 1,
    // while the paytable belongs to an option of backtest, status 2.
    EXPECT_EQ(results.exitCode(), 1);
    EXPECT_EQ(paytable.exitCode(), 2);
    // Shows that the programs did wait for a writer and did not fail on opening. The bound is a
    // second below the 10 in the message, to allow for timing.
    EXPECT_GE(clock.elapsed(), 9000);

    // Far larger than the bound, and sparse: a read would take its time, the size does not.
    const QString huge = Path("huge.csv");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 1 << 40 is 1,099,511,627,776, the number the message must show. The 64-bit type is
        // needed, as the shift would overflow an int.
        ASSERT_TRUE(file.resize(qint64{1} << 40));
    }
    const ProgramRun refused = Run({"import", huge, "--dry-run", "--data", data});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "tarlowen-keno: " + QFile::encodeName(huge) +
                  ": holds 1,099,511,627,776 bytes, more than 64 MiB, too big for a file "
                  "of results\n");
    // The bound depends on the kind of input: 1 MiB for a paytable against 64 MiB for results.
    const ProgramRun bigPaytable = Run({"backtest", "hot:3", "--paytable", huge, "--data", data});
    EXPECT_EQ(bigPaytable.status, 2);
    EXPECT_TRUE(bigPaytable.err.contains("holds 1,099,511,627,776 bytes, more than 1 MiB"))
        << bigPaytable.err.toStdString();
    // The temporary blocks live until the end of the full expression and QByteArray copies their
    // bytes, so nothing dangles in the comparison.
    EXPECT_EQ(Read(data), QByteArray(reinterpret_cast<const char*>(MakeBlock(200).data()),
                                     static_cast<qsizetype>(MakeBlock(200).size())));
}

// A pipe closed inside a line: that line is one fault, said to be cut off, and the draws
// the file holds are the ones that read.
TEST_F(HistoryCommandsTest, ALineCutOffByTheEndOfAPipeIsCountedOnce) {
    const QString data = DataFile("draws.bin", 250);
    const QByteArray before = Read(data);
    std::string csv;
    for (int d = 0; d < 146; ++d) {
        csv += test::ResultLine(d, TestRecord(d));
    }
    // Removes the final newline and 19 characters of numbers but leaves the date, so the report
    // can still name the day. The 145 whole lines before it are fewer than the 182 a new history
    // needs, and both facts have to be reported.
    csv.resize(csv.size() - 20);  // the 146th line loses its end
    const ProgramRun run =
        Run({"import", "-", "--replace", "--data", data}, QByteArray::fromStdString(csv));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.contains("to add: 145 draws\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("a new history needs at least 182 draws; the file holds 145\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("line 146 (1996-09-21): ") &&
                run.out.contains("(the file ends inside this line: was it cut off?)"))
        << run.out.toStdString();
    EXPECT_EQ(Read(data), before);
}

TEST_F(HistoryCommandsTest, AddAppendsTheNextDrawSorted) {
    // 364 draws: the last one in slot 182, so the next goes to slot 1 and wraps the ring.
    const QString data = DataFile("draws.bin", 364);
    // The 70 comes first on purpose: only sorting moves it to the end, where the expected record
    // has it.
    const QStringList numbers{"70", "3",  "5",  "7",  "9",  "11", "13", "15", "17", "19",
                              "21", "23", "25", "27", "29", "31", "33", "35", "37", "39"};
    const QByteArray before = Read(data);
    // A well-formed date that skips a day is refused with status 1, as the fault lies in how it
    // fits the history. A date that does not exist, further down, is a bad argument with status 2.
    const ProgramRun wrong = Run(QStringList{"add"} << numbers << "--date"
                                                    << "1997-04-29"
                                                    << "--data" << data);
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(
        wrong.err.contains("1997-04-29 is not the next draw day: the history ends on "
                           "1997-04-27, so the next draw is draw 364 of 1997-04-28"))
        << wrong.err.toStdString();
    EXPECT_EQ(Read(data), before);

    const ProgramRun run = Run(QStringList{"add"} << numbers << "--date"
                                                  << "1997-04-28"
                                                  << "--data" << data);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("Added draw 364 of 1997-04-28")) << run.out.toStdString();
    const DrawStore store = Load(data);
    EXPECT_EQ(store.DrawCount(), 365);
    // 365 draws are two full rounds of 182 and one more, hence slot 1 and two wraps.
    EXPECT_EQ(store.LastSlot(), 1);
    EXPECT_EQ(store.Wraps(), 2);
    const DrawRecord sorted{3,  5,  7,  9,  11, 13, 15, 17, 19, 21,
                            23, 25, 27, 29, 31, 33, 35, 37, 39, 70};
    // Reads the same draw in three ways: by its index in the history, by its ring slot, and as the
    // newest of the last 182 draws. All three must agree after the wrap.
    EXPECT_EQ(store.History(364), sorted);
    EXPECT_EQ(store.Ring(1), sorted);
    EXPECT_EQ(store.Recent(182), sorted);

    // Without --date the draw goes after the last one.
    ASSERT_EQ(Run(QStringList{"add"} << NumberArgs(TestRecord(1)) << "--data" << data).status, 0);
    EXPECT_EQ(Load(data).DrawCount(), 366);

    // Taken after both successful adds, so the refused ones below are compared with the file as it
    // is now.
    const QByteArray now = Read(data);
    // mid(1) drops the 70 and leaves 19 numbers. The next two cases add a twentieth, 71 or a
    // second 3, so the count is right and the range or the repeat is what gets reported.
    const struct {
        QStringList args;
        const char* words;
    } bad[] = {
        {numbers.mid(1), "not 19"},
        {QStringList(numbers.mid(1)) << "71", "'71' is not a number from 1 to 70"},
        {QStringList(numbers.mid(1)) << "3", "3 is given twice"},
        {QStringList(numbers) << "--date"
                              << "1997-02-30",
         "--date"},
    };
    for (const auto& c : bad) {
        const ProgramRun refused = Run(QStringList{"add"} << c.args << "--data" << data);
        EXPECT_EQ(refused.status, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(refused.err.contains(c.words)) << refused.err.toStdString();
    }
    EXPECT_EQ(Read(data), now);
}

TEST_F(HistoryCommandsTest, CheckPrintsTheFiguresAsJson) {
    // 182 draws alternating 1..20 and 21..40, from Monday April 29, 1996.
    std::vector<DrawRecord> history;
    for (int d = 0; d < 182; ++d) {
        DrawRecord record{};
        // Even draws hold 1 to 20 and odd ones 21 to 40, so the results below can be counted by
        // hand.
        std::iota(record.begin(), record.end(), static_cast<std::uint8_t>(d % 2 == 0 ? 1 : 21));
        history.push_back(record);
    }
    const QString data = Path("draws.bin");
    StoreError error;
    // 182 draws are the fewest a new history may have, so this one just meets the limit.
    ASSERT_TRUE(
        SaveDataFile(data, *StoreFromHistory(history, DrawStore::BuiltIn(), nullptr), &error));

    const ProgramRun run = Run({"check", "1", "2", "45", "--from", "1996-05-01", "--to",
                                "1996-05-10", "--json", "--data", data});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    // Both end days count: May 1 to May 10 are draws 2 to 11.
    EXPECT_EQ(json["draws"].toInt(), 10);
    EXPECT_EQ(json["from"].toString(), "1996-05-01");
    EXPECT_EQ(json["to"].toString(), "1996-05-10");
    // May 1 is draw 2 (even): draws 2, 4, ..., 10 hold 1 and 2; the odd ones neither.
    EXPECT_EQ(json["matches"].toArray(), QJsonArray({5, 0, 5, 0}));
    // The chances of 0, 1, 2 and 3 matches add up to 1, so the expected counts add up to the ten
    // draws, give or take rounding.
    double sum = 0;
    for (const QJsonValue& e : json["expected"].toArray()) {
        sum += e.toDouble();
    }
    EXPECT_NEAR(sum, 10.0, 1e-9);
    EXPECT_EQ(json["expected"].toArray().size(), 4);
    EXPECT_EQ(json["best_matches"].toInt(), 2);
    const QJsonArray best = json["best"].toArray();
    ASSERT_EQ(best.size(), 5);
    EXPECT_EQ(best[0].toObject()["date"].toString(), "1996-05-01");
    EXPECT_EQ(best[0].toObject()["numbers"].toArray(), QJsonArray({1, 2}));
    // Hits and misses take turns, so no run of misses is longer than one draw.
    EXPECT_EQ(json["longest_miss"].toObject()["draws"].toInt(), 1);

    // Days outside the history are left out; a range with no draws is refused.
    const QJsonObject all =
        QJsonDocument::fromJson(Run({"check", "5", "--from", "1990-01-01", "--to", "2030-01-01",
                                     "--json", "--data", data})
                                    .out)
            .object();
    EXPECT_EQ(all["draws"].toInt(), 182);
    EXPECT_EQ(all["matches"].toArray(), QJsonArray({91, 91}));
    EXPECT_EQ(all["longest_miss"].toObject()["draws"].toInt(), 1);

    // Covers the count of numbers (none, eleven), their range, a repeat, and dates that are
    // impossible, reversed or past the end. The last is a real date, but the history stops on
    // 1996-10-27 and no draw is left to check.
    const QStringList bad[] = {
        {"check"},
        {"check", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
        {"check", "0"},
        {"check", "5", "5"},
        {"check", "5", "--from", "1996-13-01"},
        {"check", "5", "--from", "1996-06-01", "--to", "1996-05-01"},
        {"check", "5", "--from", "2000-01-01"},
    };
    for (const QStringList& args : bad) {
        EXPECT_EQ(Run(QStringList(args) << "--data" << data).status, 2)
            << args.join(' ').toStdString();
    }

    const ProgramRun text = Run({"check", "1", "--data", data});
    EXPECT_EQ(text.status, 0);
    EXPECT_TRUE(text.out.contains("draws: 182, 1996-04-29 .. 1996-10-27\n"))
        << text.out.toStdString();
}

TEST_F(HistoryCommandsTest, HelpNamesEachSubcommand) {
    for (const char* command : {"import", "export", "add", "check"}) {
        const ProgramRun run = Run({command, "--help"});
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_TRUE(run.out.startsWith("Usage: tarlowen-keno " + QByteArray(command) + " "))
            << run.out.toStdString();
    }
    const ProgramRun help = Run({"--help"});
    EXPECT_TRUE(help.out.contains("  import FILE [--data FILE]")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("  check N1 ... Nk"));
    // A second FILE is a usage error. With no --data here, the run stays within the test's own
    // data home.
    EXPECT_EQ(Run({"export", "a.csv", "b.csv"}).status, 2);
}

// The window program holds the data file's lock, whatever the environment of the others
// (cron, ssh, sudo, another desktop session): import and add are refused at once, naming
// it; reading goes on. A window program on another data file keeps no one out.
TEST_F(HistoryCommandsTest, WritingIsRefusedWhileTheWindowProgramHasTheFile) {
    const QString data = DataFile("draws.bin", 200);
    const QString other = DataFile("other.bin", 200);
    const QByteArray before = Read(data);
    // Declared before the window process, so on leaving the test the process is destroyed, and
    // killed if still running, before its runtime folder is deleted.
    QTemporaryDir windowRuntime;
    ASSERT_TRUE(windowRuntime.isValid());
    QProcessEnvironment windowEnv = Environment();
    // The window gets a runtime folder that none of the other runs share. A lock kept there would
    // go unseen by them; the one beside the data file is seen by all.
    windowEnv.insert("XDG_RUNTIME_DIR", windowRuntime.path());
    QProcess window;
    StartWindow(window, windowEnv, data);
    const QByteArray holder = "the window program, pid " + QByteArray::number(window.processId()) +
                              ", holds " + data.toUtf8();

    QProcessEnvironment noRuntime = Environment();
    noRuntime.remove("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    QProcessEnvironment anotherRuntime = Environment();
    anotherRuntime.insert("XDG_RUNTIME_DIR", runtime.path());
    // Three callers: one with the usual test environment, one with no runtime folder as under
    // cron, and one with a folder of its own as in a second session.
    for (const QProcessEnvironment& env : {Environment(), noRuntime, anotherRuntime}) {
        QElapsedTimer clock;
        clock.start();
        const ProgramRun import =
            RunIn(env, KENO_BINARY, {"import", Fixture("comma_fields.csv"), "--data", data});
        EXPECT_EQ(import.status, 1);
        EXPECT_TRUE(import.err.contains(holder)) << import.err.toStdString();
        EXPECT_TRUE(import.err.contains("Nothing was written."));
        const ProgramRun add =
            RunIn(env, KENO_BINARY,
                  QStringList{"add"} << NumberArgs(TestRecord(200)) << "--data" << data);
        EXPECT_EQ(add.status, 1);
        EXPECT_TRUE(add.err.contains(holder)) << add.err.toStdString();
        // The clock covers an import and an add together, so neither may spend long waiting for
        // the lock before it is refused.
        EXPECT_LT(clock.elapsed(), 5000) << "refused at once, not after waiting";
    }
    EXPECT_EQ(Read(data), before);
    // Reading goes on: a dry run, an export and a check.
    EXPECT_EQ(Run({"import", Fixture("comma_fields.csv"), "--dry-run", "--data", data}).status, 0);
    EXPECT_EQ(Run({"export", Path("out.csv"), "--data", data}).status, 0);
    EXPECT_EQ(Run({"check", "5", "--data", data}).status, 0);
    // Another data file is free.
    const ProgramRun elsewhere =
        Run(QStringList{"add"} << NumberArgs(TestRecord(200)) << "--data" << other);
    EXPECT_EQ(elsewhere.status, 0) << elsewhere.err.toStdString();
    // The window must have lived through all the runs above; had it ended, the dry run, export and
    // check would not have shown that reading works under the lock.
    EXPECT_EQ(window.state(), QProcess::Running);

    // Killed, it leaves its lock file, which binds no one: the next writer goes ahead at once.
    ::kill(static_cast<pid_t>(window.processId()), SIGKILL);
    window.waitForFinished();
    EXPECT_TRUE(QFile::exists(data + ".lock"));
    QElapsedTimer clock;
    clock.start();
    const ProgramRun after = Run({"import", Fixture("comma_fields.csv"), "--data", data});
    EXPECT_EQ(after.status, 0) << after.err.toStdString();
    EXPECT_LT(clock.elapsed(), 5000);
    // The 200 draws at first and the three of the fixture; the refused attempts added none.
    EXPECT_EQ(Load(data).DrawCount(), 203);
    EXPECT_FALSE(QFile::exists(data + ".lock"));  // its holder removes it when done
}

// Many adds at once on one file wait their turn: none is refused and every draw printed
// as added is in the file, at the index printed, with the numbers printed.
TEST_F(HistoryCommandsTest, SimultaneousAddsAllLand) {
    const QString data = DataFile("draws.bin", 200);
    constexpr int Adds = 16;
    // A QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> adds;
    for (int a = 0; a < Adds; ++a) {
        auto add = std::make_unique<QProcess>();
        add->setProcessEnvironment(Environment());
        add->start(KENO_BINARY,
                   QStringList{"add"} << NumberArgs(TestRecord(1000 + 7 * a)) << "--data" << data);
        adds.push_back(std::move(add));
    }
    // Captures the draw's index and its 20 numbers. The anchors make the whole trimmed output fit,
    // so any further line fails the match.
    const QRegularExpression added(R"(^Added draw (\d+) of \S+ to .*:((?: \d+){20})$)");
    std::map<int, DrawRecord> printed;
    for (auto& add : adds) {
        // Waits in start order, which need not be the order of the adds. That is why each index is
        // read from the output and not worked out from the loop counter.
        ASSERT_TRUE(add->waitForFinished(30000));
        const QByteArray err = add->readAllStandardError();
        EXPECT_EQ(add->exitCode(), 0) << err.toStdString();
        const QRegularExpressionMatch match =
            added.match(QString::fromUtf8(add->readAllStandardOutput()).trimmed());
        ASSERT_TRUE(match.hasMatch()) << err.toStdString();
        DrawRecord record{};
        const QStringList numbers = match.captured(2).split(' ', Qt::SkipEmptyParts);
        for (int j = 0; j < NumbersPerDraw; ++j) {
            record[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(numbers[j].toInt());
        }
        // emplace reports false if the index is already there, which would mean that two programs
        // believed they had written the same draw.
        EXPECT_TRUE(printed.emplace(match.captured(1).toInt(), record).second)
            << "two adds printed draw " << match.captured(1).toStdString();
    }
    const DrawStore store = Load(data);
    // The count alone would not show which draws were kept, so each printed record is also looked
    // up in the store at its printed index.
    ASSERT_EQ(store.DrawCount(), 200 + Adds);
    ASSERT_EQ(printed.size(), std::size_t{Adds});
    for (const auto& [index, record] : printed) {
        EXPECT_EQ(store.History(index), record) << "draw " << index;
    }
    EXPECT_FALSE(QFile::exists(data + ".lock"));
}

// A lock file that is not a regular file is refused with the reason, at once: a FIFO once
// hung every writer for ever, a dangling link refused every one of them.
TEST_F(HistoryCommandsTest, ALockFileThatIsNotARegularFileIsRefusedAtOnce) {
    const QString data = DataFile("draws.bin", 200);
    const QByteArray before = Read(data);
    const QString lock = data + ".lock";
    // Each case puts something else where the lock file belongs and gives the words expected after
    // its path. The links are judged as links, whether or not their target exists.
    const struct {
        const char* name;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"FIFO", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(lock).constData(), 0600), 0); },
         "is a FIFO (named pipe), not a lock file"},
        {"dangling link", [&] { ASSERT_TRUE(QFile::link(Path("nowhere"), lock)); },
         "is a symbolic link, not a lock file"},
        {"link to a file", [&] { ASSERT_TRUE(QFile::link(Path("other.bin"), lock)); },
         "is a symbolic link, not a lock file"},
        {"folder", [&] { ASSERT_TRUE(QDir().mkdir(lock)); }, "is a folder, not a lock file"},
    };
    // Must exist before the loop, for the case that links to it. None of its bytes is zero, so the
    // string literal compared at the end holds all three.
    WriteBytes(Path("other.bin"), {1, 2, 3});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        for (const QStringList& args :
             {QStringList{"add"} << NumberArgs(TestRecord(200)) << "--data" << data,
              QStringList{"import", Fixture("comma_fields.csv"), "--data", data}}) {
            // Uses its own process with a 5-second limit, as Run would let a hanging writer go on
            // for a minute.
            QProcess process;
            process.setProcessEnvironment(Environment());
            process.start(KENO_BINARY, args);
            const bool finished = process.waitForFinished(5000);
            if (!finished) {
                process.kill();
                process.waitForFinished();
            }
            ASSERT_TRUE(finished) << "it waits on the lock file";
            EXPECT_EQ(process.exitCode(), 1);
            const QByteArray err = process.readAllStandardError();
            EXPECT_TRUE(err.contains(lock.toUtf8() + " " + c.reason)) << err.toStdString();
        }
        EXPECT_EQ(Read(data), before);
        // The first call removes the FIFO or the link itself, the second the folder; the one that
        // does not apply just fails. The path must be free before the next case makes its own
        // entry there.
        QFile::remove(lock);
        QDir().rmdir(lock);
    }
    // Shows that opening the lock did not write through the link into its target.
    EXPECT_EQ(Read(Path("other.bin")), QByteArray("\x01\x02\x03"));
}

// Export writes its file and nothing else: no name is a pattern, nothing beside it goes.
// An import's own input keeps its name even when a save's leftover would have it.
TEST_F(HistoryCommandsTest, NoFileOfTheUsersIsRemoved) {
    // The data file itself has a name of the kind a save of hist.csv could leave behind, so a
    // clean-up by pattern during the export would delete the very history being read.
    const QString data = DataFile("hist.csv.saving-bak123", 200);
    const QStringList users{"hist.csv.saving-backup", "hist.csv.saving-Ab12Cd", "a.saving-Ab12Cd"};
    for (const QString& name : users) {
        WriteBytes(Path(name), {1, 2, 3});
    }
    // "*" is passed straight to the program with no shell between, so it is a plain file name.
    // Taken as a pattern, it would match every file in the folder.
    for (const QString& out : {QString("hist.csv"), QString("*")}) {
        const ProgramRun run = Run({"export", Path(out), "--data", data});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(QFile::exists(data));
        for (const QString& name : users) {
            EXPECT_EQ(Read(Path(name)), QByteArray("\x01\x02\x03")) << name.toStdString();
        }
    }

    const QString target = DataFile("draws.bin", 200);
    // Named like a leftover of saving draws.bin, the file this import is about to save.
    const QString input = Path("draws.bin.saving-Ab12Cd");
    ASSERT_TRUE(QFile::copy(Fixture("comma_fields.csv"), input));
    const ProgramRun imported = Run({"import", input, "--data", target});
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_EQ(Load(target).DrawCount(), 203);
    EXPECT_EQ(Read(input), Read(Fixture("comma_fields.csv")));
}

// The statuses of the cases a script tells apart: 2 for a bad argument, 1 for a file that
// cannot be used, and a failed write says the system's reason.
TEST_F(HistoryCommandsTest, StatusesAndReasons) {
    const QString data = DataFile("draws.bin", 200);
    const struct {
        QStringList args;
        int status;
        const char* words;
    } cases[] = {
        {{"import", Fixture("comma_fields.csv"), "--dry-run", "--data", Path("missing.bin")},
         1,
         "missing.bin: no such file"},
        {{"export", "", "--data", data}, 2, "names no FILE"},
        {{"import", "", "--data", data}, 2, "names no FILE"},
        {{"import", "", "--dry-run", "--data", data}, 2, "names no FILE"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString() << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(c.words)) << run.err.toStdString();
    }
    // The dry run that failed on the missing file must not have created it either.
    EXPECT_FALSE(QFile::exists(Path("missing.bin")));

    // A file size limit stands in for a full disk; the reason is the system's.
    const QString script = R"sh(ulimit -f 4; trap "" XFSZ; exec "$0" "$@")sh";
    // Copied at once, as strerror may reuse its buffer on a later call.
    const QByteArray tooLarge = std::strerror(EFBIG);
    const ProgramRun exported =
        RunIn(Environment(), "/bin/sh",
              {"-c", script, KENO_BINARY, "export", Path("out.csv"), "--data", data});
    EXPECT_EQ(exported.status, 1);
    EXPECT_TRUE(exported.err.contains("out.csv: cannot be written: " + tooLarge))
        << exported.err.toStdString();
    // A larger history than before, so that saving it goes over the limit; the old file has to
    // stay whole after the failed write.
    const QString big = DataFile("big.bin", 2000);
    const QByteArray stored = Read(big);
    const ProgramRun added = RunIn(Environment(), "/bin/sh",
                                   QStringList{"-c", script, KENO_BINARY, "add"}
                                       << NumberArgs(TestRecord(2000)) << "--data" << big);
    EXPECT_EQ(added.status, 1);
    EXPECT_TRUE(added.err.contains("big.bin: cannot be written: " + tooLarge))
        << added.err.toStdString();
    EXPECT_EQ(Read(big), stored);
}

// A file of nothing but bad lines, as big as an import takes, under a memory limit: a
// short report in seconds, status 1. So is one line of 60 MiB.
TEST_F(HistoryCommandsTest, A64MiBFileOfBadLinesGivesAShortReportInSeconds) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    const QString data = DataFile("draws.bin", 200);
    const QByteArray before = Read(data);
    const QString shortLines = Path("short.txt");
    const QString oneLine = Path("long.txt");
    const QString datedLines = Path("dated.txt");
    {
        // Two bytes times 32 Mi is exactly 64 MiB, the largest file that is still read. It gives
        // 33,554,432 lines, of which 100 are listed, leaving the 33,554,332 in the expected text.
        const QByteArray text = QByteArray("x\n").repeated(32 * 1024 * 1024);
        QFile file(shortLines);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text), text.size());
        // Every line dated, each a fault: the rows kept are a few bytes each.
        const QByteArray dated = QByteArray("1996-11-15,1\n").repeated(64 * 1024 * 1024 / 13);
        QFile many(datedLines);
        ASSERT_TRUE(many.open(QIODevice::WriteOnly));
        ASSERT_EQ(many.write(dated), dated.size());
        QFile single(oneLine);
        ASSERT_TRUE(single.open(QIODevice::WriteOnly));
        // Below the bound for the file, so the limit on a single line is what has to stop it.
        ASSERT_EQ(single.write(QByteArray(60 * 1024 * 1024, '7')), 60 * 1024 * 1024);
    }
    // About 400 MB of address space: the program and Qt take some, the file 64 MiB.
    const QString script = R"sh(ulimit -v 400000; exec "$0" "$@")sh";
    const struct {
        QString file;
        const char* mode;
        const char* words;
    } cases[] = {
        {shortLines, "--dry-run",
         "  ... and 33,554,332 more lines whose date cannot be read (not listed)\n"},
        {oneLine, "--replace", "line 1: the line is 62,914,560 bytes long, more than 64 KiB"},
        {datedLines, "--dry-run",
         "  ... and 5,162,119 more lines with a date given on an earlier line (not listed)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QElapsedTimer clock;
        clock.start();
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start("/bin/sh",
                      {"-c", script, KENO_BINARY, "import", c.file, c.mode, "--data", data});
        const bool finished = process.waitForFinished(30000);
        if (!finished) {
            process.kill();
            process.waitForFinished();
        }
        ASSERT_TRUE(finished);
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        // Running out of memory could end the program by a signal; checking this apart from the
        // code tells such an end from a reported failure.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(process.exitCode(), 1) << err.toStdString();
        EXPECT_LT(clock.elapsed(), 20000);
        // Bounds the report itself: with millions of faults, it must list a few and count the
        // rest.
        EXPECT_LT(out.size(), 20000);
        EXPECT_TRUE(out.contains(c.words)) << out.left(2000).toStdString();
    }
    EXPECT_EQ(Read(data), before);
}

}  // namespace
}  // namespace keno
