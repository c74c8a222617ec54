// The three date selections: their state, paint and responses.
#include "screens/dates/selection/DateSelection.h"

#include <algorithm>
#include <array>

#include "framework/core/Ids.h"

namespace keno::date_selection {

using namespace calendar;

namespace {

// Moves the selected draw about a calendar that three windows share. DateScreen builds each window
// and wires its input: buttons and menu commands pass through Navigate to MoveSelection, which
// picks MoveDraw or MovePosition by the open screen's code, while day clicks and some keys use
// SelectDraw. SelectedDraw is the one state common to all three; data entry also keeps
// RecentPosition, and the two must change together. Once another screen's code is current, these
// paths change nothing, so a second stage keeps the draw it was opened on.
constexpr std::array<int, 4> GoSteps{100, 200, 500, 1000};

// The Frequency Chart's and the Trend Graph's selections: SelectedDraw stays within 0..N-1.
bool MoveDraw(AppState& state, int control) {
    const int n = state.history.store.DrawCount();
    int& draw = state.selection.SelectedDraw;
    if (control >= ids::FirstGoBackCommand && control <= ids::LastGoBackCommand) {
        // The command's offset in its range picks the step: 303 is offset 2, so 500 draws. From
        // draw 320 that would pass the first draw, so the move ends on 0.
        const int s = GoSteps[static_cast<std::size_t>(control - ids::FirstGoBackCommand)];
        draw = draw >= s ? draw - s : 0;
        return true;
    }
    if (control >= ids::FirstGoForwardCommand && control <= ids::LastGoForwardCommand) {
        const int s = GoSteps[static_cast<std::size_t>(control - ids::FirstGoForwardCommand)];
        // With n = 1000, going 200 ahead from draw 850 would give 1050, so the move ends on 999.
        draw = draw + s < n ? draw + s : n - 1;
        return true;
    }
    switch (control) {
        case OneDrawBack:
            if (draw > 0) {
                --draw;
            }
            // True says that the control was recognised, not that the draw changed, so Navigate
            // requests a redraw even at an end of the range.
            return true;
        case OneDrawAhead:
            if (draw < n - 1) {
                ++draw;
            }
            return true;
        case EightDrawsBack:
            draw = draw > 7 ? draw - 8 : 0;
            return true;
        case EightDrawsAhead:
            // With n = 1000, draw 991 still has eight draws after it and moves to 999; from 992 on
            // the move is cut short at 999.
            draw = draw < n - 8 ? draw + 8 : n - 1;
            return true;
        case FirstEnteredDraw:
            draw = 0;
            return true;
        case LastEnteredDraw:
            draw = n - 1;
            return true;
        default:
            return false;
    }
}

// Data entry's selection: RecentPosition 1..183 with SelectedDraw = N - 183 + RecentPosition.
bool MovePosition(AppState& state, int control) {
    const int n = state.history.store.DrawCount();
    int& position = state.selection.RecentPosition;
    int& draw = state.selection.SelectedDraw;
    switch (control) {
        case OneDrawBack:
            if (position > 1) {
                --position;
                --draw;
            }
            return true;
        case OneDrawAhead:
            if (position < NewDrawPosition) {
                ++position;
                ++draw;
            }
            return true;
        case EightDrawsBack:
            // Position 9 is the lowest that can take the full step, landing on 1. From 8 or below
            // both values are set outright: position 1 is draw n - 183 + 1 = n - 182.
            if (position > 8) {
                position -= 8;
                draw -= 8;
            } else {
                position = 1;
                draw = n - 182;
            }
            return true;
        case EightDrawsAhead:
            // Position 175 is the last with room for the full step, landing on 183. Beyond it both
            // values go to the new draw, whose index n is one past the last stored draw.
            if (position < 176) {
                position += 8;
                draw += 8;
            } else {
                position = NewDrawPosition;
                draw = n;
            }
            return true;
        case LastEnteredDraw:
            position = 182;
            draw = n - 1;
            return true;
        // FirstEnteredDraw and the Go Back and Go Forward commands end here, as data entry has no
        // such controls.
        default:
            return false;
    }
}

void Navigate(AppState& state, ScreenHandle& window, const Event& event) {
    if (MoveSelection(state, event.id)) {
        window.RequestRedraw(ids::RedrawCalendar);
    }
}

// A click on a day of the month grid selects it, when the selection can stand there.
Response ClickOnDay(CalendarKind kind) {
    return [kind](AppState& state, ScreenHandle& window, const Event& event) {
        const int draw = DrawAtPoint(state, kind, event.x, event.y);
        const SelectableDraws range = Selectable(state);
        // The range is tested first because SelectDraw clamps: without the test, a click on a day
        // after the last selectable draw would jump to that draw instead of being ignored.
        if (draw >= range.first && draw <= range.last && SelectDraw(state, draw)) {
            window.RequestRedraw(ids::RedrawCalendar);
        }
    };
}

// The calendar by keyboard: Left and Right a day (the "1 Draw" buttons), Up and Down a
// week, Home and End the first and last draw it can show; Enter or Space opens the second
// stage on the selected day, as its button does.
bool TakeKey(AppState& state, ScreenHandle& window, const KeyPress& key) {
    if (!SelectionIsOpen(state)) {
        return false;
    }
    const int draw = state.selection.SelectedDraw;
    const SelectableDraws range = Selectable(state);
    switch (key.key) {
        case Key::Left:
            MoveSelection(state, OneDrawBack);
            break;
        case Key::Right:
            MoveSelection(state, OneDrawAhead);
            break;
        case Key::Up:
            // SelectDraw stops at the ends of the range, so Up from draw 3 asks for -4 and lands
            // on 0 in the chart's and graph's selections.
            SelectDraw(state, draw - 7);
            break;
        case Key::Down:
            SelectDraw(state, draw + 7);
            break;
        case Key::Home:
            SelectDraw(state, range.first);
            break;
        case Key::End:
            // In data entry this goes to the last stored draw, n - 1, and not to range.last, which
            // is the new draw n.
            MoveSelection(state, LastEnteredDraw);
            break;
        case Key::Space:
        case Key::Enter:
            // This goes through the same button event as a mouse press, so both share one
            // response. It returns at once, without requesting a calendar redraw of its own.
            Dispatch(nullptr, state, window,
                     Event{EventKind::Button, ids::OpenSecondStageButton, 0, 0});
            return true;
        case Key::Digit:
            return false;
    }
    window.RequestRedraw(ids::RedrawCalendar);
    return true;
}

// Builds what the three windows have in common; the callers add only onOpen. The kind is captured
// by value in the callbacks, since they run after this function has returned. Data entry gets no
// First Entered Draw button and no Go Back or Go Forward responses, in line with what MovePosition
// accepts.
ScreenDefinition DateScreen(WindowCode code, CalendarKind kind, std::string title,
                            MenuResource menu, std::string secondStageCaption) {
    ScreenDefinition screen;
    screen.code = code;
    screen.title = std::move(title);
    screen.menu = std::move(menu);
    const bool dataEntry = kind == CalendarKind::DataEntry;
    screen.buttons = {
        {ids::OpenSecondStageButton, std::move(secondStageCaption), 318, 310, 310, 60},
        {ids::FirstStageExitButton, "Exit", 318, 370, 310, 60},
        {OneDrawBack, "1 Draw Back", 10, 310, 150, 40},
        {EightDrawsBack, "8 Draws Back", 10, 350, 150, 40},
    };
    if (!dataEntry) {
        screen.buttons.push_back({FirstEnteredDraw, "First Entered Draw", 10, 390, 150, 40});
    }
    screen.buttons.push_back({OneDrawAhead, "1 Draw Ahead", 160, 310, 150, 40});
    screen.buttons.push_back({EightDrawsAhead, "8 Draws Ahead", 160, 350, 150, 40});
    if (!dataEntry) {
        screen.buttons.push_back({LastEnteredDraw, "Last Entered Draw", 160, 390, 150, 40});
    } else {
        // Without First Entered Draw beside it, this button fills both 150-pixel columns, from x =
        // 10 to 310.
        screen.buttons.push_back({LastEnteredDraw, "Last Entered Draw", 10, 390, 300, 40});
    }

    screen.paint = [kind](const AppState& state, DeviceContext& dc) {
        PaintCalendarFrame(ComputeCalendar(state, kind), dc);
    };
    screen.redrawCommands = {ids::RedrawCalendar};
    screen.redraw = [kind](const AppState& state, DeviceContext& dc, int command) {
        if (command == ids::RedrawCalendar) {
            RedrawCalendar(state, kind, dc);
        }
    };

    // The range covers 1024 to 1027, the single and eightfold steps. FirstEnteredDraw, 1028, lies
    // between them and LastEnteredDraw, so it is registered apart, for the windows that have it.
    screen.ownEntries.OnRange(EventKind::Button, OneDrawBack, EightDrawsAhead, Navigate)
        .On(EventKind::Button, LastEnteredDraw, Navigate)
        .OnLeftButtonDown(ClickOnDay(kind));
    screen.onKey = TakeKey;
    // The marked day, framed between the grid lines.
    screen.keyMark = [kind](const AppState& state) -> std::optional<ClientRect> {
        const CalendarFigures f = ComputeCalendar(state, kind);
        const CalendarCell& cell = f.cells[static_cast<std::size_t>(f.markedCell)];
        return ClientRect{cell.left - 3, cell.top - 3, cell.right + 3, cell.bottom + 3};
    };
    if (!dataEntry) {
        screen.ownEntries.On(EventKind::Button, FirstEnteredDraw, Navigate)
            .OnRange(EventKind::Command, ids::FirstGoBackCommand, ids::LastGoBackCommand, Navigate)
            .OnRange(EventKind::Command, ids::FirstGoForwardCommand, ids::LastGoForwardCommand,
                     Navigate);
    }
    return screen;
}

}  // namespace

// A second stage has a screen code of its own, so comparing the current code is enough to tell
// that the selection is covered.
bool SelectionIsOpen(const AppState& state) {
    return state.navigation.ScreenCode() == FrequencyChartSelection ||
           state.navigation.ScreenCode() == TrendGraphSelection ||
           state.navigation.ScreenCode() == DataEntrySelection;
}

SelectableDraws Selectable(const AppState& state) {
    const int n = state.history.store.DrawCount();
    switch (state.navigation.ScreenCode()) {
        case FrequencyChartSelection:
        case TrendGraphSelection:
            return {0, n - 1};
        case DataEntrySelection:
            // The upper end is n, not n - 1, because data entry can also stand on the draw that is
            // still to be entered.
            return {n - RingSlots, n};
        default:
            return {};
    }
}

bool SelectDraw(AppState& state, int draw) {
    const SelectableDraws range = Selectable(state);
    // An empty range must be turned away before the clamp, since std::clamp requires its lower
    // bound not to exceed the upper. This also covers a chart or graph selection with no stored
    // draws.
    if (range.first > range.last) {
        return false;
    }
    state.selection.SelectedDraw = std::clamp(draw, range.first, range.last);
    if (state.navigation.ScreenCode() == DataEntrySelection) {
        // Position 0 is the draw just before the first selectable one, so the distance from it is
        // the position. With 1000 draws it is draw 817, and draw 950 gives position 133.
        state.selection.RecentPosition =
            state.selection.SelectedDraw - state.history.store.DrawIndexOfPosition(0);
    }
    return true;
}

int DrawAtPoint(const AppState& state, CalendarKind kind, int x, int y) {
    const int cell = CellAtPoint(x, y);
    if (cell < 0) {
        return -1;
    }
    const CalendarFigures f = ComputeCalendar(state, kind);
    const int day = f.grid.cells[static_cast<std::size_t>(cell)];
    // Each day of the month counts as one draw: with draw 500 selected on the 12th, the 15th gives
    // 503. A grid cell holding 0 has no day. The result is not limited to stored draws, so
    // ClickOnDay checks it against Selectable.
    return day == 0 ? -1 : state.selection.SelectedDraw + day - f.date.day;
}

bool MoveSelection(AppState& state, int control) {
    switch (state.navigation.ScreenCode()) {
        case FrequencyChartSelection:
        case TrendGraphSelection:
            return MoveDraw(state, control);
        case DataEntrySelection:
            return MovePosition(state, control);
        default:
            return false;  // a second stage is open over the selection, or none is open
    }
}

ScreenDefinition FrequencyChartSelectionWindow() {
    ScreenDefinition screen = DateScreen(
        FrequencyChartSelection, CalendarKind::FrequencyChart, "Frequency Chart - Select Date",
        {"menu5", {GoBackPopup(), GoForwardPopup()}}, "View Chart");
    // Opening starts afresh on the last stored draw, whatever another selection left in the shared
    // SelectedDraw.
    screen.onOpen = [](AppState& state) {
        state.selection.SelectedDraw = state.history.store.DrawCount() - 1;
    };
    return screen;
}

ScreenDefinition DataEntrySelectionWindow() {
    ScreenDefinition screen = DateScreen(DataEntrySelection, CalendarKind::DataEntry,
                                         "Enter New or Change Old Data - Select Date",
                                         {"menu7", {}}, "Enter/Change Data");
    screen.onOpen = [](AppState& state) {
        state.selection.SelectedDraw = state.history.store.DrawCount() - 1;
        // Position 182 matches draw n - 1, as n - 183 + 182 = n - 1. Setting both here restores
        // the relation that the other two selections do not maintain.
        state.selection.RecentPosition = 182;
    };
    return screen;
}

ScreenDefinition TrendGraphSelectionWindow() {
    ScreenDefinition screen = DateScreen(
        TrendGraphSelection, CalendarKind::TrendGraph, "Archives - Trend Graph Select Date",
        {"menu8", {GoBackPopup(), GoForwardPopup()}}, "View Graph");
    screen.onOpen = [](AppState& state) { state.selection.SelectedDraw = 0; };
    return screen;
}

}  // namespace keno::date_selection
