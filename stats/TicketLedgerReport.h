// The tickets' ledger as text and JSON lines, and the notice of what new draws won.
#pragma once

#include <string>
#include <vector>

#include "stats/TicketLedger.h"

namespace keno {

// How the command line and the reports name a ticket: «1 'evening 8'», or «2» without a
// name; and what it is: «3 8 12 19; 1.00 a draw from 2027-01-01, no last day» (or «... to
// 2027-02-28»).
std::string TicketHeading(const Ticket& ticket);
std::string TicketText(const Ticket& ticket);

// The lines of one ticket: «#1 'evening 8': 3 8 12 ...; 1.00 a draw from ...», then its
// draws, stakes and wins, its catches, its best catch and last win (indented by two).
std::vector<std::string> TicketLines(const TicketResult& result);

// The totals over all tickets, then what fair draws would have paid and where the total won
// stands: «within the range luck alone gives», «above» or «below», with its two-sided p.
std::vector<std::string> TotalLines(const Ledger& ledger);
// The verdict's words alone: «within the range luck alone gives (two-sided p = 0.62)».
std::string FairPositionText(const LedgerTotal& total);

// The whole report: the days, each ticket, a blank line, the totals.
std::string LedgerText(const Ledger& ledger);

// One compact JSON object a line: each ticket (id, name, numbers, stake, from, to, draws,
// catches, staked, won, net, best_catch, best_date, last_win), then the total ("total":
// true, tickets, draws, staked, won, net, expected_won, won_q05, won_q95, p, p_below,
// p_above, exact, verdict).
std::string LedgerJsonLines(const Ledger& ledger);

// What the tickets won on new draws, for the status line: «2 tickets won on 2027-01-05:
// 'evening 8' caught 6 of 8, pays 50.00; ticket 3 caught 2 of 2, pays 10.00», the largest
// wins first, at most `listed` of them; empty when no ticket was in play on them.
std::string WinsNotice(const NewDrawWins& news, std::size_t listed = 3);

}  // namespace keno
