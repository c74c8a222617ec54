// Where the keys lead the cursor of a number grid.
#include "framework/core/NumberGridKeys.h"

namespace keno {

int GridCursorMove(int number, Key key) {
    if (key == Key::Home) {
        return 1;
    }
    if (key == Key::End) {
        return NumberGridColumns * NumberGridRows;
    }
    const bool move = key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
    if (number == 0) {
        return move ? 1 : 0;
    }
    const int column = (number - 1) / NumberGridRows;
    const int row = (number - 1) % NumberGridRows;
    switch (key) {
        case Key::Left:
            return column > 0 ? number - NumberGridRows : number;
        case Key::Right:
            return column < NumberGridColumns - 1 ? number + NumberGridRows : number;
        case Key::Up:
            return row > 0 ? number - 1 : number;
        case Key::Down:
            return row < NumberGridRows - 1 ? number + 1 : number;
        default:
            return number;
    }
}

int GridTypedNumber(int typedSoFar, int digit) {
    const int both = typedSoFar * 10 + digit;
    if (typedSoFar > 0 && typedSoFar < 10 && both <= NumberGridColumns * NumberGridRows) {
        return both;
    }
    return digit;
}

}  // namespace keno
