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
    // Numbers start at 1, so 1 is taken off first: 17 gives column 1, row 6, and Left leads to 7,
    // Right to 27. Without it 10 would land in the second column.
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
    // Only a single earlier digit can be extended: 6 then 5 gives 65, 7 then 1 would be 71 and
    // gives 1, and 17 then 3 starts again at 3.
    if (typedSoFar > 0 && typedSoFar < 10 && both <= NumberGridColumns * NumberGridRows) {
        return both;
    }
    return digit;
}

bool TakeNumberKey(NumberCursor& cursor, int start, const KeyPress& key) {
    constexpr int Highest = NumberGridColumns * NumberGridRows;
    switch (key.key) {
        case Key::Digit:
            cursor.typed = GridTypedNumber(cursor.typed, key.digit);
            // A lone 0 leaves the cursor where it was.
            if (cursor.typed != 0) {
                cursor.number = cursor.typed;
            }
            return false;
        case Key::Space:
        case Key::Enter:
            cursor.typed = 0;
            // With no cursor shown, the first press only reveals it on start; it takes a second
            // press to choose.
            if (cursor.number == 0) {
                cursor.number = start;
                return false;
            }
            return true;
        case Key::Home:
            cursor = {1, 0};
            return false;
        case Key::End:
            cursor = {Highest, 0};
            return false;
        case Key::Left:
        case Key::Up:
        case Key::Right:
        case Key::Down:
            break;
    }
    // A move ends the typed number: after 1 and Right, typing 7 goes to 7, not 17.
    cursor.typed = 0;
    // The first arrow key only shows the cursor on start, without stepping.
    if (cursor.number == 0) {
        cursor.number = start;
    } else if (key.key == Key::Left || key.key == Key::Up) {
        cursor.number = cursor.number > 1 ? cursor.number - 1 : 1;
    } else {
        cursor.number = cursor.number < Highest ? cursor.number + 1 : Highest;
    }
    return false;
}

}  // namespace keno
