// The three date selections as the program knows them: their windows, their places on
// the main window and the second stage each opens, their help, the command line's way to
// move them, and their figures for `report`.
#include "framework/core/ScreenEntry.h"
#include "screens/dates/selection/DateSelection.h"

namespace keno::date_selection {

using namespace calendar;

namespace {

// The calendar's figures.
Report CalendarReport(const AppState& state, CalendarKind kind) {
    // The figures are computed for this call from the current state, by the same ComputeCalendar
    // that the paint uses, so the report describes the calendar as it would be drawn now.
    const CalendarFigures f = ComputeCalendar(state, kind);
    ReportValue::Array cells;
    for (const CalendarCell& cell : f.cells) {
        cells.emplace_back(cell.day);
    }
    ReportValue::Array numbers;
    // Boxes holding 0 are kept here, unlike in CalendarWords, so an entry's place in the list
    // still tells which box it came from.
    for (const CalendarBox& box : f.boxes) {
        numbers.emplace_back(box.number);
    }
    Report report;
    report.Set("SelectedDraw", state.selection.SelectedDraw);
    // Reported for data entry alone, because moves in the other two selections change SelectedDraw
    // and leave RecentPosition as it was.
    if (kind == CalendarKind::DataEntry) {
        report.Set("RecentPosition", state.selection.RecentPosition);
    }
    report.Set("DateText", f.dateText)
        .Set("DateDrawsText", f.dateDrawsText)
        .Set("month", f.date.month)
        .Set("year", f.date.year)
        .Set("first_weekday", f.grid.firstWeekday)
        .Set("cells", cells)
        .Set("marked_cell", f.markedCell)
        .Set("numbers", numbers);
    return report;
}

// The selected day and its draw, in words.
ScreenWords CalendarWords(const AppState& state, CalendarKind kind) {
    const CalendarFigures f = ComputeCalendar(state, kind);
    std::vector<int> numbers;
    for (const CalendarBox& box : f.boxes) {
        // A 0 marks a box without a number, which would mean nothing when read out. If every box
        // is 0 the list stays empty and the words say "none yet".
        if (box.number != 0) {
            numbers.push_back(box.number);
        }
    }
    ScreenWords words;
    // Draws are indexed from 0 but spoken from 1, so draw 0 is read as draw number 1. The report
    // keeps the index itself, so the two differ by one for the same selection.
    words.Fact("Date", Spoken(f.dateText)).Fact("Draw number", std::to_string(f.selectedDraw + 1));
    if (kind == CalendarKind::DataEntry) {
        // Position 183 has no stored draw behind it and gets a phrase of its own. Position 182
        // reads as "182 of the last 182 draws", the newest stored one, and position 1 is the
        // oldest that can be changed.
        words.Fact("Position", f.recentPosition == NewDrawPosition
                                   ? "the next new draw"
                                   : std::to_string(f.recentPosition) + " of the last " +
                                         std::to_string(RingSlots) + " draws");
    }
    words.Fact("Numbers drawn", numbers.empty() ? "none yet" : NumberList(numbers));
    return words;
}

// Joins a finished window to its main-window place, help, setting and figures. The kind must be
// the one the window was built with: it chooses both the figures and the setting, and a mismatch
// would move SelectedDraw without RecentPosition, or describe another calendar. The arguments are
// taken by value and moved into the entry.
ScreenEntry SelectionEntry(ScreenDefinition window, CalendarKind kind, MainWindowPlace place,
                           ScreenHelp help) {
    ScreenEntry entry;
    entry.definition = std::move(window);
    // The words are attached after the window has been moved in, because the assignment above
    // replaces the whole definition.
    entry.definition.words = [kind](const AppState& state) { return CalendarWords(state, kind); };
    entry.stage = Stage::Selection;
    entry.launch = std::move(place);
    entry.help = std::move(help);
    entry.cliName = "calendar";
    // Data entry must be moved by position, since DrawSetting writes SelectedDraw alone and would
    // leave RecentPosition pointing at a different draw.
    entry.settings = {kind == CalendarKind::DataEntry ? PositionSetting() : DrawSetting()};
    entry.report = [kind](const AppState& state) { return CalendarReport(state, kind); };
    return entry;
}

}  // namespace

// The limits are functions of the state, not fixed numbers, because the highest draw depends on
// how many are stored when they are asked for. With 1000 draws the range is 0 to 999; with none
// the upper limit is -1, below the lower one, so no value fits.
CliSetting DrawSetting() {
    CliSetting setting;
    setting.name = "draw";
    setting.valueName = "I";
    setting.help =
        "Selects draw I, 0..DrawCount-1 (calendar screens 5 and 8, and the chart "
        "and graph over them).";
    setting.low = [](const AppState&) { return 0; };
    setting.high = [](const AppState& state) { return state.history.store.DrawCount() - 1; };
    // The value is stored as given, without the clamp that SelectDraw applies, so it has to lie
    // within low and high already.
    setting.apply = [](AppState& state, int value) {
        if (!SelectionIsOpen(state)) {
            return;  // like the navigation, it waits for the second stage to close
        }
        state.selection.SelectedDraw = value;
    };
    // The value has to be applied while the selection is still the open screen: once the chart or
    // graph covers it, SelectionIsOpen is false and apply would leave the draw unchanged.
    setting.beforeSecondStage = true;
    return setting;
}

// Picks data entry's draw by its place among the recent ones, so the same number means a different
// draw once more are stored. The limits are fixed at 1 and 183, the last being the new draw,
// whatever the size of the history.
CliSetting PositionSetting() {
    CliSetting setting;
    setting.name = "position";
    setting.valueName = "P";
    setting.help =
        "Selects RecentWindow position P, 1..183 (calendar screen 7, and the data entry over it).";
    setting.low = [](const AppState&) { return 1; };
    setting.high = [](const AppState&) { return NewDrawPosition; };
    setting.apply = [](AppState& state, int value) {
        if (!SelectionIsOpen(state)) {
            return;
        }
        // Both values are written because the calendar is placed by SelectedDraw while the
        // navigation steps RecentPosition beside it. With 1000 draws, P = 1 gives draw 818, P =
        // 182 gives 999 and P = 183 gives 1000, the draw not yet stored.
        state.selection.RecentPosition = value;
        state.selection.SelectedDraw = state.history.store.DrawIndexOfPosition(value);
    };
    // As with the draw setting, apply does nothing once the data entry screen is open over the
    // calendar, so the position must be set before that.
    setting.beforeSecondStage = true;
    return setting;
}

// Each entry carries two help dialogs: the one inside the main-window place belongs to the button
// that opens the selection, and the last argument belongs to the selection window itself. The
// steps and button captions named in the dialogs are plain text, so a change to GoSteps or to
// DateScreen's captions has to be repeated here by hand.
std::vector<ScreenEntry> Entries() {
    std::vector<ScreenEntry> entries;
    // The help speaks of an end date because the chart counts from draw 0 through the selected
    // draw.
    entries.push_back(SelectionEntry(
        FrequencyChartSelectionWindow(), CalendarKind::FrequencyChart,
        {{1004, "Frequency Chart", 90, 400, 229, 35},
         "",
         ScreenHelp{
             113, "Frequency Chart Help",
             DialogResource{
                 "DIALOG_5",
                 "Frequency Chart Help",
                 {66, 14, 187, 55},
                 {DialogText(
                      6, 3, 175, 18,
                      "Analyze Number of Times Numbers were drawn from Monday April 29, 1996 to "
                      "Selected Date."),
                  DialogText(6, 25, 185, 9,
                             "First select End-Date for the Chart, then View the Chart."),
                  OkButton(73, 36)}}}},
        ScreenHelp{
            1131, "Frequency Chart - Select Date Help",
            DialogResource{
                "DIALOG_5a",
                "Frequency Chart - Select Date Help",
                {44, 14, 230, 140},
                {DialogText(
                     6, 3, 202, 18,
                     "Analyze Number of Times Numbers were drawn from Monday April 29, 1996 to "
                     "Selected Date."),
                 DialogText(6, 26, 116, 9, "First select End-Date for the Chart."),
                 DialogText(6, 39, 53, 9, "To select Date:"),
                 DialogText(
                     10, 52, 218, 18,
                     "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or "
                     "1000 Draws Back or Forward, or/and"),
                 DialogText(
                     10, 73, 220, 27,
                     "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws "
                     "Back, 1 Draw Ahead,8 Draws Ahead, to First Entered Draw (Monday April 29, "
                     "1996), or to Last Entered Draw."),
                 DialogText(
                     6, 104, 230, 9,
                     "When Date is selected click on 'View Chart' Button to View the Chart."),
                 OkButton(100, 117)}}}));
    // The help names no Go Back or Go Forward menus and no First Entered Draw, as this window has
    // none of them. Its limit of 182 draws back is position 1, draw n - 182.
    entries.push_back(SelectionEntry(
        DataEntrySelectionWindow(), CalendarKind::DataEntry,
        {{1006, "Enter New or Change Old Data", 339, 365, 229, 35},
         "",
         ScreenHelp{
             115, "Enter New or Change Old Data Help",
             DialogResource{
                 "DIALOG_7",
                 "Enter New or Change Old Data Help",
                 {40, 14, 236, 63},
                 {DialogText(6, 3, 223, 9,
                             "Entering Numbers of New Draw or Changing Number(s) of Old Data."),
                  DialogText(
                      6, 17, 222, 18,
                      "First Select Date for Input, then Enter New or Change Old Number(s), and "
                      "Finally Save the Input."),
                  OkButton(98, 40)}}}},
        ScreenHelp{
            1151, "Entering New or Changing Old Data Help",
            DialogResource{
                "DIALOG_7a",
                "Enter New or Change Old Data - Select Date Help",
                {29, 14, 260, 100},
                {DialogText(6, 3, 202, 9,
                            "Enter New or Change Old Number(s) (up to 182 Draws Back)."),
                 DialogText(6, 16, 102, 9, "First select Date for Changes."),
                 DialogText(6, 29, 58, 9, "To select Date:"),
                 DialogText(
                     6, 41, 251, 18,
                     "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws "
                     "Back, 1 Draw Ahead, 8 Draws Ahead, or to Last Entered Draw."),
                 DialogText(
                     6, 64, 246, 9,
                     "When Date is selected click on 'Enter/Change Data' Button to do the Input."),
                 OkButton(110, 78)}}}));
    // Here the selected draw is a start date, the opposite of the Frequency Chart's, which fits a
    // selection that opens on draw 0 instead of the last one.
    entries.push_back(SelectionEntry(
        TrendGraphSelectionWindow(), CalendarKind::TrendGraph,
        {{1007, "Archives and Trend Analyses", 359, 330, 229, 35},
         "",
         ScreenHelp{
             116, "Archives and Trend Graph Help",
             DialogResource{
                 "DIALOG_8",
                 "Archives and Trend Graph Help",
                 {35, 14, 246, 51},
                 {DialogText(6, 3, 238, 11,
                             "Analyze Frequency Trend Graph of Number Drawing from Selected Date."),
                  DialogText(6, 19, 180, 9,
                             "First select Start-Date for Graph, then View the Graph."),
                  OkButton(103, 30)}}}},
        ScreenHelp{
            1161, "Archives and Trend Graph - Select Date Help",
            DialogResource{
                "DIALOG_8a",
                "Archives and Trend Graph - Select Date Help",
                {38, 14, 244, 135},
                {DialogText(6, 3, 230, 9,
                            "Analyze Frequency Trend of Numbers Drawing from Selected Date."),
                 DialogText(6, 19, 122, 9, "First select Start-Date for the Graph."),
                 DialogText(6, 32, 57, 9, "To select Date:"),
                 DialogText(
                     20, 45, 221, 19,
                     "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or "
                     "1000 Draws Back or Forward, or/and"),
                 DialogText(
                     20, 66, 221, 27,
                     "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws "
                     "Back, 1 Draw Ahead, 8 Draws Ahead, to First Entered Draw (Monday April 29, "
                     "1996), or to the Last Entered Draw."),
                 DialogText(
                     7, 99, 230, 9,
                     "When Date is Selected click on 'View Graph' Button to View the Graph."),
                 OkButton(102, 113)}}}));
    return entries;
}

}  // namespace keno::date_selection
