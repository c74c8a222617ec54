// Finding and running the response to a button, command or click.
#include "framework/core/ResponseTable.h"

#include <utility>

namespace keno {

// A single id is stored as a range of one, so id 7 becomes 7 to 7.
ResponseTable& ResponseTable::On(EventKind kind, int id, Response response) {
    return OnRange(kind, id, id, std::move(response));
}

ResponseTable& ResponseTable::OnRange(EventKind kind, int first, int last, Response response) {
    // Entries stay in the order they were added and Find takes the first that fits, so where two
    // ranges overlap the earlier one answers.
    entries_.push_back(Entry{kind, first, last, std::move(response)});
    return *this;
}

ResponseTable& ResponseTable::OnLeftButtonDown(Response response) {
    return OnRange(EventKind::LeftButtonDown, 0, 0, std::move(response));
}

// The pointer leads into entries_, so adding another response to this table may leave it dangling.
const Response* ResponseTable::Find(const Event& event) const {
    for (const Entry& entry : entries_) {
        if (entry.kind != event.kind) {
            continue;
        }
        // The mouse message has no id: one entry answers every click.
        if (event.kind == EventKind::LeftButtonDown ||
            (event.id >= entry.first && event.id <= entry.last)) {
            return &entry.response;
        }
    }
    return nullptr;
}

bool Dispatch(const ResponseTable* own, AppState& state, ScreenHandle& window, const Event& event) {
    // A null own table counts as one without an entry, and so does a missing shared table below.
    const Response* response = own != nullptr ? own->Find(event) : nullptr;
    if (response == nullptr && window.SharedResponses() != nullptr) {
        response = window.SharedResponses()->Find(event);
    }
    if (response == nullptr) {
        return false;
    }
    (*response)(state, window, event);
    return true;
}

}  // namespace keno
