// The Regression Analyzer screen.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "data/DrawStore.h"
#include "framework/core/Colours.h"
#include "framework/core/DeviceContext.h"
#include "framework/core/ScreenDefinition.h"

namespace keno::regression {

// A line from (x1, y1) to (x2, y2), client pixels.
struct RegressionLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// The least-squares fit of the tested number's 0/1 record over one look-back period, and
// the row of figures and the line that show it.
struct RegressionPeriod {
    int k = 0;          // 1..5
    std::string label;  // "Past 6 Months", ...
    int start = 0;      // first RecentWindow position (PeriodStart)
    int length = 0;     // n, number of draws (PeriodLength)
    Rgb colour{};
    int rowY = 0;  // 15k + 3
    int base = 0;  // the line's right-end height, 365 - 34(k + 1)

    // Points: x = 1..n oldest to newest, y = the occurrence flag.
    double sumX = 0.0;
    double sumY = 0.0;
    double mx = 0.0;
    double my = 0.0;
    double Sxy = 0.0;
    double Sxx = 0.0;
    double Syy = 0.0;
    double b = 0.0;   // slope
    double a = 0.0;   // intercept
    double cv = 0.0;  // covariance
    double dx = 0.0;  // standard deviations
    double dy = 0.0;
    std::optional<double> r;  // correlation; none when dx or dy is 0
    double A = 0.0;           // the line's value just before the period
    double E = 0.0;           // its value at the most recent draw
    double factor = 0.0;      // 1000 (E - A) / n
    double frequency = 0.0;   // my * 100

    // The texts exactly as drawn, padded and cut to their character counts.
    std::string correlationText;  // 8 characters: r with 4 decimals, or "  --.---"
    std::string percentText;      // 9 characters: "{" + r*r*100 with 3 decimals + "%}"
    std::string factorText;       // 7 characters: factor with 2 decimals
    std::string frequencyText;    // 6 characters: frequency with 2 decimals and "%"

    int yA = 0;           // Trunc(A * 270)
    int yE = 0;           // Trunc(E * 270)
    RegressionLine line;  // (3s + 45, base + yE - yA) to (592, base)
};

// Everything the Regression Analyzer shows or places for one tested number.
struct RegressionFigures {
    int testedNumber = 1;
    std::string testedNumberText;               // right-aligned in 2 characters
    std::array<bool, RingSlots> flags{};        // element p-1: position p holds the tested number
    std::array<RegressionPeriod, 5> periods{};  // element k-1 is period k
};

// The expected frequency of any number, 20 in 70, as every period's row shows it.
inline constexpr const char* ExpectedFrequencyText = "{28.57%}";

// Marks the tested number's occurrences in positions 1..182 and fits each period.
RegressionFigures ComputeRegression(const DrawStore::Window& window, int testedNumber);

void PaintRegression(const RegressionFigures& figures, DeviceContext& dc);

// Screen code 2, "Regression Analyzer".
// Its entry (window, main-window place, help, figures) is in RegressionAnalyzerEntry.cpp.
inline constexpr WindowCode Code = 2;

}  // namespace keno::regression
