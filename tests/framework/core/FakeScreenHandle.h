#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/Navigation.h"
#include "framework/core/ScreenHandle.h"

namespace keno::test {

// Records what a response asked of its window. Given the state's navigation, it also opens
// and closes as the window stacks do: OpenScreen puts the code on top, Close closes the
// window at its level (the main window is level 0, the screen over it 1).
class FakeScreenHandle final : public ScreenHandle {
  public:
    explicit FakeScreenHandle(FakeScreenHandle* parent = nullptr, Navigation* windows = nullptr,
                              std::size_t at = 0)
        : navigation(windows), level(at), parent_(parent) {}

    void InvalidateWorkArea() override { ++invalidations; }
    void RepaintAll() override { ++repaints; }
    void RequestRedraw(int command) override { redrawRequests.push_back(command); }
    void RedrawPart(int command) override { redrawnParts.push_back(command); }
    void EnableMenuItem(int id, bool enabled) override { menu[id] = enabled; }
    // Every item of the menu the test gave it (items), and any it was told of since.
    void EnableAllMenuItems(bool enabled) override {
        for (const int id : items) {
            menu[id] = enabled;
        }
        for (auto& [id, on] : menu) {
            on = enabled;
        }
    }
    ScreenHandle* Parent() override { return parent_; }
    void OpenScreen(int code) override {
        opened.push_back(code);
        if (navigation != nullptr) {
            navigation->Push(code);
        }
    }
    void Close() override {
        ++closes;
        if (navigation != nullptr) {
            navigation->CloseFrom(level);
        }
    }
    void RunDialog(std::string_view resource) override { dialogs.emplace_back(resource); }
    void ShowError(std::string_view message) override { errors.emplace_back(message); }
    bool OfferReload(std::string_view message) override {
        reloadOffers.emplace_back(message);
        return reload && reload();
    }
    bool Ask(std::string_view question, std::string_view, std::string_view) override {
        questions.emplace_back(question);
        return answerYes;
    }
    const ResponseTable* SharedResponses() const override { return shared; }

    int invalidations = 0;
    int repaints = 0;
    int closes = 0;
    std::vector<int> redrawRequests;
    std::vector<int> redrawnParts;
    std::vector<int> opened;
    std::vector<std::string> dialogs;
    std::vector<std::string> errors;
    std::vector<std::string> reloadOffers;
    std::vector<std::string> questions;
    bool answerYes = false;                 // what the user answers a question
    std::function<bool()> reload;           // what choosing Reload does; empty: the user declines
    std::map<int, bool> menu;               // last enabled state set per item id
    std::vector<int> items;                 // the ids of the menu this window would have
    const ResponseTable* shared = nullptr;  // the shared table, when a test gives one
    Navigation* navigation;                 // the open windows, when a test gives them
    std::size_t level;                      // this window's level among them

  private:
    FakeScreenHandle* parent_;
};

}  // namespace keno::test
