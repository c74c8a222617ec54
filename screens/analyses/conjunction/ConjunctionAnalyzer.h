// The Conjunction Analyzer screen.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/DrawStore.h"
#include "framework/core/AppState.h"
#include "framework/core/DeviceContext.h"
#include "framework/core/NumberGridKeys.h"
#include "framework/core/ScreenDefinition.h"
#include "screens/common/BarChart.h"

namespace keno::conjunction {

// A labelled step of the count scale (the other steps draw nothing and are not listed).
struct ConjunctionMark {
    int y = 0;         // height above the base, pixels
    int value = 0;     // the count it stands for
    std::string text;  // value right-aligned in 3 characters
};

// The bar of one number other than the tested one.
struct ConjunctionBar {
    int number = 0;  // 1..70
    int count = 0;
    int x = 0;           // 8 * number + 40
    int height = 0;      // (count - min) * scale
    int top = 0;         // 355 - height, or 356 for a stub
    bool guide = false;  // a dotted guide line at the top (count differs from min)
    int guideFromX = 0;  // 44 or 605; 0 if none
};

// Everything the Conjunction Analyzer shows or places for one number and period.
struct ConjunctionFigures {
    int testedNumber = 1;    // 1..70
    int selectedPeriod = 1;  // 1..5
    int firstPosition = 1;   // RecentWindow positions firstPosition..182 are examined
    std::string heading;     // "Past 6 Months - 182 Draws", ...
    // Entry n: examined draws holding both n and the tested number; the tested number's
    // own entry is 0, entry 0 tallies empty slots.
    std::array<int, 71> counts{};
    int drawn = 0;                       // examined draws holding the tested number
    std::string numberText;              // the tested number right-aligned in 2 characters
    std::string drawnText;               // drawn right-aligned in 3 characters
    std::string timesText;               // "Time" for one draw, else "Times"
    int max = 1;                         // greatest count of the other numbers (at least 1)
    int min = 0;                         // least count of the other numbers
    int scale = 1;                       // pixels per count
    int step = 1;                        // every step-th count value is labelled
    std::vector<ConjunctionMark> marks;  // from the base upwards
    std::string minText;                 // min right-aligned in 3 characters, left of the base
    std::vector<ConjunctionBar> bars;    // the 69 other numbers in ascending order
};

// Counts each number's draws together with the tested number over the period and lays
// out the scale and the bars. Out-of-range arguments are taken as the nearest valid ones.
ConjunctionFigures ComputeConjunction(const DrawStore::Window& window, int testedNumber,
                                      int selectedPeriod);

// The number a click at x picks: the 8-pixel column 8n + 36 .. 8n + 43 is number n.
int ConjunctionNumberAt(int clickX);

// Whether the screen takes a left-button press at (x, y).
bool ConjunctionAcceptsClick(int x, int y);

// Where a click chooses number n: on its bar, half way up the chart.
int ConjunctionClickXOf(int n);
inline constexpr int ConjunctionClickY = 200;
// The column a click takes for number n, its label and bar, as the keyboard's cursor
// frames it.
ClientRect ConjunctionColumn(int n);

// What this screen alone keeps, for one opening.
struct ConjunctionState : ScreenState {
    // The x of the last accepted click; 1000 (900 or more): none.
    int clickX = 1000;
    NumberCursor cursor;  // the keyboard's number, chosen by Space or Enter as by a click
};

// The number the screen tests: the one of the last accepted click while it stands,
// else TestedNumber.
int ConjunctionTestedNumber(const AppState& state);

// What the chart places: dark red labels but the tested number's, yellow; the heading,
// number and draws; each labelled step on both sides and the least count at the base,
// left only; dark blue bars, none for the tested number.
bar_chart::BarChart ConjunctionBarChart(const ConjunctionFigures& figures);
void PaintConjunction(const ConjunctionFigures& figures, DeviceContext& dc);

// Screen code 3, "Conjunction Analyzer".
// Its entry (window, main-window place, help, figures) is in ConjunctionAnalyzerEntry.cpp.
inline constexpr WindowCode Code = 3;

// While the screen is open: its own state.
inline const ConjunctionState& Own(const AppState& state) {
    return state.screens.Own<ConjunctionState>();
}

}  // namespace keno::conjunction
