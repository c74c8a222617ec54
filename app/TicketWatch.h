// The window program's tickets: their one way to be read and changed, and what they won on
// the draws that came in last.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "data/History.h"
#include "data/Tickets.h"
#include "stats/TicketLedger.h"

namespace keno {

// The tickets as the file holds them now (none yet without a data file); nothing, with the
// message, when the file cannot be read.
std::optional<TicketBook> ReadTickets(const History& history, QString* error);

// Changes the tickets file under the data file's lock, which the history's writer holds for
// the window program's run (and takes now if it could not at the start): the file is read
// afresh, change works on it (its refusal comes back as the message) and the result is
// saved atomically. The message is empty when the file was written; nothing is written
// otherwise. A read-only history changes no tickets.
QString ChangeTickets(History& history,
                      const std::function<std::optional<QString>(TicketBook&)>& change);

// What the tickets won on the new draws, for the status line, kept for the tickets dialog
// to show them. Owned by the main window.
class TicketWatch final : public QObject {
    Q_OBJECT
  public:
    TicketWatch(const History& history, QObject* parent);

    // Draws first..last came in: what the tickets won on them (see WinsNotice), or why they
    // could not be checked; empty when no ticket played any of them.
    QString NewDraws(int first, int last);
    // The wins on the draws that came in last.
    const NewDrawWins& Latest() const { return latest_; }

  private:
    const History& history_;
    NewDrawWins latest_;
};

}  // namespace keno
