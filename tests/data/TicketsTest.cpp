// Tickets: their checks, their file read back as written, damaged files refused with the line
// at fault and never changed, and the write path that holds the data file's lock.
#include "data/Tickets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include <sys/stat.h>

#include "data/DataFileWriter.h"
#include "data/DrawDays.h"
#include "tests/data/FileBytes.h"

#include "tests/stats/ParsedPaytable.h"

namespace keno {
namespace {

using test::ParsedPaytable;

// A ticket that CheckTicket accepts, which the tests below change in one place at a time. Its
// eight numbers use the 8-spot lines of the paytable; the lone 1-spot line lets a test cut the
// ticket down to one number and still have a line for it. No last day is set, so the ticket is
// open-ended until a test sets one.
Ticket Good() {
    Ticket ticket;
    ticket.id = 1;
    ticket.name = "evening 8";
    ticket.numbers = {3, 8, 12, 19, 27, 33, 41, 60};
    ticket.stakeCents = 150;
    // Draw 11,000 falls on 2026-06-11. The damaged-file test searches the written JSON for that
    // date, so the two must change together.
    ticket.from = 11'000;
    ticket.paytable = ParsedPaytable("8,0,2\n8,5,10\n8,6,50\n8,7,500\n8,8,10000\n1,1,2.5\n");
    return ticket;
}

// Stakes become whole cents, so 1.5 and 1.50 both give 150. The limits are tried from both sides:
// 0.05 and 1000000 pass, while 0.00 and 1000000.01 are refused.
TEST(TicketsTest, StakesReadWithTwoDecimalsAtMost) {
    for (const auto& [text, cents] : std::vector<std::pair<const char*, long long>>{
             {"1", 100}, {"1.5", 150}, {"1.50", 150}, {"0.05", 5}, {"1000000", 100'000'000}}) {
        EXPECT_EQ(ParseStake(text, nullptr), cents) << text;
    }
    // A decimal point needs digits on both sides, and signs, exponents, spaces and a decimal comma
    // are refused. One message covers them all and quotes the text as it was given.
    for (const char* bad : {"0", "0.00", "-1", "abc", "1.234", "1,5", "", ".5", "1.", "+1", "1e2",
                            " 1", "1000000.01"}) {
        std::string error;
        EXPECT_FALSE(ParseStake(bad, &error).has_value()) << bad;
        EXPECT_EQ(error, std::string("the stake must be an amount above 0 with at most two "
                                     "decimals, such as 1.50 (got '") +
                             bad + "')");
    }
    EXPECT_EQ(StakeText(5), "0.05");
    EXPECT_EQ(MoneyText(-3.254), "-3.25");
    // An amount that rounds to zero loses its minus sign instead of showing as -0.00.
    EXPECT_EQ(MoneyText(-0.001), "0.00");
}

// The order of the checks shows here. The numbers 3, 8, 8 also lack a paytable line for 3 spots,
// yet the repeated 8 is what must be reported, so the numbers are judged before the paytable.
TEST(TicketsTest, EachFaultOfATicketIsNamedWithItsField) {
    struct Case {
        std::function<void(Ticket&)> change;
        const char* field;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {[](Ticket& t) { t.numbers.clear(); }, "numbers",
              "a ticket has 1 to 10 numbers, not 0"},
             {[](Ticket& t) { t.numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}; }, "numbers",
              "a ticket has 1 to 10 numbers, not 11"},
             {[](Ticket& t) {
                  t.numbers = {3, 8, 8};
              },
              "numbers", "number 8 is on the ticket twice"},
             {[](Ticket& t) {
                  t.numbers = {0, 8};
              },
              "numbers", "number 0 is outside 1..70"},
             {[](Ticket& t) {
                  t.numbers = {8, 71};
              },
              "numbers", "number 71 is outside 1..70"},
             {[](Ticket& t) { t.stakeCents = 0; }, "stake",
              "the stake must be above 0 and at most 1000000.00 (got 0.00)"},
             {[](Ticket& t) { t.stakeCents = -100; }, "stake",
              "the stake must be above 0 and at most 1000000.00 (got -1.00)"},
             {[](Ticket& t) { t.to = t.from - 1; }, "to",
              "the last day, " + IsoDateOfDraw(10'999) + ", is before the first, " +
                  IsoDateOfDraw(11'000)},
             {[](Ticket& t) { t.from = -1; }, "from",
              "the first day must lie from 1996-04-29 to 2085-12-15, the days the history can "
              "hold"},
             {[](Ticket& t) {
                  // Three distinct numbers in range, so nothing is left to refuse but the
                  // paytable, which covers 1 and 8 spots.
                  t.numbers = {1, 2, 3};
              },
              "paytable", "the paytable has no line for 3 spots"},
             {[](Ticket& t) { t.name = "two\nlines"; }, "name",
              "the name holds a line break or another control character"},
         }) {
        // Built afresh for each case, so one case's change cannot reach the next.
        Ticket ticket = Good();
        c.change(ticket);
        const std::optional<TicketFault> fault = CheckTicket(ticket);
        ASSERT_TRUE(fault.has_value()) << c.message;
        EXPECT_EQ(fault->field, c.field);
        EXPECT_EQ(fault->message, c.message);
    }
    EXPECT_FALSE(CheckTicket(Good()).has_value());
    Ticket one = Good();
    one.numbers = {70};  // the paytable's 1-spot line
    // The first and last day may be the same, which makes a ticket for one day; a last day one
    // draw earlier is the fault tested above.
    one.to = one.from;
    EXPECT_FALSE(CheckTicket(one).has_value());
}

// The two tickets differ in the parts most easily lost in writing: quotes, a backslash and a
// letter past ASCII against an empty name, and no last day against a given one.
TEST(TicketsTest, TheFileReadsBackAsWritten) {
    TicketBook book;
    // Must be above every id in the book, here 1 and 7, or reading it back would be refused.
    book.nextId = 9;
    Ticket first = Good();
    first.name = "quotes \" and \\ and é";
    Ticket second = Good();
    second.id = 7;
    second.name.clear();
    second.numbers = {70};
    second.stakeCents = 5;
    second.to = 11'400;
    book.tickets = {first, second};
    const QByteArray text = TicketsJson(book);
    std::string error;
    const std::optional<TicketBook> read = ParseTickets(text, &error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(*read, book);
    // One ticket a line, so a fault's line names its ticket.
    EXPECT_EQ(text.count('\n'), 8);
    // A ticket without a last day still has the field, written as null.
    EXPECT_TRUE(text.contains("\"to\":null")) << text.constData();
    EXPECT_TRUE(text.contains("\"paytable\":[\"1,1,2.5\",\"8,0,2\",\"8,5,10\""))
        << text.constData();
    EXPECT_EQ(ParseTickets(TicketsJson(TicketBook{}), &error), TicketBook{});
}

TEST(TicketsTest, ADamagedFileIsRefusedWithItsLineAndReason) {
    TicketBook book;
    book.nextId = 3;
    Ticket second = Good();
    second.id = 2;
    book.tickets = {Good(), second};
    const std::string good = TicketsJson(book).toStdString();
    // The second ticket stands on line 6.
    const auto replaced = [&](const std::string& from, const std::string& to, int nth = 2) {
        std::string text = good;
        std::size_t at = 0;
        // Steps to the nth occurrence. Both tickets hold the same fields, so the default of 2
        // lands in the second one; text that occurs once is asked for with 1. If the text is not
        // found, at ends as npos and replace throws std::out_of_range, so a change in the written
        // format cannot pass unnoticed as an undamaged file.
        for (int i = 0; i < nth; ++i) {
            at = text.find(from, i == 0 ? 0 : at + 1);
        }
        return text.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        // The beginning of the expected message; the rest, such as the value that was found, is
        // not compared.
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {"", "line 1: not valid JSON (illegal value)"},
             {good.substr(0, good.size() - 4), "line 7: not valid JSON"},
             {replaced("\"numbers\":[3,", "\"numbers\":[71,"),
              "line 6: ticket 2 of the list: the numbers must be whole numbers from 1 to 70"},
             {replaced("\"numbers\":[3,", "\"numbers\":[8,"),
              "line 6: ticket 2 of the list: number 8 is on the ticket twice"},
             {replaced("\"stake\":1.5", "\"stake\":0"),
              "line 6: ticket 2 of the list: the stake must be above 0"},
             {replaced("\"stake\":1.5", "\"stake\":1.555"),
              "line 6: ticket 2 of the list: \"stake\" must be an amount with at most two "
              "decimals"},
             {replaced("\"to\":null", "\"to\":\"2020-01-01\""),
              "line 6: ticket 2 of the list: the last day, 2020-01-01, is before the first"},
             {replaced("\"from\":\"2026-06-11\"", "\"from\":\"June 3\""),
              "line 6: ticket 2 of the list: \"from\" must be a day written YYYY-MM-DD"},
             {replaced("\"8,0,2\",", "\"8,0,x\","),
              "line 6: ticket 2 of the list: its paytable line 2: pays must be a number"},
             {replaced("\"8,0,2\",\"8,5,10\",\"8,6,50\",\"8,7,500\",\"8,8,10000\"", "\"1,0,0\""),
              "line 6: ticket 2 of the list: the paytable has no line for 8 spots"},
             {replaced("\"id\":2", "\"id\":1", 1),
              "line 6: ticket 2 of the list: the id 1 is used twice"},
             {replaced("\"next_id\": 3", "\"next_id\": 2", 1),
              "line 3: \"next_id\" must be a whole number above every id (2)"},
             {replaced("\"version\": 1", "\"version\": 2", 1),
              "line 2: written by a newer version of the program (format 2)"},
             {"[1, 2]\n", "line 1: not a tickets file (it holds no JSON object)"},
             {"{\"draws\": 3}\n", "line 1: not a tickets file (\"version\" must be 1)"},
         }) {
        std::string error;
        EXPECT_FALSE(ParseTickets(QByteArray::fromStdString(c.text), &error).has_value())
            << c.error;
        EXPECT_TRUE(error.starts_with(c.error)) << error << "\nexpected: " << c.error;
    }
}

// Gives each test a temporary folder of its own, which is deleted with the fixture.
class TicketsFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(TicketsFileTest, NoFileYetIsAnEmptyBookAndOnlyRegularFilesAreRead) {
    std::string error;
    // Before the first save there is no file, so this is not an error.
    EXPECT_EQ(ReadTicketsFile(Path("tickets.json"), &error), TicketBook{}) << error;
    EXPECT_FALSE(ReadTicketsFile(dir_.path(), &error).has_value());
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a plain
    // open would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
    EXPECT_FALSE(ReadTicketsFile(Path("fifo"), &error).has_value());  // and does not block
    EXPECT_NE(error.find("FIFO"), std::string::npos) << error;
    // The target is as absent as tickets.json was above, but the link itself exists, so this must
    // be an error and not an empty book.
    ASSERT_TRUE(QFile::link(Path("nothing"), Path("dangling")));
    EXPECT_FALSE(ReadTicketsFile(Path("dangling"), &error).has_value());
    EXPECT_NE(error.find("symbolic link to nothing"), std::string::npos) << error;
    // Far larger than any tickets file: refused unread.
    test::WriteBytes(Path("huge"), test::Bytes(MostTicketsFileBytes + 1, ' '));
    EXPECT_FALSE(ReadTicketsFile(Path("huge"), &error).has_value());
    EXPECT_NE(error.find("more than 8 MiB, so not a tickets file"), std::string::npos) << error;
    // A damaged file's message names the file and the line, and the file stays as it was.
    test::WriteBytes(Path("bad.json"), test::Bytes{'{', '\n', '}'});
    // The braces alone are valid JSON, so it is the check for a version that refuses the file.
    EXPECT_FALSE(ReadTicketsFile(Path("bad.json"), &error).has_value());
    EXPECT_EQ(error, Path("bad.json").toStdString() +
                         ": line 1: not a tickets file (\"version\" must be 1); the file was not "
                         "changed");
    EXPECT_EQ(test::ReadBytes(Path("bad.json")), (test::Bytes{'{', '\n', '}'}));
}

TEST_F(TicketsFileTest, OnlyTheHolderOfTheDataFilesLockWritesIt) {
    TicketBook book;
    book.nextId = 2;
    book.tickets = {Good()};
    const QString tickets = Path("tickets.json");
    DataFileWriter writer(Path("draws.bin"), DataFileLock::Holder::Command, "a test");
    std::string error;
    // Constructing the writer does not take the lock, so this write must fail and leave no file
    // behind.
    EXPECT_FALSE(WriteTicketsFile(tickets, book, writer, &error));
    EXPECT_NE(error.find("without the data file's lock"), std::string::npos) << error;
    EXPECT_FALSE(QFile::exists(tickets));

    // TakeLock returns something only when it fails, so false means the lock is now held. The data
    // file itself is not created by this, as the folder listing below shows.
    ASSERT_FALSE(writer.TakeLock(DataFileLock::CommandWait, DataFileWriter::LockUse::FilesBeside));
    ASSERT_TRUE(WriteTicketsFile(tickets, book, writer, &error)) << error;
    EXPECT_EQ(ReadTicketsFile(tickets, &error), book) << error;
    // A file of the user's mode keeps it; a leftover of a killed save goes; nothing else is left.
    ASSERT_EQ(chmod(QFile::encodeName(tickets).constData(), 0600), 0);
    test::WriteBytes(Path("tickets.json.saving-Ab12Cd"), test::Bytes{'x'});
    book.tickets.clear();
    ASSERT_TRUE(WriteTicketsFile(tickets, book, writer, &error)) << error;
    // The keyword struct is needed because the function stat hides the type of the same name.
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(tickets).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Hidden entries are included so that a temporary file with a leading dot would show up too.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"draws.bin.lock", "tickets.json"}));
    // Never over the data file, under any name.
    ASSERT_TRUE(QFile::link(Path("draws.bin"), Path("link.bin")));
    // There is no draws.bin at this point, so the link leads to nothing and is still recognised by
    // where it points.
    EXPECT_FALSE(WriteTicketsFile(Path("link.bin"), book, writer, &error));
    EXPECT_NE(error.find("is the data file"), std::string::npos) << error;
}

}  // namespace
}  // namespace keno
