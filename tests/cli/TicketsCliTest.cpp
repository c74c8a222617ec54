// Runs `tarlowen-keno tickets`: a ticket's life (add, list, edit, remove, report), bad input
// refused with one line and the file unchanged, a damaged file refused, writers taking turns
// and a window program's hold refused, and the report against the ledger's own figures.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "data/DataFile.h"
#include "data/DrawDays.h"
#include "data/Tickets.h"
#include "stats/TicketLedger.h"
#include "stats/TicketLedgerReport.h"
#include "tests/TestHistory.h"
#include "tests/cli/ProgramRun.h"

namespace keno {
namespace {

// Drives the tickets subcommand as a separate process and judges it by exit status, both output
// streams and the bytes of the tickets file. Before each test the fixture writes a fresh data file
// of 400 draws and a paytable into a temporary folder, and its Tickets helper points every command
// at that data file, so the tickets file is kept beside it. Tests that need a stored ticket add it
// through the program first. The statuses expected are 0 for success, 2 for input that is refused,
// and 1 when a damaged file, a held lock or a failed write stops the command.
struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The tests count days as draw numbers from 0, so with 400 draws on file the last one is Iso(399).
// A later number such as 500 still gives a date, which lets a ticket run past the end of the data.
QString Iso(int draw) {
    return QString::fromStdString(IsoDateOfDraw(draw));
}

class TicketsCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works on paths in
        // a folder that was never created.
        ASSERT_TRUE(dir_.isValid() && runtime_.isValid());
        // XDG_RUNTIME_DIR has to be a folder that its owner alone can enter.
        QFile::setPermissions(runtime_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const std::vector<std::uint8_t> block = test::MakeBlock(400);
        Write(data_, QByteArray(reinterpret_cast<const char*>(block.data()),
                                static_cast<qsizetype>(block.size())));
        // After the header each row is spots, numbers caught, pay: `3,2,2` pays 2 when two of
        // three are caught. There are rows for 1, 2, 3 and 5 spots and none for 4, a gap the
        // bad-input cases depend on.
        Write(pays_, "spots,catch,pays\n1,1,2\n2,2,10\n3,2,2\n3,3,25\n5,3,2\n5,4,15\n5,5,300\n");
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With no display and Qt's offscreen platform, even the window program started by one of
        // the tests runs without a screen.
        env.remove("DISPLAY");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_DATA_HOME", dir_.filePath("home"));
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        return env;
    }

    // tickets ARGUMENTS on the test's data file.
    Outcome Tickets(QStringList arguments) const {
        // The list is taken by value, so the caller's arguments are untouched. The data file goes
        // at the end, after whatever options the test gave, and an empty list still becomes a
        // `tickets` command without an action.
        arguments.prepend("tickets");
        arguments << "--data" << data_;
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start(KENO_BINARY, arguments);
        process.waitForFinished(60000);
        return {process.exitCode(), process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    // Replaces whatever the file held. The assertions leave this helper and not the calling test,
    // which carries on with the failure recorded.
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // A file that cannot be opened reads as empty, the same as an empty one. Tests that compare
    // before and after therefore first assert that an add succeeded, and the wait for the lock
    // file can poll before that file exists.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The paths below are built from dir_ in their initialisers, and members are initialised in
    // order of declaration, so dir_ has to stay above them.
    QTemporaryDir dir_;
    QTemporaryDir runtime_;
    QString data_ = dir_.filePath("draws.bin");
    QString tickets_ = dir_.filePath("tickets.json");  // beside the data file
    QString pays_ = dir_.filePath("pays.csv");
};

TEST_F(TicketsCliTest, ATicketIsAddedListedEditedAndRemoved) {
    Outcome run = Tickets({"add", "3", "17", "42", "--stake", "1.50", "--from", Iso(300),
                           "--paytable", pays_, "--name", "evening 3"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "Added ticket 1 'evening 3': 3 17 42; 1.50 a draw from " +
                           Iso(300).toUtf8() + ", no last day\n");
    // A ticket without a name is printed with no quotes after its id, and one with a last day ends
    // in `to` and that day.
    run = Tickets({"add", "5", "9", "--stake", "2", "--from", Iso(350), "--to", Iso(360),
                   "--paytable", pays_});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("Added ticket 2: 5 9;")) << run.out.toStdString();

    run = Tickets({"list"});
    EXPECT_EQ(run.out, "#1 'evening 3': 3 17 42; 1.50 a draw from " + Iso(300).toUtf8() +
                           ", no last day\n#2: 5 9; 2.00 a draw from " + Iso(350).toUtf8() +
                           " to " + Iso(360).toUtf8() + "\n");
    // With --json each ticket is an object on its own line, and an open end is a null `to` instead
    // of a missing key.
    std::vector<QJsonObject> listed = test::JsonLines(Tickets({"list", "--json"}).out);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]["id"].toInt(), 1);
    EXPECT_EQ(listed[0]["name"].toString(), "evening 3");
    EXPECT_EQ(listed[0]["numbers"].toArray(), (QJsonArray{3, 17, 42}));
    EXPECT_EQ(listed[0]["stake"].toDouble(), 1.5);
    EXPECT_TRUE(listed[0]["to"].isNull());
    // The paytable's lines are the ticket's own: the file may go.
    EXPECT_EQ(listed[0]["paytable"].toArray().first().toString(), "1,1,2");
    ASSERT_TRUE(QFile::remove(pays_));

    // Options left out keep their stored values: the first day stays at draw 300, while the empty
    // --name takes the name away. Two numbers are accepted because the stored paytable has a line
    // for 2 spots, although pays.csv is gone by now.
    run = Tickets({"edit", "1", "3", "17", "--stake", "0.25", "--to", Iso(399), "--name", ""});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "Changed ticket 1: 3 17; 0.25 a draw from " + Iso(300).toUtf8() + " to " +
                           Iso(399).toUtf8() + "\n");
    // An empty --to removes the last day that the edit before had set.
    run = Tickets({"edit", "1", "--to", ""});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.endsWith(", no last day\n")) << run.out.toStdString();

    run = Tickets({"remove", "1"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "Removed ticket 1\n");
    // Ids are never given again.
    Write(pays_, "1,1,2\n");
    // Ticket 1 is gone and 2 is the highest left, yet the new one gets 3. The paytable just
    // written has no header row, and it is accepted too.
    run = Tickets({"add", "5", "--stake", "1", "--from", Iso(0), "--paytable", pays_});
    EXPECT_TRUE(run.out.startsWith("Added ticket 3:")) << run.out.toStdString();
    listed = test::JsonLines(Tickets({"list", "--json"}).out);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]["id"].toInt(), 2);
    EXPECT_EQ(listed[1]["id"].toInt(), 3);
    // Nothing but the tickets file is left beside the data file.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"draws.bin", "pays.csv", "tickets.json"}));

    // --tickets keeps them elsewhere.
    const QString other = dir_.filePath("other.json");
    run = Tickets(
        {"add", "7", "--stake", "1", "--from", Iso(0), "--paytable", pays_, "--tickets", other});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The new ticket is in the other file alone; the default file still holds tickets 2 and 3.
    EXPECT_EQ(test::JsonLines(Tickets({"list", "--json", "--tickets", other}).out).size(), 1u);
    EXPECT_EQ(test::JsonLines(Tickets({"list", "--json"}).out).size(), 2u);
}

TEST_F(TicketsCliTest, BadInputIsOneLineAndTheFileStaysAsItWas) {
    ASSERT_EQ(
        Tickets({"add", "1", "2", "--stake", "1", "--from", Iso(300), "--paytable", pays_}).status,
        0);
    // One snapshot serves all the cases and is never taken again, so a case that changed the file
    // would fail here and in those after it.
    const QByteArray before = Read(tickets_);
    Write(dir_.filePath("pays-3.csv"), "3,3,25\n");
    const QString from = Iso(300);
    struct Case {
        QStringList arguments;
        QString error;
    };
    // A set of valid options, so that in the cases using it the fault lies in the numbers or in
    // what is appended.
    const QStringList add{"--stake", "1", "--from", from, "--paytable", pays_};
    // The spots are counted after the id is taken off: `edit 1 2 3 4 5` gives ticket 1 four
    // numbers, and its stored paytable has no line for 4. In the same way pays-3.csv has a line
    // for 3 spots alone, so the two numbers 2 and 3 are refused.
    for (const Case& c : std::vector<Case>{
             {QStringList{"add"} + add, "a ticket has 1 to 10 numbers, not 0"},
             {QStringList{"add", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"} + add,
              "a ticket has 1 to 10 numbers, not 11"},
             {QStringList{"add", "4", "9", "4"} + add, "4 is given twice"},
             {QStringList{"add", "0"} + add, "'0' is not a number from 1 to 70"},
             {QStringList{"add", "71"} + add, "'71' is not a number from 1 to 70"},
             {{"add", "3", "--stake", "0", "--from", from, "--paytable", pays_},
              "--stake: the stake must be an amount above 0"},
             {{"add", "3", "--stake", "-1", "--from", from, "--paytable", pays_},
              "--stake: the stake must be an amount above 0"},
             {{"add", "3", "--stake", "abc", "--from", from, "--paytable", pays_},
              "--stake: the stake must be an amount above 0"},
             {QStringList{"add", "2", "3"} + add + QStringList{"--to", Iso(299)},
              "the last day, " + Iso(299) + ", is before the first, " + from},
             {QStringList{"add", "2", "3", "4", "5"} + add, "the paytable has no line for 4 spots"},
             {{"add", "2", "3", "--stake", "1", "--from", from, "--paytable",
               dir_.filePath("pays-3.csv")},
              "the paytable has no line for 2 spots"},
             {{"add", "2", "3", "--stake", "1", "--paytable", pays_}, "a ticket needs --from"},
             {{"add", "2", "3", "--stake", "1", "--from", "May 5", "--paytable", pays_},
              "--from must be a day written YYYY-MM-DD (got 'May 5')"},
             {{"add", "2", "3", "--stake", "1", "--from", from, "--paytable", "missing.csv"},
              "the paytable missing.csv: cannot be read"},
             {{"edit", "7", "--stake", "2"}, "there is no ticket 7"},
             {{"edit", "1", "2", "3", "4", "5"}, "the paytable has no line for 4 spots"},
             {{"remove", "7"}, "there is no ticket 7"},
             {{"remove", "x"}, "'x' is not a ticket id"},
             {{"remove"}, "tickets remove takes one ticket's id"},
             {{"frobnicate"}, "unknown action 'frobnicate'"},
             {{}, "tickets needs an action"},
             {QStringList{"add", "3"} + add + QStringList{"--tickets", data_}, "--tickets '"},
             {{"report", "--from", Iso(350), "--to", Iso(340)}, "the first day, " + Iso(350)},
         }) {
        const Outcome run = Tickets(c.arguments);
        const QString err = QString::fromUtf8(run.err);
        EXPECT_EQ(run.status, 2) << c.arguments.join(' ').toStdString() << ": "
                                 << err.toStdString();
        // Just the beginning is compared, since some expected texts stop before a path or the rest
        // of the sentence. The newline count below then holds the message to a single line.
        EXPECT_TRUE(err.startsWith("tarlowen-keno: " + c.error))
            << err.toStdString() << "\nexpected: " << c.error.toStdString();
        EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(Read(tickets_), before) << c.arguments.join(' ').toStdString();
    }
}

TEST_F(TicketsCliTest, ADamagedFileIsRefusedAndNeverReplaced) {
    const QByteArray damaged =
        "{\n  \"version\": 1,\n  \"next_id\": 2,\n  \"tickets\": [\n    {\"id\": 1,\n";
    Write(tickets_, damaged);
    // Commands that read are refused just like those that write, so damage is not mistaken for an
    // empty list.
    for (const QStringList& arguments :
         {QStringList{"add", "3", "--stake", "1", "--from", Iso(0), "--paytable", pays_},
          QStringList{"list"}, QStringList{"report"}, QStringList{"remove", "1"}}) {
        const Outcome run = Tickets(arguments);
        EXPECT_EQ(run.status, 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, "tarlowen-keno: " + tickets_.toUtf8() +
                               ": line 6: not valid JSON (unterminated object); the file was not "
                               "changed\n");
        EXPECT_EQ(Read(tickets_), damaged);
    }
}

// Eight adds at once from as many processes: they take turns at the lock, and every ticket
// is stored, each with its own id.
TEST_F(TicketsCliTest, WritersAtOnceTakeTurnsAndEveryTicketIsStored) {
    constexpr int Writers = 8;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < Writers; ++i) {
        // QProcess can be neither copied nor moved, so the vector holds pointers. The reference is
        // used before the next emplace_back, which may move the elements.
        auto& process = writers.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(Environment());
        // start() does not wait for the program to finish, so all eight are launched before the
        // first is waited for. Each plays one number, i + 1, which the paytable's 1-spot line
        // covers.
        process->start(KENO_BINARY, {"tickets", "add", QString::number(i + 1), "--stake", "1",
                                     "--from", Iso(0), "--paytable", pays_, "--name",
                                     QString("writer %1").arg(i), "--data", data_});
    }
    for (auto& process : writers) {
        ASSERT_TRUE(process->waitForFinished(60000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    std::string error;
    // Read through the library and not through `tickets list`, so the check looks at what was
    // stored and not at what the program prints.
    const std::optional<TicketBook> book = ReadTicketsFile(tickets_, &error);
    ASSERT_TRUE(book.has_value()) << error;
    ASSERT_EQ(book->tickets.size(), static_cast<std::size_t>(Writers));
    std::vector<int> ids;
    std::vector<std::string> names;
    for (const Ticket& ticket : book->tickets) {
        ids.push_back(ticket.id);
        names.push_back(ticket.name);
    }
    // Which process gets the lock first is open, so the names are sorted while the ids must
    // already stand in file order. Sorting as text matches the count because i has one digit; with
    // more than ten writers, `writer 10` would come before `writer 2`.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    for (int i = 0; i < Writers; ++i) {
        EXPECT_EQ(names[static_cast<std::size_t>(i)], "writer " + std::to_string(i));
    }
}

// A window program holds the data file's lock for its run, and the tickets beside it with
// it: an add is refused at once, naming it, and writes nothing; reading still works.
TEST_F(TicketsCliTest, AWindowProgramsHoldIsRefused) {
    ASSERT_EQ(Tickets({"add", "3", "--stake", "1", "--from", Iso(0), "--paytable", pays_}).status,
              0);
    const QByteArray before = Read(tickets_);
    QProcess window;
    window.setProcessEnvironment(Environment());
    window.start(KENO_BINARY, {"--data", data_});
    // The process id used in the next line exists only once the process has started.
    ASSERT_TRUE(window.waitForStarted());
    const QByteArray holder = "the window program, pid " + QByteArray::number(window.processId());
    const QDeadlineTimer deadline(10000);
    // Having started does not mean that the lock is taken, so the lock file is polled until it
    // names this process, for at most ten seconds.
    while (!Read(data_ + ".lock").startsWith(holder) && !deadline.hasExpired()) {
        QThread::msleep(5);
    }
    // The loop also ends when the deadline passes, so the condition is checked once more before
    // anything relies on the hold.
    ASSERT_TRUE(Read(data_ + ".lock").startsWith(holder));
    QElapsedTimer clock;
    clock.start();
    const Outcome run =
        Tickets({"add", "5", "--stake", "1", "--from", Iso(0), "--paytable", pays_});
    EXPECT_LT(clock.elapsed(), 5000);  // at once, not after the wait
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(holder)) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith("Nothing was written.\n")) << run.err.toStdString();
    EXPECT_EQ(Read(tickets_), before);
    EXPECT_EQ(Tickets({"list"}).status, 0);
    // The program is asked to quit and waited for, so it is gone before the temporary folder is
    // removed. If an earlier assertion leaves the test, the QProcess destructor kills it instead.
    window.terminate();
    ASSERT_TRUE(window.waitForFinished(10000));
}

// The report prints what the ledger computes on the same files, in text and JSON lines.
TEST_F(TicketsCliTest, TheReportIsTheLedgersFigures) {
    ASSERT_EQ(Tickets({"add", "1", "4", "7", "10", "13", "--stake", "0.50", "--from", Iso(200),
                       "--paytable", pays_, "--name", "five"})
                  .status,
              0);
    // This ticket runs to draw 500, past the last one on file, so the draws it counts are cut off
    // by the data.
    ASSERT_EQ(Tickets({"add", "4", "7", "--stake", "1", "--from", Iso(380), "--to", Iso(500),
                       "--paytable", pays_})
                  .status,
              0);
    StoreError loadError;
    const std::optional<LoadedStore> store =
        LoadDataFile(data_, MissingDataFile::Refuse, &loadError);
    ASSERT_TRUE(store.has_value()) << loadError.message;
    std::string error;
    const std::optional<TicketBook> book = ReadTicketsFile(tickets_, &error);
    ASSERT_TRUE(book.has_value()) << error;
    // The first round gives no days and must equal the ledger over all draws, 0 to 399; the second
    // narrows both sides to draws 390 to 395.
    for (const QStringList& days :
         {QStringList{}, QStringList{"--from", Iso(390), "--to", Iso(395)}}) {
        const int from = days.isEmpty() ? 0 : 390;
        const int to = days.isEmpty() ? 399 : 395;
        const Ledger ledger = ComputeLedger(store->store, *book, from, to);
        Outcome run = Tickets(QStringList{"report"} + days);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), LedgerText(ledger));
        run = Tickets(QStringList{"report", "--json"} + days);
        EXPECT_EQ(run.out.toStdString(), LedgerJsonLines(ledger));
        const std::vector<QJsonObject> lines = test::JsonLines(run.out);
        // One line for each of the two tickets, then one for the total.
        ASSERT_EQ(lines.size(), 3u);
        for (const char* key : {"id", "name", "numbers", "stake", "from", "to", "draws", "catches",
                                "staked", "won", "net", "best_catch", "best_date", "last_win"}) {
            EXPECT_TRUE(lines[0].contains(key)) << key;
        }
        // A ticket of five numbers can catch 0 to 5 of them, which makes six counts.
        EXPECT_EQ(lines[0]["catches"].toArray().size(), 6);
        // Both ends count: without days the second ticket has draws 380 to 399, which is 20, and
        // from 390 to 395 it has 6.
        EXPECT_EQ(lines[1]["draws"].toInt(), days.isEmpty() ? 20 : 6);
        for (const char* key :
             {"total", "staked", "won", "net", "expected_won", "won_q05", "won_q95", "p"}) {
            EXPECT_TRUE(lines[2].contains(key)) << key;
        }
        EXPECT_TRUE(lines[2]["total"].toBool());
    }
}

TEST_F(TicketsCliTest, AFailedWriteToStandardOutputIsSaid) {
    ASSERT_EQ(Tickets({"add", "3", "--stake", "1", "--from", Iso(0), "--paytable", pays_}).status,
              0);
    QProcess process;
    process.setProcessEnvironment(Environment());
    // Every write to /dev/full fails as if the disk were full, so the report is computed but
    // cannot be delivered. The command must then end with status 1 and give the reason on standard
    // error.
    process.setStandardOutputFile("/dev/full");
    process.start(KENO_BINARY, {"tickets", "report", "--data", data_});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardError(),
              "tarlowen-keno: cannot write standard output: No space left on device\n");
}

}  // namespace
}  // namespace keno
