// The month calendar of the date selections, which the second stages' dates come from.
#pragma once

#include <array>
#include <string>

#include "data/Calendar.h"
#include "data/DrawStore.h"
#include "framework/core/AppState.h"
#include "framework/core/DeviceContext.h"

namespace keno::calendar {

// Which selection the calendar serves: it picks the prompt, and data entry lists the
// RecentWindow position where the others list the history draw.
enum class CalendarKind { FrequencyChart, DataEntry, TrendGraph };

// One cell of the month grid as drawn.
struct CalendarCell {
    int day = 0;          // 0 for a blank cell
    bool marked = false;  // holds the selected day: red outline, else light grey
    int left = 0;         // outline rectangle
    int top = 0;
    int right = 0;
    int bottom = 0;
    int textX = 0;
    int textY = 0;
    std::string text;  // «  6 », « 29 », or five spaces for a blank cell
};

// One of the twenty number boxes.
struct CalendarBox {
    int number = 0;  // number j + 1 of the shown draw, 0 when the draw holds none yet
    int x = 0;       // top-left corner of the 36 x 36 outline
    int y = 0;
    std::string text;  // the number right-aligned in two characters, a space each side
};

// Everything the calendar panel of a date selection shows for one selection.
struct CalendarFigures {
    CalendarKind kind = CalendarKind::FrequencyChart;
    int selectedDraw = 0;
    int recentPosition = 0;
    bool fromRecentWindow = false;  // boxes list RecentWindow[recentPosition]

    std::string prompt;  // chosen by the screen code; empty for a code without one
    int promptX = 0;

    CalendarDate date;
    std::string dateText;       // the selection's DateText
    std::string dateDrawsText;  // the selection's DateDrawsText
    std::string centredDate;    // dateText widened to at least 50 characters
    std::string header;         // month, two spaces, year, widened to at least 30 characters

    MonthGrid grid;
    int markedCell = 0;  // 0..41
    std::array<CalendarCell, GridCells> cells{};
    std::array<CalendarBox, NumbersPerDraw> boxes{};
};

// text with one space added on each side until it has at least width characters.
std::string Centred(std::string text, int width);

// The calendar for a selection. For data entry the boxes list the RecentWindow position;
// for the others the history draw. A position or draw outside the store lists zeros.
CalendarFigures ComputeCalendar(const DrawStore& store, CalendarKind kind, int selectedDraw,
                                int recentPosition);
CalendarFigures ComputeCalendar(const AppState& state, CalendarKind kind);
// The cell of the month grid, 0..41, whose share of the grid holds (x, y): its outline and
// the gap around it; -1 off the grid.
int CellAtPoint(int x, int y);

// The whole panel: frame, grid lines, prompt and box outlines, then the variable part.
void PaintCalendarFrame(const CalendarFigures& figures, DeviceContext& dc);
// The part that depends on the selection: date, header, grid cells and numbers.
void PaintCalendarSelection(const CalendarFigures& figures, DeviceContext& dc);

// The answer to the redraw command 11115: draws the variable part for the current
// selection.
void RedrawCalendar(const AppState& state, CalendarKind kind, DeviceContext& dc);

}  // namespace keno::calendar
