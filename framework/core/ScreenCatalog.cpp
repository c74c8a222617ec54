// The catalog of windows built from the screens' entries, and its checks.
#include "framework/core/ScreenCatalog.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

#include "framework/core/Ids.h"

namespace keno {

namespace {

// The main window's launch buttons in the order they are made: the left half of the
// window top to bottom, then the right half.
auto LaunchOrder(const ButtonDef& b) {
    const bool rightHalf = 2 * b.x + b.width > 640;
    return std::tuple(rightHalf, b.y, b.x);
}

// The main window's help item for a first-stage screen, and the help it opens.
const ScreenHelp* MainWindowHelp(const ScreenEntry& entry) {
    if (!entry.launch) {
        return nullptr;
    }
    return entry.launch->help ? &*entry.launch->help : entry.help ? &*entry.help : nullptr;
}

std::string Named(const ScreenEntry& entry) {
    return "'" + entry.definition.title + "' (code " + std::to_string(entry.definition.code) + ")";
}

// The ids every window shares: a launch button or help command may not take one.
const std::map<int, std::string>& SharedButtons() {
    static const std::map<int, std::string> buttons = [] {
        std::map<int, std::string> b{{ids::ExitProgramButton, "Exit Program"},
                                     {ids::SecondStageExitButton, "second stage's Exit"},
                                     {ids::FirstStageExitButton, "Exit"},
                                     {ids::NumberDownButton, "number down"},
                                     {ids::NumberUpButton, "number up"},
                                     {ids::OpenSecondStageButton, "open second stage"}};
        for (int id = ids::FirstPeriodButton; id <= ids::LastPeriodButton; ++id) {
            b.emplace(id, "period button");
        }
        return b;
    }();
    return buttons;
}

std::string SharedCommand(int id) {
    if (id >= ids::FirstTimePeriodCommand && id <= ids::LastTimePeriodCommand) {
        return "\"Time Period\" command";
    }
    if (id >= ids::FirstNumberCommand && id <= ids::LastNumberCommand) {
        return "\"Number to Test\" command";
    }
    return {};
}

bool Overlap(const ButtonDef& a, const ButtonDef& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::string Rectangle(const ButtonDef& b) {
    return std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.width) + "x" +
           std::to_string(b.height);
}

// Every way the entries contradict each other, one readable line each.
std::vector<std::string> FindFaults(const std::vector<ScreenEntry>& entries) {
    std::vector<std::string> faults;
    std::map<WindowCode, const ScreenEntry*> codes;
    std::map<int, const ScreenEntry*> launchIds;
    std::map<int, std::string> commands;  // dialog command -> which dialog
    std::map<std::string, std::string> dialogNames;
    std::map<std::string, std::vector<const ScreenEntry*>> cliNames;
    std::vector<std::pair<const ScreenEntry*, const ButtonDef*>> mainButtons;
    int mains = 0;
    for (const ScreenEntry& entry : entries) {
        const WindowCode code = entry.definition.code;
        if (auto [at, fresh] = codes.emplace(code, &entry); !fresh) {
            faults.push_back("code " + std::to_string(code) + " is used twice: by " +
                             Named(*at->second) + " and by '" + entry.definition.title + "'");
        }
        if (entry.stage == Stage::Main) {
            ++mains;
            for (const ButtonDef& button : entry.definition.buttons) {
                mainButtons.emplace_back(&entry, &button);
            }
        }
        if (entry.launch) {
            const ButtonDef& button = entry.launch->button;
            if (auto shared = SharedButtons().find(button.id); shared != SharedButtons().end()) {
                faults.push_back(Named(entry) + ": launch button id " + std::to_string(button.id) +
                                 " is the shared " + shared->second + " button's");
            } else if (auto [at, fresh] = launchIds.emplace(button.id, &entry); !fresh) {
                faults.push_back(Named(entry) + ": launch button id " + std::to_string(button.id) +
                                 " is already " + Named(*at->second) + "'s");
            }
            if (button.x < 0 || button.y < 0 || button.x + button.width > 640 ||
                button.y + button.height > 440) {
                faults.push_back(Named(entry) + ": launch button at " + Rectangle(button) +
                                 " is outside the 640 x 440 main window");
            }
            mainButtons.emplace_back(&entry, &button);
            if (MainWindowHelp(entry) == nullptr) {
                faults.push_back(Named(entry) + ": no help for the main window's \"Help\" menu");
            }
        }
        for (const DialogCommand& dialog : entry.dialogs) {
            const std::string what =
                "dialog " + std::string(dialog.dialog.name) + " of " + Named(entry);
            if (const std::string shared = SharedCommand(dialog.command); !shared.empty()) {
                faults.push_back(what + ": command " + std::to_string(dialog.command) +
                                 " is a shared " + shared);
            } else if (auto [at, fresh] = commands.emplace(dialog.command, what); !fresh) {
                faults.push_back(what + ": command " + std::to_string(dialog.command) +
                                 " already opens " + at->second);
            }
            if (auto [at, fresh] = dialogNames.emplace(std::string(dialog.dialog.name), what);
                !fresh) {
                faults.push_back(what + ": the name is already " + at->second + "'s");
            }
        }
        if (!entry.cliName.empty()) {
            cliNames[entry.cliName].push_back(&entry);
        }
    }
    if (mains != 1) {
        faults.push_back(std::to_string(mains) + " main windows; there must be one");
    }
    for (std::size_t i = 0; i < mainButtons.size(); ++i) {
        for (std::size_t j = i + 1; j < mainButtons.size(); ++j) {
            if (Overlap(*mainButtons[i].second, *mainButtons[j].second)) {
                faults.push_back("on the main window, " + Named(*mainButtons[j].first) +
                                 "'s button at " + Rectangle(*mainButtons[j].second) + " covers " +
                                 Named(*mainButtons[i].first) + "'s at " +
                                 Rectangle(*mainButtons[i].second));
            }
        }
    }
    for (const auto& [name, named] : cliNames) {
        if (name == "store") {
            faults.push_back(Named(*named.front()) +
                             ": the command-line name 'store' is the store "
                             "report's");
        }
        // Selections may share a name (--screen tells them apart); any other may not.
        const bool allSelections =
            std::all_of(named.begin(), named.end(),
                        [](const ScreenEntry* e) { return e->stage == Stage::Selection; });
        if (named.size() > 1 && !allSelections) {
            std::string who;
            for (const ScreenEntry* e : named) {
                who += (who.empty() ? "" : " and ") + Named(*e);
            }
            faults.push_back("the command-line name '" + name + "' is used by " + who);
        }
    }
    return faults;
}

MenuItem MainWindowHelpItem(const ScreenEntry& entry) {
    const ScreenHelp* help = MainWindowHelp(entry);
    if (help == nullptr) {
        return {};
    }
    const bool own = entry.launch->help.has_value();
    return {help->command,
            own || entry.launch->helpItem.empty() ? help->item : entry.launch->helpItem};
}

// Each window's help becomes the last pop-up of its menu and a dialog command; a date
// selection's help about the screen behind it a dialog command too.
void AddHelp(std::vector<ScreenEntry>& entries) {
    for (ScreenEntry& entry : entries) {
        if (entry.help) {
            entry.definition.menu.popups.push_back(
                HelpPopup(entry.help->command, entry.help->item));
            entry.dialogs.push_back({entry.help->command, entry.help->dialog});
        }
        if (entry.launch && entry.launch->help) {
            entry.dialogs.push_back({entry.launch->help->command, entry.launch->help->dialog});
        }
    }
}

// Adds every first-stage screen's launch button and help item to the main window.
void CompleteMainWindow(std::vector<ScreenEntry>& entries) {
    std::vector<const ScreenEntry*> places;
    ScreenEntry* main = nullptr;
    for (ScreenEntry& entry : entries) {
        if (entry.stage == Stage::Main) {
            main = &entry;
        } else if (entry.launch) {
            places.push_back(&entry);
        }
    }
    if (main == nullptr) {
        return;
    }
    std::stable_sort(places.begin(), places.end(), [](const ScreenEntry* a, const ScreenEntry* b) {
        return LaunchOrder(a->launch->button) < LaunchOrder(b->launch->button);
    });
    std::vector<ButtonDef> buttons;
    MenuPopup help{"Help", {}, {}, true};
    for (const ScreenEntry* place : places) {
        buttons.push_back(place->launch->button);
        help.items.push_back(MainWindowHelpItem(*place));
    }
    ScreenDefinition& definition = main->definition;
    buttons.insert(buttons.end(), definition.buttons.begin(), definition.buttons.end());
    definition.buttons = std::move(buttons);
    definition.menu.popups.push_back(std::move(help));
}

}  // namespace

ScreenCatalog::ScreenCatalog(std::vector<ScreenEntry> entries) : entries_(std::move(entries)) {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const ScreenEntry& a, const ScreenEntry& b) {
                         return a.definition.code < b.definition.code;
                     });
    AddHelp(entries_);
    faults_ = FindFaults(entries_);
    CompleteMainWindow(entries_);
    shared_ = MakeSharedResponses(*this);
}

const ScreenEntry* ScreenCatalog::Find(WindowCode code) const {
    for (const ScreenEntry& entry : entries_) {
        if (entry.definition.code == code) {
            return &entry;
        }
    }
    return nullptr;
}

const ScreenDefinition* ScreenCatalog::FindDefinition(WindowCode code) const {
    const ScreenEntry* entry = Find(code);
    return entry == nullptr ? nullptr : &entry->definition;
}

const ScreenEntry& ScreenCatalog::Main() const {
    for (const ScreenEntry& entry : entries_) {
        if (entry.stage == Stage::Main) {
            return entry;
        }
    }
    throw std::logic_error("no main window");
}

std::vector<const ScreenEntry*> ScreenCatalog::Named(std::string_view cliName) const {
    std::vector<const ScreenEntry*> found;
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

const ScreenEntry* ScreenCatalog::SecondStageOver(WindowCode selection) const {
    for (const ScreenEntry& entry : entries_) {
        if (entry.stage == Stage::SecondStage && entry.opensOver == selection) {
            return &entry;
        }
    }
    return nullptr;
}

const ScreenEntry* ScreenCatalog::SelectionUnder(WindowCode secondStage) const {
    const ScreenEntry* entry = Find(secondStage);
    if (entry == nullptr || entry->stage != Stage::SecondStage) {
        return nullptr;
    }
    const ScreenEntry* selection = Find(entry->opensOver);
    return selection != nullptr && selection->stage == Stage::Selection ? selection : nullptr;
}

Stage ScreenCatalog::StageOf(WindowCode code) const {
    const ScreenEntry* entry = Find(code);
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
