/*
 * Holds the program's screens in order of their codes and answers lookups by code, command-line
 * name, stage and dialog. The constructor sorts the entries, refuses duplicate codes, gives the
 * main window its launch buttons and Help menu, and builds the shared responses last, from the
 * finished catalogue. The lookups scan the entries from the lowest code up and hand out pointers
 * or references into them, so these must not outlive the catalogue.
 */
#include "framework/ScreenCatalog.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace keno {

namespace {

// The main window's launch buttons in the order they are made: the left half of the
// window top to bottom, then the right half.
auto LaunchOrder(const ButtonDef& b) {
    // Compares the button's centre with x = 320, doubled to stay in whole numbers. With width 40,
    // x = 300 gives 640 and counts as left, while x = 301 gives 642 and counts as right.
    const bool rightHalf = 2 * b.x + b.width > 640;
    // false sorts before true, which puts the left half first; within a half the order is by y,
    // then by x.
    return std::tuple(rightHalf, b.y, b.x);
}

// Adds every first-stage screen's launch button and help item to the main window.
void CompleteMainWindow(std::vector<ScreenEntry>& entries) {
    // Points into the entries, which is sound because the vector is neither resized nor reordered
    // while this function runs.
    std::vector<const MainWindowPlace*> places;
    ScreenEntry* main = nullptr;
    for (ScreenEntry& entry : entries) {
        if (entry.stage == Stage::Main) {
            if (main != nullptr) {
                throw std::logic_error("two main windows");
            }
            // A launch place on the main window's own entry is not looked at.
            main = &entry;
        } else if (entry.launch) {
            places.push_back(&*entry.launch);
        }
    }
    if (main == nullptr) {
        throw std::logic_error("no main window");
    }
    // Buttons that compare equal stay in code order, because the entries were sorted by code
    // before.
    std::stable_sort(places.begin(), places.end(),
                     [](const MainWindowPlace* a, const MainWindowPlace* b) {
                         return LaunchOrder(a->button) < LaunchOrder(b->button);
                     });
    std::vector<ButtonDef> buttons;
    MenuPopup help{"Help", {}, {}, true};
    // One loop fills both lists, so the Help items follow the same order as the launch buttons.
    for (const MainWindowPlace* place : places) {
        buttons.push_back(place->button);
        help.items.push_back(place->help);
    }
    ScreenDefinition& definition = main->definition;
    // The launch buttons come first and the main window's own buttons follow them.
    buttons.insert(buttons.end(), definition.buttons.begin(), definition.buttons.end());
    definition.buttons = std::move(buttons);
    definition.menu.popups.push_back(std::move(help));
}

}  // namespace

ScreenCatalog::ScreenCatalog(std::vector<ScreenEntry> entries) : entries_(std::move(entries)) {
    // Sorting brings equal codes side by side, so the check below needs to compare neighbours
    // only.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const ScreenEntry& a, const ScreenEntry& b) {
                         return a.definition.code < b.definition.code;
                     });
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        if (entries_[i].definition.code == entries_[i - 1].definition.code) {
            throw std::logic_error("two screens with code " +
                                   std::to_string(entries_[i].definition.code));
        }
    }
    // Must come before the shared responses are made, as they are given this catalogue and should
    // find the main window complete.
    CompleteMainWindow(entries_);
    shared_ = MakeSharedResponses(*this);
}

// Codes are unique after construction, so the first match is the only one; an unknown code gives
// nullptr.
const ScreenEntry* ScreenCatalog::Find(ScreenCode code) const {
    for (const ScreenEntry& entry : entries_) {
        if (entry.definition.code == code) {
            return &entry;
        }
    }
    return nullptr;
}

const ScreenDefinition* ScreenCatalog::FindDefinition(ScreenCode code) const {
    const ScreenEntry* entry = Find(code);
    return entry == nullptr ? nullptr : &entry->definition;
}

// Construction lets exactly one main entry through, so the first one found is the right one.
const ScreenEntry& ScreenCatalog::Main() const {
    for (const ScreenEntry& entry : entries_) {
        if (entry.stage == Stage::Main) {
            return entry;
        }
    }
    throw std::logic_error("no main window");
}

// Several screens may share a name; they come back in code order.
std::vector<const ScreenEntry*> ScreenCatalog::Named(std::string_view cliName) const {
    std::vector<const ScreenEntry*> found;
    // Screens without a command-line name hold an empty one, and an empty request would otherwise
    // match them all.
    if (cliName.empty()) {
        return found;
    }
    for (const ScreenEntry& entry : entries_) {
        if (entry.cliName == cliName) {
            found.push_back(&entry);
        }
    }
    return found;
}

// Lists a shared name once, at the place of the lowest code that has it, and leaves out empty
// names.
std::vector<std::string> ScreenCatalog::CliNames() const {
    std::vector<std::string> names;
    for (const ScreenEntry& entry : entries_) {
        if (!entry.cliName.empty() &&
            std::find(names.begin(), names.end(), entry.cliName) == names.end()) {
            names.push_back(entry.cliName);
        }
    }
    return names;
}

const ScreenEntry* ScreenCatalog::SecondStageOver(ScreenCode selection) const {
    const ScreenEntry* entry = Find(selection);
    // secondStage is read only from selection entries; for other stages and unknown codes the
    // answer is nullptr.
    if (entry == nullptr || entry->stage != Stage::Selection) {
        return nullptr;
    }
    return Find(entry->secondStage);
}

// The reverse of SecondStageOver. If two selections named the same second stage, the one with the
// lower code would be returned.
const ScreenEntry* ScreenCatalog::SelectionUnder(ScreenCode secondStage) const {
    for (const ScreenEntry& entry : entries_) {
        if (entry.stage == Stage::Selection && entry.secondStage == secondStage) {
            return &entry;
        }
    }
    return nullptr;
}

Stage ScreenCatalog::StageOf(ScreenCode code) const {
    const ScreenEntry* entry = Find(code);
    // A code that is not in the catalogue counts as the main window's stage.
    return entry == nullptr ? Stage::Main : entry->stage;
}

const DialogResource* ScreenCatalog::FindDialog(std::string_view name) const {
    for (const ScreenEntry& entry : entries_) {
        for (const DialogCommand& dialog : entry.dialogs) {
            if (dialog.dialog.name == name) {
                return &dialog.dialog;
            }
        }
    }
    return nullptr;
}

// Looks through the dialogs of all screens, so the command need not belong to the screen that is
// open; if two dialogs had the same command, the first in code order would win.
const DialogResource* ScreenCatalog::DialogOfCommand(int command) const {
    for (const ScreenEntry& entry : entries_) {
        for (const DialogCommand& dialog : entry.dialogs) {
            if (dialog.command == command) {
                return &dialog.dialog;
            }
        }
    }
    return nullptr;
}

std::vector<const DialogResource*> ScreenCatalog::AllDialogs() const {
    std::vector<const DialogResource*> all;
    for (const ScreenEntry& entry : entries_) {
        for (const DialogCommand& dialog : entry.dialogs) {
            all.push_back(&dialog.dialog);
        }
    }
    return all;
}

}  // namespace keno
