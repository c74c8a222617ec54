#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace keno {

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
    int id = -1;            // -1 for the texts and frames nobody addresses
    std::string_view text;  // the text, the button caption, or the icon's resource name
    DialogRect rect;        // width and height are 0 for an icon
};

// A modal dialog with caption, system menu and modal frame. rect places it relative to
// its parent window's client area; its size is the client size. Controls are listed in
// creation order, which is also top-to-bottom reading order for the texts.
struct DialogResource {
    std::string_view name;
    std::string_view caption;
    DialogRect rect;
    std::vector<DialogControl> controls;
};

// The dialog resource with this name ("About", "DIALOG_1".."DIALOG_0", "DIALOG_5a", ...),
// or nullptr for a name the program lacks.
const DialogResource* FindDialog(std::string_view name);

// All dialog resources: "About" first, then the sixteen help dialogs.
const std::vector<DialogResource>& AllDialogs();

// The help dialog a help command opens (109 -> "DIALOG_1", 1131 -> "DIALOG_5a", ...), or
// an empty view for any other command.
std::string_view HelpDialogForCommand(int id);

// The sixteen help command ids: 109..118, 1131, 1132, 1151, 1152, 1161, 1162.
std::span<const int> HelpCommands();

}  // namespace keno
