// Tickets: their checks, their JSON, and the file that keeps them.
#include "data/Tickets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "data/AtomicFile.h"
#include "data/DataFileWriter.h"
#include "data/DataPath.h"
#include "data/DrawDays.h"
#include "data/DrawRecord.h"
#include "data/Text.h"
#include "data/WholeFile.h"

namespace keno {

namespace {

// Turns ticket books into JSON text and back, and reads and writes the file that holds them.
// Reading goes from ReadTicketsFile to ParseTickets, which builds each ticket with TicketOf and
// stops at the first fault. CheckTicket has the last word on a ticket's ranges and on how its
// parts fit together. A fault carries the JSON key it concerns, which Lines turns into a line
// number for the message. Writing runs the other way, through TicketJson and TicketsJson, but
// checks no ticket, so callers must hand over a book that ParseTickets would accept.
constexpr int FileVersion = 1;

// Where the parts of a tickets file begin, by line, to name the line of a fault that the
// JSON reader cannot (a number out of range is valid JSON). The text is valid JSON here.
struct Lines {
    std::map<std::string, int> top;  // a key of the top object -> its line
    struct Entry {
        int line = 0;
        std::map<std::string, int> keys;
    };
    std::vector<Entry> tickets;  // each element of "tickets"

    // One pass over the bytes that tracks only strings, nesting depth and line breaks. Keys of the
    // top object lie at depth 1, the elements of "tickets" open at depth 2, and a ticket's own
    // keys lie at depth 3. Braces and colons inside strings don't count, because strings are
    // consumed whole.
    explicit Lines(const QByteArray& text) {
        int line = 1;
        int depth = 0;
        bool inTickets = false;  // inside the array of "tickets"
        std::string lastString;
        int lastStringLine = 0;
        std::string topKey;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\n') {
                ++line;
            } else if (c == '"') {
                std::string value;
                for (++i; i < text.size() && text[i] != '"'; ++i) {
                    if (text[i] == '\\') {
                        ++i;  // the escaped character never ends the string
                    } else if (text[i] == '\n') {
                        ++line;
                    }
                    if (i < text.size()) {
                        value += text[i];
                    }
                }
                // A string may be a key or a value, which is unknown until the next character that
                // matters. So the last one is kept, and only a following ':' makes it a key.
                lastString = value;
                lastStringLine = line;
            } else if (c == ':') {
                if (depth == 1) {
                    topKey = lastString;
                    top[topKey] = lastStringLine;
                } else if (depth == 3 && inTickets && !tickets.empty()) {
                    tickets.back().keys[lastString] = lastStringLine;
                }
            } else if (c == '{' || c == '[') {
                if (depth == 1 && c == '[' && topKey == "tickets") {
                    inTickets = true;
                } else if (depth == 2 && inTickets && c == '{') {
                    tickets.push_back({line, {}});
                }
                ++depth;
            } else if (c == '}' || c == ']') {
                --depth;
                // Back at depth 1 the array of "tickets" has just closed. The lists inside a
                // ticket, such as "numbers", close from depth 4 to 3 and so leave the flag alone.
                if (depth == 1) {
                    inTickets = false;
                }
            }
        }
    }

    int Top(const std::string& key) const {
        const auto found = top.find(key);
        return found == top.end() ? 1 : found->second;
    }
    // Falls back from the key's line to the line where the ticket opens, and from there to the
    // line of "tickets". A ticket without "from" is thus reported at its opening brace.
    int Of(std::size_t ticket, const std::string& key) const {
        if (ticket >= tickets.size()) {
            return Top("tickets");
        }
        const auto found = tickets[ticket].keys.find(key);
        return found == tickets[ticket].keys.end() ? tickets[ticket].line : found->second;
    }
};

// Whether the value is a whole number in low..high.
bool WholeIn(const QJsonValue& value, double low, double high) {
    const double number = value.toDouble();
    return value.isDouble() && number == std::floor(number) && number >= low && number <= high;
}

// Only turns the text into a draw index. Whether that index lies within the history is left to
// CheckTicket, whose message gives the allowed days.
std::optional<int> Day(const QJsonValue& value) {
    if (!value.isString()) {
        return std::nullopt;
    }
    const std::optional<std::chrono::year_month_day> day =
        ParseDate(value.toString().toStdString(), DateOrder::Iso);
    if (!day) {
        return std::nullopt;
    }
    return DrawIndexOfDay(*day);
}

// The counterpart of TicketOf: a key added or changed here must be read there as well. QJsonObject
// sorts its keys, so the order of the assignments below doesn't show in the file.
QJsonObject TicketJson(const Ticket& ticket) {
    QJsonArray numbers;
    for (const int n : ticket.numbers) {
        numbers.append(n);
    }
    QJsonArray paytable;
    for (const std::string& line : PaytableLines(ticket.paytable)) {
        paytable.append(QString::fromStdString(line));
    }
    QJsonObject object;
    object["id"] = ticket.id;
    object["name"] = QString::fromStdString(ticket.name);
    object["numbers"] = numbers;
    object["stake"] = ticket.Stake();
    object["from"] = QString::fromStdString(IsoDateOfDraw(ticket.from));
    object["to"] = ticket.to ? QJsonValue(QString::fromStdString(IsoDateOfDraw(*ticket.to)))
                             : QJsonValue(QJsonValue::Null);
    object["paytable"] = paytable;
    return object;
}

// The ticket a JSON object holds, or what is wrong with it and the key at fault.
std::optional<Ticket> TicketOf(const QJsonObject& object, std::string* fault, std::string* key) {
    const auto fail = [&](const std::string& at, const std::string& why) -> std::optional<Ticket> {
        *key = at;
        *fault = why;
        return std::nullopt;
    };
    Ticket ticket;
    const QJsonValue id = object["id"];
    if (!WholeIn(id, 1, 1e9)) {
        return fail("id", "\"id\" must be a whole number from 1 on");
    }
    ticket.id = id.toInt();
    const QJsonValue name = object["name"];
    // A missing or null name is accepted and becomes the empty name, since toString gives an empty
    // text for both.
    if (!name.isUndefined() && !name.isNull() && !name.isString()) {
        return fail("name", "\"name\" must be a text");
    }
    ticket.name = name.toString().toStdString();
    const QJsonValue numbers = object["numbers"];
    if (!numbers.isArray()) {
        return fail("numbers", "\"numbers\" must be a list of numbers");
    }
    for (const QJsonValue& n : numbers.toArray()) {
        if (!WholeIn(n, 1, HighestNumber)) {
            return fail("numbers", "the numbers must be whole numbers from 1 to 70");
        }
        ticket.numbers.push_back(n.toInt());
    }
    // A hand-edited file may list the numbers in any order. Ticket promises them ascending, and
    // its == compares them position by position.
    std::sort(ticket.numbers.begin(), ticket.numbers.end());
    const QJsonValue stake = object["stake"];
    const double hundredths = stake.toDouble() * 100;
    // Most decimal amounts have no exact double: 0.29 * 100 comes out slightly below 29, so a
    // small tolerance is allowed before rounding. 1.255 gives about 125.5, far from a whole
    // number, and is refused. The upper bound is tested before llround so that the result surely
    // fits. Zero and negative amounts pass here and get CheckTicket's message.
    if (!stake.isDouble() || std::abs(hundredths - std::round(hundredths)) > 1e-6 ||
        !(std::abs(hundredths) <= static_cast<double>(MostStakeCents))) {
        return fail("stake", "\"stake\" must be an amount with at most two decimals");
    }
    ticket.stakeCents = std::llround(hundredths);
    const std::optional<int> from = Day(object["from"]);
    if (!from) {
        return fail("from", "\"from\" must be a day written YYYY-MM-DD");
    }
    ticket.from = *from;
    const QJsonValue to = object["to"];
    // Both a missing "to" and a null one mean a ticket without a last day.
    if (!to.isUndefined() && !to.isNull()) {
        ticket.to = Day(to);
        if (!ticket.to) {
            return fail("to", "\"to\" must be a day written YYYY-MM-DD, or null");
        }
    }
    const QJsonValue paytable = object["paytable"];
    if (!paytable.isArray()) {
        return fail("paytable", "\"paytable\" must be a list of lines spots,catch,pays");
    }
    // The lines are joined again because ParsePaytable reads a paytable as one text.
    std::string lines;
    for (const QJsonValue& line : paytable.toArray()) {
        if (!line.isString()) {
            return fail("paytable", "\"paytable\" must be a list of lines spots,catch,pays");
        }
        lines += line.toString().toStdString() + "\n";
    }
    std::string why;
    const std::optional<Paytable> table = ParsePaytable(lines, &why);
    if (!table) {
        return fail("paytable", "its " + why);
    }
    ticket.paytable = *table;
    // The field of a TicketFault is a JSON key, so it can be passed on as the key whose line is
    // looked up.
    if (const std::optional<TicketFault> wrong = CheckTicket(ticket)) {
        return fail(wrong->field, wrong->message);
    }
    return ticket;
}

}  // namespace

// The pointer leads into the vector, so adding or removing a ticket can leave it dangling. Don't
// keep it across such a change.
const Ticket* TicketBook::Find(int id) const {
    const auto found = std::find_if(tickets.begin(), tickets.end(),
                                    [id](const Ticket& ticket) { return ticket.id == id; });
    return found == tickets.end() ? nullptr : &*found;
}

// Casting const away is sound here because this overload is called only on a book that isn't
// const.
Ticket* TicketBook::Find(int id) {
    return const_cast<Ticket*>(static_cast<const TicketBook&>(*this).Find(id));
}

// Reports the first fault it meets, and the order matters: the size is checked before it serves as
// an index into hasSpots, and each number before it serves as one into seen. That the numbers
// ascend is not checked.
std::optional<TicketFault> CheckTicket(const Ticket& ticket) {
    const int size = ticket.Size();
    if (size < 1 || size > MaxPickSize) {
        return TicketFault{"numbers", "a ticket has 1 to 10 numbers, not " + std::to_string(size)};
    }
    // One place more than the highest number, so that a number is its own index and place 0 stays
    // unused.
    std::vector<bool> seen(HighestNumber + 1, false);
    for (const int n : ticket.numbers) {
        if (n < 1 || n > HighestNumber) {
            return TicketFault{"numbers", "number " + std::to_string(n) + " is outside 1..70"};
        }
        if (seen[static_cast<std::size_t>(n)]) {
            return TicketFault{"numbers",
                               "number " + std::to_string(n) + " is on the ticket twice"};
        }
        seen[static_cast<std::size_t>(n)] = true;
    }
    if (ticket.stakeCents <= 0 || ticket.stakeCents > MostStakeCents) {
        return TicketFault{"stake", "the stake must be above 0 and at most " +
                                        StakeText(MostStakeCents) + " (got " +
                                        StakeText(ticket.stakeCents) + ")"};
    }
    const auto outside = [](int day) { return day < 0 || day > LastTicketDay; };
    const std::string days = " must lie from " + IsoDateOfDraw(0) + " to " +
                             IsoDateOfDraw(LastTicketDay) + ", the days the history can hold";
    if (outside(ticket.from)) {
        return TicketFault{"from", "the first day" + days};
    }
    if (ticket.to && outside(*ticket.to)) {
        return TicketFault{"to", "the last day" + days};
    }
    // Comes after both range checks, so the dates in this message are made from valid draw indexes
    // only. A ticket of a single day, with both ends equal, is valid.
    if (ticket.to && *ticket.to < ticket.from) {
        return TicketFault{"to", "the last day, " + IsoDateOfDraw(*ticket.to) +
                                     ", is before the first, " + IsoDateOfDraw(ticket.from)};
    }
    if (!ticket.paytable.hasSpots[static_cast<std::size_t>(size)]) {
        return TicketFault{"paytable", "the paytable has no line for " + std::to_string(size) +
                                           (size == 1 ? " spot" : " spots")};
    }
    if (ticket.name.size() > MostNameBytes) {
        return TicketFault{
            "name", "the name is longer than " + std::to_string(MostNameBytes) + " characters"};
    }
    // The cast keeps the bytes of UTF-8 characters from 0x80 up out of the test: where char is
    // signed they would be negative and count as below 0x20.
    if (std::any_of(ticket.name.begin(), ticket.name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        return TicketFault{"name", "the name holds a line break or another control character"};
    }
    return std::nullopt;
}

std::optional<long long> ParseStake(std::string_view text, std::string* error) {
    const auto fail = [&]() -> std::optional<long long> {
        if (error != nullptr) {
            *error =
                "the stake must be an amount above 0 with at most two decimals, such as "
                "1.50 (got '" +
                std::string(text) + "')";
        }
        return std::nullopt;
    };
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view cents =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Digits are required on both sides of a point, so ".5" and "1." are refused. At most nine
    // digits before it keep the value times 100 well inside a long long, and the digit checks are
    // why the results of ParseWholeNumber can be used below without a test.
    if (whole.empty() || whole.size() > 9 || !std::all_of(whole.begin(), whole.end(), IsDigit) ||
        (point != std::string_view::npos && (cents.empty() || cents.size() > 2 ||
                                             !std::all_of(cents.begin(), cents.end(), IsDigit)))) {
        return fail();
    }
    long long value = *ParseWholeNumber<long long>(whole) * 100;
    if (!cents.empty()) {
        // A single decimal stands for tenths: "1.5" gives 100 + 5 * 10 = 150, while "1.05" gives
        // 100 + 5 = 105.
        value += *ParseWholeNumber<long long>(cents) * (cents.size() == 1 ? 10 : 1);
    }
    if (value <= 0 || value > MostStakeCents) {
        return fail();
    }
    return value;
}

// The sign is written on its own because the whole part can lose it: -5 / 100 is 0, yet the text
// must be "-0.05".
std::string StakeText(long long cents) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%s%lld.%02lld", cents < 0 ? "-" : "",
                  std::abs(cents) / 100, std::abs(cents) % 100);
    return text.data();
}

std::string MoneyText(double amount) {
    // -0.00 reads as 0.00; the thousands grouped as every count of the program.
    return GroupedFixed(std::abs(amount) < 0.005 ? 0.0 : amount, 2);
}

std::string TicketLabel(const Ticket& ticket) {
    return ticket.name.empty() ? "ticket " + std::to_string(ticket.id) : "'" + ticket.name + "'";
}

// Without a slash lastIndexOf gives -1, so nothing is kept and the result is plain "tickets.json",
// relative like the path it came from.
QString DefaultTicketsPath(const QString& dataFilePath) {
    // Cut as text, so the folder keeps its bytes.
    return dataFilePath.left(dataFilePath.lastIndexOf('/') + 1) + "tickets.json";
}

QByteArray TicketJsonLine(const Ticket& ticket) {
    return QJsonDocument(TicketJson(ticket)).toJson(QJsonDocument::Compact);
}

// The outer object is put together by hand because QJsonDocument would either indent every value
// or put everything on one line. Compact JSON escapes line breaks in texts, so each ticket surely
// stays on one line.
QByteArray TicketsJson(const TicketBook& book) {
    QByteArray text = "{\n    \"version\": " + QByteArray::number(FileVersion) +
                      ",\n    \"next_id\": " + QByteArray::number(book.nextId) +
                      ",\n    \"tickets\": [";
    for (std::size_t i = 0; i < book.tickets.size(); ++i) {
        text += (i == 0 ? "\n        " : ",\n        ") + TicketJsonLine(book.tickets[i]);
    }
    text += book.tickets.empty() ? "]\n}\n" : "\n    ]\n}\n";
    return text;
}

std::optional<TicketBook> ParseTickets(const QByteArray& text, std::string* error) {
    const auto fail = [&](int line, const std::string& why) -> std::optional<TicketBook> {
        if (error != nullptr) {
            *error = "line " + std::to_string(line) + ": " + why;
        }
        return std::nullopt;
    };
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &parse);
    if (parse.error != QJsonParseError::NoError) {
        // The offset is clamped before it is used as a position in the text. The line is the
        // number of line breaks before it, plus one.
        const auto at = static_cast<qsizetype>(std::clamp<qsizetype>(parse.offset, 0, text.size()));
        const int line = static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
        return fail(line, "not valid JSON (" + parse.errorString().toStdString() + ")");
    }
    if (!document.isObject()) {
        return fail(1, "not a tickets file (it holds no JSON object)");
    }
    // Built only now, because its scan relies on the text being valid JSON.
    const Lines lines(text);
    const QJsonObject top = document.object();
    const QJsonValue version = top["version"];
    if (!version.isDouble() || version.toDouble() != FileVersion) {
        return fail(lines.Top("version"),
                    version.isDouble() && version.toDouble() > FileVersion
                        ? "written by a newer version of the program (format " +
                              std::to_string(version.toInt()) + ")"
                        : "not a tickets file (\"version\" must be 1)");
    }
    const QJsonValue tickets = top["tickets"];
    if (!tickets.isArray()) {
        return fail(lines.Top("tickets"), "\"tickets\" must be a list of tickets");
    }
    const QJsonArray list = tickets.toArray();
    if (list.size() > MostTickets) {
        return fail(lines.Top("tickets"), "more than " + std::to_string(MostTickets) + " tickets");
    }
    TicketBook book;
    int highest = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        const std::string which = "ticket " + std::to_string(i + 1) + " of the list: ";
        if (!list[i].isObject()) {
            return fail(lines.Of(index, ""), which + "not a ticket (an object)");
        }
        std::string why;
        std::string key;
        const std::optional<Ticket> ticket = TicketOf(list[i].toObject(), &why, &key);
        if (!ticket) {
            return fail(lines.Of(index, key), which + why);
        }
        // Each id is compared with the tickets already taken, so the second of two equal ids is
        // the one reported.
        if (book.Find(ticket->id) != nullptr) {
            return fail(lines.Of(index, "id"),
                        which + "the id " + std::to_string(ticket->id) + " is used twice");
        }
        highest = std::max(highest, ticket->id);
        book.tickets.push_back(*ticket);
    }
    const QJsonValue next = top["next_id"];
    // Keeps ids from being given twice: with ids 1 and 4 in the list, 4 is refused as next_id and
    // 5 accepted. It may be higher still, since tickets with later ids may have been removed. An
    // empty list allows any value from 1 on.
    if (!WholeIn(next, highest + 1, 1e9)) {
        return fail(lines.Top("next_id"), "\"next_id\" must be a whole number above every id (" +
                                              std::to_string(highest) + ")");
    }
    book.nextId = next.toInt();
    return book;
}

std::optional<TicketBook> ReadTicketsFile(const QString& path, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<TicketBook> {
        if (error != nullptr) {
            *error = path.toStdString() + ": " + why;
        }
        return std::nullopt;
    };
    StoreError pathError;
    const std::optional<DataPathKind> kind = CheckFilePath(path, &pathError);
    if (!kind) {
        // This message is passed on as it is, without the path that fail would put in front.
        if (error != nullptr) {
            *error = pathError.message;
        }
        return std::nullopt;
    }
    if (*kind == DataPathKind::NoFileYet) {
        return TicketBook{};
    }
    std::string reason;
    const std::optional<QByteArray> read = ReadWholeFile(
        path, MostTicketsFileBytes, "more than 8 MiB, so not a tickets file", &reason);
    if (!read) {
        if (error != nullptr) {
            *error = reason;  // it names the file
        }
        return std::nullopt;
    }
    const QByteArray& bytes = *read;
    std::string why;
    std::optional<TicketBook> book = ParseTickets(bytes, &why);
    if (!book) {
        // why already begins with "line N: ", so the whole message reads path, line, reason.
        return fail(why + "; the file was not changed");
    }
    return book;
}

// The checks on the lock and on the data file come before any step that touches the disk, so a
// refused call leaves everything as it was.
bool WriteTicketsFile(const QString& path, const TicketBook& book, const DataFileWriter& holder,
                      std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = path.toStdString() + ": " + why;
        }
        return false;
    };
    if (!holder.HoldsLock()) {
        return fail("cannot be written without the data file's lock");
    }
    if (IsSameFile(path, holder.Path())) {
        return fail("is the data file; tickets are never written there");
    }
    // Reached through symbolic links, it is replaced where they lead; the links stay.
    std::string why;
    const std::optional<QString> target = WriteTargetOf(path, &why);
    if (!target) {
        return fail(why);
    }
    if (!MakeFoldersFor(*target, &why)) {
        return fail(why);
    }
    // From here on the resolved target is used, not path, just as in the write that follows.
    RemoveLeftoversOf(*target);
    std::string reason;
    if (!WriteFileAtomically(*target, TicketsJson(book), &reason)) {
        return fail(reason);
    }
    return true;
}

}  // namespace keno
