// The whole-number factor windows are shown at.
#pragma once

#include <memory>
#include <optional>

#include "framework/core/ScaleFactor.h"

class QApplication;

namespace keno {

// Shows every window at exactly this factor, whatever the display reports. Call before
// the QApplication is made.
void ForceScale(int factor);

// Dense displays: Qt's own factor, rounded to a whole one. Call before the QApplication.
void UseWholeDisplayScale();

// The main window at factor 1 with room for its caption, frame, menu bar and status line.
inline constexpr int WindowWidthAtOne = 640 + 16;
inline constexpr int WindowHeightAtOne = 440 + 84;

// The largest factor, at most wanted and at least 1, at which the main window fits an
// available area of this many device pixels.
int FittingScale(int wanted, int availableWidth, int availableHeight);

struct ScaleChoice {
    int factor = 1;
    bool lowered = false;  // the wanted factor did not fit and was lowered to factor
    int availableWidth = 0;
    int availableHeight = 0;
};
// Makes the window program's application at the forced factor, or else at the display's,
// and reads the primary screen's available area from it. Where the main window does not fit
// that area, the application is made once more at the largest factor that fits, from the
// arguments as they were given (the one start in which Qt starts twice).
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, std::optional<int> forced,
                                               ScaleChoice& choice);

}  // namespace keno
