// The tickets command: the player's tickets kept beside the data file, and their ledger.
#pragma once

#include <QStringList>

namespace keno {
class StandardOutput;
}

namespace keno::history {

// "tickets add|list|remove|edit|report ...". add, edit and remove write the tickets file
// under the data file's lock, as import and add write the data file. Status: 0 done,
// 1 refused (a damaged tickets file, the lock held, a failed write), 2 bad arguments.
int RunTickets(const QStringList& arguments, StandardOutput& out);

}  // namespace keno::history
