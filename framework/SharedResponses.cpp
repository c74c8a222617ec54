/*
 * Supplies the responses that screens have in common: opening and leaving screens, choosing the
 * tested number and period, help dialogs and partial redraws. The table at the end ties button and
 * command ids to the handlers above it. The handlers steer by state.ScreenCode, where 0 means that
 * only the main window is open and 11 or more that a second-stage screen is on top. Opening a
 * screen greys menu items on the window below, and the matching exit handler enables them again
 * and puts ScreenCode back before closing.
 */
#include <string_view>

#include "framework/Ids.h"
#include "framework/ResponseTable.h"
#include "framework/SecondStage.h"
#include "resources/Dialogs.h"

namespace keno {

namespace {

// Menu items of the main window that are greyed while a screen is open.
constexpr int AboutItem = ids::AboutCommand;
constexpr int FirstHelpItem = ids::FirstMainHelpCommand;
constexpr int LastHelpItem = ids::LastMainHelpCommand;

// Launch calls this with false and FirstStageExit with true, so both must cover the same items.
void SetMainMenuItems(ScreenHandle& mainWindow, bool enabled) {
    mainWindow.EnableMenuItem(AboutItem, enabled);
    for (int id = FirstHelpItem; id <= LastHelpItem; ++id) {
        mainWindow.EnableMenuItem(id, enabled);
    }
}

void SetGoBackForwardItems(ScreenHandle& window, bool enabled) {
    for (int id = ids::FirstGoBackCommand; id <= ids::LastGoBackCommand; ++id) {
        window.EnableMenuItem(id, enabled);
    }
    for (int id = ids::FirstGoForwardCommand; id <= ids::LastGoForwardCommand; ++id) {
        window.EnableMenuItem(id, enabled);
    }
}

// After a selection changes: the Skipping Habit Table redraws only its table, every
// other screen repaints its work area.
void RedrawAfterSelection(AppState& state, ScreenHandle& window) {
    if (state.ScreenCode == 9) {
        window.RequestRedraw(ids::RedrawSkippingTable);
    } else {
        window.InvalidateWorkArea();
    }
}

void Launch(AppState& state, ScreenHandle& window, const Event& event) {
    // Only one first-stage screen can be open at a time; with a screen open, launch buttons do
    // nothing.
    if (state.ScreenCode != 0) {
        return;
    }
    SetMainMenuItems(window, false);
    window.OpenScreen(event.id - ids::FirstLaunchButton + 1);  // buttons 1000..1009: 1..10
}

void ExitProgram(AppState& state, ScreenHandle& window, const Event&) {
    // The program's exit button works only when no other screen is open.
    if (state.ScreenCode == 0) {
        window.Close();
    }
}

void FirstStageExit(AppState& state, ScreenHandle& window, const Event&) {
    if (state.ScreenCode >= 11) {
        return;  // a second-stage screen is open above this one
    }
    // The parent here is the window whose items Launch greyed.
    if (ScreenHandle* parent = window.Parent()) {
        SetMainMenuItems(*parent, true);
    }
    // Without this reset Launch and ExitProgram would keep refusing, since both act only at code
    // 0.
    state.ScreenCode = 0;
    window.Close();
}

void SecondStageExit(AppState& state, ScreenHandle& window, const Event&) {
    ScreenHandle* parent = window.Parent();
    if (parent != nullptr) {
        // A menu without Go Back / Go Forward ignores these ids.
        SetGoBackForwardItems(*parent, true);
    }
    // Returns to the selection underneath: leaving screen 11 finds the entry {5, 11, 1131}, sets
    // ScreenCode to 5 and enables item 1131 on the parent. With a code that is not in the table,
    // ScreenCode stays as it is and the window still closes.
    if (const SecondStage* stage = SecondStageOfScreen(state.ScreenCode)) {
        state.ScreenCode = stage->selectionCode;
        if (parent != nullptr) {
            parent->EnableMenuItem(stage->helpItem, true);
        }
    }
    window.Close();
}

// Button 1023 on a date selection opens its second-stage screen over it.
void OpenSecondStage(AppState& state, ScreenHandle& window, const Event&) {
    // A code above 10 means a second-stage screen is already open, so a second one is not stacked
    // on it.
    if (state.ScreenCode > 10) {
        return;
    }
    // Only the selections 5, 8 and 7 have an entry; on other screens the button does nothing.
    const SecondStage* stage = SecondStageOfSelection(state.ScreenCode);
    if (stage == nullptr) {
        return;
    }
    // Greyed on the selection's own window, which becomes the parent that SecondStageExit enables
    // again. For code 7 this is item 1151, the Go Back and Go Forward items are left alone, and
    // screen 13 opens.
    window.EnableMenuItem(stage->helpItem, false);
    if (stage->hasGoBackForward) {
        SetGoBackForwardItems(window, false);
    }
    window.OpenScreen(stage->secondCode);
}

void NumberDown(AppState& state, ScreenHandle& window, const Event&) {
    // Wraps round at the low end: 1 goes to 70, and so does a start value of 0 or less.
    state.TestedNumber = state.TestedNumber <= 1 ? 70 : state.TestedNumber - 1;
    RedrawAfterSelection(state, window);
}

void NumberUp(AppState& state, ScreenHandle& window, const Event&) {
    // Wraps round at the high end: 70, or anything above it, goes to 1.
    state.TestedNumber = state.TestedNumber >= 70 ? 1 : state.TestedNumber + 1;
    RedrawAfterSelection(state, window);
}

void PeriodButton(AppState& state, ScreenHandle& window, const Event& event) {
    // Periods count from 1, so the first period button gives 1 and the third gives 3.
    state.SelectedPeriod = event.id - ids::FirstPeriodButton + 1;
    // Repaints the work area on whichever screen is open, whereas the menu command for the period
    // goes through RedrawAfterSelection.
    window.InvalidateWorkArea();
}

void TimePeriodCommand(AppState& state, ScreenHandle& window, const Event& event) {
    state.SelectedPeriod = event.id - ids::FirstTimePeriodCommand + 1;
    RedrawAfterSelection(state, window);
}

void NumberToTestCommand(AppState& state, ScreenHandle& window, const Event& event) {
    // The command ids run in step with the numbers: the first one selects number 1, the tenth
    // number 10.
    state.TestedNumber = event.id - ids::FirstNumberCommand + 1;
    RedrawAfterSelection(state, window);
}

void About(AppState&, ScreenHandle& window, const Event&) {
    window.RunDialog("About");
}

void Help(AppState&, ScreenHandle& window, const Event& event) {
    std::string_view dialog = HelpDialogForCommand(event.id);
    // An empty name means the command has no help dialog, and nothing is shown.
    if (!dialog.empty()) {
        window.RunDialog(dialog);
    }
}

void RedrawCommand(AppState&, ScreenHandle& window, const Event& event) {
    // The command id itself tells the window which part to draw again.
    window.RedrawPart(event.id);
}

// A new response needs its id entered here as well as a handler. The single Help ids 1131, 1151
// and 1161 are also the helpItem values in SecondStages, so a change to one of them has to be made
// in both places.
ResponseTable MakeSharedResponses() {
    ResponseTable table;
    table.OnRange(EventKind::Button, ids::FirstLaunchButton, ids::LastLaunchButton, Launch)
        .On(EventKind::Button, ids::ExitProgramButton, ExitProgram)
        .On(EventKind::Button, ids::SecondStageExitButton, SecondStageExit)
        .On(EventKind::Button, ids::FirstStageExitButton, FirstStageExit)
        .On(EventKind::Button, ids::NumberDownButton, NumberDown)
        .On(EventKind::Button, ids::NumberUpButton, NumberUp)
        .OnRange(EventKind::Button, ids::FirstPeriodButton, ids::LastPeriodButton, PeriodButton)
        .On(EventKind::Button, ids::OpenSecondStageButton, OpenSecondStage)
        .On(EventKind::Command, ids::AboutCommand, About)
        .OnRange(EventKind::Command, ids::FirstTimePeriodCommand, ids::LastTimePeriodCommand,
                 TimePeriodCommand)
        .OnRange(EventKind::Command, ids::FirstMainHelpCommand, ids::LastMainHelpCommand, Help)
        .On(EventKind::Command, 1131, Help)
        .On(EventKind::Command, 1132, Help)
        .On(EventKind::Command, 1151, Help)
        .On(EventKind::Command, 1152, Help)
        .On(EventKind::Command, 1161, Help)
        .On(EventKind::Command, 1162, Help)
        .OnRange(EventKind::Command, ids::FirstNumberCommand, ids::LastNumberCommand,
                 NumberToTestCommand)
        .OnRange(EventKind::Command, ids::RedrawCalendar, ids::RedrawEnteredNumbers, RedrawCommand);
    return table;
}

}  // namespace

const ResponseTable& SharedResponses() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference; they all share this one table.
    static const ResponseTable table = MakeSharedResponses();
    return table;
}

}  // namespace keno
