// The tickets a player plays, and the file that keeps them beside the data file.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Paytable.h"

namespace keno {

class DataFileWriter;

// One ticket: the same numbers played on every draw of its days at the same stake.
struct Ticket {
    int id = 0;
    std::string name;          // may be empty
    std::vector<int> numbers;  // 1..10 different numbers of 1..70, ascending
    long long stakeCents = 0;  // staked on each draw, in hundredths
    int from = 0;              // its first day, as a draw index
    std::optional<int> to;     // its last day; none: played on until removed
    // The paytable's lines as they were when the ticket was made, so its figures never
    // depend on the paytable's file staying where it was.
    Paytable paytable;

    int Size() const { return static_cast<int>(numbers.size()); }
    double Stake() const { return static_cast<double>(stakeCents) / 100.0; }
    bool operator==(const Ticket&) const = default;
};

// Every ticket, in the order added, and the id the next one gets (ids are never reused).
struct TicketBook {
    int nextId = 1;
    std::vector<Ticket> tickets;

    const Ticket* Find(int id) const;
    Ticket* Find(int id);
    bool operator==(const TicketBook&) const = default;
};

// The most a stake can be (per draw), and the most tickets one file holds.
inline constexpr long long MostStakeCents = 100'000'000;
inline constexpr int MostTickets = 10'000;
inline constexpr std::size_t MostNameBytes = 200;
// The days a ticket can name: those the history can hold.
inline constexpr int LastTicketDay = 32'737;

// What is wrong with a ticket: the part at fault, by its JSON key ("numbers", "stake",
// "from", "to", "paytable", "name"), and why, in the words of the command line ("a ticket
// has 1 to 10 numbers, not 11").
struct TicketFault {
    std::string field;
    std::string message;
};
// Nothing when the ticket is valid. Its id is not looked at.
std::optional<TicketFault> CheckTicket(const Ticket& ticket);

// A stake written with at most two decimals ("2", "1.5", "0.25"), positive, at most
// MostStakeCents hundredths; the error says what is wrong with it.
std::optional<long long> ParseStake(std::string_view text, std::string* error);
// «1.50».
std::string StakeText(long long cents);
// An amount of money with two decimals, its thousands grouped: «-3.25», «10,998.00».
std::string MoneyText(double amount);

// How messages name a ticket: «'evening 8'», or «ticket 3» when it has no name.
std::string TicketLabel(const Ticket& ticket);

// The tickets file beside a data file: <its folder>/tickets.json.
QString DefaultTicketsPath(const QString& dataFilePath);

// One ticket as the tickets file holds it, a compact JSON object: id, name, numbers, stake,
// from, to (null: no last day) and paytable (its lines, PaytableLines).
QByteArray TicketJsonLine(const Ticket& ticket);
// The book as the tickets file holds it: JSON, one ticket a line.
QByteArray TicketsJson(const TicketBook& book);
// The book a tickets file's text holds; a fault names its line and what is wrong.
std::optional<TicketBook> ParseTickets(const QByteArray& text, std::string* error);

// The most a tickets file may hold; a larger one is not one this program wrote.
inline constexpr qint64 MostTicketsFileBytes = 8 << 20;

// Reads the tickets file: no file yet is an empty book. Only a regular file is read, at most
// MostTicketsFileBytes; any fault is "<path>: <line and reason>", and the file is left as
// it is.
std::optional<TicketBook> ReadTicketsFile(const QString& path, std::string* error);

// Writes the book as the tickets file, atomically (the old file or the new, never a mix),
// by the writer that holds the data file's lock, which guards the tickets file too. Never
// over the data file. On failure "<path>: <reason>" and the file as it was.
bool WriteTicketsFile(const QString& path, const TicketBook& book, const DataFileWriter& holder,
                      std::string* error);

}  // namespace keno
