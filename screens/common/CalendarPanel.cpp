// Drawing the month calendar of the date selections.
#include "screens/common/CalendarPanel.h"

#include "framework/core/TextFormat.h"

namespace keno::calendar {

namespace {

// Works out and draws a month calendar beside the twenty numbers of the selected draw.
// ComputeCalendar turns a selection into a complete set of texts and positions, and the paint
// functions only place those figures. The frame painter draws the fixed lines and then calls the
// selection painter, which also runs alone when only the selection changes and so has to erase
// what it replaces. CellAtPoint reverses the cell layout to turn a point back into a cell, so both
// must keep using the same grid constants.
constexpr int BoxSize = 36;
// The month grid: each day's cell takes a share of 40 x 36 pixels from (20, 86), its
// outline 5 pixels inside it.
constexpr int GridLeft = 20;
constexpr int GridTop = 86;
constexpr int CellPitchX = 40;
constexpr int CellPitchY = 36;
constexpr int CentredDateWidth = 50;
constexpr int HeaderWidth = 30;

// Five boxes to a row, 40 pixels apart, which leaves 4 pixels between the 36-pixel outlines. Box 7
// is in column 2 of row 1, at x = 374 + 80 = 454 and y = 125 + 40 = 165.
int BoxX(int j) {
    return 374 + 40 * (j % 5);
}

int BoxY(int j) {
    return 125 + 40 * (j / 5);
}

struct Prompt {
    const char* text;
    int x;
};

// The prompt of a selection screen, also while its second stage is open over it.
Prompt PromptFor(CalendarKind kind) {
    switch (kind) {
        case CalendarKind::FrequencyChart:
            return {"Select End-Date for the Chart using Calendar", 330};
        case CalendarKind::DataEntry:
            return {"Please use Calendar to Select the Date", 350};
        case CalendarKind::TrendGraph:
            return {"Select Start-Date for the Graph using Calendar", 324};
    }
    return {"", 0};
}

}  // namespace

std::string Centred(std::string text, int width) {
    // Each pass adds two characters, so the result can be one over the width: 17 characters
    // widened to 30 take seven passes and end at 31. A text already wide enough comes back
    // unchanged.
    while (static_cast<int>(text.size()) < width) {
        text = " " + text + " ";
    }
    return text;
}

CalendarFigures ComputeCalendar(const DrawStore& store, CalendarKind kind, int selectedDraw,
                                int recentPosition) {
    CalendarFigures f;
    f.kind = kind;
    f.selectedDraw = selectedDraw;
    f.recentPosition = recentPosition;
    // Data entry picks among the last 182 draws and the next one.
    f.fromRecentWindow = kind == CalendarKind::DataEntry;

    const Prompt prompt = PromptFor(kind);
    f.prompt = prompt.text;
    f.promptX = prompt.x;

    // The date comes from selectedDraw for every kind, even when the boxes list a recent position.
    // For data entry the caller must keep the two on the same draw, or date and numbers disagree.
    f.date = DateOfDraw(selectedDraw);
    f.dateText = LongDateText(f.date);
    f.dateDrawsText = DateDrawsText(f.dateText, selectedDraw);
    f.centredDate = Centred(f.dateText, CentredDateWidth);
    f.header = Centred(std::string(MonthNames[static_cast<std::size_t>(f.date.month)]) + "  " +
                           std::to_string(f.date.year),
                       HeaderWidth);

    f.grid = MonthGridOf(f.date.month, f.date.year);
    f.markedCell = f.grid.CellOfDay(f.date.day);
    for (int cell = 0; cell < GridCells; ++cell) {
        // With seven columns, cell 9 is column 2 of row 1: its share starts at (100, 122) and its
        // outline runs from (105, 127) to (134, 152).
        const int shareLeft = GridLeft + CellPitchX * (cell % GridColumns);
        const int shareTop = GridTop + CellPitchY * (cell / GridColumns);
        CalendarCell& c = f.cells[static_cast<std::size_t>(cell)];
        c.day = f.grid.cells[static_cast<std::size_t>(cell)];
        c.marked = cell == f.markedCell;
        c.left = shareLeft + 5;
        c.top = shareTop + 5;
        c.right = shareLeft + 34;
        c.bottom = shareTop + 30;
        c.textX = shareLeft + 8;
        c.textY = shareTop + 10;
        // A blank cell gets spaces, not an empty text, so that drawing it covers a day number left
        // by another month.
        c.text = c.day == 0 ? std::string(5, ' ') : " " + RightAligned(c.day, 2) + " ";
    }

    // Position 183 and a draw beyond the store hold no numbers yet: they list zeros.
    DrawRecord record{};
    if (f.fromRecentWindow) {
        if (recentPosition >= 1 && recentPosition <= NewDrawPosition) {
            record = store.Recent(recentPosition);
        }
    } else if (selectedDraw >= 0 && selectedDraw < store.DrawCount()) {
        // History draws count from 0, so the last valid index is DrawCount - 1, while recent
        // positions start at 1.
        record = store.History(selectedDraw);
    }
    for (int j = 0; j < NumbersPerDraw; ++j) {
        CalendarBox& box = f.boxes[static_cast<std::size_t>(j)];
        box.number = record[static_cast<std::size_t>(j)];
        box.x = BoxX(j);
        box.y = BoxY(j);
        box.text = " " + RightAligned(box.number, 2) + " ";
    }
    return f;
}

int CellAtPoint(int x, int y) {
    // The test must come before the division, which truncates toward zero: x = 15 would give (15 -
    // 20) / 40 = 0 and pass for the first column. The right and bottom edges are already outside.
    if (x < GridLeft || x >= GridLeft + CellPitchX * GridColumns || y < GridTop ||
        y >= GridTop + CellPitchY * GridRows) {
        return -1;
    }
    // The point (105, 127) gives row 41 / 36 = 1 and column 85 / 40 = 2, so cell 9 with seven
    // columns. The cell may be a blank one, which the caller has to check by its day.
    return (y - GridTop) / CellPitchY * GridColumns + (x - GridLeft) / CellPitchX;
}

CalendarFigures ComputeCalendar(const AppState& state, CalendarKind kind) {
    return ComputeCalendar(state.history.store, kind, state.selection.SelectedDraw,
                           state.selection.RecentPosition);
}

void PaintCalendarFrame(const CalendarFigures& f, DeviceContext& dc) {
    dc.SetBkColor(colour::LightGrey);
    dc.DrawBoxOutline(1, 1, 636, 438, 3, colour::Red);
    dc.DrawBoxOutline(5, 5, 313, 434, 3, colour::Magenta);
    dc.DrawBoxOutline(313, 5, 632, 434, 3, colour::Magenta);

    dc.SetTextColor(colour::DarkBlue);
    dc.TextOut(335, 60, "Tarlowen 'Keno' Lottery Numbers Drawn on:");
    if (!f.prompt.empty()) {
        dc.TextOut(f.promptX, 290, f.prompt);
    }

    for (const CalendarBox& box : f.boxes) {
        dc.DrawBoxOutline(box.x, box.y, box.x + BoxSize, box.y + BoxSize, 3, colour::Blue);
    }

    for (int k = 0; k <= 7; ++k) {
        // The inner lines start at y = 50 and only the outer two at 14, which keeps the top band
        // undivided for the month and year.
        const int x = 20 + 40 * k;
        const bool outer = k == 0 || k == 7;
        dc.DrawLine(x, outer ? 14 : 50, x, outer ? 301 : 300, PenSolid, 2, colour::Blue);
    }
    for (int m = 0; m <= 8; ++m) {
        const int y = 14 + 36 * m;
        dc.DrawLine(21, y, 300, y, PenSolid, 2, colour::Blue);
    }

    dc.SetTextColor(colour::Yellow);
    for (int d = 0; d < 7; ++d) {
        dc.TextOut(27 + 40 * d, 60, DayNames[static_cast<std::size_t>(d)].substr(0, 3));
    }

    // Comes last so that the texts and the red mark lie over the frame, and a full paint ends in
    // the same state as a redraw.
    PaintCalendarSelection(f, dc);
}

void PaintCalendarSelection(const CalendarFigures& f, DeviceContext& dc) {
    // Set again here because a redraw enters at this function without passing through the frame.
    dc.SetBkColor(colour::LightGrey);
    // Clears the right end of the date line first, since a narrower new date would not cover the
    // tail of a wider old one.
    dc.DrawFilledBox(510, 99, 585, 110, 1, colour::LightGrey);

    dc.SetTextColor(colour::Yellow);
    dc.TextOut(320, 96, f.centredDate);

    dc.SetTextColor(colour::Black);
    dc.TextOut(82, 24, f.header);
    for (const CalendarCell& cell : f.cells) {
        // A light grey outline erases the mark of an earlier selection.
        dc.DrawBoxOutline(cell.left, cell.top, cell.right, cell.bottom, 3,
                          cell.marked ? colour::Red : colour::LightGrey);
        dc.TextOut(cell.textX, cell.textY, cell.text);
    }
    for (const CalendarBox& box : f.boxes) {
        // The offset keeps the text inside the outline, which is not redrawn here.
        dc.TextOut(box.x + 7, box.y + 11, box.text);
    }
}

void RedrawCalendar(const AppState& state, CalendarKind kind, DeviceContext& dc) {
    PaintCalendarSelection(ComputeCalendar(state, kind), dc);
}

}  // namespace keno::calendar
