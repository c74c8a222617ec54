// "Enter New Data" as the program knows it: its window saving to the data file, its
// stage over the date selection, its help and its figures for `report`.
#include <algorithm>

#include "data/DataFileWriter.h"
#include "framework/core/Ids.h"
#include "framework/core/ScreenEntry.h"
#include "screens/dates/selection/DateSelection.h"
#include "screens/entry/EnterNewData.h"

namespace keno::entry {

namespace {

// The screen saves only a history that has a writer (one that is not read only).
std::optional<SaveError> Commit(AppState& state, const DrawRecord& numbers) {
    return state.history.Writer()->CommitDraw(state.history.store, state.selection.RecentPosition,
                                              numbers);
}

// The draw being entered: its date, the numbers chosen so far and whether they can be saved.
ScreenWords Words(const AppState& state) {
    const EntryState& own = Own(state);
    std::vector<int> chosen;
    for (const int n : own.edit) {
        if (n != 0) {
            chosen.push_back(n);
        }
    }
    std::sort(chosen.begin(), chosen.end());
    ScreenWords words;
    if (own.cursor != 0) {
        const bool held = std::find(chosen.begin(), chosen.end(), own.cursor) != chosen.end();
        words.cursor = std::to_string(own.cursor) + (held ? ", chosen" : ", not chosen");
    }
    words.Fact("Enter New Data for", Spoken(state.selection.DateText()))
        .Fact("Numbers chosen", std::to_string(chosen.size()) + " of 20" +
                                    (chosen.empty() ? "" : ": " + NumberList(chosen)))
        .Fact("Status", Spoken(ComputeCheck(own.edit, SaidToBeSavable(state)).validity.text));
    return words;
}

Report Figures(const AppState& state) {
    Report report;
    report.Set("RecentPosition", state.selection.RecentPosition)
        .Set("SelectedDraw", state.selection.SelectedDraw)
        .Set("DateText", state.selection.DateText())
        .Set("EditSlots", IntArray(Own(state).edit))
        .Set("DataValid", Own(state).dataValid);
    return report;
}

}  // namespace

std::vector<ScreenEntry> Entries() {
    ScreenEntry entry;
    entry.definition = Window(Commit);
    entry.definition.words = Words;
    entry.stage = Stage::SecondStage;
    entry.opensOver = date_selection::DataEntrySelection;
    entry.help = {
        1152, "Enter New or Change Old Data Help",
        DialogResource{
            "DIALOG_7b",
            "Enter New or Change Old Data Help",
            {26, 14, 269, 129},
            {DialogText(6, 3, 181, 9, "Enter New or Change Old Numbers for Selected Date."),
             DialogText(
                 6, 17, 230, 18,
                 "New Numbers: to enter Number click Left Mouse Button over Number. Selected "
                 "Number will be inside Red Rectangle."),
             DialogText(
                 6, 39, 253, 24,
                 "Old Numbers: to change Number First deselect Unwanted Number by clicking Left "
                 "Mouse Button over the Number. Red Rectangle should disappear. Select New Number "
                 "by Clicking Left Mouse Button over Desired Number."),
             DialogText(6, 63, 171, 9, "Selected Number will be Inside a Red Rectangle."),
             DialogText(
                 6, 77, 265, 27,
                 "When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' "
                 "appears. Now, save New Input by Clicking 'Save New Data and Exit' (top) Button. "
                 "To abandon Entering just Click 'Exit without Saving' Button."),
             OkButton(114, 108)}}};
    entry.cliName = "entry";
    entry.settings = {date_selection::PositionSetting()};
    // Saving writes the data file; with fewer than 20 numbers the button does nothing.
    entry.writesDataFile = [](const AppState& state, int id) {
        return id == ids::SaveDrawButton && Own(state).dataValid;
    };
    entry.report = Figures;
    return {std::move(entry)};
}

}  // namespace keno::entry
