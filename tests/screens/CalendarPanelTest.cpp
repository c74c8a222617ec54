/*
 * Checks the calendar panel in two stages: the figures computed for a draw, then the drawing made
 * from them. ComputeCalendar takes a draw store, a kind of calendar, a history index and a
 * position in the recent window, and returns texts, day cells and number boxes with their places.
 * PaintCalendarFrame and PaintCalendarSelection turn those figures into calls that a
 * RecordingDeviceContext keeps, so the tests can compare them one by one. RedrawCalendar is held
 * against the same selection painting, with the figures computed from an AppState instead of a
 * store. The expected dates and numbers come from the built-in history, so a change to that data
 * changes what these tests expect.
 */
#include "screens/common/CalendarPanel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/core/RecordingDeviceContext.h"

using namespace keno::calendar;

namespace keno {
namespace {

using Op = RecordingDeviceContext::Op;

const DrawStore& BuiltIn() {
    return DrawStore::BuiltIn();
}

// Keeps the order of the boxes, so a comparison with a stored record checks the order of the
// numbers as well as their values.
std::vector<int> BoxNumbers(const CalendarFigures& f) {
    std::vector<int> numbers;
    for (const CalendarBox& box : f.boxes) {
        numbers.push_back(box.number);
    }
    return numbers;
}

// Widens a record to a vector of int so that it can be compared directly with what BoxNumbers
// returns.
std::vector<int> Numbers(const DrawRecord& record) {
    return {record.begin(), record.end()};
}

// History indexes count from 0 while the draw count in the text is the index plus one, so index 0
// reads "(1 Draw)", in the singular.
TEST(CalendarFigures, FirstDrawOnTheFrequencyChartSelection) {
    const CalendarFigures f = ComputeCalendar(BuiltIn(), CalendarKind::FrequencyChart, 0, 0);
    EXPECT_EQ(f.dateText, "Monday April 29, 1996");
    // The date is padded to 30 columns before the count: 21 characters and 9 spaces here, 26 and 4
    // for the Wednesday date in the next test. The counts therefore line up whatever the length of
    // the date.
    EXPECT_EQ(f.dateDrawsText, "Monday April 29, 1996         (1 Draw)");
    // 21 characters widen by 15 on each side to 51.
    EXPECT_EQ(f.centredDate, std::string(15, ' ') + "Monday April 29, 1996" + std::string(15, ' '));
    // The month and year take 11 characters and widen by 10 on each side to 31.
    EXPECT_EQ(f.header, std::string(10, ' ') + "April  1996" + std::string(10, ' '));
    EXPECT_EQ(f.prompt, "Select End-Date for the Chart using Calendar");
    EXPECT_EQ(f.promptX, 330);

    // Weekdays count from Sunday as 0, and April 1996 begins on a Monday. Day d therefore sits in
    // cell 1 + d - 1, which puts day 29 in cell 29.
    EXPECT_EQ(f.grid.firstWeekday, 1);
    EXPECT_EQ(f.markedCell, 29);  // row 5, Monday column
    const CalendarCell& marked = f.cells[29];
    EXPECT_TRUE(marked.marked);
    EXPECT_EQ(marked.day, 29);
    EXPECT_EQ(marked.text, " 29 ");
    // Columns are 40 pixels apart from x 25 and rows 36 apart, with the first row at 55 + 36. Cell
    // 29 is in column 1 of row 5, so its corner is 25 + 40 = 65 and 55 + 36 * 5 = 235. The text
    // starts 3 pixels right of that corner and 5 below it.
    EXPECT_EQ(std::tie(marked.left, marked.top, marked.right, marked.bottom),
              std::make_tuple(65, 235, 94, 260));
    EXPECT_EQ(std::tie(marked.textX, marked.textY), std::make_tuple(68, 240));
    // The mark must be on this cell alone; a second marked cell would show two selected days.
    EXPECT_EQ(std::count_if(f.cells.begin(), f.cells.end(),
                            [](const CalendarCell& c) { return c.marked; }),
              1);

    EXPECT_EQ(f.cells[0].text, "     ");       // Sunday March 31 is blank
    EXPECT_EQ(f.cells[1].text, "  1 ");        // Monday April 1
    EXPECT_EQ(f.cells[31].text, "     ");      // after April 30
    EXPECT_EQ(f.cells[41].left, 25 + 40 * 6);  // last cell: row 6, Saturday
    EXPECT_EQ(f.cells[41].top, 55 + 36 * 6);

    // For this kind the numbers come from the history index. The window position passed is 0,
    // which is no position at all.
    EXPECT_EQ(BoxNumbers(f), Numbers(BuiltIn().History(0)));
    EXPECT_EQ(f.boxes[0].text, "  1 ");
    EXPECT_EQ(f.boxes[19].text, " 68 ");
    // The boxes run in rows of five, 40 pixels apart both ways from (374, 125). Box 6 is in the
    // second column of the second row, at 374 + 40 and 125 + 40; box 19 ends the fourth row at 374
    // + 160 and 125 + 120.
    EXPECT_EQ(std::tie(f.boxes[0].x, f.boxes[0].y), std::make_tuple(374, 125));
    EXPECT_EQ(std::tie(f.boxes[6].x, f.boxes[6].y), std::make_tuple(414, 165));
    EXPECT_EQ(std::tie(f.boxes[19].x, f.boxes[19].y), std::make_tuple(534, 245));
}

TEST(CalendarFigures, SingleDigitDayAndLastDrawOfTheBuiltInHistory) {
    // Seven draws after April 29 is May 6, since the built-in draws follow day by day. The single
    // digit is padded in the date as well as in its cell, so both keep their width.
    const CalendarFigures may = ComputeCalendar(BuiltIn(), CalendarKind::TrendGraph, 7, 0);
    EXPECT_EQ(may.dateText, "Monday May  6, 1996");
    EXPECT_EQ(may.cells[static_cast<std::size_t>(may.markedCell)].text, "  6 ");
    EXPECT_EQ(may.prompt, "Select Start-Date for the Graph using Calendar");
    EXPECT_EQ(may.promptX, 324);

    const CalendarFigures last = ComputeCalendar(BuiltIn(), CalendarKind::FrequencyChart, 247, 0);
    EXPECT_EQ(last.dateDrawsText, "Wednesday January  1, 1997    (248 Draws)");
    // 13 characters widen by 9 on each side to 31.
    EXPECT_EQ(last.header, std::string(9, ' ') + "January  1997" + std::string(9, ' '));
    EXPECT_EQ(last.prompt, "Select End-Date for the Chart using Calendar");
    EXPECT_EQ(BoxNumbers(last), Numbers(BuiltIn().History(247)));
}

TEST(CalendarFigures, BoxesKeepTheStoredOrder) {
    const CalendarFigures f = ComputeCalendar(BuiltIn(), CalendarKind::FrequencyChart, 215, 0);
    EXPECT_EQ(f.dateText, "Saturday November 30, 1996");
    // Number 47 stands before 40 in this record, so sorting the numbers for display would make the
    // test fail.
    EXPECT_EQ(f.boxes[10].number, 47);
    EXPECT_EQ(f.boxes[11].number, 40);
}

TEST(CalendarFigures, DataEntryListsTheRecentWindowPosition) {
    // Selection values that disagree show which one the boxes follow.
    const CalendarFigures position1 = ComputeCalendar(BuiltIn(), CalendarKind::DataEntry, 247, 1);
    // For data entry the boxes follow the window position, here 1, while the date below still
    // follows history index 247.
    EXPECT_EQ(BoxNumbers(position1), Numbers(BuiltIn().Recent(1)));
    EXPECT_EQ(position1.dateText, "Wednesday January  1, 1997");
    EXPECT_EQ(position1.prompt, "Please use Calendar to Select the Date");
    EXPECT_EQ(position1.promptX, 350);

    // The trend graph does the reverse: index 66 decides the boxes and position 182 has no say in
    // them.
    const CalendarFigures history = ComputeCalendar(BuiltIn(), CalendarKind::TrendGraph, 66, 182);
    EXPECT_EQ(BoxNumbers(history), Numbers(BuiltIn().History(66)));
}

TEST(CalendarFigures, NewDrawPositionShowsTheNextDayAndZeros) {
    // Index 248 is one past the last built-in draw and position 183 one past the last of the
    // recent window, the place of a draw still to be entered. The date is one day after January 1
    // and the count already includes the new draw.
    const CalendarFigures f = ComputeCalendar(BuiltIn(), CalendarKind::DataEntry, 248, 183);
    EXPECT_EQ(f.dateText, "Thursday January  2, 1997");
    EXPECT_EQ(f.dateDrawsText, "Thursday January  2, 1997     (249 Draws)");
    for (const CalendarBox& box : f.boxes) {
        EXPECT_EQ(box.number, 0);
        EXPECT_EQ(box.text, "  0 ");
    }
}

TEST(CalendarFigures, ADrawOutsideTheStoreListsZeros) {
    // An index or position out of range must give twenty zeros and not a read outside the store.
    // Positions count from 1, so 0 is outside as well.
    const CalendarFigures f = ComputeCalendar(BuiltIn(), CalendarKind::FrequencyChart, 248, 0);
    EXPECT_EQ(BoxNumbers(f), std::vector<int>(20, 0));
    const CalendarFigures noPosition = ComputeCalendar(BuiltIn(), CalendarKind::DataEntry, 247, 0);
    EXPECT_EQ(BoxNumbers(noPosition), std::vector<int>(20, 0));
}

TEST(CalendarFigures, PromptBySelection) {
    const struct {
        CalendarKind kind;
        const char* prompt;
        int x;
    } cases[] = {
        {CalendarKind::FrequencyChart, "Select End-Date for the Chart using Calendar", 330},
        {CalendarKind::DataEntry, "Please use Calendar to Select the Date", 350},
        {CalendarKind::TrendGraph, "Select Start-Date for the Graph using Calendar", 324},
    };
    for (const auto& c : cases) {
        const CalendarFigures f = ComputeCalendar(BuiltIn(), c.kind, 10, 182);
        // The expected x differs in each row, so printing it names the case that failed.
        EXPECT_EQ(f.prompt, c.prompt) << c.x;
        EXPECT_EQ(f.promptX, c.x) << c.x;
    }
}

TEST(CalendarFigures, June1996FillsTheSixthRow) {
    // Sunday June 30, 1996 is draw 62.
    const CalendarFigures f = ComputeCalendar(BuiltIn(), CalendarKind::FrequencyChart, 62, 0);
    EXPECT_EQ(f.dateText, "Sunday June 30, 1996");
    // June 1 is a Saturday, weekday 6, so day 30 falls in cell 6 + 30 - 1 = 35, the first cell of
    // the sixth row. A grid of five rows would have no place for it.
    EXPECT_EQ(f.markedCell, 35);
    EXPECT_EQ(f.cells[35].top, 55 + 36 * 6);
    EXPECT_EQ(f.cells[6].text, "  1 ");  // Saturday June 1
}

TEST(CalendarPaint, FrameDrawsStaticPartsThenTheSelection) {
    const CalendarFigures f = ComputeCalendar(BuiltIn(), CalendarKind::FrequencyChart, 0, 0);
    RecordingDeviceContext frame;
    PaintCalendarFrame(f, frame);
    RecordingDeviceContext selection;
    PaintCalendarSelection(f, selection);

    const auto& calls = frame.Calls();
    // The sizes are unsigned, so the subtraction below needs the frame to hold more calls than the
    // selection; otherwise it would wrap to a huge count.
    ASSERT_GT(calls.size(), selection.Calls().size());
    const std::size_t staticCalls = calls.size() - selection.Calls().size();
    // The variable part comes last and is the same as a redraw draws.
    for (std::size_t i = 0; i < selection.Calls().size(); ++i) {
        const auto& a = calls[staticCalls + i];
        const auto& b = selection.Calls()[i];
        EXPECT_EQ(std::tie(a.op, a.a, a.b, a.c, a.d, a.penWidth, a.colour, a.text),
                  std::tie(b.op, b.a, b.b, b.c, b.d, b.penWidth, b.colour, b.text))
            << "call " << i;
    }

    std::vector<RecordingDeviceContext::Call> outlines;
    std::vector<RecordingDeviceContext::Call> lines;
    std::vector<std::string> texts;
    // Sorts the frame's own calls by kind and keeps their order within each kind, so the checks
    // below can go by index.
    for (std::size_t i = 0; i < staticCalls; ++i) {
        const auto& c = calls[i];
        if (c.op == Op::BoxOutline) {
            outlines.push_back(c);
        } else if (c.op == Op::Line) {
            lines.push_back(c);
        } else if (c.op == Op::TextOut) {
            texts.push_back(std::to_string(c.a) + "," + std::to_string(c.b) + ":" + c.text);
            // The title is also at y 60 but starts at x 335. The limit on x leaves just the
            // weekday names, which are yellow where the other static texts are dark blue.
            if (c.b == 60 && c.a < 300) {
                EXPECT_EQ(c.textColour, colour::Yellow) << c.text;
            } else {
                EXPECT_EQ(c.textColour, colour::DarkBlue) << c.text;
            }
            EXPECT_EQ(c.bkColour, colour::LightGrey);
        }
    }
    // Three frames come first, the outer one and the two panels side by side, then the twenty
    // number boxes.
    ASSERT_EQ(outlines.size(), 3u + 20u);
    EXPECT_EQ(std::tie(outlines[0].a, outlines[0].b, outlines[0].c, outlines[0].d),
              std::make_tuple(1, 1, 636, 438));
    EXPECT_EQ(outlines[0].colour, colour::Red);
    EXPECT_EQ(std::tie(outlines[1].a, outlines[1].b, outlines[1].c, outlines[1].d),
              std::make_tuple(5, 5, 313, 434));
    EXPECT_EQ(std::tie(outlines[2].a, outlines[2].b, outlines[2].c, outlines[2].d),
              std::make_tuple(313, 5, 632, 434));
    EXPECT_EQ(outlines[2].colour, colour::Magenta);
    // The outlines use the same corners as the boxes' own x and y, and each is 36 pixels square,
    // which leaves 4 pixels to the next one.
    for (int j = 0; j < 20; ++j) {
        const auto& box = outlines[static_cast<std::size_t>(3 + j)];
        const int x = 374 + 40 * (j % 5);
        const int y = 125 + 40 * (j / 5);
        EXPECT_EQ(std::tie(box.a, box.b, box.c, box.d), std::make_tuple(x, y, x + 36, y + 36));
        EXPECT_EQ(box.colour, colour::Blue);
        EXPECT_EQ(box.penWidth, 3);
    }
    for (const auto& o : outlines) {
        EXPECT_EQ(o.penWidth, 3);
    }

    // Seven columns need eight vertical lines, and the heading row, weekday row and six weeks need
    // nine horizontal ones. The verticals come first, so index 8 is the topmost horizontal line.
    ASSERT_EQ(lines.size(), 8u + 9u);
    EXPECT_EQ(std::tie(lines[0].a, lines[0].b, lines[0].c, lines[0].d),
              std::make_tuple(20, 14, 20, 301));
    // This vertical starts at y 50 and not at 14 like the outer ones, so it does not cut through
    // the month's heading, whose text is drawn at y 24.
    EXPECT_EQ(std::tie(lines[1].a, lines[1].b, lines[1].c, lines[1].d),
              std::make_tuple(60, 50, 60, 300));
    EXPECT_EQ(std::tie(lines[7].a, lines[7].b, lines[7].c, lines[7].d),
              std::make_tuple(300, 14, 300, 301));
    EXPECT_EQ(std::tie(lines[8].a, lines[8].b, lines[8].c, lines[8].d),
              std::make_tuple(21, 14, 300, 14));
    EXPECT_EQ(std::tie(lines[16].a, lines[16].b, lines[16].c, lines[16].d),
              std::make_tuple(21, 302, 300, 302));
    for (const auto& l : lines) {
        EXPECT_EQ(l.penWidth, 2);
        EXPECT_EQ(l.penStyle, PenSolid);
        EXPECT_EQ(l.colour, colour::Blue);
    }

    // The whole list is compared, so a day, date or drawn number painted among the static parts
    // would fail here.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"335,60:Tarlowen 'Keno' Lottery Numbers Drawn on:",
                                        "330,290:Select End-Date for the Chart using Calendar",
                                        "27,60:Sun", "67,60:Mon", "107,60:Tue", "147,60:Wed",
                                        "187,60:Thu", "227,60:Fri", "267,60:Sat"}));
}

TEST(CalendarPaint, SelectionDrawsDateHeaderCellsAndNumbers) {
    const CalendarFigures f = ComputeCalendar(BuiltIn(), CalendarKind::FrequencyChart, 0, 0);
    RecordingDeviceContext dc;
    PaintCalendarSelection(f, dc);

    const auto filled = dc.CallsOf(Op::FilledBox);
    // The one filled box has the texts' background colour and lies on the right part of the date's
    // row.
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(std::tie(filled[0].a, filled[0].b, filled[0].c, filled[0].d, filled[0].penWidth),
              std::make_tuple(510, 99, 585, 110, 1));
    EXPECT_EQ(filled[0].colour, colour::LightGrey);

    const auto texts = dc.CallsOf(Op::TextOut);
    // The date and the month heading, then a text for each of the 42 cells, then the twenty
    // numbers. Blank cells are drawn too: a redraw paints no frame first, so skipping them would
    // leave days of the former month standing.
    ASSERT_EQ(texts.size(), 2u + 42u + 20u);
    EXPECT_EQ(texts[0].a, 320);
    EXPECT_EQ(texts[0].b, 96);
    EXPECT_EQ(texts[0].text, f.centredDate);
    EXPECT_EQ(texts[0].textColour, colour::Yellow);
    EXPECT_EQ(texts[1].a, 82);
    EXPECT_EQ(texts[1].b, 24);
    EXPECT_EQ(texts[1].text, f.header);
    // Starts at 1 because the date, checked above, is yellow while the other texts are black.
    for (std::size_t i = 1; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].textColour, colour::Black) << i;
        EXPECT_EQ(texts[i].bkColour, colour::LightGrey) << i;
    }
    // Cell texts start at index 2 and the numbers at 2 + 42. A number stands 7 pixels right of its
    // box's corner and 11 below it: 374 + 7 and 125 + 11.
    EXPECT_EQ(texts[2 + 29].text, " 29 ");
    EXPECT_EQ(std::tie(texts[2 + 29].a, texts[2 + 29].b), std::make_tuple(68, 240));
    EXPECT_EQ(texts[2 + 42].text, "  1 ");
    EXPECT_EQ(std::tie(texts[2 + 42].a, texts[2 + 42].b), std::make_tuple(381, 136));

    const auto outlines = dc.CallsOf(Op::BoxOutline);
    ASSERT_EQ(outlines.size(), 42u);
    for (std::size_t cell = 0; cell < 42; ++cell) {
        // Unmarked cells are outlined in the background colour, which wipes the red outline of the
        // day selected before.
        EXPECT_EQ(outlines[cell].colour, cell == 29 ? colour::Red : colour::LightGrey) << cell;
        EXPECT_EQ(outlines[cell].penWidth, 3);
    }
}

// The redraw draws the selection's part alone; the date texts the second stages show are
// the selected draw's the moment it moves, with nothing to publish them.
TEST(RedrawCalendar, DrawsOnlyTheSelectionWhoseDateTextsFollowIt) {
    AppState state;
    state.selection.SelectedDraw = 247;
    EXPECT_EQ(state.selection.DateText(), "Wednesday January  1, 1997");
    EXPECT_EQ(state.selection.DateDrawsText(), "Wednesday January  1, 1997    (248 Draws)");
    RecordingDeviceContext dc;
    RedrawCalendar(state, CalendarKind::TrendGraph, dc);
    RecordingDeviceContext expected;
    PaintCalendarSelection(ComputeCalendar(state, CalendarKind::TrendGraph), expected);
    // The texts show that the content agrees, and the number of calls shows that no extra shape,
    // such as part of the frame, was drawn.
    EXPECT_EQ(dc.Texts(), expected.Texts());
    EXPECT_EQ(dc.Calls().size(), expected.Calls().size());

    state.selection.SelectedDraw = 0;
    EXPECT_EQ(state.selection.DateText(), "Monday April 29, 1996");
    EXPECT_EQ(state.selection.DateDrawsText(), "Monday April 29, 1996         (1 Draw)");
    // The panel and the selection state reach the date texts by separate calls, and both must give
    // the same strings for the same draw.
    const CalendarFigures f = ComputeCalendar(state, CalendarKind::TrendGraph);
    EXPECT_EQ(f.dateText, state.selection.DateText());
    EXPECT_EQ(f.dateDrawsText, state.selection.DateDrawsText());
}

TEST(Centred, AddsASpaceEachSideUntilWideEnough) {
    // Spaces are added in pairs, so the result can pass the width by one: "ab" goes from 2 to 4,
    // still under 5, and ends at 6. A text already wide enough is returned whole, never cut.
    EXPECT_EQ(Centred("ab", 5), "  ab  ");
    EXPECT_EQ(Centred("abc", 5), " abc ");
    EXPECT_EQ(Centred("abcdef", 5), "abcdef");
}

}  // namespace
}  // namespace keno
