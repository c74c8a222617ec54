/*
 * Turns a day typed as an option into a draw index, swaps the history in state for the one that
 * ends at that draw, and words the main window's title to match. state.asOfDate ties the last two
 * together: it is filled only once the swap has succeeded, and while it is empty the title stays
 * plain.
 */
#include "app/HistoryAsOf.h"

#include "app/ScreenRegistry.h"
#include "data/Calendar.h"
#include "data/DrawDays.h"
#include "stats/AsOf.h"

namespace keno {

std::optional<int> AsOfDayOption(const QString& text, QString* error) {
    const std::optional<std::chrono::year_month_day> day =
        ParseDate(text.toStdString(), DateOrder::Iso);
    if (!day) {
        *error = "--as-of must be a day written YYYY-MM-DD (got '" + text + "')";
        return std::nullopt;
    }
    return DrawIndexOfDay(*day);
}

bool UseHistoryAsOf(AppState& state, int last, const QString& option, QString* error) {
    std::string reason;
    std::optional<DrawStore> asOf = StoreAsOf(state.store, last, &reason);
    if (!asOf) {
        *error = option + ": " + QString::fromStdString(reason);
        return false;
    }
    // Every failure has returned by here, so the store and its date text change together or not at
    // all.
    state.store = std::move(*asOf);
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
