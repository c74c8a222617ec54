// The program's windows without a window system, driven by report.
#include "framework/core/HeadlessWindows.h"

#include <algorithm>

namespace keno {

// One window: its definition and which of its menu commands are greyed. Paints only
// read the state, so nothing is painted.
class HeadlessWindows::Window final : public ScreenHandle {
  public:
    Window(HeadlessWindows& host, const ScreenDefinition& definition, Window* parent)
        : host_(host), definition_(definition), parent_(parent) {
        ForEachMenuItem(definition.menu, [this](const MenuItem& item) { items_.insert(item.id); });
        if (definition.onOpen) {
            definition.onOpen(host_.state_);
        }
    }

    const ScreenDefinition& Definition() const { return definition_; }
    bool HasButton(int id) const {
        return std::any_of(definition_.buttons.begin(), definition_.buttons.end(),
                           [id](const ButtonDef& b) { return b.id == id; });
    }
    bool CanPress(int id) const {
        return HasButton(id) || (items_.count(id) != 0 && greyed_.count(id) == 0);
    }
    bool Handle(const Event& event) {
        return Dispatch(&definition_.ownEntries, host_.state_, *this, event);
    }

    void InvalidateWorkArea() override {}
    void RepaintAll() override {}
    void RequestRedraw(int command) override { host_.Deliver(command); }
    void RedrawPart(int) override {}
    void EnableMenuItem(int id, bool enabled) override {
        if (items_.count(id) == 0) {
            return;
        }
        if (enabled) {
            greyed_.erase(id);
        } else {
            greyed_.insert(id);
        }
    }
    void EnableAllMenuItems(bool enabled) override {
        for (const int id : items_) {
            EnableMenuItem(id, enabled);
        }
    }
    ScreenHandle* Parent() override { return parent_; }
    void OpenScreen(int code) override { host_.Open(code, this); }
    void Close() override { host_.Close(this); }
    void RunDialog(std::string_view) override {}
    void ShowError(std::string_view) override {}
    bool OfferReload(std::string_view) override { return false; }
    bool Ask(std::string_view, std::string_view, std::string_view) override { return false; }
    const ResponseTable* SharedResponses() const override {
        return &host_.screens_.SharedResponses();
    }

  private:
    HeadlessWindows& host_;
    const ScreenDefinition& definition_;
    Window* parent_;
    std::set<int> items_;
    std::set<int> greyed_;
};

HeadlessWindows::HeadlessWindows(AppState& state, const ScreenCatalog& screens)
    : state_(state), screens_(screens) {}

HeadlessWindows::~HeadlessWindows() = default;

void HeadlessWindows::CreateMainWindow() {
    open_.clear();
    state_.navigation.Reset();
    open_.push_back(std::make_unique<Window>(*this, screens_.Main().definition, nullptr));
}

const ScreenDefinition& HeadlessWindows::Top() const {
    return open_.back()->Definition();
}

bool HeadlessWindows::HasButton(int id) const {
    return open_.back()->HasButton(id);
}

bool HeadlessWindows::CanPress(int id) const {
    return open_.back()->CanPress(id);
}

bool HeadlessWindows::Handle(const Event& event) {
    closed_.clear();
    return open_.back()->Handle(event);
}

void HeadlessWindows::Open(WindowCode code, Window* parent) {
    const ScreenDefinition* definition = screens_.FindDefinition(code);
    if (definition != nullptr && parent != nullptr) {
        // Open before its construction, which may read which window is open.
        state_.navigation.Push(code);
        open_.push_back(std::make_unique<Window>(*this, *definition, parent));
    }
}

void HeadlessWindows::Close(Window* window) {
    // The main window stays: closing it ends the program, which the command line does
    // only after it has printed.
    const auto it = std::find_if(open_.begin() + 1, open_.end(),
                                 [window](const auto& w) { return w.get() == window; });
    if (it == open_.end()) {
        return;
    }
    // Closing a window also closes what was opened over it.
    state_.navigation.CloseFrom(static_cast<std::size_t>(it - open_.begin()));
    std::move(it, open_.end(), std::back_inserter(closed_));
    open_.erase(it, open_.end());
}

void HeadlessWindows::Deliver(int command) {
    // Without a focus the command goes to the open screen, as on screen.
    open_.back()->Handle(Event{EventKind::Command, command, 0, 0});
}

}  // namespace keno
