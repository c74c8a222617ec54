// The Random Numbers Generator as the program knows it: its window and its count, its
// place on the main window, its help and its figures for `report`.
#include <string>

#include "framework/core/Ids.h"
#include "framework/core/ScreenEntry.h"
#include "screens/random/RandomGenerator.h"

namespace keno::random_numbers {

namespace {

// Commands 201..209 ask for sets of 2..10 numbers.
MenuPopup NumbersToGenerate() {
    MenuPopup popup{"Numbers to Generate", {}, {}, false};
    for (int count = 2; count <= 10; ++count) {
        std::string text = std::to_string(count) + " Numbers";
        if (count < 10) {
            text.insert(0, "  ");
        }
        // Count 2 gets the first command and count 10 the ninth; the command handler in Window
        // reverses this sum, so the two must change together.
        popup.items.push_back({ids::FirstCountCommand + count - 2, std::move(text)});
    }
    return popup;
}

// Takes the numbers from the same layout the paint uses, so the words give them sorted and leave
// out slots above the current count.
ScreenWords Words(const AppState& state) {
    const RandomFigures f = ComputeRandomFigures(Own(state).RandomSet, Own(state).lastIndex);
    ScreenWords words;
    words.Fact("Random numbers", NumberList(f.shown))
        .Fact("How many", std::to_string(f.shown.size()));
    return words;
}

ScreenDefinition Window() {
    ScreenDefinition screen;
    screen.code = Code;
    screen.title = "Random Numbers Generator";
    screen.menu = {"menu0", {NumbersToGenerate()}};
    screen.buttons = {
        {ids::GenerateButton, "Generate New Random Numbers", 7, 386, 410, 50},
        {ids::FirstStageExitButton, "Exit", 417, 386, 215, 50},
    };
    // The first opening shows the start-up set of ten; a later one the set last made.
    screen.onOpen = [](AppState& state) {
        RandomState& own = state.screens.Own<RandomState>();
        // MakeSet never leaves lastIndex below 1, so 0 means that only the start-up set exists. A
        // set made earlier by --count keeps its count.
        if (own.lastIndex < 1) {
            own.lastIndex = 9;
        }
        // The start-up set is still in the order drawn; a set from MakeSet is sorted already and
        // stays as it is.
        SortCurrentSet(own.RandomSet, own.lastIndex);
    };
    screen.paint = [](const AppState& state, DeviceContext& dc) {
        // The layout is worked out from the state at each paint, so nothing else needs updating
        // when the set changes.
        PaintRandom(ComputeRandomFigures(Own(state).RandomSet, Own(state).lastIndex), dc);
    };
    screen.words = Words;
    screen.ownEntries
        .OnRange(EventKind::Command, ids::FirstCountCommand, ids::LastCountCommand,
                 [](AppState& state, ScreenHandle& window, const Event& event) {
                     // The fifth command, 205, gives 205 - 201 + 2 = 6 numbers. The set is made
                     // before the redraw is asked for, because the paint reads it from the state.
                     MakeSet(state, event.id - ids::FirstCountCommand + 2);
                     window.InvalidateWorkArea();
                 })
        .On(EventKind::Button, ids::GenerateButton,
            [](AppState& state, ScreenHandle& window, const Event&) {
                MakeSetOfCurrentCount(state);
                window.InvalidateWorkArea();
            });
    return screen;
}

// --count K: a new set of K numbers, as "Numbers to Generate" makes it.
CliSetting CountSetting() {
    CliSetting count;
    count.name = "count";
    count.valueName = "K";
    count.help = "Makes a new set of K numbers, 2..10, as \"Numbers to Generate\" does (random).";
    count.low = [](const AppState&) { return 2; };
    count.high = [](const AppState&) { return 10; };
    // Uses the seed held at that moment; one set later does not change the set already made.
    count.apply = MakeSet;
    return count;
}

// RandomSet reports all ten slots, leftovers included, while shown holds just the current ones:
// after a count of 3, ten values against three.
Report Figures(const AppState& state) {
    const RandomFigures f = ComputeRandomFigures(Own(state).RandomSet, Own(state).lastIndex);
    Report report;
    report.Set("RandomSet", IntArray(Own(state).RandomSet))
        .Set("RandomLastIndex", Own(state).lastIndex)
        .Set("shown", IntArray(f.shown));
    return report;
}

}  // namespace

std::vector<ScreenEntry> Entries() {
    ScreenEntry entry;
    entry.definition = Window();
    entry.launch = MainWindowPlace{.button = {1009, "Random Generator", 319, 400, 229, 35},
                                   .helpItem = "Random Generator Help"};
    // The range 2..10 stands in this text as well as in NumbersToGenerate, CountSetting and
    // MakeSet, so a new range has to reach all four.
    entry.help = {
        118, "Random Number Generator Help",
        DialogResource{
            "DIALOG_0",
            "Random Number Generator Help",
            {84, 14, 150, 94},
            {DialogText(6, 3, 139, 18,
                        "Generate a Set of 2, 3, 4, 5, 6, 7, 8, 9, or 10 Random Numbers."),
             DialogText(
                 6, 25, 141, 18,
                 "Change Number of Generated Numbers using 'Numbers to Generate' PopUp Menu."),
             DialogText(
                 6, 48, 141, 28,
                 "To generate New Set of Random Numbers click on 'Generate New Random Numbers' "
                 "Button."),
             OkButton(55, 74)}}};
    entry.cliName = "random";
    entry.settings = {CountSetting()};
    entry.report = Figures;
    return {std::move(entry)};
}

}  // namespace keno::random_numbers
