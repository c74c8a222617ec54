// The render and report commands and their common options.
#pragma once

#include <QStringList>

namespace keno {

class StandardOutput;

// An option of render and report that every screen takes. Window options apply to the
// window open when they come, in the order given; the others say what to open and how.
struct CommonOption {
    const char* name;
    const char* valueName;
    const char* help;
    bool windowOption;
    bool renderOnly;
};

inline constexpr CommonOption CommonScreenOptions[] = {
    {"out", "FILE.png", "The PNG file to write.", false, true},
    {"scale", "N", "Writes each pixel as an N x N block, 1..4.", false, true},
    {"number", "N", "Sets the tested number, 1..70.", true, false},
    {"period", "K", "Sets the time period, 1..5 (1..6 while the Skipping Habit Table is open).",
     true, false},
    {"press", "ID", "Presses a button or chooses a menu command of the open window.", true, false},
    {"click", "X,Y", "Presses the left mouse button at client X,Y.", true, false},
    {"screen", "CODE", "Picks the screen code where several share a name.", false, false},
    {"seed", "S", "Seeds the random numbers instead of the clock.", false, false},
    {"as-of", "DATE", "Works on the history as it stood after that day's draw (YYYY-MM-DD).", false,
     false},
    {"as-of-draw", "I", "Works on the history as it stood after draw I (181 or more).", false,
     false},
    {"data", "FILE", "The data file (default: the user's).", false, false},
};

// render and report: opens a screen as a user would, applies the options in the order
// given, and writes the picture or prints the figures of the window open at the end.
// report opens no window system: it drives the windows' definitions without drawing. It
// prints to out.
int RunScreenCommand(const QStringList& arguments, StandardOutput& out);

}  // namespace keno
