// The keyboard of every grid of the numbers 1..70 (the entry screen's and the pick
// dialog's) and of the charts with a number a click chooses (one number a column or a row).
#pragma once

#include <optional>

#include "framework/core/Keys.h"
#include "framework/core/ScreenDefinition.h"

namespace keno {

// The numbers stand in 7 columns of 10: 1..10 down the first column, 61..70 the last.
inline constexpr int NumberGridColumns = 7;
inline constexpr int NumberGridRows = 10;

// The number the key takes the cursor to: Left and Right across the columns (by ten), Up
// and Down along a column (by one), stopping at the edges; Home to 1 and End to 70. A
// cursor not shown yet (0) shows on 1 at the first move, or on 70 for End. Other keys
// leave it.
int GridCursorMove(int number, Key key);

// Typed digits: the number they make so far, or the digit alone when the two together
// would not be a number of the grid ("1", "7" is 17; "7", "1" is 1); 0 when the digit
// starts nothing (a lone 0).
int GridTypedNumber(int typedSoFar, int digit);

// The cursor of a chart's numbers 1..70, in one line: what the keys have chosen so far.
struct NumberCursor {
    int number = 0;  // 0: no key pressed yet, nothing shown
    int typed = 0;   // the number typed since the last move
};

// Takes a key on a chart's line of numbers: Left and Up go one number back, Right and Down
// one on, stopping at 1 and 70; Home and End go to 1 and 70; typed digits go to their
// number ("1", "7" is 17). The first key shows the cursor on `start` (the number chosen
// now) unless it names another. True when Space or Enter chooses the number under the
// shown cursor, as a click on it does.
bool TakeNumberKey(NumberCursor& cursor, int start, const KeyPress& key);

// Gives a chart whose click chooses a number (a bar, a row) the keys of its line of
// numbers: the cursor is the `cursor` of the screen's own State, shown first on start(state);
// Space or Enter runs the click response at clickAt(n), and the window frames frame(n).
template <typename State>
void UseNumberKeys(ScreenDefinition& screen, std::function<int(const AppState&)> start,
                   Response click, std::function<Event(int n)> clickAt,
                   std::function<ClientRect(int n)> frame) {
    screen.onKey = [start, click, clickAt](AppState& state, ScreenHandle& window,
                                           const KeyPress& key) {
        NumberCursor& cursor = state.screens.Own<State>().cursor;
        if (TakeNumberKey(cursor, start(state), key)) {
            click(state, window, clickAt(cursor.number));
        }
        return true;
    };
    screen.keyMark = [frame](const AppState& state) -> std::optional<ClientRect> {
        const int n = state.screens.Own<State>().cursor.number;
        return n == 0 ? std::nullopt : std::optional(frame(n));
    };
}

}  // namespace keno
