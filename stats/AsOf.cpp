// A store taken back to how it stood after a past draw.
#include "stats/AsOf.h"

#include <vector>

#include "data/DrawDays.h"
#include "data/HistoryBuild.h"

namespace keno {

// Rebuilds a store from the first draws of another, leaving the source as it was. Both bounds on
// last are checked first, then draws 0..last are copied out and StoreFromHistory builds the result
// from them and the source store. Each refusal goes through fail, which returns an empty optional
// and writes the reason only when error is not null; on success error is left untouched.
std::optional<DrawStore> StoreAsOf(const DrawStore& store, int last, std::string* error) {
    const auto fail = [error](std::string message) -> std::optional<DrawStore> {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return std::nullopt;
    };
    const int newest = store.DrawCount() - 1;
    if (last < FirstAsOfDraw) {
        return fail("draw " + std::to_string(last) + " is before draw " +
                    std::to_string(FirstAsOfDraw) + " (" + IsoDateOfDraw(FirstAsOfDraw) +
                    "), the first with a full window of 182 draws");
    }
    if (last > newest) {
        return fail("draw " + std::to_string(last) + " is not stored (the history holds draws 0.." +
                    std::to_string(newest) + ", " + IsoDateOfDraw(0) + " to " +
                    IsoDateOfDraw(newest) + ")");
    }
    std::vector<DrawRecord> history;
    // Here last is at least 181, so the cast cannot wrap; the 1 counts draw 0.
    history.reserve(static_cast<std::size_t>(last) + 1);
    for (int i = 0; i <= last; ++i) {
        history.push_back(store.History(i));
    }
    StoreError storeError;
    std::optional<DrawStore> asOf = StoreFromHistory(history, store, &storeError);
    if (!asOf) {
        return fail(storeError.message);
    }
    return asOf;
}

}  // namespace keno
