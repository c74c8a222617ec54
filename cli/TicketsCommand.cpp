// The tickets command: add, list, remove and edit the player's tickets, and their ledger.
#include "cli/TicketsCommand.h"

#include <QCommandLineParser>
#include <functional>

#include "cli/HistoryCommands.h"
#include "data/DataFileWriter.h"
#include "data/DataPath.h"
#include "data/DrawDays.h"
#include "data/StandardStreams.h"
#include "data/Text.h"
#include "data/Tickets.h"
#include "stats/TicketLedger.h"
#include "stats/TicketLedgerReport.h"

namespace keno::history {

namespace {

// Parses and carries out one action on the player's tickets. RunTickets picks the action from the
// raw arguments, and each action builds its own parser through ParseAction, so a bad command line
// ends before a file is opened. Add, Edit and Remove hand a change function to ChangeTickets,
// which locks, reads, changes and saves the book in that order. They print their result only once
// that returns 0. List and Report read the book through ReadBook and take no ticket lock here.
// Problems come back through Fail as the exit status, 2 for bad arguments and 1 for a refusal.
const char* const Overview =
    "Usage: tarlowen-keno tickets add|list|remove|edit|report [options]\n"
    "The tickets you play, kept in tickets.json beside the data file (or --tickets FILE),\n"
    "and how they did on the stored draws:\n"
    "  tickets add N1 ... Nk --stake S --from DATE [--to DATE] --paytable FILE [--name TEXT]\n"
    "  tickets list [--json]\n"
    "  tickets remove ID\n"
    "  tickets edit ID [N1 ... Nk] [--stake S] [--from DATE] [--to DATE] [--paytable FILE]\n"
    "               [--name TEXT]\n"
    "  tickets report [--from DATE] [--to DATE] [--json]\n"
    "Run 'tarlowen-keno tickets ACTION --help' for each. add, edit and remove save the file\n"
    "atomically under the data file's lock: they wait a few seconds for another writer and\n"
    "refuse while a window program has the data file.";

const char* const AddUsage =
    "Usage: tarlowen-keno tickets add N1 ... Nk --stake S --from DATE [--to DATE]\n"
    "                                 --paytable FILE [--name TEXT]\n"
    "Adds a ticket of 1 to 10 different numbers of 1..70, staked S (two decimals at most)\n"
    "on every draw from its first day to its last (none: on until removed), paid by the\n"
    "paytable's lines for its size, which are copied into the ticket. Prints its id.";

const char* const ListUsage =
    "Usage: tarlowen-keno tickets list [--json]\n"
    "Lists the tickets: id, name, numbers, stake and days; --json prints one object a line\n"
    "as the tickets file holds it (id, name, numbers, stake, from, to, paytable).";

const char* const RemoveUsage =
    "Usage: tarlowen-keno tickets remove ID\n"
    "Removes the ticket with that id (ids are never given again).";

const char* const EditUsage =
    "Usage: tarlowen-keno tickets edit ID [N1 ... Nk] [--stake S] [--from DATE] [--to DATE]\n"
    "                                  [--paytable FILE] [--name TEXT]\n"
    "Changes what is given of the ticket with that id: its numbers, stake, days, paytable\n"
    "or name. An empty --to ('') gives it no last day, an empty --name no name.";

const char* const ReportUsage =
    "Usage: tarlowen-keno tickets report [--from DATE] [--to DATE] [--json]\n"
    "For each ticket over the stored draws of its days (within --from and --to): the draws\n"
    "played, staked, won, net, the draws that caught 0, 1, ... K of its numbers, its best\n"
    "catch and last win; then the totals, what fair draws would have won on average, the\n"
    "range 90 % of fair runs win (5 %-95 %, exact), and whether the total won is within it,\n"
    "above or below, with its two-sided p. --json prints one object a line, each ticket and\n"
    "then the total.";

// The options stand at file scope because several actions share them. The parser looks an option
// up by its name, so the object passed to isSet or value must carry the same name as the one that
// was added.
const QCommandLineOption TicketsOption(
    "tickets", "The tickets file (default: tickets.json beside the data file).", "FILE");
const QCommandLineOption StakeOption("stake", "The stake on each draw (1.50).", "S");
const QCommandLineOption FromOption("from", "The ticket's first day.", "DATE");
const QCommandLineOption ToOption("to", "The ticket's last day (default: none).", "DATE");
const QCommandLineOption PaytableOption("paytable",
                                        "CSV lines spots,catch,pays: paid per 1 staked.", "FILE");
const QCommandLineOption NameOption("name", "A name for the ticket.", "TEXT");
const QCommandLineOption JsonOption("json", "Prints one JSON object a line.");
// Shares the name "from" with FromOption and differs only in its help text. A parser accepts a
// name once, so an action adds one of the two, never both.
const QCommandLineOption ReportFromOption("from", "The first day (default: the first draw).",
                                          "DATE");
const QCommandLineOption ReportToOption("to", "The last day (default: the last draw).", "DATE");

// The default follows --data: another data file also means another tickets file, unless --tickets
// is given. An empty --tickets counts as given and yields an empty path, which ChangeTickets
// refuses.
QString TicketsPath(const QCommandLineParser& parser) {
    return parser.isSet(TicketsOption) ? parser.value(TicketsOption)
                                       : DefaultTicketsPath(DataPath(parser));
}

// The lower bound of 1 turns "0" down along with text that is no number. Whether a ticket has this
// id is found out later, from the book.
std::optional<int> TicketId(const QString& text, QString* error) {
    const std::optional<int> id = ParseWholeNumber<int>(text.toStdString(), 1);
    if (!id) {
        *error = "'" + text + "' is not a ticket id (a whole number from 1 on)";
    }
    return id;
}

// Sets the parts of the ticket the options give; the error says what does not read.
bool ApplyOptions(const QCommandLineParser& parser, const QStringList& numbers, Ticket& ticket,
                  QString* error) {
    // No numbers means "leave them as they are", which lets "edit 4 --stake 2" keep the ticket's
    // numbers. A failure further down leaves the earlier parts already changed, so callers must
    // drop the ticket when this returns false.
    if (!numbers.isEmpty()) {
        const std::optional<std::vector<int>> given = Numbers(numbers, error);
        if (!given) {
            return false;
        }
        ticket.numbers = *given;
        // Stored in rising order whatever order they were typed in: "21 3 7" becomes 3, 7, 21.
        std::sort(ticket.numbers.begin(), ticket.numbers.end());
    }
    // The stake is kept as whole cents, so 1.50 is held as 150 and sums carry no rounding error.
    if (parser.isSet(StakeOption)) {
        std::string why;
        const std::optional<long long> stake =
            ParseStake(parser.value(StakeOption).toStdString(), &why);
        if (!stake) {
            *error = "--stake: " + QString::fromStdString(why);
            return false;
        }
        ticket.stakeCents = *stake;
    }
    // Needs no isSet test: the ticket's present first day is passed as the value for a missing
    // --from, so an edit without it changes nothing. Days are held as draw numbers, not as dates.
    const std::optional<int> from = DayOption(parser, "from", ticket.from, error);
    if (!from) {
        return false;
    }
    ticket.from = *from;
    // Three cases: without --to the last day stays as it was, with an empty --to it is cleared,
    // and with a date it is replaced. The reset comes first so that the empty case needs nothing
    // more.
    if (parser.isSet(ToOption)) {
        ticket.to.reset();
        if (!parser.value(ToOption).isEmpty()) {
            // The 0 stands for an option that was not given, which the isSet test above has
            // already ruled out.
            ticket.to = DayOption(parser, "to", 0, error);
            if (!ticket.to) {
                return false;
            }
        }
    }
    // The lines become part of the ticket itself. A later change to the CSV file does not reach
    // the ticket until --paytable is given again.
    if (parser.isSet(PaytableOption)) {
        std::string why;
        const std::optional<Paytable> paytable =
            ReadPaytableFile(parser.value(PaytableOption), &why);
        if (!paytable) {
            *error = QString::fromStdString(why);
            return false;
        }
        ticket.paytable = *paytable;
    }
    // Tests whether the option was given, not whether its value is empty, because an empty name is
    // how a name is taken away.
    if (parser.isSet(NameOption)) {
        ticket.name = parser.value(NameOption).toStdString();
    }
    // Runs last, on the finished ticket, since its parts are judged together. An edit that moves
    // both days is checked with both new days, not with one new and one old.
    if (const std::optional<TicketFault> fault = CheckTicket(ticket)) {
        *error = QString::fromStdString(fault->message);
        return false;
    }
    return true;
}

// Reads the tickets file under the data file's lock, lets change work on the book (its
// failure: the status and message), and saves the result. Nothing is written on a failure.
int ChangeTickets(const QCommandLineParser& parser, const char* action,
                  const std::function<std::optional<Failure>(TicketBook&)>& change) {
    // Both path checks come before the lock, so a wrong --tickets gives status 2 at once, without
    // waiting for another writer.
    const QString dataPath = DataPath(parser);
    const QString ticketsPath = TicketsPath(parser);
    if (ticketsPath.isEmpty()) {
        return Fail(2, "--tickets names no file (the name is empty)");
    }
    // Saving replaces the tickets file whole, so with the same path the book would take the place
    // of the stored draws.
    if (IsSameFile(ticketsPath, dataPath)) {
        return Fail(2, "--tickets '" + ticketsPath + "' is the data file " + dataPath +
                           "; tickets are kept beside it, never in it");
    }
    // Lives until this function returns, so the lock taken through it covers the read, the change
    // and the save. The action's name goes into the text that describes the holder.
    DataFileWriter lockHolder(dataPath, DataFileLock::Holder::Command,
                              std::string("tarlowen-keno tickets ") + action);
    if (const std::optional<SaveError> locked =
            lockHolder.TakeLock(DataFileLock::CommandWait, DataFileWriter::LockUse::FilesBeside)) {
        return Fail(1, QString::fromStdString(SaveErrorText(*locked)));
    }
    // Read only after the lock is held. Two adds running at once could otherwise both read nextId
    // 7, and the later save would drop the other's ticket.
    std::string error;
    std::optional<TicketBook> book = ReadTicketsFile(ticketsPath, &error);
    if (!book) {
        return Fail(1, QString::fromStdString(error));
    }
    // The change works on the book in memory. Returning here discards it, half changed or not, and
    // leaves the file as it was.
    if (const std::optional<Failure> failed = change(*book)) {
        return Fail(*failed);
    }
    if (!WriteTicketsFile(ticketsPath, *book, lockHolder, &error)) {
        return Fail(1, QString::fromStdString(error) + ". Nothing was written.");
    }
    return 0;
}

// The parser of one action: its usage, its arguments (name and description), --data and
// --tickets, its options; --help handled.
std::optional<int> ParseAction(QCommandLineParser& parser, const QStringList& arguments,
                               StandardOutput& out, const char* usage,
                               const std::vector<std::pair<const char*, const char*>>& positional,
                               const QList<QCommandLineOption>& options) {
    // Positional arguments declared here only shape the help text; the parser does not enforce
    // their number. Each action therefore counts them itself, with "tickets" and the action's name
    // as the first two.
    parser.addPositionalArgument("tickets", "The subcommand.");
    for (const auto& [name, description] : positional) {
        parser.addPositionalArgument(name, description);
    }
    parser.addOption(TicketsOption);
    parser.addOptions(options);
    return Parse(parser, arguments, usage, out);
}

// The ticket is built and checked before the lock is asked for, so the lock is held just for
// giving the id and saving.
int Add(const QStringList& arguments, StandardOutput& out) {
    QCommandLineParser parser;
    if (const std::optional<int> status = ParseAction(
            parser, arguments, out, AddUsage,
            {{"add", "The action."}, {"N1 ... Nk", "The ticket's numbers: 1 to 10 of 1..70."}},
            {StakeOption, FromOption, ToOption, PaytableOption, NameOption})) {
        return *status;
    }
    // The parser has no notion of a required option, so the three are checked by hand and the
    // first one missing is named. --to and --name may be left out.
    for (const QCommandLineOption& option : {StakeOption, FromOption, PaytableOption}) {
        if (!parser.isSet(option)) {
            return Fail(2, "a ticket needs --" + option.names().front() + " (see --help)");
        }
    }
    Ticket ticket;
    QString error;
    // Skips "tickets" and "add": from "tickets add 3 7 21" the numbers are 3, 7 and 21.
    if (!ApplyOptions(parser, parser.positionalArguments().mid(2), ticket, &error)) {
        return Fail(2, error);
    }
    const int status =
        ChangeTickets(parser, "add", [&](TicketBook& book) -> std::optional<Failure> {
            // Counted here, under the lock, because only the book just read shows how many tickets
            // there are now.
            if (static_cast<int>(book.tickets.size()) >= MostTickets) {
                return Failure{1, QString("the tickets file holds %1 tickets, the most it can; "
                                          "remove one first")
                                      .arg(MostTickets)};
            }
            // With nextId 5 the ticket gets 5 and the book is saved with 6. Remove leaves nextId
            // alone, which is why an id is not given twice. The ticket is captured by reference,
            // so its id is there for the message below.
            ticket.id = book.nextId++;
            book.tickets.push_back(ticket);
            return std::nullopt;
        });
    if (status != 0) {
        return status;
    }
    out.Write("Added ticket " + TicketHeading(ticket) + ": " + TicketText(ticket) + "\n");
    return 0;
}

int Edit(const QStringList& arguments, StandardOutput& out) {
    QCommandLineParser parser;
    if (const std::optional<int> status =
            ParseAction(parser, arguments, out, EditUsage,
                        {{"edit", "The action."},
                         {"ID", "The ticket's id."},
                         {"[N1 ... Nk]", "Its new numbers."}},
                        {StakeOption, FromOption, ToOption, PaytableOption, NameOption})) {
        return *status;
    }
    const QStringList positional = parser.positionalArguments();
    // "tickets", "edit" and the id make three; what follows the id is taken as new numbers.
    if (positional.size() < 3) {
        return Fail(2, "tickets edit needs the ticket's id (see --help)");
    }
    QString error;
    const std::optional<int> id = TicketId(positional[2], &error);
    if (!id) {
        return Fail(2, error);
    }
    // Declared outside the change function so that the message can show the ticket after the book
    // is gone.
    Ticket changed;
    const int status =
        ChangeTickets(parser, "edit", [&](TicketBook& book) -> std::optional<Failure> {
            Ticket* ticket = book.Find(*id);
            if (ticket == nullptr) {
                return Failure{2,
                               QString("there is no ticket %1 (tickets list shows them)").arg(*id)};
            }
            // The options are applied to a copy, since ApplyOptions may stop halfway. The book's
            // own ticket is overwritten only when every part was accepted. Unlike in Add, this
            // must happen under the lock, because the parts not given come from the stored ticket.
            changed = *ticket;
            QString why;
            if (!ApplyOptions(parser, positional.mid(3), changed, &why)) {
                return Failure{2, why};
            }
            *ticket = changed;
            return std::nullopt;
        });
    if (status != 0) {
        return status;
    }
    out.Write("Changed ticket " + TicketHeading(changed) + ": " + TicketText(changed) + "\n");
    return 0;
}

int Remove(const QStringList& arguments, StandardOutput& out) {
    QCommandLineParser parser;
    if (const std::optional<int> status =
            ParseAction(parser, arguments, out, RemoveUsage,
                        {{"remove", "The action."}, {"ID", "The ticket's id."}}, {})) {
        return *status;
    }
    const QStringList positional = parser.positionalArguments();
    // Exactly three: "tickets", "remove" and one id. Several ids are refused rather than the first
    // being removed.
    if (positional.size() != 3) {
        return Fail(2, "tickets remove takes one ticket's id (see --help)");
    }
    QString error;
    const std::optional<int> id = TicketId(positional[2], &error);
    if (!id) {
        return Fail(2, error);
    }
    Ticket removed;
    const int status =
        ChangeTickets(parser, "remove", [&](TicketBook& book) -> std::optional<Failure> {
            const Ticket* ticket = book.Find(*id);
            if (ticket == nullptr) {
                return Failure{2,
                               QString("there is no ticket %1 (tickets list shows them)").arg(*id)};
            }
            // Copied before the erase, which moves later tickets into the gap and leaves the
            // pointer no longer naming this one.
            removed = *ticket;
            std::erase_if(book.tickets, [&](const Ticket& t) { return t.id == *id; });
            return std::nullopt;
        });
    if (status != 0) {
        return status;
    }
    out.Write("Removed ticket " + TicketHeading(removed) + "\n");
    return 0;
}

// The book for a command that only reads it (no lock: a save replaces the file whole).
std::optional<TicketBook> ReadBook(const QCommandLineParser& parser, int* status) {
    std::string error;
    std::optional<TicketBook> book = ReadTicketsFile(TicketsPath(parser), &error);
    // The status is set only on failure, so callers look at the book first and return the status
    // when there is none.
    if (!book) {
        *status = Fail(1, QString::fromStdString(error));
    }
    return book;
}

int List(const QStringList& arguments, StandardOutput& out) {
    QCommandLineParser parser;
    if (const std::optional<int> status = ParseAction(parser, arguments, out, ListUsage,
                                                      {{"list", "The action."}}, {JsonOption})) {
        return *status;
    }
    // "tickets" and "list" are two, so the third is the first one too many and is the one named.
    if (parser.positionalArguments().size() > 2) {
        return Fail(
            2, "tickets list takes no arguments (got '" + parser.positionalArguments()[2] + "')");
    }
    int status = 0;
    const std::optional<TicketBook> book = ReadBook(parser, &status);
    if (!book) {
        return status;
    }
    std::string text;
    for (const Ticket& ticket : book->tickets) {
        text += parser.isSet(JsonOption)
                    ? TicketJsonLine(ticket).toStdString() + "\n"
                    : "#" + TicketHeading(ticket) + ": " + TicketText(ticket) + "\n";
    }
    // Only the readable form says that there are no tickets. With --json an empty book prints
    // nothing, so a reader of the output meets no line that is not an object.
    if (book->tickets.empty() && !parser.isSet(JsonOption)) {
        text = "No tickets in " + TicketsPath(parser).toStdString() + " yet.\n";
    }
    out.Write(text);
    return 0;
}

int Report(const QStringList& arguments, StandardOutput& out) {
    QCommandLineParser parser;
    if (const std::optional<int> status =
            ParseAction(parser, arguments, out, ReportUsage, {{"report", "The action."}},
                        {ReportFromOption, ReportToOption, JsonOption})) {
        return *status;
    }
    if (parser.positionalArguments().size() > 2) {
        return Fail(
            2, "tickets report takes no arguments (got '" + parser.positionalArguments()[2] + "')");
    }
    int status = 0;
    // The draws are loaded before the days are read, because the default last day depends on how
    // many there are.
    const std::optional<LoadedStore> loaded = LoadStore(parser, &status);
    if (!loaded) {
        return status;
    }
    const std::optional<TicketBook> book = ReadBook(parser, &status);
    if (!book) {
        return status;
    }
    // Draws are numbered from 0, so a store of 500 draws has 499 as its last.
    const int last = loaded->store.DrawCount() - 1;
    QString error;
    const std::optional<int> from = DayOption(parser, "from", 0, &error);
    // --to is read only if --from did, so the error still tells of the first option that failed.
    const std::optional<int> to = from ? DayOption(parser, "to", last, &error) : std::nullopt;
    if (!from || !to) {
        return Fail(2, error);
    }
    // Also catches a single option that crosses a default, such as a --from later than the last
    // stored draw.
    if (*from > *to) {
        return Fail(2, QString::fromStdString("the first day, " + IsoDateOfDraw(*from) +
                                              ", is after the last, " + IsoDateOfDraw(*to)));
    }
    const Ledger ledger = ComputeLedger(loaded->store, *book, *from, *to);
    out.Write(parser.isSet(JsonOption) ? LedgerJsonLines(ledger) : LedgerText(ledger));
    return 0;
}

}  // namespace

int RunTickets(const QStringList& arguments, StandardOutput& out) {
    // arguments: the program, "tickets", then the action.
    const QString action = arguments.size() > 2 ? arguments[2] : QString();
    if (action == "add") {
        return Add(arguments, out);
    }
    if (action == "list") {
        return List(arguments, out);
    }
    if (action == "remove") {
        return Remove(arguments, out);
    }
    if (action == "edit") {
        return Edit(arguments, out);
    }
    if (action == "report") {
        return Report(arguments, out);
    }
    // No action: the overview, whose --help lists every action's options.
    QCommandLineParser parser;
    // Knows the options of all actions, so "tickets --json" gets as far as the message about the
    // missing action instead of failing on an unknown option. ReportFromOption stands for both
    // options named "from".
    if (const std::optional<int> status = ParseAction(
            parser, arguments, out, Overview, {{"ACTION", "add, list, remove, edit or report."}},
            {StakeOption, ReportFromOption, ToOption, PaytableOption, NameOption, JsonOption})) {
        return *status;
    }
    // A leading dash means an option stands where the action belongs, so the action is reported as
    // missing, not as unknown.
    return Fail(2, action.isEmpty() || action.startsWith('-')
                       ? QString("tickets needs an action: add, list, remove, edit or report "
                                 "(see tickets --help)")
                       : "unknown action '" + action +
                             "': tickets takes add, list, remove, edit or report");
}

}  // namespace keno::history
