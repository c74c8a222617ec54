#include <string_view>

#include "framework/ResponseTable.h"
#include "resources/Dialogs.h"

namespace keno {

namespace {

// Menu items of the main window that are greyed while a screen is open.
constexpr int AboutItem = 12;
constexpr int FirstHelpItem = 109;
constexpr int LastHelpItem = 118;

void SetMainMenuItems(ScreenHandle& mainWindow, bool enabled) {
    mainWindow.EnableMenuItem(AboutItem, enabled);
    for (int id = FirstHelpItem; id <= LastHelpItem; ++id) {
        mainWindow.EnableMenuItem(id, enabled);
    }
}

void SetGoBackForwardItems(ScreenHandle& window, bool enabled) {
    for (int id = 301; id <= 304; ++id) {
        window.EnableMenuItem(id, enabled);
    }
    for (int id = 401; id <= 404; ++id) {
        window.EnableMenuItem(id, enabled);
    }
}

// After a selection changes: the Skipping Habit Table redraws only its table, every
// other screen repaints its work area.
void RedrawAfterSelection(AppState& state, ScreenHandle& window) {
    if (state.ScreenCode == 9) {
        window.RequestRedraw(11117);
    } else {
        window.InvalidateWorkArea();
    }
}

void Launch(AppState& state, ScreenHandle& window, const Event& event) {
    if (state.ScreenCode != 0) {
        return;
    }
    SetMainMenuItems(window, false);
    window.OpenScreen(event.id - 999);  // buttons 1000..1009 open screens 1..10
}

void ExitProgram(AppState& state, ScreenHandle& window, const Event&) {
    if (state.ScreenCode == 0) {
        window.Close();
    }
}

void FirstStageExit(AppState& state, ScreenHandle& window, const Event&) {
    if (state.ScreenCode >= 11) {
        return;  // a second-stage screen is open above this one
    }
    if (ScreenHandle* parent = window.Parent()) {
        SetMainMenuItems(*parent, true);
    }
    state.ScreenCode = 0;
    window.Close();
}

void SecondStageExit(AppState& state, ScreenHandle& window, const Event&) {
    ScreenHandle* parent = window.Parent();
    if (parent != nullptr) {
        SetGoBackForwardItems(*parent, true);
    }
    int helpItem = 0;
    switch (state.ScreenCode) {
        case 11:
            state.ScreenCode = 5;
            helpItem = 1131;
            break;
        case 12:
            state.ScreenCode = 8;
            helpItem = 1161;
            break;
        case 13:
            state.ScreenCode = 7;
            helpItem = 1151;
            break;
        default:
            break;
    }
    if (parent != nullptr && helpItem != 0) {
        parent->EnableMenuItem(helpItem, true);
    }
    window.Close();
}

// Button 1023 on a date selection opens its second-stage screen over it.
void OpenSecondStage(AppState& state, ScreenHandle& window, const Event&) {
    if (state.ScreenCode > 10) {
        return;
    }
    switch (state.ScreenCode) {
        case 5:
            window.EnableMenuItem(1131, false);
            SetGoBackForwardItems(window, false);
            window.OpenScreen(11);
            break;
        case 8:
            window.EnableMenuItem(1161, false);
            SetGoBackForwardItems(window, false);
            window.OpenScreen(12);
            break;
        case 7:
            window.EnableMenuItem(1151, false);
            window.OpenScreen(13);
            break;
        default:
            break;
    }
}

void NumberDown(AppState& state, ScreenHandle& window, const Event&) {
    state.TestedNumber = state.TestedNumber <= 1 ? 70 : state.TestedNumber - 1;
    RedrawAfterSelection(state, window);
}

void NumberUp(AppState& state, ScreenHandle& window, const Event&) {
    state.TestedNumber = state.TestedNumber >= 70 ? 1 : state.TestedNumber + 1;
    RedrawAfterSelection(state, window);
}

void PeriodButton(AppState& state, ScreenHandle& window, const Event& event) {
    state.SelectedPeriod = event.id - 1016;
    window.InvalidateWorkArea();
}

void TimePeriodCommand(AppState& state, ScreenHandle& window, const Event& event) {
    state.SelectedPeriod = event.id - 100;
    RedrawAfterSelection(state, window);
}

void NumberToTestCommand(AppState& state, ScreenHandle& window, const Event& event) {
    state.TestedNumber = event.id - 600;
    RedrawAfterSelection(state, window);
}

void About(AppState&, ScreenHandle& window, const Event&) {
    window.RunDialog("About");
}

void Help(AppState&, ScreenHandle& window, const Event& event) {
    std::string_view dialog = HelpDialogForCommand(event.id);
    if (!dialog.empty()) {
        window.RunDialog(dialog);
    }
}

void RedrawCommand(AppState&, ScreenHandle& window, const Event& event) {
    window.RedrawPart(event.id);
}

ResponseTable MakeSharedResponses() {
    ResponseTable table;
    table.OnRange(EventKind::Button, 1000, 1009, Launch)
        .On(EventKind::Button, 1010, ExitProgram)
        .On(EventKind::Button, 1012, SecondStageExit)
        .On(EventKind::Button, 1013, FirstStageExit)
        .On(EventKind::Button, 1015, NumberDown)
        .On(EventKind::Button, 1016, NumberUp)
        .OnRange(EventKind::Button, 1017, 1021, PeriodButton)
        .On(EventKind::Button, 1023, OpenSecondStage)
        .On(EventKind::Command, 12, About)
        .OnRange(EventKind::Command, 101, 106, TimePeriodCommand)
        .OnRange(EventKind::Command, 109, 118, Help)
        .On(EventKind::Command, 1131, Help)
        .On(EventKind::Command, 1132, Help)
        .On(EventKind::Command, 1151, Help)
        .On(EventKind::Command, 1152, Help)
        .On(EventKind::Command, 1161, Help)
        .On(EventKind::Command, 1162, Help)
        .OnRange(EventKind::Command, 601, 670, NumberToTestCommand)
        .OnRange(EventKind::Command, 11115, 11118, RedrawCommand);
    return table;
}

}  // namespace

const ResponseTable& SharedResponses() {
    static const ResponseTable table = MakeSharedResponses();
    return table;
}

}  // namespace keno
