// Putting the program on its history as it stood after a past draw.
#include "screens/HistoryAsOf.h"

#include "stats/AsOf.h"

namespace keno {

bool UseHistoryAsOf(History& history, int last, const QString& option, QString* error) {
    std::string reason;
    std::optional<DrawStore> asOf = StoreAsOf(history.store, last, &reason);
    if (!asOf) {
        *error = option + ": " + QString::fromStdString(reason);
        return false;
    }
    history = History::AsOf(std::move(*asOf), history.DataPath());
    return true;
}

}  // namespace keno
