// The catalog of windows built from the screens' entries, and every rule they keep.
#include "framework/core/ScreenCatalog.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

#include "framework/core/Ids.h"

namespace keno {

namespace {

// The main window's launch buttons in the order they are made: the left half of the
// window top to bottom, then the right half.
auto LaunchOrder(const ButtonDef& b) {
    // Doubling compares the button's centre with the window's middle without a division. With a
    // width of 640, x 300 and width 60 give 660 and the right half; x 290 gives 640, which is not
    // greater, and the left half.
    const bool rightHalf = 2 * b.x + b.width > ClientWidth;
    // Tuples compare member by member and false sorts before true, so the left half comes first,
    // then the higher button, and x decides between buttons at the same height.
    return std::tuple(rightHalf, b.y, b.x);
}

// The main window's help item for a first-stage screen, and the help it opens.
const ScreenHelp* MainWindowHelp(const ScreenEntry& entry) {
    // A screen without a launch button has no item in the main window's menu, even when it has
    // help of its own.
    if (!entry.launch) {
        return nullptr;
    }
    // The help stated with the launch button wins over the screen's own. The result points into
    // the entry, or is null when neither is there.
    return entry.launch->help ? &*entry.launch->help : entry.help ? &*entry.help : nullptr;
}

// Calls visit for every help an entry states: its own and its main window item's.
template <typename Visit>
void ForEachHelp(ScreenEntry& entry, Visit&& visit) {
    // The entry's own help comes first, so when both need a command from the catalog it gets the
    // lower id. Visit receives the help itself, not a copy, which lets AssignFromCatalog fill it
    // in.
    if (entry.help) {
        visit(*entry.help);
    }
    if (entry.launch && entry.launch->help) {
        visit(*entry.launch->help);
    }
}

// The pop-ups of a menu that hold commands of their own, not its "Help".
template <typename Visit>
void ForEachCommandItem(const MenuResource& menu, Visit&& visit) {
    for (const MenuPopup& popup : menu.popups) {
        if (!popup.atRightEnd) {
            ForEachMenuItem(popup, [&](const MenuItem& item) { visit(popup, item); });
        }
    }
}

// Gives each new screen what the screens the program always had name for themselves: the
// next free code, launch button id and help command, and "menu<code>" and "DIALOG_<code>".
void AssignFromCatalog(std::vector<ScreenEntry>& entries, std::deque<std::string>& names) {
    // Every id in use is gathered before one is handed out. Otherwise a new screen early in the
    // list could be given an id that a later screen states for itself.
    std::set<int> codes;
    std::set<int> buttons;
    std::set<int> commands;
    for (ScreenEntry& entry : entries) {
        codes.insert(entry.definition.code);
        for (const ButtonDef& button : entry.definition.buttons) {
            buttons.insert(button.id);
        }
        // The launch buttons are still apart from the main window's button list here, since
        // CompleteMainWindow merges them later, so they are gathered separately.
        if (entry.launch) {
            buttons.insert(entry.launch->button.id);
        }
        ForEachMenuItem(entry.definition.menu,
                        [&](const MenuItem& item) { commands.insert(item.id); });
        commands.insert(entry.definition.redrawCommands.begin(),
                        entry.definition.redrawCommands.end());
        ForEachHelp(entry, [&](const ScreenHelp& help) { commands.insert(help.command); });
    }
    // Clear of every id in use and of the ranges windows share.
    const auto next = [](std::set<int>& used, int from, const char* (*shared)(int)) {
        // Each search starts again at from and steps over ids in use and shared ones: started at
        // 500, with 500 in use and 501 shared, it gives 502. Recording the result in used keeps
        // the next call from giving it again.
        int id = from;
        while (used.count(id) != 0 || shared(id) != nullptr) {
            ++id;
        }
        used.insert(id);
        return id;
    };
    // Counting goes on from the highest code and leaves gaps alone: codes 1, 4 and 9 make the
    // first new one 10. The empty case is split off because an empty set has no last element to
    // read, and the maximum keeps new codes at 1 or above.
    int nextCode = codes.empty() ? 1 : std::max(1, *codes.rbegin() + 1);
    for (ScreenEntry& entry : entries) {
        ScreenDefinition& definition = entry.definition;
        if (definition.code == FromCatalog) {
            definition.code = nextCode++;
        }
        // Read only after the code is settled, because the menu and dialog names below are built
        // from it. A screen given code 12 gets "menu12" and "DIALOG_12".
        const std::string code = std::to_string(definition.code);
        if (definition.menu.name.empty()) {
            definition.menu.name = "menu" + code;
        }
        if (entry.launch && entry.launch->button.id == FromCatalog) {
            entry.launch->button.id = next(buttons, ids::FirstCatalogButton, ids::SharedButtonName);
        }
        ForEachHelp(entry, [&](ScreenHelp& help) {
            if (help.command == FromCatalog) {
                help.command = next(commands, ids::FirstCatalogCommand, ids::SharedCommandName);
            }
            // Names and commands are filled in separately, so a help may state one and leave the
            // other to the catalog.
            if (help.dialog.name.empty()) {
                // A selection's help about its second stage, on the main window, is "...m".
                const bool own = entry.help && &help == &*entry.help;
                // The string goes into names before the resource text is made from it. Appending
                // to a deque leaves its earlier strings at their addresses, which a vector would
                // not promise, so names already handed out stay in place.
                names.push_back("DIALOG_" + code + (own ? "" : "m"));
                help.dialog.name = ResourceText(names.back(), ResourceText::Kept{});
            }
        });
    }
}

// Each window's help becomes the last pop-up of its menu and a dialog command; a date
// selection's help about the screen behind it a dialog command too.
void AddHelp(std::vector<ScreenEntry>& entries) {
    // Commands, items and dialogs are copied from the help here, so AssignFromCatalog must have
    // filled them in, and a later change to entry.help would not reach the menu. Running this
    // twice on the same entries would add everything twice.
    for (ScreenEntry& entry : entries) {
        if (entry.help) {
            entry.definition.menu.popups.push_back(
                HelpPopup(entry.help->command, entry.help->item));
            // The dialog is listed under the same command as the menu item, which is how
            // DialogOfCommand gets from the item to the dialog.
            entry.dialogs.push_back({entry.help->command, entry.help->dialog});
        }
        if (entry.launch && entry.launch->help) {
            // This dialog belongs to the selection's entry, although its menu item stands only in
            // the main window's "Help", built by CompleteMainWindow.
            entry.dialogs.push_back({entry.launch->help->command, entry.launch->help->dialog});
        }
    }
}

MenuItem MainWindowHelpItem(const ScreenEntry& entry) {
    const ScreenHelp* help = MainWindowHelp(entry);
    // An empty item stands for no help; CompleteMainWindow tests for help first, so it does not
    // add one.
    if (help == nullptr) {
        return {};
    }
    // Help stated with the launch button brings its own item text. For the screen's own help the
    // launch may give another text in helpItem, and an empty helpItem falls back to the help's
    // item.
    const bool own = entry.launch->help.has_value();
    return {help->command,
            own || entry.launch->helpItem.empty() ? help->item : entry.launch->helpItem};
}

// Adds every first-stage screen's launch button and help item to the main window.
void CompleteMainWindow(std::vector<ScreenEntry>& entries) {
    // These are pointers into entries, so the vector must not grow or be reordered before the end
    // of this method.
    std::vector<const ScreenEntry*> places;
    ScreenEntry* main = nullptr;
    for (ScreenEntry& entry : entries) {
        if (entry.stage == Stage::Main) {
            // The first main window found is the one completed. A further one is passed over here,
            // and Rules::Codes reports the wrong count.
            main = main == nullptr ? &entry : main;
        } else if (entry.launch) {
            places.push_back(&entry);
        }
    }
    // Without a main window there is nothing to complete; the catalog is still built and
    // Rules::Codes reports it.
    if (main == nullptr) {
        return;
    }
    // The pointers are sorted, not the entries, which stay in code order. The sort is stable, so
    // launch buttons at the same place follow each other by code.
    std::stable_sort(places.begin(), places.end(), [](const ScreenEntry* a, const ScreenEntry* b) {
        return LaunchOrder(a->launch->button) < LaunchOrder(b->launch->button);
    });
    std::vector<ButtonDef> buttons;
    MenuPopup help{"Help", {}, {}, true};
    for (const ScreenEntry* place : places) {
        buttons.push_back(place->launch->button);
        // Buttons and help items are added in one pass, so the menu lists the screens in the order
        // of their buttons. A screen without help gets a button but no item, and Rules::Launches
        // reports it.
        if (MainWindowHelp(*place) != nullptr) {
            help.items.push_back(MainWindowHelpItem(*place));
        }
    }
    ScreenDefinition& definition = main->definition;
    // The launch buttons go in front and the window's own buttons after them. The new list
    // replaces the old one, which is copied in before it is overwritten.
    buttons.insert(buttons.end(), definition.buttons.begin(), definition.buttons.end());
    definition.buttons = std::move(buttons);
    definition.menu.popups.push_back(std::move(help));
}

// The rules every entry keeps, each fault one line naming the screen, the value and the
// rule it breaks.
class Rules {
  public:
    // Only a reference is kept, so the catalog must outlive this object. The entries must be
    // completed and the shared table made before Faults is called, since the checks look at both.
    explicit Rules(const ScreenCatalog& catalog) : catalog_(catalog) {}

    std::vector<std::string> Faults() {
        // Rules that compare windows with each other run apart from those that look at one entry
        // at a time. None stops at the first fault, so one run lists what all of them find.
        Codes();
        Titles();
        for (const ScreenEntry& entry : catalog_.Entries()) {
            Stages(entry);
            Buttons(entry);
            Menu(entry);
            Dialogs(entry);
            CommandLine(entry);
        }
        Launches();
        HelpCommands();
        CommandLineNames();
        // The list is moved out, so Faults is meant for one call on each object.
        return std::move(faults_);
    }

  private:
    static std::string Named(const ScreenEntry& entry) {
        return "'" + entry.definition.title + "' (code " + std::to_string(entry.definition.code) +
               ")";
    }
    static std::string Place(const ButtonDef& b) {
        return std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.width) +
               "x" + std::to_string(b.height);
    }
    static bool Overlap(const ButtonDef& a, const ButtonDef& b) {
        // Touching edges do not overlap. A button at x 10 with width 20 ends at 30, and one
        // starting at x 30 is clear of it because 30 < 30 is false.
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }
    // The picture as a button of its size would stand, for Place and Overlap.
    static ButtonDef Area(const PicturePlace& picture) {
        const PictureSize size = SizeOf(picture.picture);
        // Only the place and size matter here; the id 0 and the empty text are fillers that Place
        // and Overlap do not read.
        return {0, "", picture.x, picture.y, size.width, size.height};
    }
    static bool Inside(const ButtonDef& b) {
        // A button may reach the edge exactly: x 600 with width 40 ends at 640 and still fits a
        // window 640 wide.
        return b.x >= 0 && b.y >= 0 && b.x + b.width <= ClientWidth &&
               b.y + b.height <= ClientHeight;
    }
    bool Answered(const ScreenEntry& entry, EventKind kind, int id) const {
        // The same Find that Dispatch uses is asked, on the same two tables, but the response is
        // not run. The click position plays no part in looking up a button or a command.
        const Event event{kind, id, 0, 0};
        return entry.definition.ownEntries.Find(event) != nullptr ||
               catalog_.SharedResponses().Find(event) != nullptr;
    }
    void Fault(const ScreenEntry& entry, const std::string& text) {
        faults_.push_back(Named(entry) + ": " + text);
    }

    void Codes() {
        std::map<WindowCode, const ScreenEntry*> codes;
        int mains = 0;
        for (const ScreenEntry& entry : catalog_.Entries()) {
            const WindowCode code = entry.definition.code;
            // A code already in the map is left as it is, so each repeat is reported against the
            // first window that had it. Three windows with code 3 give two lines, both naming the
            // first.
            if (auto [at, fresh] = codes.emplace(code, &entry); !fresh) {
                faults_.push_back("code " + std::to_string(code) + " is used twice: by " +
                                  Named(*at->second) + " and by '" + entry.definition.title +
                                  "'; every window needs a code of its own");
            }
            mains += entry.stage == Stage::Main ? 1 : 0;
        }
        // The main window's code is checked only when there is exactly one, as otherwise it would
        // not be clear which window is meant. The null test comes first because Find may have
        // nothing under that code.
        if (mains != 1) {
            faults_.push_back(std::to_string(mains) + " main windows; there must be one");
        } else if (catalog_.Find(MainWindowCode) == nullptr ||
                   catalog_.Find(MainWindowCode)->stage != Stage::Main) {
            faults_.push_back("the main window's code is not " + std::to_string(MainWindowCode));
        }
    }

    void Titles() {
        std::map<std::string, const ScreenEntry*> titles;
        std::map<std::string, const ScreenEntry*> menus;
        for (const ScreenEntry& entry : catalog_.Entries()) {
            if (auto [at, fresh] = titles.emplace(entry.definition.title, &entry); !fresh) {
                Fault(entry, "the title is " + Named(*at->second) +
                                 "'s too; every window needs a title of its own");
            }
            // Names made by AssignFromCatalog are compared too, so a screen that states "menu12"
            // for itself collides with the one generated for code 12.
            if (auto [at, fresh] = menus.emplace(entry.definition.menu.name, &entry); !fresh) {
                Fault(entry, "the menu \"" + entry.definition.menu.name + "\" is " +
                                 Named(*at->second) + "'s too; every window needs its own");
            }
        }
    }

    // Each stage has the way in its stage implies, the Exit that returns where it came
    // from, and (all but the main window) its help.
    void Stages(const ScreenEntry& entry) {
        std::set<int> buttons;
        for (const ButtonDef& button : entry.definition.buttons) {
            buttons.insert(button.id);
        }
        // Both helpers look only at the ids among the window's buttons. Whether a button is
        // answered and where it stands is left to Buttons.
        const auto needs = [&](int id, const char* what, const char* why) {
            if (buttons.count(id) == 0) {
                Fault(entry,
                      std::string("no button ") + std::to_string(id) + " (" + what + "); " + why);
            }
        };
        const auto refuses = [&](int id, const char* what, const char* why) {
            if (buttons.count(id) != 0) {
                Fault(entry,
                      std::string("button ") + std::to_string(id) + " (" + what + "); " + why);
            }
        };
        if (entry.stage != Stage::Main && !entry.help) {
            Fault(entry, "no help; every screen has a \"Help\" pop-up with its help");
        }
        switch (entry.stage) {
            case Stage::Main:
                if (entry.launch) {
                    Fault(entry, "a launch button; the main window is not launched");
                }
                needs(ids::ExitProgramButton, "Exit Program", "the main window ends the program");
                break;
            case Stage::Selection:
                needs(ids::OpenSecondStageButton, "open the second stage",
                      "a selection opens its second stage with it");
                // The link between a selection and its second stage is checked from both ends:
                // here that a second stage names this selection, and under SecondStage that the
                // code named is a selection.
                if (catalog_.SecondStageOver(entry.definition.code) == nullptr) {
                    Fault(entry, "no second stage names it; a selection has one over it");
                }
                // A selection is a first stage as well, so it must also meet the launch and Exit
                // rules below.
                [[fallthrough]];
            case Stage::FirstStage:
                if (!entry.launch) {
                    Fault(entry, "no launch button; the main window opens every first stage");
                }
                needs(ids::FirstStageExitButton, "Exit",
                      "a first stage returns to the main window");
                // The two Exit buttons have different ids and lead to different windows, so having
                // the right one is not enough: the other stage's must be absent too.
                refuses(ids::SecondStageExitButton, "a second stage's Exit",
                        "a first stage returns to the main window");
                break;
            case Stage::SecondStage:
                if (entry.launch) {
                    Fault(entry, "a launch button; a second stage opens over its selection");
                }
                // SelectionUnder gives null both for a code no window has and for a window that is
                // not a selection, so one test covers both cases.
                if (catalog_.SelectionUnder(entry.definition.code) == nullptr) {
                    Fault(entry, "it opens over code " + std::to_string(entry.opensOver) +
                                     ", which is no selection; a second stage names its "
                                     "selection");
                }
                needs(ids::SecondStageExitButton, "a second stage's Exit",
                      "a second stage returns to its selection");
                refuses(ids::FirstStageExitButton, "Exit",
                        "a second stage returns to its selection, not the main window");
                break;
        }
    }

    // Every button is answered, once, inside the client area, and off the pictures.
    void Buttons(const ScreenEntry& entry) {
        const ScreenDefinition& d = entry.definition;
        std::set<int> seen;
        for (const ButtonDef& button : d.buttons) {
            // CompleteMainWindow has put the launch buttons into this list, so without the skip
            // they would be checked both here and in Launches.
            if (entry.stage == Stage::Main && IsLaunch(button.id)) {
                continue;  // the launch buttons' own rules (Launches)
            }
            const std::string named =
                "button " + std::to_string(button.id) + " at " + Place(button);
            // The set is filled as the buttons are passed, so the first use of an id is accepted
            // and each later one is a fault.
            if (!seen.insert(button.id).second) {
                Fault(entry, named + " is there twice; a window's button ids are its own");
            }
            if (!Answered(entry, EventKind::Button, button.id)) {
                Fault(entry, named + " answers nothing; every button does something");
            }
            if (!Inside(button)) {
                Fault(entry, named + " is outside the " + std::to_string(ClientWidth) + " x " +
                                 std::to_string(ClientHeight) + " client area");
            }
            for (const PicturePlace& picture : d.pictures) {
                const ButtonDef area = Area(picture);
                if (Overlap(area, button)) {
                    Fault(entry, named + " covers the picture at " + Place(area) +
                                     "; buttons stand clear of it");
                }
            }
        }
        // A redraw command has an effect only through the window's drawing, so listing one without
        // a drawing is a fault. Each such command gets its own line.
        for (int command : d.redrawCommands) {
            if (!d.redraw) {
                Fault(entry, "redraw command " + std::to_string(command) + " has no drawing");
            }
        }
    }

    void Menu(const ScreenEntry& entry) {
        std::set<int> seen;
        // The menu is checked in its finished state, after AddHelp has added the help pop-up, so a
        // help command that repeats another id in the same menu shows up here.
        ForEachMenuItem(entry.definition.menu, [&](const MenuItem& item) {
            const std::string named =
                "menu command " + std::to_string(item.id) + " \"" + item.text + "\"";
            if (!seen.insert(item.id).second) {
                Fault(entry, named + " is there twice; a menu's command ids are its own");
            }
            if (!Answered(entry, EventKind::Command, item.id)) {
                Fault(entry, named + " answers nothing; every menu command does something");
            }
        });
    }

    // Every dialog has its "OK" and fits its window: the client area is 320 x 220 dialog
    // units in the font the layouts were made for.
    void Dialogs(const ScreenEntry& entry) {
        // Two pixels make one dialog unit in both directions, which turns the client area into the
        // units that dialog rectangles are given in.
        constexpr int UnitsWide = ClientWidth / 2;
        constexpr int UnitsHigh = ClientHeight / 2;
        for (const DialogCommand& dialog : entry.dialogs) {
            const DialogResource& d = dialog.dialog;
            const std::string named = "dialog " + std::string(d.name);
            const DialogRect& r = d.rect;
            // A dialog may fill the window exactly: x 20 with width 300 ends at 320 and fits, x 21
            // with the same width does not.
            if (r.x < 0 || r.y < 0 || r.x + r.width > UnitsWide || r.y + r.height > UnitsHigh) {
                Fault(entry, named + " at " + std::to_string(r.x) + "," + std::to_string(r.y) +
                                 " " + std::to_string(r.width) + "x" + std::to_string(r.height) +
                                 " does not fit the window's " + std::to_string(UnitsWide) + " x " +
                                 std::to_string(UnitsHigh) + " dialog units");
            }
            // Both the kind and the id must match. Id 1 is the one Windows gives to OK, and
            // another control with that id does not count.
            const bool ok = std::any_of(d.controls.begin(), d.controls.end(), [](const auto& c) {
                return c.kind == DialogControlKind::PushButton && c.id == 1;
            });
            if (!ok) {
                Fault(entry, named + " has no \"OK\" button (id 1) to close it");
            }
        }
    }

    void CommandLine(const ScreenEntry& entry) {
        // Without a command-line name the window cannot be asked for there, so its figures,
        // periods and settings are not checked.
        if (entry.cliName.empty()) {
            return;
        }
        if (!entry.report) {
            Fault(entry, "the command-line name '" + entry.cliName +
                             "' without figures; report prints every named window's");
        }
        if (entry.maxPeriod < 1) {
            Fault(entry, "--period up to " + std::to_string(entry.maxPeriod) +
                             "; a window takes period 1 at least");
        }
        for (const CliSetting& setting : entry.settings) {
            const std::string named = "the setting --" + setting.name;
            // The name, both ends of the range and the action must all be there. An empty name
            // shows in the message as a bare "--".
            if (setting.name.empty() || !setting.low || !setting.high || !setting.apply) {
                Fault(entry, named + " lacks its name, range or action");
            }
            const bool common = std::any_of(
                std::begin(CommonScreenOptions), std::end(CommonScreenOptions),
                [&](const CommonOption& option) { return setting.name == option.name; });
            // "help" is tested by itself in addition to the names in CommonScreenOptions. A
            // setting with one of these names would be ambiguous on the command line.
            if (common || setting.name == "help") {
                Fault(entry, named +
                                 " is an option every screen takes; a setting needs a name "
                                 "of its own");
            }
        }
    }

    // Launch buttons: an id of their own, inside the main window, clear of its picture
    // and of each other, with an item in its "Help" menu.
    void Launches() {
        // This map shares its name with the ids namespace. In front of "::" only namespaces, types
        // and templates are looked up, so ids::SharedButtonName below still means the namespace
        // while ids.emplace means the map.
        std::map<int, const ScreenEntry*> ids;
        const ScreenEntry* main = nullptr;
        for (const ScreenEntry& entry : catalog_.Entries()) {
            main = entry.stage == Stage::Main ? &entry : main;
        }
        // The buttons already accepted for comparison, each with the entry it belongs to. The
        // pointers lead into the catalog, which the rules do not change.
        std::vector<std::pair<const ScreenEntry*, const ButtonDef*>> placed;
        if (main != nullptr) {
            for (const ButtonDef& button : main->definition.buttons) {
                // The main window's list also holds copies of the launch buttons. Taking them in
                // here would make each launch button overlap its own copy.
                if (!IsLaunch(button.id)) {
                    placed.emplace_back(main, &button);  // its own: Exit Program
                }
            }
        }
        for (const ScreenEntry& entry : catalog_.Entries()) {
            if (!entry.launch) {
                continue;
            }
            const ButtonDef& button = entry.launch->button;
            const std::string named = "launch button id " + std::to_string(button.id);
            // A shared id is reported as such and not entered in the map, so one button gets at
            // most one line about its id.
            if (const char* shared = ids::SharedButtonName(button.id)) {
                Fault(entry, named + " is the shared " + shared +
                                 " button's; a launch button needs an id of its own");
            } else if (auto [at, fresh] = ids.emplace(button.id, &entry); !fresh) {
                Fault(entry, named + " is already " + Named(*at->second) +
                                 "'s; a launch button needs an id of its own");
            }
            if (!Inside(button)) {
                Fault(entry, "launch button at " + Place(button) +
                                 " is outside the 640 x 440 main window");
            }
            // Each button is compared only with those placed before it, and is added after the
            // comparison. An overlapping pair is therefore reported once, under the entry with the
            // later place in the catalog.
            for (const auto& [other, at] : placed) {
                if (Overlap(*at, button)) {
                    Fault(entry, "launch button at " + Place(button) + " covers " + Named(*other) +
                                     "'s at " + Place(*at) +
                                     " on the main window; buttons may not overlap");
                }
            }
            if (main != nullptr) {
                for (const PicturePlace& picture : main->definition.pictures) {
                    const ButtonDef area = Area(picture);
                    if (Overlap(area, button)) {
                        Fault(entry, "launch button at " + Place(button) +
                                         " covers the main window's picture at " + Place(area));
                    }
                }
            }
            // Added even when it broke a rule above, so that later buttons are still compared with
            // it.
            placed.emplace_back(&entry, &button);
            if (MainWindowHelp(entry) == nullptr) {
                Fault(entry, "no help for the main window's \"Help\" menu");
            }
        }
    }

    // A help command opens one dialog and is nothing else: no command of any menu, no
    // redraw, no other dialog's, no id the shared table answers.
    void HelpCommands() {
        // The commands in use are gathered from all windows before a dialog is looked at. In a
        // single pass, a dialog of an early window would be accepted although a later window's
        // menu uses the same command.
        std::map<int, std::string> used;
        for (const ScreenEntry& entry : catalog_.Entries()) {
            ForEachCommandItem(
                entry.definition.menu, [&](const MenuPopup& popup, const MenuItem& item) {
                    // An ordinary menu item may open one of its own window's dialogs. It is left
                    // out here, or that dialog's command would clash with the item that opens it.
                    if (!IsDialogCommand(entry, item.id)) {
                        used.emplace(item.id, "\"" + item.text + "\" of the \"" + popup.title +
                                                  "\" menu of " + Named(entry));
                    }
                });
            for (int command : entry.definition.redrawCommands) {
                // A command already entered keeps its first description, so the message names one
                // user of it even when there are several.
                used.emplace(command, "a redraw command of " + Named(entry));
            }
        }
        std::map<int, std::string> opens;
        std::map<std::string, std::string> names;
        for (const ScreenEntry& entry : catalog_.Entries()) {
            for (const DialogCommand& dialog : entry.dialogs) {
                const std::string what =
                    "dialog " + std::string(dialog.dialog.name) + " of " + Named(entry);
                const std::string command = "command " + std::to_string(dialog.command);
                // The three tests form a chain, so a dialog gets at most one line about its
                // command, and only a command that passes the first two is entered in opens. The
                // name is tested on its own afterwards.
                if (const auto other = used.find(dialog.command); other != used.end()) {
                    faults_.push_back(what + ": " + command + " is " + other->second +
                                      "; a dialog's command opens only it");
                } else if (const char* shared = ids::SharedCommandName(dialog.command)) {
                    faults_.push_back(what + ": " + command + " is a shared " + shared +
                                      "; a dialog's command opens only it");
                } else if (auto [at, fresh] = opens.emplace(dialog.command, what); !fresh) {
                    faults_.push_back(what + ": " + command + " already opens " + at->second);
                }
                // Names must differ across the whole catalog and not just within a window, because
                // FindDialog searches all windows and returns the first match.
                if (auto [at, fresh] = names.emplace(std::string(dialog.dialog.name), what);
                    !fresh) {
                    faults_.push_back(what + ": the name is already " + at->second + "'s");
                }
            }
        }
    }

    bool IsLaunch(int id) const {
        // The launch data of the entries is searched, not the main window's button list, where
        // launch buttons and its own stand side by side.
        return std::any_of(
            catalog_.Entries().begin(), catalog_.Entries().end(),
            [id](const ScreenEntry& e) { return e.launch && e.launch->button.id == id; });
    }

    static bool IsDialogCommand(const ScreenEntry& entry, int id) {
        return std::any_of(entry.dialogs.begin(), entry.dialogs.end(),
                           [id](const DialogCommand& d) { return d.command == id; });
    }

    // Names of their own, but the selections', which --screen tells apart.
    void CommandLineNames() {
        // The map sorts by name, so these faults come in alphabetical order, while the entries
        // under one name stay in code order.
        std::map<std::string, std::vector<const ScreenEntry*>> named;
        for (const ScreenEntry& entry : catalog_.Entries()) {
            if (!entry.cliName.empty()) {
                named[entry.cliName].push_back(&entry);
            }
        }
        for (const auto& [name, entries] : named) {
            if (name == "store") {
                // Reported once for the name, under its first entry, even when several windows use
                // it.
                Fault(*entries.front(), "the command-line name 'store' is the store report's");
            }
            const bool allSelections =
                std::all_of(entries.begin(), entries.end(),
                            [](const ScreenEntry* e) { return e->stage == Stage::Selection; });
            // One window may have a name whatever its stage. Two selections may share one, but a
            // selection and its second stage may not, because then not all users are selections.
            if (entries.size() > 1 && !allSelections) {
                std::string who;
                for (const ScreenEntry* e : entries) {
                    who += (who.empty() ? "" : " and ") + Named(*e);
                }
                faults_.push_back("the command-line name '" + name + "' is used by " + who +
                                  "; only selections share one");
            }
        }
    }

    const ScreenCatalog& catalog_;
    std::vector<std::string> faults_;
};

}  // namespace

// The order of these steps matters. Codes must be assigned before sorting by them, help commands
// before AddHelp copies them, and both before the main window is completed from the result. The
// rules come last because they check the finished entries and the shared table.
ScreenCatalog::ScreenCatalog(std::vector<ScreenEntry> entries) : entries_(std::move(entries)) {
    AssignFromCatalog(entries_, names_);
    // The entries stay in code order from here on, and the lookups and lists below follow it.
    // Windows with the same code keep the order they were given in.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const ScreenEntry& a, const ScreenEntry& b) {
                         return a.definition.code < b.definition.code;
                     });
    AddHelp(entries_);
    CompleteMainWindow(entries_);
    shared_ = MakeSharedResponses(*this);
    // Broken rules do not stop the construction; they are kept as text in faults_.
    faults_ = Rules(*this).Faults();
}

const ScreenEntry* ScreenCatalog::Find(WindowCode code) const {
    // If two windows have the same code, the first one is found. The pointer leads into entries_
    // and is valid only as long as they are.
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
    // Unlike the other lookups, this returns a reference and so has no null to give back; a
    // catalog without a main window ends in the exception.
    throw std::logic_error("no main window");
}

std::vector<const ScreenEntry*> ScreenCatalog::Named(std::string_view cliName) const {
    std::vector<const ScreenEntry*> found;
    // Windows without a command-line name hold an empty one, so an empty search would otherwise
    // match all of them.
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
        // A name shared by several selections is listed once, at the place of the first window
        // that has it.
        if (!entry.cliName.empty() &&
            std::find(names.begin(), names.end(), entry.cliName) == names.end()) {
            names.push_back(entry.cliName);
        }
    }
    return names;
}

const ScreenEntry* ScreenCatalog::SecondStageOver(WindowCode selection) const {
    for (const ScreenEntry& entry : entries_) {
        // The link is stored only in the second stage, so a selection has to search for it. If
        // several name the same selection, the one with the lowest code is returned.
        if (entry.stage == Stage::SecondStage && entry.opensOver == selection) {
            return &entry;
        }
    }
    return nullptr;
}

const ScreenEntry* ScreenCatalog::SelectionUnder(WindowCode secondStage) const {
    const ScreenEntry* entry = Find(secondStage);
    // Null has three causes: an unknown code, a window that is not a second stage, or one whose
    // opensOver leads to no selection.
    if (entry == nullptr || entry->stage != Stage::SecondStage) {
        return nullptr;
    }
    const ScreenEntry* selection = Find(entry->opensOver);
    return selection != nullptr && selection->stage == Stage::Selection ? selection : nullptr;
}

Stage ScreenCatalog::StageOf(WindowCode code) const {
    const ScreenEntry* entry = Find(code);
    // An unknown code also gives Stage::Main, so a caller who must tell it from the main window
    // has to use Find.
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
            // HelpCommands reports a command that opens two dialogs. In a catalog with that fault,
            // the window with the lower code answers.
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
        // The dialogs come window by window in code order. Within a window the entry's own list
        // comes first, then its help, then the help stated with its launch button, as AddHelp
        // appended them.
        for (const DialogCommand& dialog : entry.dialogs) {
            all.push_back(&dialog.dialog);
        }
    }
    return all;
}

}  // namespace keno
