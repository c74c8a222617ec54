// Numbers written as the screens write them: padded, fixed point.
#pragma once

#include <string>
#include <string_view>

#include "data/Text.h"  // PadLeft

namespace keno {

// The decimal digits of value with spaces in front up to width characters; a longer
// text is not shortened.
std::string RightAligned(int value, int width);

// value with the given number of decimals, rounded to nearest as printf("%.*f") rounds.
// A leading minus whenever the value is negative, also when it rounds to zero ("-0.00");
// negative zero reads "0.00".
std::string FixedPoint(double value, int decimals);

// The first n characters of text (all of it when shorter).
std::string Cut(std::string_view text, int n);

}  // namespace keno
