// The responses every window shares: launching, Exit, help and redraws.
#include <string_view>

#include "framework/core/Ids.h"
#include "framework/core/ResponseTable.h"
#include "framework/core/ScreenCatalog.h"

namespace keno {

namespace {

// Greys or enables every item of a window's menu: the main window's About and help
// items while a screen covers it, a selection's items while its second stage is open.
void SetAllMenuItems(ScreenHandle& window, const ScreenEntry* entry, bool enabled) {
    if (entry == nullptr) {
        return;
    }
    ForEachMenuItem(entry->definition.menu,
                    [&](const MenuItem& item) { window.EnableMenuItem(item.id, enabled); });
}

bool NoScreenIsOpen(const AppState& state) {
    return state.navigation.MainWindowAlone();
}

// After the tested number or the period changes: the open screen either repaints its
// work area or, like the Skipping Habit Table, redraws only the part that shows them.
void RedrawAfterSelection(const ScreenCatalog& screens, AppState& state, ScreenHandle& window) {
    const ScreenEntry* open = screens.Find(state.navigation.ScreenCode());
    if (open != nullptr && open->definition.selectionRedraw != 0) {
        window.RequestRedraw(open->definition.selectionRedraw);
    } else {
        window.InvalidateWorkArea();
    }
}

// A launch button of the main window opens its screen, only while no screen is open.
Response Launch(const ScreenCatalog& screens, WindowCode code) {
    return [&screens, code](AppState& state, ScreenHandle& window, const Event&) {
        if (!NoScreenIsOpen(state)) {
            return;
        }
        SetAllMenuItems(window, &screens.Main(), false);
        window.OpenScreen(code);
    };
}

void ExitProgram(AppState& state, ScreenHandle& window, const Event&) {
    if (NoScreenIsOpen(state)) {
        window.Close();
    }
}

Response FirstStageExit(const ScreenCatalog& screens) {
    return [&screens](AppState& state, ScreenHandle& window, const Event&) {
        // A second stage is open above this selection (reachable only if the hidden
        // selection is brought forward): the selection stays.
        if (screens.StageOf(state.navigation.ScreenCode()) == Stage::SecondStage) {
            return;
        }
        if (ScreenHandle* parent = window.Parent()) {
            SetAllMenuItems(*parent, &screens.Main(), true);
        }
        window.Close();
    };
}

Response SecondStageExit(const ScreenCatalog& screens) {
    return [&screens](AppState& state, ScreenHandle& window, const Event&) {
        // Over its selection its whole menu comes back; any other parent keeps its own.
        if (screens.SelectionUnder(state.navigation.ScreenCode()) != nullptr) {
            ReturnToSelection(window);
        } else {
            window.Close();
        }
    };
}

// Button 1023 on a selection that is the open screen opens its second stage over it,
// with the selection's menu greyed meanwhile.
Response OpenSecondStage(const ScreenCatalog& screens) {
    return [&screens](AppState& state, ScreenHandle& window, const Event&) {
        const ScreenEntry* second = screens.SecondStageOver(state.navigation.ScreenCode());
        if (second == nullptr) {
            return;
        }
        SetAllMenuItems(window, screens.Find(state.navigation.ScreenCode()), false);
        window.OpenScreen(second->definition.code);
    };
}

Response NumberDown(const ScreenCatalog& screens) {
    return [&screens](AppState& state, ScreenHandle& window, const Event&) {
        state.selection.TestedNumber =
            state.selection.TestedNumber <= 1 ? 70 : state.selection.TestedNumber - 1;
        RedrawAfterSelection(screens, state, window);
    };
}

Response NumberUp(const ScreenCatalog& screens) {
    return [&screens](AppState& state, ScreenHandle& window, const Event&) {
        state.selection.TestedNumber =
            state.selection.TestedNumber >= 70 ? 1 : state.selection.TestedNumber + 1;
        RedrawAfterSelection(screens, state, window);
    };
}

void PeriodButton(AppState& state, ScreenHandle& window, const Event& event) {
    state.selection.SelectedPeriod = event.id - ids::FirstPeriodButton + 1;
    window.InvalidateWorkArea();
}

Response TimePeriodCommand(const ScreenCatalog& screens) {
    return [&screens](AppState& state, ScreenHandle& window, const Event& event) {
        state.selection.SelectedPeriod = event.id - ids::FirstTimePeriodCommand + 1;
        RedrawAfterSelection(screens, state, window);
    };
}

Response NumberToTestCommand(const ScreenCatalog& screens) {
    return [&screens](AppState& state, ScreenHandle& window, const Event& event) {
        state.selection.TestedNumber = event.id - ids::FirstNumberCommand + 1;
        RedrawAfterSelection(screens, state, window);
    };
}

Response OpenDialog(std::string_view name) {
    return [name](AppState&, ScreenHandle& window, const Event&) { window.RunDialog(name); };
}

void RedrawCommand(AppState&, ScreenHandle& window, const Event& event) {
    window.RedrawPart(event.id);
}

}  // namespace

void ReturnToSelection(ScreenHandle& window) {
    if (ScreenHandle* parent = window.Parent()) {
        parent->EnableAllMenuItems(true);
    }
    window.Close();
}

ResponseTable MakeSharedResponses(const ScreenCatalog& screens) {
    ResponseTable table;
    for (const ScreenEntry& entry : screens.Entries()) {
        if (entry.launch) {
            table.On(EventKind::Button, entry.launch->button.id,
                     Launch(screens, entry.definition.code));
        }
        for (const DialogCommand& dialog : entry.dialogs) {
            table.On(EventKind::Command, dialog.command, OpenDialog(dialog.dialog.name));
        }
        for (int command : entry.definition.redrawCommands) {
            table.On(EventKind::Command, command, RedrawCommand);
        }
    }
    table.On(EventKind::Button, ids::ExitProgramButton, ExitProgram)
        .On(EventKind::Button, ids::SecondStageExitButton, SecondStageExit(screens))
        .On(EventKind::Button, ids::FirstStageExitButton, FirstStageExit(screens))
        .On(EventKind::Button, ids::NumberDownButton, NumberDown(screens))
        .On(EventKind::Button, ids::NumberUpButton, NumberUp(screens))
        .OnRange(EventKind::Button, ids::FirstPeriodButton, ids::LastPeriodButton, PeriodButton)
        .On(EventKind::Button, ids::OpenSecondStageButton, OpenSecondStage(screens))
        .OnRange(EventKind::Command, ids::FirstTimePeriodCommand, ids::LastTimePeriodCommand,
                 TimePeriodCommand(screens))
        .OnRange(EventKind::Command, ids::FirstNumberCommand, ids::LastNumberCommand,
                 NumberToTestCommand(screens));
    return table;
}

}  // namespace keno
