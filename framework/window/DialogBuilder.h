// Qt dialogs made from the dialog resources, sized in dialog units.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "resources/Dialogs.h"

class QDialog;
class QWidget;

namespace keno {

// Pixels per dialog unit.
struct DialogUnits {
    double x = 2.0;
    double y = 2.0;
};

// Builds the program's dialogs. One pair of dialog units serves them all: the font's
// own, widened until every text of every dialog given wraps into its rectangle.
class DialogBuilder {
  public:
    explicit DialogBuilder(std::vector<const DialogResource*> dialogs);

    // The dialog of a resource with the given parent: caption, size and texts at their
    // places (dialog units converted to pixels from the system font), an "OK" button
    // (id 1) that closes it. The dialog's objectName is the resource name.
    std::unique_ptr<QDialog> Build(const DialogResource& resource, QWidget* parent) const;
    // Builds and runs the dialog modally; returns when "OK" closes it.
    void Run(const DialogResource& resource, QWidget* parent) const;
    // Measured on first use, when the application's font is set.
    const DialogUnits& Units() const;

  private:
    std::vector<const DialogResource*> dialogs_;
    mutable std::optional<DialogUnits> units_;
};

}  // namespace keno
