// Any text given to the tickets file's reader: it names a line of the text and a fault, or
// gives tickets that each pass the checks a new ticket passes and that the file's own text
// reads back to the same.
#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "data/Tickets.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::string error;
    const std::optional<keno::TicketBook> book = keno::ParseTickets(text, &error);
    if (!book) {
        // "line N: why", N a line of the text.
        KENO_FUZZ_CHECK(error.starts_with("line "));
        const std::size_t colon = error.find(": ");
        KENO_FUZZ_CHECK(colon != std::string::npos && colon + 2 < error.size());
        const long line = std::stol(error.substr(5, colon - 5));
        KENO_FUZZ_CHECK(line >= 1 && line <= std::count(text.begin(), text.end(), '\n') + 1);
        return 0;
    }
    for (const keno::Ticket& ticket : book->tickets) {
        KENO_FUZZ_CHECK(!keno::CheckTicket(ticket).has_value());
        KENO_FUZZ_CHECK(ticket.id >= 1 && ticket.id < book->nextId);
        KENO_FUZZ_CHECK(std::is_sorted(ticket.numbers.begin(), ticket.numbers.end()));
    }
    std::string again;
    const std::optional<keno::TicketBook> reread =
        keno::ParseTickets(keno::TicketsJson(*book), &again);
    KENO_FUZZ_CHECK(reread.has_value());
    KENO_FUZZ_CHECK(*reread == *book);
    return 0;
}
