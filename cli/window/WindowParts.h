// What the window program's module does for the subcommands: render's windows and
// picture, the back-test's plot, downloads.
#pragma once

#include "cli/WindowParts.h"

namespace keno {

const WindowParts& WindowProgramParts();

}  // namespace keno
