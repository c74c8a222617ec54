// The data entry screen, where a draw is entered or changed.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataFileWriter.h"
#include "data/DrawStore.h"
#include "framework/core/Colours.h"
#include "framework/core/DeviceContext.h"
#include "framework/core/ScreenDefinition.h"

namespace keno::entry {

using EditSlotArray = std::array<int, 20>;  // a number 1..70, or 0 for an empty slot

struct EntryRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const EntryRect&, const EntryRect&) = default;
};

struct EntryLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    friend bool operator==(const EntryLine&, const EntryLine&) = default;
};

// The 20 numbers of RecentWindow position p in stored order; the new-draw position
// (and anything outside 1..183) gives 20 empty slots.
EditSlotArray LoadEditSlots(const DrawStore& store, int position);

// A press at (x, y) asks for the check-and-show step only inside 44 < x < 317, 41 < y < 412.
bool InPressArea(int x, int y);

// The grid cell of a press: col = trunc((x - 45) / 39), r = trunc((y - 42) / 37); the
// number there is 10 * col + r + 1, or 0 when the press lies off the 7 x 10 cells.
int NumberAt(int x, int y);

// Where the selection mark of number 1..70 goes.
EntryRect SelectionMark(int number);

enum class EntryToggleKind { None, Deselected, Selected, Refused };

struct EntryToggle {
    EntryToggleKind kind = EntryToggleKind::None;
    int number = 0;  // the number pressed; 0 when the press lies off the grid
};

// The toggle of the check-and-show step: a pressed number in a slot is taken out, one in
// no slot goes into an empty slot, and a 21st is refused; then the slots are sorted.
// A press off the grid changes nothing and sorts nothing.
EntryToggle ToggleAt(EditSlotArray& edit, int x, int y);
// The same toggle for number 1..70, as a press on its cell does.
EntryToggle ToggleNumber(EditSlotArray& edit, int number);

// The dotted frame the cursor is drawn as: between the grid lines and the selection mark.
EntryRect CursorFrame(int number);
// Draws the cursor's frame (shown) or clears it to the background.
void PaintCursor(int number, bool shown, DeviceContext& dc);

struct EntryText {
    int x = 0;
    int y = 0;
    std::string text;
    Rgb colour{};
};

// What the check-and-show step shows: the 20 slots and the validity line.
struct EntryCheckFigures {
    std::array<EntryText, 20> slotTexts{};
    bool dataValid = false;
    EntryText validity;
};

// canBeSaved false (a history as of a past date): a complete draw is said to be read only
// there rather than one that can be saved.
EntryCheckFigures ComputeCheck(const EditSlotArray& edit, bool canBeSaved);

// Whether the screen says a complete draw can be saved: everywhere but in a window of the
// history as of a past date (the command line's screens, read only too, show what the
// window does). The picture and the words both ask here.
bool SaidToBeSavable(const AppState& state);

struct EntryCell {
    int number = 0;
    int x = 0;
    int y = 0;
    std::string text;  // right-aligned in 2 characters
    bool selected = false;
    EntryRect mark;  // drawn red when selected
};

// One row of the grid as it is drawn: its horizontal line, the vertical line of the same
// index (r < 8) and the seven numbers of the row (r < 10).
struct EntryGridRow {
    EntryLine horizontal;
    bool hasVertical = false;
    EntryLine vertical;
    std::vector<EntryCell> numbers;
};

// Everything the full paint shows.
struct EntryFigures {
    std::array<EntryGridRow, 11> rows{};
    EntryRect instructionBox;
    std::vector<EntryText> texts;  // heading, instructions, "Enter New Data for:", the date
    std::array<EntryRect, 20> boxes{};
    EntryCheckFigures check;
};

EntryFigures ComputeEntry(const EditSlotArray& edit, std::string_view dateText,
                          bool canBeSaved);

// The full paint; it ends with the check-and-show step, which toggles nothing there.
void PaintEnterNewData(const EntryFigures& figures, DeviceContext& dc);

// The check-and-show step's drawing: the mark of the toggled number (red when selected,
// light grey when deselected), the slots and the validity line.
void PaintCheckAndShow(const EntryToggle& toggle, const EntryCheckFigures& figures,
                       DeviceContext& dc);

// What a save came to: saved, refused for a reason the error gives, or refused because the
// data file is not the one read (someone else changed it), so reading it again may help.
enum class CommitResult { Saved, Failed, FileChanged };

// Stores the edited draw at the state's RecentPosition and writes the data file; on a
// failure nothing changes and the error says why.
using DrawCommit =
    std::function<std::optional<SaveError>(AppState& state, const DrawRecord& numbers)>;

// After the history was read again: the draw being entered keeps its place if it can still
// be entered, else the entry goes to the next new draw. Whether it kept its place.
bool KeepDrawAfterReload(AppState& state);

// Screen code 13, "Enter New Data".
// Its entry (main-window place, help, figures) is in EnterNewDataEntry.cpp.
inline constexpr WindowCode Code = 13;

// What this screen alone keeps, for one opening: the draw being edited.
struct EntryState : ScreenState {
    EditSlotArray edit{};    // the 20 numbers, 0 for an empty slot
    bool dataValid = false;  // no slot is empty
    EntryToggle lastToggle;  // what the last press on the grid did, for its redraw
    int cursor = 0;          // the keyboard's number on the grid; 0: no key pressed yet
    int typed = 0;           // the number typed so far, waiting for Enter
    int shownCursor = 0;     // where the cursor was last drawn, for the redraw to clear it
};

inline const EntryState& Own(const AppState& state) {
    return state.screens.Own<EntryState>();
}

// The window; commit saves a complete draw.
ScreenDefinition Window(DrawCommit commit);

}  // namespace keno::entry
