// Putting the program on its history as it stood after a past draw.
#include "screens/HistoryAsOf.h"

#include "data/Calendar.h"
#include "data/DrawDays.h"
#include "screens/ScreenRegistry.h"
#include "stats/AsOf.h"

namespace keno {

bool UseHistoryAsOf(AppState& state, int last, const QString& option, QString* error) {
    std::string reason;
    // StoreAsOf reads the current store and gives a new one, so a refusal leaves the program on
    // its full history.
    std::optional<DrawStore> asOf = StoreAsOf(state.store, last, &reason);
    if (!asOf) {
        *error = option + ": " + QString::fromStdString(reason);
        return false;
    }
    state.store = std::move(*asOf);
    // The date is set only once the store has been replaced; MainWindowTitle takes a non-empty
    // date as the sign that the history is a past one.
    state.asOfDate = LongDateText(DateOfDraw(last));
    return true;
}

QString MainWindowTitle(const AppState& state) {
    const QString title = QString::fromStdString(Screens().Main().definition.title);
    if (state.asOfDate.empty()) {
        return title;
    }
    return title + " (as of " + QString::fromStdString(state.asOfDate) + ")";
}

}  // namespace keno
