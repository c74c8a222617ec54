// How the player's tickets did on the stored draws, and what fair draws would have paid them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/DrawStore.h"
#include "data/Tickets.h"
#include "stats/PlotLine.h"
#include "stats/Payout.h"

namespace keno {

// One ticket over the stored draws of its days (within the days asked).
struct TicketResult {
    Ticket ticket;
    int first = 0;  // the first and last draw it played; none when last < first
    int last = -1;
    int draws = 0;
    std::vector<int> catches;  // catches[m]: the draws that caught m of its numbers, m = 0..K
    double staked = 0.0;
    double won = 0.0;
    double net = 0.0;    // won - staked
    int bestCatch = -1;  // the most of its numbers a draw held; -1 with no draws
    int bestDraw = -1;   // the latest draw that held that many
    int lastWin = -1;    // the latest draw that paid anything; -1 if none did
};

// What one draw pays the tickets in play on it, together, under fair draws. Their catches
// are not independent (two tickets may share numbers, and a draw holds 20 in all): the
// numbers drawn from each part of their numbers (those that the same tickets hold) are
// multivariate hypergeometric, summed part by part. One ticket alone: TicketPayout. None,
// with the reason, where so many tickets overlap that the exact distribution is too large.
std::optional<PlayPayout> DrawPayout(const std::vector<const Ticket*>& inPlay, std::string* why);

// A run of days on which the same tickets are in play, and what one of its draws pays them.
struct FairSegment {
    int first = 0;
    int last = 0;
    PlayPayout draw;
};

// Where the total won stands against fair draws' 5 %-95 % range; Unjudged when the exact
// distribution could not be had (LedgerTotal::unjudged says why).
enum class FairPosition { NoDraws, Below, Within, Above, Unjudged };

// All tickets together, and the total won set against fair draws: the exact distribution of
// what the tickets pay over the draws each played (stats/Payout.h).
struct LedgerTotal {
    int tickets = 0;
    long long draws = 0;
    double staked = 0.0;
    double won = 0.0;
    double net = 0.0;
    double expectedWon = 0.0;  // what fair draws pay on average (also when Unjudged)
    double q05 = 0.0;          // the totals that 5 % and 95 % of fair runs stay at or below
    double q95 = 0.0;
    double atMost = 1.0;  // the chances under fair draws of winning at most and at least won
    double atLeast = 1.0;
    double p = 1.0;     // two-sided: twice the smaller, at most 1
    bool exact = true;  // false: the range and p are bounds that claim less
    double step = 0.0;  // the lattice's step (the coarser one with bounds)
    FairPosition position = FairPosition::NoDraws;
    std::string unjudged;  // why there is no fair view, with Unjudged
};

struct Ledger {
    int from = 0;  // the days asked, as draw indexes
    int to = 0;
    int lastStored = -1;  // the last stored draw
    std::vector<TicketResult> tickets;
    LedgerTotal total;
    std::vector<FairSegment> segments;  // the days played, by the tickets in play
    // The fair total over them all, kept for the running band's last day.
    std::shared_ptr<const TotalPayout> fair;
};

// Every ticket of the book over the stored draws from `from` to `to` (days outside the
// history hold none) and inside its own days.
Ledger ComputeLedger(const DrawStore& store, const TicketBook& book, int from, int to);

// The course of the net over the days the tickets played: the net after each day, and the
// band that fair draws' net stays inside 90 % of the time (5 %-95 %) with its mean, worked
// out exactly on up to `mostPoints` days spread evenly over them, the first and the last
// among them (every day when fewer). Over a long run, whose every point costs a large
// lattice, fewer days are taken, but never fewer than 24.
struct LedgerCourse {
    using Point = PlotBandPoint;
    int first = 0;            // the first day shown
    std::vector<double> net;  // net[t]: the net after day first + t, all tickets
    std::vector<Point> band;  // in the order of the days
};
LedgerCourse ComputeCourse(const DrawStore& store, const Ledger& ledger, int mostPoints = 120);

// A draw on which a ticket paid.
struct TicketWin {
    int ticketId = 0;
    std::string label;  // TicketLabel
    int draw = 0;
    int caught = 0;
    int size = 0;
    double pays = 0.0;
};

// What the tickets in play won on draws first..last, the largest first.
struct NewDrawWins {
    int first = 0;
    int last = -1;
    int inPlay = 0;  // the tickets whose days hold any of these draws
    std::vector<TicketWin> wins;
};
NewDrawWins WinsOnDraws(const DrawStore& store, const TicketBook& book, int first, int last);

}  // namespace keno
