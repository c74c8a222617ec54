// The tickets' ledger for people and for scripts, and the notice of new draws' wins.
#include "stats/TicketLedgerReport.h"

#include <set>

#include "data/DrawDays.h"
#include "data/Text.h"
#include "stats/Chance.h"
#include "stats/FigureText.h"

namespace keno {

namespace {

// Takes a long long because the ledger's total counts draws over all tickets; the int counts of
// single tickets widen to it. Just a count of exactly 1 takes the singular, so 0 reads "0 draws".
std::string Draws(long long draws) {
    return Grouped(draws) + std::string(draws == 1 ? " draw" : " draws");
}

// True for Below, Within and Above. In the other two states the range and the chances say nothing
// about the tickets, yet their starting values, 0 for q05 and q95 and 1 for p, would read like
// findings if they were printed.
bool Judged(const LedgerTotal& total) {
    return total.position != FairPosition::NoDraws && total.position != FairPosition::Unjudged;
}

// Serves the ends of the range, q05 and q95, as well as the chances. An unjudged total keeps its
// keys and gets null as their value, so a script finds the same keys on the total line whatever
// the outcome.
std::string JsonP(const LedgerTotal& total, double p) {
    return Judged(total) ? JsonNumber(p) : "null";
}

// The switch names every position and has no default, so a compiler that checks switches over
// enums can point here when a position is added. The words go into the JSON between bare quotes,
// without escaping, so a new one must not need any.
const char* VerdictWord(FairPosition position) {
    switch (position) {
        case FairPosition::Below:
            return "below";
        case FairPosition::Within:
            return "within";
        case FairPosition::Above:
            return "above";
        case FairPosition::NoDraws:
        case FairPosition::Unjudged:
            break;
    }
    return "none";
}

}  // namespace

// The "#" of the reports is not part of the heading; TicketLines puts it in front.
std::string TicketHeading(const Ticket& ticket) {
    return std::to_string(ticket.id) + (ticket.name.empty() ? "" : " '" + ticket.name + "'");
}

// Ticket::to is optional, and an empty one means the ticket runs on. It is tested before it is
// read.
std::string TicketText(const Ticket& ticket) {
    return NumberList(ticket.numbers) + "; " + StakeText(ticket.stakeCents) + " a draw from " +
           IsoDateOfDraw(ticket.from) +
           (ticket.to ? " to " + IsoDateOfDraw(*ticket.to) : ", no last day");
}

std::vector<std::string> TicketLines(const TicketResult& result) {
    const Ticket& ticket = result.ticket;
    std::vector<std::string> lines{"#" + TicketHeading(ticket) + ": " + TicketText(ticket)};
    // Must return before the lines below: with no draws bestCatch and bestDraw are still -1, so
    // there is no catch and no date to write.
    if (result.draws == 0) {
        lines.push_back("  no stored draws in its days");
        return lines;
    }
    lines.push_back("  " + Draws(result.draws) + ": staked " + MoneyText(result.staked) + ", won " +
                    MoneyText(result.won) + ", net " + MoneyText(result.net));
    std::string catches = "  caught 0.." + std::to_string(ticket.Size()) + ":";
    // The place in the list tells the catch, so zeros have to be written too. A ticket of 3
    // numbers with catches {10, 6, 3, 1} reads "caught 0..3: 10 6 3 1 draws": 10 draws held none
    // of its numbers and 1 held all three.
    for (const int days : result.catches) {
        catches += " " + Grouped(days);
    }
    lines.push_back(catches + " draws");
    // With at least one draw played there is a best draw, even if it caught 0. A win is not
    // certain, so lastWin is tested for -1 before it is turned into a date.
    lines.push_back(
        "  best catch " + std::to_string(result.bestCatch) + " of " +
        std::to_string(ticket.Size()) + " on " + IsoDateOfDraw(result.bestDraw) + "; " +
        (result.lastWin < 0 ? "no win" : "last win on " + IsoDateOfDraw(result.lastWin)));
    return lines;
}

// The percentage is the chance on the side where the total fell, while p counts both sides. With
// atLeast 0.02 as the smaller chance the text gives 2 % of runs and a two-sided p of 0.04. The
// sentence has no full stop, since TotalLines adds one.
std::string FairPositionText(const LedgerTotal& total) {
    const std::string p = "two-sided " + PText(total.p);
    switch (total.position) {
        case FairPosition::Above:
            return "above the range luck alone gives: fair draws win this much or more in " +
                   PercentText(total.atLeast) + " of runs (" + p + ")";
        case FairPosition::Below:
            return "below the range luck alone gives: fair draws win this little or less in " +
                   PercentText(total.atMost) + " of runs (" + p + ")";
        case FairPosition::Within:
            return "within the range luck alone gives (" + p + ")";
        case FairPosition::Unjudged:
            return "not set against fair draws: " + total.unjudged;
        case FairPosition::NoDraws:
            break;
    }
    return "no stored draws played, nothing to set against fair draws";
}

std::vector<std::string> TotalLines(const Ledger& ledger) {
    const LedgerTotal& total = ledger.total;
    std::vector<std::string> lines{"Total, " + std::to_string(total.tickets) +
                                   (total.tickets == 1 ? " ticket: " : " tickets: ") +
                                   Draws(total.draws) + ", staked " + MoneyText(total.staked) +
                                   ", won " + MoneyText(total.won) + ", net " +
                                   MoneyText(total.net)};
    // From here the lines depend on how far the total could be judged. NoDraws ends here and
    // Unjudged ends after the average, so the code after both may use the range and p.
    if (total.position == FairPosition::NoDraws) {
        lines.push_back(
            "No ticket played a stored draw in these days: nothing to set against "
            "fair draws.");
        return lines;
    }
    // The average is known even when the distribution is not, so it is still given; q05, q95 and p
    // are left out.
    if (total.position == FairPosition::Unjudged) {
        lines.push_back("Fair draws would win " + MoneyText(total.expectedWon) +
                        " on average over these draws; not set against them further: " +
                        total.unjudged + ".");
        return lines;
    }
    lines.push_back("Fair draws would win " + MoneyText(total.expectedWon) +
                    " on average over these draws; 90 % of fair runs win " + MoneyText(total.q05) +
                    " to " + MoneyText(total.q95) + " (5 %-95 %).");
    lines.push_back("Won " + MoneyText(total.won) + ": " + FairPositionText(total) + ".");
    if (!total.exact) {
        lines.push_back(
            "The range and p are bounds from the amounts rounded down and up to steps "
            "of " +
            JsonNumber(total.step) + ", each taken on the side that claims less.");
    }
    // The 1 in 10 is the 5 % below q05 and the 5 % above q95 added together. It is "at most"
    // because winnings come in steps, so a tail can hold less than its 5 %.
    lines.push_back(
        "At most 1 fair run in 10 falls outside that range by luck alone; with fair "
        "draws no choice of numbers changes the odds.");
    return lines;
}

std::string LedgerText(const Ledger& ledger) {
    // The days asked may reach past the history at both ends. With 400 stored draws, -3 to 500
    // becomes 0 to 399. For 450 to 500 first is 450 and last 399, which means no stored draws, and
    // the heading then names the days as they were asked.
    const int first = std::max(ledger.from, 0);
    const int last = std::min(ledger.to, ledger.lastStored);
    std::string text = first <= last
                           ? "Tickets over the stored draws from " + IsoDateOfDraw(first) + " to " +
                                 IsoDateOfDraw(last) + "\n"
                           : "Tickets: no stored draws from " + IsoDateOfDraw(ledger.from) +
                                 " to " + IsoDateOfDraw(ledger.to) + "\n";
    if (ledger.tickets.empty()) {
        text += "No tickets yet: tickets add NUMBERS... --stake S --from DATE --paytable FILE.\n";
        return text;
    }
    text += "\n";
    for (const TicketResult& result : ledger.tickets) {
        for (const std::string& line : TicketLines(result)) {
            text += line + "\n";
        }
    }
    text += "\n";
    for (const std::string& line : TotalLines(ledger)) {
        text += line + "\n";
    }
    return text;
}

std::string LedgerJsonLines(const Ledger& ledger) {
    std::string json;
    for (const TicketResult& r : ledger.tickets) {
        const Ticket& t = r.ticket;
        std::string numbers;
        // The comma goes before a number once something has been written, so an empty list gives
        // "[]" and no list ends in a comma.
        for (const int n : t.numbers) {
            numbers += (numbers.empty() ? "" : ",") + std::to_string(n);
        }
        std::string catches;
        for (const int days : r.catches) {
            catches += (catches.empty() ? "" : ",") + std::to_string(days);
        }
        // A ticket without a last day passes -1 to JsonDate, the same mark that bestDraw and
        // lastWin carry when there is no such draw.
        json += "{\"id\":" + std::to_string(t.id) + ",\"name\":" + JsonString(t.name) +
                ",\"numbers\":[" + numbers + "],\"stake\":" + JsonNumber(t.Stake()) +
                ",\"from\":" + JsonDate(t.from) + ",\"to\":" + JsonDate(t.to.value_or(-1)) +
                ",\"draws\":" + std::to_string(r.draws) + ",\"catches\":[" + catches +
                "],\"staked\":" + JsonNumber(r.staked) + ",\"won\":" + JsonNumber(r.won) +
                ",\"net\":" + JsonNumber(r.net) +
                ",\"best_catch\":" + (r.bestCatch < 0 ? "null" : std::to_string(r.bestCatch)) +
                ",\"best_date\":" + JsonDate(r.bestDraw) + ",\"last_win\":" + JsonDate(r.lastWin) +
                "}\n";
    }
    // Written even when there are no tickets, so the output has at least one line. The key "total"
    // tells it from a ticket's line. The expected win does not go through JsonP because it holds
    // for an unjudged total as well.
    const LedgerTotal& total = ledger.total;
    json += "{\"total\":true,\"tickets\":" + std::to_string(total.tickets) +
            ",\"draws\":" + std::to_string(total.draws) +
            ",\"staked\":" + JsonNumber(total.staked) + ",\"won\":" + JsonNumber(total.won) +
            ",\"net\":" + JsonNumber(total.net) +
            ",\"expected_won\":" + JsonNumber(total.expectedWon) +
            ",\"won_q05\":" + JsonP(total, total.q05) + ",\"won_q95\":" + JsonP(total, total.q95) +
            ",\"p\":" + JsonP(total, total.p) + ",\"p_below\":" + JsonP(total, total.atMost) +
            ",\"p_above\":" + JsonP(total, total.atLeast) +
            ",\"exact\":" + (total.exact ? "true" : "false") + ",\"verdict\":\"" +
            VerdictWord(total.position) + "\"}\n";
    return json;
}

std::string WinsNotice(const NewDrawWins& news, std::size_t listed) {
    if (news.inPlay == 0 || news.last < news.first) {
        return {};
    }
    const bool one = news.first == news.last;
    // Both ends count: draws 400 to 402 are "the 3 new draws".
    const std::string when = one ? "on " + IsoDateOfDraw(news.last)
                                 : "on the " + std::to_string(news.last - news.first + 1) +
                                       " new draws to " + IsoDateOfDraw(news.last);
    if (news.wins.empty()) {
        return "No ticket won " + when + " (" + std::to_string(news.inPlay) + " in play).";
    }
    // A ticket may win on several of the new draws, so tickets are counted by their distinct ids.
    // Wins by tickets 1, 1 and 2 give "2 tickets won 3 times"; when the two counts agree, the
    // number of times is left out.
    std::set<int> winners;
    for (const TicketWin& win : news.wins) {
        winners.insert(win.ticketId);
    }
    std::string text =
        std::to_string(winners.size()) + (winners.size() == 1 ? " ticket won " : " tickets won ") +
        (one || news.wins.size() == winners.size() ? std::string()
                                                   : std::to_string(news.wins.size()) + " times ") +
        when + ": ";
    // Takes the wins in the order they come, so the largest are the ones listed only because
    // NewDrawWins holds them largest first.
    for (std::size_t i = 0; i < news.wins.size() && i < listed; ++i) {
        const TicketWin& win = news.wins[i];
        text += (i == 0 ? "" : "; ") + win.label + " caught " + std::to_string(win.caught) +
                " of " + std::to_string(win.size) + (one ? "" : " on " + IsoDateOfDraw(win.draw)) +
                ", pays " + MoneyText(win.pays);
    }
    // Five wins with three listed end in "; and 2 more wins".
    if (news.wins.size() > listed) {
        const std::size_t more = news.wins.size() - listed;
        text += "; and " + std::to_string(more) + (more == 1 ? " more win" : " more wins");
    }
    return text + ".";
}

}  // namespace keno
