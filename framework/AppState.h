#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "data/DrawStore.h"
#include "data/FileStamp.h"

namespace keno {

// Everything more than one screen reads. The application owns one and passes it by
// reference; every test starts from a fresh one.
struct AppState {
    DrawStore store = DrawStore::BuiltIn();
    std::string dataFilePath;  // where a saved draw goes; empty: never saved
    FileStamp dataFileStamp;   // that file as last read or saved: a save checks it first

    int ScreenCode = 0;
    int TestedNumber = 1;
    int SelectedPeriod = 0;
    int SelectedDraw = 0;
    int RecentPosition = 0;
    // The Conjunction Analyzer's last accepted click x; 1000 (900 or more): none.
    int ConjunctionClickX = 1000;
    std::array<std::uint8_t, 10> RandomSet{};
    // 1..9: the last slot of the shown set; 10..18: a request for a set of
    // RandomLastIndex - 8 numbers that the next paint carries out; 0 before the first opening.
    int RandomLastIndex = 0;
    // Replaces the clock as the random seed (the command line's --seed), so that a pick
    // can be repeated.
    std::optional<std::uint64_t> RandomSeed;
    std::string DateText;
    std::string DateDrawsText;
    // Patterns: the y of a click on the grid not yet applied, or -1.
    int PatternsClickY = -1;

    // The draw being edited on "Enter New Data": 20 numbers, 0 for an empty slot.
    std::array<int, 20> EditSlots{};
    bool DataValid = false;  // no slot is empty
    int LastClickX = 1000;   // the last left-button press on that screen
    int LastClickY = 1000;
};

}  // namespace keno
