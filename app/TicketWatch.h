// The window program's tickets: where they are, their one way to be changed, and what they
// won on the draws that came in last.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "data/Tickets.h"
#include "framework/AppState.h"
#include "stats/TicketLedger.h"

namespace keno {

// --tickets, or tickets.json beside the data file; empty when there is neither.
QString TicketsPathOf(const AppState& state);

// The tickets as the file holds them now; none, with the message, when it cannot be read.
std::optional<TicketBook> ReadTickets(const AppState& state, QString* error);

// Changes the tickets file under the data file's lock, which the window program holds for
// its run (and takes now if it could not at the start): the file is read afresh, change
// works on it (its refusal comes back as the message) and the result is saved atomically.
// The message is empty when the file was written; nothing is written otherwise. As of a past
// date the tickets are read only.
QString ChangeTickets(AppState& state,
                      const std::function<std::optional<QString>(TicketBook&)>& change);

// What the tickets won on the new draws, for the status line, kept for the tickets dialog
// to show them. Owned by the main window.
class TicketWatch final : public QObject {
    Q_OBJECT
  public:
    TicketWatch(const AppState& state, QObject* parent);

    // Draws first..last came in: what the tickets won on them (see WinsNotice), or why they
    // could not be checked; empty when no ticket played any of them.
    QString NewDraws(int first, int last);
    // The wins on the draws that came in last.
    const NewDrawWins& Latest() const { return latest_; }

  private:
    const AppState& state_;
    NewDrawWins latest_;
};

}  // namespace keno
