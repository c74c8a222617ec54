#pragma once

#include <string_view>

class QDialog;
class QWidget;

namespace keno {

// Builds the dialog of a dialog resource ("About", "DIALOG_1", ...) with the given
// parent: caption, size and texts at their places (dialog units converted to pixels from
// the system font), an "OK" button (id 1) that closes it. The dialog's objectName is the
// resource name. Returns nullptr for an unknown resource.
QDialog* BuildDialog(std::string_view resource, QWidget* parent);

// Builds and runs the dialog modally; returns when "OK" closes it.
void RunDialog(std::string_view resource, QWidget* parent);

}  // namespace keno
