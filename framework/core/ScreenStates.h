// What each screen alone keeps, apart from what the screens share.
#pragma once

#include <map>
#include <memory>
#include <typeindex>

namespace keno {

// What one screen alone keeps. Each screen that keeps something derives its own type in
// its own namespace; the application holds the object in its ScreenStates.
class ScreenState {
  public:
    virtual ~ScreenState() = default;
};

// Each screen's own state, one object a state type: made by the screen (at each opening,
// or once for a value that outlives its window) and kept until it makes a new one.
class ScreenStates {
  public:
    // The screen's own state, made on first use.
    template <typename State>
    State& Own() {
        std::unique_ptr<ScreenState>& slot = states_[typeid(State)];
        if (!slot) {
            slot = std::make_unique<State>();
        }
        return static_cast<State&>(*slot);
    }

    // The screen's own state, or its starting value when the screen never made one.
    template <typename State>
    const State& Own() const {
        const auto found = states_.find(typeid(State));
        if (found == states_.end()) {
            static const State fresh{};
            return fresh;
        }
        return static_cast<const State&>(*found->second);
    }

    // A new own state for a new opening: nothing of the last opening is left in it.
    template <typename State>
    State& Fresh() {
        std::unique_ptr<ScreenState>& slot = states_[typeid(State)];
        slot = std::make_unique<State>();
        return static_cast<State&>(*slot);
    }

  private:
    std::map<std::type_index, std::unique_ptr<ScreenState>> states_;
};

}  // namespace keno
