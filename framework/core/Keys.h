// The keys a window takes from the keyboard, as the screens know them.
#pragma once

namespace keno {

enum class Key { Left, Right, Up, Down, Home, End, Space, Enter, Digit };
struct KeyPress {
    Key key = Key::Enter;
    int digit = 0;  // 0..9 for Key::Digit
};

}  // namespace keno
