// The render and report commands.
#pragma once

#include <QStringList>

#include "framework/core/ScreenCatalog.h"

namespace keno {

class StandardOutput;

// render and report: opens a screen of the catalog as a user would, applies the options in
// the order given, and writes the picture or prints the figures of the window open at the
// end. report opens no window system: it drives the windows' definitions without drawing.
// It prints to out.
int RunScreenCommand(const QStringList& arguments, const ScreenCatalog& screens,
                     StandardOutput& out);

}  // namespace keno
