// What the screens share while the program runs, and each screen's own part.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/DrawStore.h"

namespace keno {

class DataFileWriter;

// The code of a window: 0 is the main window alone; each screen's module names its own.
using ScreenCode = int;
inline constexpr ScreenCode MainWindowCode = 0;

// What one screen alone keeps. Each screen that keeps something derives its own type in
// its own namespace; the application holds the object (see OwnState below).
class ScreenState {
  public:
    virtual ~ScreenState() = default;
};

// Everything more than one screen reads. The application owns one and passes it by
// reference; every test starts from a fresh one.
struct AppState {
    DrawStore store = DrawStore::BuiltIn();
    std::string dataFilePath;  // where a saved draw goes, in the system's bytes; empty: none
    // Its one writer: the lock, the history as last read or saved and that file's stamp.
    // Made at the first save when none was given (DataFileWriter::For).
    std::shared_ptr<DataFileWriter> dataFile;
    // The long date of the last draw when the history is shown as it stood on that day
    // (--as-of): read only, nothing is saved or imported. Empty: the history as stored.
    std::string asOfDate;

    int ScreenCode = MainWindowCode;  // the open (topmost) window
    int TestedNumber = 1;
    int SelectedPeriod = 0;
    int SelectedDraw = 0;
    int RecentPosition = 0;
    // The main window's start-up pick and the Random Numbers Generator's sets.
    std::array<std::uint8_t, 10> RandomSet{};
    // Replaces the clock as the seed of every random set (the command line's --seed), so
    // that a pick can be repeated.
    std::optional<std::uint64_t> RandomSeed;
    // The long texts of the selected draw's date, published by the date selections.
    std::string DateText;
    std::string DateDrawsText;

    // Each screen's own state by code: made by the screen (at each opening, or once for
    // a value that outlives its window), kept until it makes a new one.
    std::map<int, std::unique_ptr<ScreenState>> screenStates;
};

// The screen's own state, made on first use.
template <typename State>
State& OwnState(AppState& app, ScreenCode code) {
    std::unique_ptr<ScreenState>& slot = app.screenStates[code];
    if (!slot) {
        slot = std::make_unique<State>();
    }
    return static_cast<State&>(*slot);
}

// The screen's own state, or its starting value when the screen never made one.
template <typename State>
const State& OwnState(const AppState& app, ScreenCode code) {
    const auto found = app.screenStates.find(code);
    if (found == app.screenStates.end() || !found->second) {
        static const State fresh{};
        return fresh;
    }
    return static_cast<const State&>(*found->second);
}

// A new own state for a new opening: nothing of the last opening is left in it.
template <typename State>
State& FreshOwnState(AppState& app, ScreenCode code) {
    app.screenStates[code] = std::make_unique<State>();
    return static_cast<State&>(*app.screenStates[code]);
}

}  // namespace keno
