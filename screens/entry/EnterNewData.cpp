// The data entry screen: its grid, keys, checks and save.
#include "screens/entry/EnterNewData.h"

#include <algorithm>
#include <cmath>

#include "data/DrawDays.h"
#include "data/Text.h"
#include "framework/core/Ids.h"
#include "framework/core/NumberGridKeys.h"
#include "framework/core/TextFormat.h"

namespace keno::entry {

namespace {

// Lets the user pick the 20 numbers of a draw on a grid of 7 columns by 10 rows, with mouse or
// keyboard, and save them. Opening the screen copies the draw at RecentPosition from the store
// into its EntryState; presses and keys change that copy through ToggleNumber and ask for a
// partial redraw. Painting has two steps: the Compute functions turn the slots into positions,
// texts and colours, and the Paint functions draw them. A save hands the slots to the commit given
// to Window and, when that succeeds, goes back to the date selection.
constexpr int SaveButton = ids::SaveDrawButton;
constexpr int ExitWithoutSavingButton = ids::SecondStageExitButton;
constexpr int CheckAndShowCommand = ids::RedrawEnteredNumbers;

constexpr int Columns = NumberGridColumns;
constexpr int Rows = NumberGridRows;

const char* const ValidText = "   Data is VALID and CAN be Saved    ";
const char* const InvalidText = "Data is INVALID and CAN'T be Saved";
// In a window as of a past date. Its words fit under the other line's, and its spaces cover
// the other line's words: each covers the other, as the two above do.
const char* const ReadOnlyText = " Data is VALID, but READ ONLY here  ";

// Only emptiness is tested here; ToggleNumber is what keeps entered numbers within 1..70 and
// different from one another.
bool AllFilled(const EditSlotArray& edit) {
    return std::find(edit.begin(), edit.end(), 0) == edit.end();
}

// Works on its own copy, so the slots on the screen keep their order.
EditSlotArray Sorted(EditSlotArray edit) {
    std::sort(edit.begin(), edit.end());
    return edit;
}

// The date texts end in padding for the picture; a message wants the date alone.
std::string Trimmed(const std::string& text) {
    return std::string(Trim(text));
}

// Used for the reload offer and the plain error alike; its last sentence holds because neither
// path changes the edit slots.
std::string SaveFailureText(const SaveError& error) {
    return "The draw could not be saved.\n\n" + SaveErrorText(error) +
           "\n\nThe numbers stay on the screen.";
}

// The draw stored for the day being entered, as a set; all empty for the next new draw.
EditSlotArray StoredDraw(const AppState& state) {
    return Sorted(LoadEditSlots(state.history.store, state.selection.RecentPosition));
}

// The grid holds the day's stored draw, as it was when the screen opened.
void ShowStoredDraw(const AppState& state, EntryState& own) {
    own.edit = LoadEditSlots(state.history.store, state.selection.RecentPosition);
    own.dataValid = AllFilled(own.edit);
}

// «1997-01-04 now has a stored draw: 21 22 ... 40. Save will replace it with your numbers.»
std::string StoredMeanwhileText(const AppState& state) {
    const EditSlotArray stored = StoredDraw(state);
    return IsoDateOfDraw(state.selection.SelectedDraw) +
           " now has a stored draw: " + NumberList({stored.begin(), stored.end()}) +
           ". Save will replace it with your numbers.";
}

void SaveAndExit(const DrawCommit& commit, AppState& state, ScreenHandle& window) {
    const EntryState& own = Own(state);
    if (!own.dataValid) {
        return;
    }
    // A history shown as it stood on a past date is never saved over the stored one.
    if (state.history.IsReadOnly()) {
        window.ShowError(state.history.ReadOnlyText() +
                         ": the draw is not saved.\n\nThe data file is unchanged and the numbers "
                         "stay on the screen.");
        return;
    }
    DrawRecord numbers{};
    for (std::size_t j = 0; j < numbers.size(); ++j) {
        numbers[j] = static_cast<std::uint8_t>(own.edit[j]);
    }
    // A draw never toggled keeps its stored order on the screen; it is saved ascending.
    std::sort(numbers.begin(), numbers.end());

    const bool newDraw = state.selection.RecentPosition == NewDrawPosition;
    const std::optional<SaveError> failed = commit(state, numbers);
    if (failed && failed->kind == SaveError::Kind::ChangedOnDisk) {
        // Nothing is written over a file the user has not seen: it is read again first,
        // and the numbers wait on the screen to be saved again.
        const std::string text = SaveFailureText(*failed) +
                                 "\n\nReload reads the history from the file again; the "
                                 "numbers stay on the screen, to be saved again.";
        // What the numbers were entered against: the day's stored draw, or none.
        const EditSlotArray storedBefore = StoredDraw(state);
        if (window.OfferReload(text)) {
            const std::string before = Trimmed(state.selection.DateText());
            const bool kept = KeepDrawAfterReload(state);
            window.InvalidateWorkArea();
            if (ScreenHandle* selection = window.Parent()) {
                selection->InvalidateWorkArea();
            }
            if (!kept) {
                window.ShowError("The history read again has no draw for " + before +
                                 " that can be entered: the numbers stay on the screen for " +
                                 Trimmed(state.selection.DateText()) + ".");
            } else if (StoredDraw(state) != storedBefore) {
                // Another program stored that day's draw meanwhile (or changed it): the
                // numbers replace it only once the user has seen it and said so.
                if (window.Ask(StoredMeanwhileText(state), "&Save", "&Keep the stored draw")) {
                    SaveAndExit(commit, state, window);
                    return;
                }
                EntryState& shown = state.screens.Own<EntryState>();
                ShowStoredDraw(state, shown);
                shown.lastToggle = {};
                window.RepaintAll();  // the marks of the numbers typed go
            }
        }
        return;
    }
    if (failed) {
        window.ShowError(SaveFailureText(*failed));
        return;
    }

    // The selection follows the draw just saved: a new draw now stands at position 182.
    if (newDraw) {
        state.selection.RecentPosition = RingSlots;
    }
    state.selection.SelectedDraw =
        state.history.store.DrawIndexOfPosition(state.selection.RecentPosition);

    ScreenHandle* selection = window.Parent();
    ReturnToSelection(window);
    if (selection != nullptr) {
        selection->InvalidateWorkArea();  // it lists the saved numbers and date
    }
}

}  // namespace

EditSlotArray LoadEditSlots(const DrawStore& store, int position) {
    EditSlotArray edit{};
    // Position 183 is the draw not yet stored, so the store has no record to ask for; it and
    // anything out of range give 20 zeros.
    if (position < 1 || position >= NewDrawPosition) {
        return edit;
    }
    const DrawRecord& record = store.Recent(position);
    for (std::size_t j = 0; j < edit.size(); ++j) {
        edit[j] = record[j];
    }
    return edit;
}

bool InPressArea(int x, int y) {
    return x > 44 && x < 317 && y > 41 && y < 412;
}

// A press at (130, 100) gives 85 / 39 = 2.18, column 2, and 58 / 37 = 1.57, row 1, hence number
// 22. Truncation goes toward zero, so x from 7 to 44 also gives column 0; the mouse handler asks
// InPressArea first, which keeps such presses out.
int NumberAt(int x, int y) {
    const double col = std::trunc((x - 45) / 39.0);
    const double r = std::trunc((y - 42) / 37.0);
    if (col < 0 || col >= Columns || r < 0 || r >= Rows) {
        return 0;
    }
    return 10 * static_cast<int>(col) + static_cast<int>(r) + 1;
}

// The inverse of NumberAt: 22 is column 2, row 1, and its mark is {129, 85, 155, 111}. Selecting,
// deselecting and the full paint all take the mark from here, so a box is cleared exactly where it
// was drawn.
EntryRect SelectionMark(int number) {
    const int col = (number - 1) / 10;
    const int r = (number - 1) % 10;
    return {51 + 39 * col, 48 + 37 * r, 77 + 39 * col, 74 + 37 * r};
}

EntryToggle ToggleAt(EditSlotArray& edit, int x, int y) {
    return ToggleNumber(edit, NumberAt(x, y));
}

EntryToggle ToggleNumber(EditSlotArray& edit, int number) {
    EntryToggle toggle;
    // An out-of-range number becomes 0 and stops here. Further on, a 0 would match an empty slot
    // and count as a number already held.
    toggle.number = number < 1 || number > Columns * Rows ? 0 : number;
    if (toggle.number == 0) {
        return toggle;
    }
    // Both searches run before any change. The held number is tested first, so a full draw can
    // still give one up; only a number that is not held needs an empty slot.
    const auto held = std::find(edit.begin(), edit.end(), toggle.number);
    const auto empty = std::find(edit.begin(), edit.end(), 0);
    if (held != edit.end()) {
        *held = 0;
        toggle.kind = EntryToggleKind::Deselected;
    } else if (empty != edit.end()) {
        *empty = toggle.number;
        toggle.kind = EntryToggleKind::Selected;
    } else {
        toggle.kind = EntryToggleKind::Refused;
    }
    // Zeros sort to the front: with only 5 held, adding 22 gives 18 zeros, then 5, 22. A refused
    // press sorts too, which can reorder a stored draw on the screen.
    std::sort(edit.begin(), edit.end());
    return toggle;
}

// For 22 this gives {124, 81, 158, 114}, just outside its selection mark {129, 85, 155, 111}, so
// the mark and the cursor can be seen together.
EntryRect CursorFrame(int number) {
    const int col = (number - 1) / Rows;
    const int r = (number - 1) % Rows;
    return {46 + 39 * col, 44 + 37 * r, 80 + 39 * col, 77 + 37 * r};
}

void PaintCursor(int number, bool shown, DeviceContext& dc) {
    // Cursor 0 means that no key has placed it yet, so callers may pass it and nothing is drawn.
    if (number < 1 || number > Columns * Rows) {
        return;
    }
    const EntryRect f = CursorFrame(number);
    // Clearing uses a solid line in the background colour, which covers the frame wherever its
    // dots fell.
    const int pen = shown ? PenDotted : PenSolid;
    const Rgb colour = shown ? colour::Black : colour::LightGrey;
    dc.SetBkColor(colour::LightGrey);
    dc.DrawLine(f.left, f.top, f.right, f.top, pen, 1, colour);
    dc.DrawLine(f.right, f.top, f.right, f.bottom, pen, 1, colour);
    dc.DrawLine(f.right, f.bottom, f.left, f.bottom, pen, 1, colour);
    dc.DrawLine(f.left, f.bottom, f.left, f.top, pen, 1, colour);
}

bool KeepDrawAfterReload(AppState& state) {
    const int count = state.history.store.DrawCount();
    const int position = state.selection.SelectedDraw - count + NewDrawPosition;
    const bool kept = position >= 1 && position <= NewDrawPosition;
    state.selection.RecentPosition = kept ? position : NewDrawPosition;
    state.selection.SelectedDraw =
        state.history.store.DrawIndexOfPosition(state.selection.RecentPosition);
    return kept;
}

bool SaidToBeSavable(const AppState& state) {
    return !state.history.IsAsOf();
}

EntryCheckFigures ComputeCheck(const EditSlotArray& edit, bool canBeSaved) {
    EntryCheckFigures f;
    for (std::size_t j = 0; j < edit.size(); ++j) {
        const int k = static_cast<int>(j);
        EntryText& text = f.slotTexts[j];
        text.x = 405 + 40 * (k % 5);
        text.y = 140 + 40 * (k / 5);
        text.text = RightAligned(edit[j], 3) + " ";
        text.colour = edit[j] != 0 ? colour::Purple : colour::DarkGreen;
    }
    f.dataValid = AllFilled(edit);
    const bool savable = f.dataValid && canBeSaved;
    f.validity = {63, 418,
                  savable       ? ValidText
                  : f.dataValid ? ReadOnlyText
                                : InvalidText,
                  savable ? colour::Blue : colour::Red};
    return f;
}

EntryFigures ComputeEntry(const EditSlotArray& edit, std::string_view dateText, bool canBeSaved) {
    EntryFigures f;
    for (int r = 0; r <= Rows; ++r) {
        EntryGridRow& row = f.rows[static_cast<std::size_t>(r)];
        row.horizontal = {47, 42 + 37 * r, 314, 42 + 37 * r};
        row.hasVertical = r <= Columns;
        if (row.hasVertical) {
            row.vertical = {44 + 39 * r, 42, 44 + 39 * r, 412};
        }
        if (r == Rows) {
            continue;
        }
        for (int col = 0; col < Columns; ++col) {
            EntryCell cell;
            cell.number = 10 * col + r + 1;
            cell.x = 56 + 39 * col;
            cell.y = 53 + 37 * r;
            cell.text = RightAligned(cell.number, 2);
            cell.selected = std::find(edit.begin(), edit.end(), cell.number) != edit.end();
            cell.mark = SelectionMark(cell.number);
            row.numbers.push_back(std::move(cell));
        }
    }
    f.instructionBox = {362, 297, 631, 361};
    f.texts = {
        {43, 8, "Entering New or Changing Old Data", colour::DarkBlue},
        {377, 306, "Use  Left Mouse Button  to  Select  or", colour::DarkBlue},
        {377, 321, "Deselect  Numbers.    Unwanted  Old", colour::DarkBlue},
        {377, 336, "Numbers Should be First Deselected.", colour::DarkBlue},
        {385, 80, "Enter New Data for:", colour::DarkBlue},
        {385, 100, std::string(dateText), colour::Yellow},
    };
    for (int j = 0; j < 20; ++j) {
        const int x = 397 + 40 * (j % 5);
        const int y = 130 + 40 * (j / 5);
        f.boxes[static_cast<std::size_t>(j)] = {x, y, x + 36, y + 36};
    }
    f.check = ComputeCheck(edit, canBeSaved);
    return f;
}

void PaintEnterNewData(const EntryFigures& f, DeviceContext& dc) {
    dc.SetBkColor(colour::LightGrey);
    dc.DrawBoxOutline(1, 1, 636, 438, 3, colour::Red);
    dc.SetTextColor(colour::DarkBlue);
    for (const EntryGridRow& row : f.rows) {
        const EntryLine& h = row.horizontal;
        dc.DrawLine(h.x1, h.y1, h.x2, h.y2, PenSolid, 3, colour::DarkBlue);
        if (row.hasVertical) {
            const EntryLine& v = row.vertical;
            dc.DrawLine(v.x1, v.y1, v.x2, v.y2, PenSolid, 3, colour::DarkBlue);
        }
        for (const EntryCell& cell : row.numbers) {
            dc.TextOut(cell.x, cell.y, cell.text);
            if (cell.selected) {
                const EntryRect& m = cell.mark;
                dc.DrawBoxOutline(m.left, m.top, m.right, m.bottom, 4, colour::Red);
            }
        }
    }
    const EntryRect& box = f.instructionBox;
    // Drawn before the texts, because the instruction lines lie inside this box and its fill would
    // cover them.
    dc.DrawFilledBox(box.left, box.top, box.right, box.bottom, 5, colour::Red);
    for (const EntryText& text : f.texts) {
        dc.SetTextColor(text.colour);
        dc.TextOut(text.x, text.y, text.text);
    }
    for (const EntryRect& b : f.boxes) {
        dc.DrawBoxOutline(b.left, b.top, b.right, b.bottom, 3, colour::Blue);
    }
    // The toggle is empty because the loop above has already drawn every selection mark.
    PaintCheckAndShow(EntryToggle{}, f.check, dc);
}

void PaintCheckAndShow(const EntryToggle& toggle, const EntryCheckFigures& f, DeviceContext& dc) {
    dc.SetBkColor(colour::LightGrey);
    // A deselected mark is wiped by drawing the same box with the same width in the background
    // colour. A refused or empty toggle leaves the grid as it is.
    if (toggle.kind == EntryToggleKind::Deselected || toggle.kind == EntryToggleKind::Selected) {
        const EntryRect m = SelectionMark(toggle.number);
        dc.DrawBoxOutline(
            m.left, m.top, m.right, m.bottom, 4,
            toggle.kind == EntryToggleKind::Selected ? colour::Red : colour::LightGrey);
    }
    for (const EntryText& text : f.slotTexts) {
        dc.SetTextColor(text.colour);
        dc.TextOut(text.x, text.y, text.text);
    }
    dc.SetTextColor(f.validity.colour);
    dc.TextOut(f.validity.x, f.validity.y, f.validity.text);
}

namespace {

// The draw at the selected position, fresh for each opening.
void OpenOnSelectedDraw(AppState& state) {
    ShowStoredDraw(state, state.screens.Fresh<EntryState>());
}

void PaintAll(const AppState& state, DeviceContext& dc) {
    PaintEnterNewData(
        ComputeEntry(Own(state).edit, state.selection.DateText(), SaidToBeSavable(state)), dc);
    // Drawn only once a key was pressed: the screen as opened stays as it always was.
    PaintCursor(Own(state).cursor, true, dc);
}

// The check-and-show step: the toggled mark, the slots and the validity line, and the
// cursor where it went.
void RedrawCheck(const AppState& state, DeviceContext& dc, int command) {
    if (command != CheckAndShowCommand) {
        return;
    }
    const EntryState& own = Own(state);
    PaintCheckAndShow(own.lastToggle, ComputeCheck(own.edit, SaidToBeSavable(state)), dc);
    if (own.cursor != own.shownCursor) {
        PaintCursor(own.shownCursor, false, dc);
    }
    PaintCursor(own.cursor, true, dc);
}

// The grid by keyboard: the arrows, Home and End move the cursor, digits go to the number
// typed, and Space or Enter chooses or clears the number under the cursor.
bool TakeKey(AppState& state, ScreenHandle& window, const KeyPress& key) {
    EntryState& own = state.screens.Own<EntryState>();
    own.shownCursor = own.cursor;
    own.lastToggle = {};
    switch (key.key) {
        case Key::Digit:
            own.typed = GridTypedNumber(own.typed, key.digit);
            if (own.typed != 0) {
                own.cursor = own.typed;
            }
            break;
        case Key::Space:
        case Key::Enter:
            if (own.cursor == 0) {
                own.cursor = 1;
            } else {
                own.lastToggle = ToggleNumber(own.edit, own.cursor);
                own.dataValid = AllFilled(own.edit);
            }
            own.typed = 0;
            break;
        default:
            own.cursor = GridCursorMove(own.cursor, key.key);
            own.typed = 0;
            break;
    }
    window.RequestRedraw(CheckAndShowCommand);
    own.shownCursor = own.cursor;
    return true;
}

// A press on the grid toggles its number; the check-and-show step then shows it.
void PressOnGrid(AppState& state, ScreenHandle& window, const Event& event) {
    if (!InPressArea(event.x, event.y)) {
        return;
    }
    EntryState& own = state.screens.Own<EntryState>();
    own.shownCursor = own.cursor;
    own.lastToggle = ToggleAt(own.edit, event.x, event.y);
    own.dataValid = AllFilled(own.edit);
    window.RequestRedraw(CheckAndShowCommand);
}

// A history as of a past date is said to be read only before anything is typed.
void SayWhenReadOnly(AppState& state, ScreenHandle& window) {
    if (state.history.IsReadOnly()) {
        window.ShowError("This window shows the history as of " + state.history.LastDate() +
                         " and is read only: nothing entered here is saved.");
    }
}

// Numbers that differ from the stored draw, and whether they can be saved as they are.
std::optional<UnsavedWork> NumbersNotSaved(const AppState& state) {
    const EntryState& own = Own(state);
    if (Sorted(own.edit) == StoredDraw(state)) {
        return std::nullopt;
    }
    const auto chosen =
        std::count_if(own.edit.begin(), own.edit.end(), [](int n) { return n != 0; });
    UnsavedWork work;
    work.what =
        std::to_string(chosen) + " of 20 numbers for " + Trimmed(state.selection.DateText());
    work.canSave = own.dataValid && !state.history.IsReadOnly();
    work.saveButton = SaveButton;
    return work;
}

}  // namespace

ScreenDefinition Window(DrawCommit commit) {
    ScreenDefinition screen;
    screen.code = Code;
    screen.title = "Enter New Data";
    screen.menu = {"menu_3", {}};
    screen.buttons = {
        {SaveButton, "Save New Data and Exit", 360, 4, 273, 70},
        {ExitWithoutSavingButton, "Exit without Saving", 360, 366, 273, 70},
    };
    screen.onOpen = OpenOnSelectedDraw;
    screen.paint = PaintAll;
    screen.redrawCommands = {CheckAndShowCommand};
    screen.redraw = RedrawCheck;
    screen.onKey = TakeKey;
    screen.onShown = SayWhenReadOnly;
    screen.unsavedWork = NumbersNotSaved;
    screen.ownEntries
        .On(EventKind::Button, SaveButton,
            [commit](AppState& state, ScreenHandle& window, const Event&) {
                SaveAndExit(commit, state, window);
            })
        .On(EventKind::Button, ExitWithoutSavingButton,
            [](AppState&, ScreenHandle& window, const Event&) { ReturnToSelection(window); })
        .OnLeftButtonDown(PressOnGrid);
    return screen;
}

}  // namespace keno::entry
