// The whole-number factor windows are shown at.
#pragma once

#include <QString>
#include <optional>

namespace keno {

// Whole scale factors a window can be shown at: each picture pixel as an N x N block.
inline constexpr int LowestScale = 1;
inline constexpr int HighestScale = 4;

// The factor of a --scale value, or nothing when it is not a whole number in 1..4.
std::optional<int> ParseScale(const QString& text);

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
// Sets the scale before the QApplication is made: the forced one, or else the display's,
// lowered to the largest that fits the primary screen's available area. The area is read
// from a QGuiApplication made for the purpose and ended again (argv is left as it was).
ScaleChoice ChooseScale(int argc, char** argv, std::optional<int> forced);

}  // namespace keno
