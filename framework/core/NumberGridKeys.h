// The keyboard of every grid of the numbers 1..70: the entry screen's and the pick dialog's.
#pragma once

#include "framework/core/Keys.h"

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

}  // namespace keno
