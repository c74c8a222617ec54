// How the dialogs are written down: their controls and places in dialog units, as tables.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// clang 14 crashes on a consteval constructor inside these tables' aggregates (the fuzz
// build); the program's own compiler keeps the check.
#if defined(__clang__) && __clang_major__ < 15
#define KENO_RESOURCE_TEXT_CTOR constexpr
#else
#define KENO_RESOURCE_TEXT_CTOR consteval
#endif

namespace keno {

// A text of a resource table. Only a string literal makes one, so the text it views lasts
// for the whole run; a string built at run time does not compile. Reads as a string_view.
class ResourceText : public std::string_view {
  public:
    constexpr ResourceText() = default;
    // A text its maker keeps for as long as the table: a name the screen catalog gives.
    struct Kept {};
    constexpr ResourceText(std::string_view kept, Kept) : std::string_view(kept) {}
    template <std::size_t N>
    KENO_RESOURCE_TEXT_CTOR ResourceText(const char (&literal)[N])
        : std::string_view(literal, N - 1) {
        // Reading the array here refuses any that is not a constant, such as a buffer.
        if (literal[N - 1] != '\0') {
            throw "a resource text is a string literal";
        }
    }
};

// A place in dialog units: a horizontal unit is a quarter of the dialog font's average
// character width, a vertical unit an eighth of its height.
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class DialogControlKind {
    LeftText,     // static text, left-aligned, wrapped at word boundaries
    CentredText,  // static text, centred, wrapped at word boundaries
    BlackFrame,   // a black rectangle outline
    Icon,         // an icon resource, drawn in its own size at rect.x, rect.y
    PushButton,   // a push button; id 1 is "OK", which closes the dialog
};

struct DialogControl {
    DialogControlKind kind = DialogControlKind::LeftText;
    int id = -1;        // -1 for the texts and frames nobody addresses
    ResourceText text;  // the text, the button caption, or the icon's resource name
    DialogRect rect;    // width and height are 0 for an icon
};

// A modal dialog with caption, system menu and modal frame. rect places it relative to
// its parent window's client area; its size is the client size. Controls are listed in
// creation order, which is also top-to-bottom reading order for the texts.
struct DialogResource {
    ResourceText name;
    ResourceText caption;
    DialogRect rect;
    std::vector<DialogControl> controls;
};

// The parts every help dialog is made of: a left-aligned text, and the "OK" button
// (id 1, 40 x 18) that closes the dialog.
inline DialogControl DialogText(int x, int y, int width, int height, ResourceText text) {
    return {DialogControlKind::LeftText, -1, text, {x, y, width, height}};
}

inline DialogControl OkButton(int x, int y) {
    return {DialogControlKind::PushButton, 1, "OK", {x, y, 40, 18}};
}

}  // namespace keno
