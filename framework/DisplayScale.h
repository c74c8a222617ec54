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

}  // namespace keno
