#pragma once

#include <QString>

namespace keno {

// The window program: one running copy, the data file loaded, the main window shown,
// the message loop run until the main window closes. subcommands lists the subcommands
// for --help, one line each.
int RunApplication(int argc, char** argv, const QString& subcommands);

}  // namespace keno
