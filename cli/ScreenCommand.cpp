// render and report: parse, open the screen as a user would, drive it, emit.
#include "cli/ScreenCommand.h"

#include <QCommandLineParser>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <variant>

#include "cli/Failure.h"
#include "cli/HistoryCommands.h"
#include "cli/OutputPath.h"
#include "cli/Reports.h"
#include "cli/WindowParts.h"
#include "data/DataFile.h"
#include "data/DrawDays.h"
#include "data/Text.h"
#include "framework/core/AppState.h"
#include "framework/core/HeadlessWindows.h"
#include "framework/core/Ids.h"
#include "framework/core/ScaleFactor.h"
#include "screens/HistoryAsOf.h"
#include "screens/random/RandomGenerator.h"

namespace keno {

namespace {

// Runs render and report on one screen: the arguments become a Request, the data file becomes a
// read-only AppState, and a Driver sends presses, clicks and settings to the windows. Windows and
// Driver work on the same state, so what an option changes is what the picture or the figures
// show. The arguments are checked before the store is loaded, and the seed and the as-of draw are
// applied before any window opens. Each step hands a Failure back up, which RunScreenCommand turns
// into the exit status.
QString Joined(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names) {
        list << QString::fromStdString(name);
    }
    return list.join(", ");
}

QString UsageText(const ScreenCatalog& screens, const QString& subcommand) {
    const QString screenOptions =
        "[--data FILE] [--as-of DATE | --as-of-draw I] [--number N] [--period K] [--press ID]... "
        "[--click X,Y]... [--screen CODE] [--seed S] [screen options]";
    const QString names = Joined(screens.CliNames());
    if (subcommand == "render") {
        return "Usage: tarlowen-keno render SCREEN --out FILE.png [--scale N] " + screenOptions +
               "\n"
               "Opens SCREEN as a user would, applies the options in the order given, and "
               "writes the 640 x 440 client area of the window open at the end, with its "
               "buttons, as a PNG.\n"
               "SCREEN: " +
               names + "\n";
    }
    // Only report lists store: Parse accepts that name there without a catalog entry.
    return "Usage: tarlowen-keno report SCREEN " + screenOptions +
           "\n"
           "Opens SCREEN as a user would, applies the options in the order given, and prints "
           "one JSON object with the figures of the window open at the end.\n"
           "SCREEN: store, " +
           names + "\n";
}

// Every screen setting by option name (the first entry that declares a name gives its
// help text).
std::map<QString, const CliSetting*> AllSettings(const ScreenCatalog& screens) {
    std::map<QString, const CliSetting*> settings;
    for (const ScreenEntry& entry : screens.Entries()) {
        for (const CliSetting& setting : entry.settings) {
            // emplace leaves a key that is already present alone, so the first declaration wins.
            // The map holds pointers to the entries' own settings and must not outlive them.
            settings.emplace(QString::fromStdString(setting.name), &setting);
        }
    }
    return settings;
}

// One option as given, in command-line order.
struct GivenOption {
    QString name;
    QString value;
};

// Ids, codes, draws and positions: never negative.
std::optional<int> WholeNumber(const QString& text) {
    return ParseWholeNumber<int>(text.toStdString(), 0);
}

Failure RangeError(const QString& name, int low, int high, const QString& value) {
    // The value goes in last, so a marker such as %2 typed by the user is not filled in by a later
    // arg.
    return {2, QString("--%1 must be a whole number from %2 to %3 (got '%4')")
                   .arg(name)
                   .arg(low)
                   .arg(high)
                   .arg(value)};
}

// What the command line asks for, read and checked before any window opens.
struct Request {
    QString subcommand;  // "render" or "report"
    QString screenName;
    const ScreenEntry* target = nullptr;  // nullptr: the store report
    std::vector<GivenOption> options;     // the window options, in the order given
    QString dataPath;
    MissingDataFile missing = MissingDataFile::UseBuiltIn;
    QString out;
    int scale = 1;
    std::optional<std::uint64_t> seed;
    // The history as it stood after this draw, and the option that named it as given.
    std::optional<int> asOfDraw;
    QString asOfOption;
};

// Which screen: by name, and by --screen where several share the name.
std::variant<const ScreenEntry*, Failure> Target(const ScreenCatalog& screens,
                                                 const QCommandLineParser& parser,
                                                 const QString& subcommand,
                                                 const QString& screenName) {
    const std::vector<const ScreenEntry*> named = screens.Named(screenName.toStdString());
    if (named.empty()) {
        return Failure{2,
                       "unknown screen '" + screenName + "' for " + subcommand + " (see --help)"};
    }
    QStringList codes;
    for (const ScreenEntry* entry : named) {
        codes << QString::number(entry->definition.code);
    }
    if (parser.isSet("screen")) {
        // Text that is no number leaves code empty, matches no entry and ends in the same error as
        // an unknown code. The option is checked even where a single screen has the name, so a
        // wrong code is refused rather than ignored.
        const std::optional<int> code = WholeNumber(parser.value("screen"));
        for (const ScreenEntry* entry : named) {
            if (code && entry->definition.code == *code) {
                return entry;
            }
        }
        return Failure{2, "--screen for '" + screenName + "' must be one of " + codes.join(", ") +
                              " (got '" + parser.value("screen") + "')"};
    }
    if (named.size() == 1) {
        return named.front();
    }
    // Several screens share the name and none was chosen. With codes 12 and 14 the message ends in
    // "--screen 12|14".
    return Failure{2, "'" + screenName + "' needs --screen " + codes.join("|")};
}

// Yields a Request to carry out, a Failure to print, or an int: the exit status when
// history::Parse has already finished the command. The checks run in a fixed order and the first
// that fails decides the message, so moving one changes which error the user sees.
std::variant<Request, Failure, int> Parse(const ScreenCatalog& screens, const QString& subcommand,
                                          const QStringList& arguments, StandardOutput& out) {
    QCommandLineParser parser;
    parser.addPositionalArgument("subcommand", "render or report");
    parser.addPositionalArgument("screen", "the screen to render or report");
    for (const CommonOption& option : CommonScreenOptions) {
        // history::Parse adds --data, as for every subcommand.
        if ((option.renderOnly && subcommand != "render") || QString(option.name) == "data") {
            continue;
        }
        parser.addOption({option.name, option.help, option.valueName});
    }
    // The settings of all screens are registered, because the target is known only after parsing.
    // One that does not belong to the open window is refused later, in Driver::Setting.
    for (const auto& [name, setting] : AllSettings(screens)) {
        parser.addOption({name, QString::fromStdString(setting->help),
                          QString::fromStdString(setting->valueName)});
    }
    if (const std::optional<int> done =
            history::Parse(parser, arguments, UsageText(screens, subcommand), out)) {
        return *done;
    }

    Request request;
    request.subcommand = subcommand;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2) {
        return Failure{2, "expected one SCREEN after '" + subcommand + "' (see --help)"};
    }
    request.screenName = positional.at(1);
    // For "report store" the target stays null, and the code below takes that as the store report.
    // "render store" gets no such treatment and is looked up like any other screen name.
    if (!(subcommand == "report" && request.screenName == "store")) {
        std::variant<const ScreenEntry*, Failure> target =
            Target(screens, parser, subcommand, request.screenName);
        if (const Failure* failure = std::get_if<Failure>(&target)) {
            return *failure;
        }
        request.target = std::get<const ScreenEntry*>(target);
    }

    // The window options in the order given.
    std::map<QString, int> seen;
    // optionNames repeats a name for each time it was given, while values returns all the values
    // of one name, so seen counts which value is next. For "--press 5 --number 7 --press 9" the
    // names are press, number, press with indexes 0, 0, 1, which gives 5, 7, 9 in the order typed.
    for (const QString& name : parser.optionNames()) {
        const QStringList values = parser.values(name);
        const int index = seen[name]++;
        const auto common =
            std::find_if(std::begin(CommonScreenOptions), std::end(CommonScreenOptions),
                         [&name](const CommonOption& option) { return name == option.name; });
        // A name missing from the common list is a screen setting and is kept. Common options not
        // marked windowOption act on no window and are skipped here.
        if (common != std::end(CommonScreenOptions) && !common->windowOption) {
            continue;
        }
        if (request.target == nullptr) {
            return Failure{2, "--" + name + " does not apply to report store (see --help)"};
        }
        // A name with fewer values than occurrences gets an empty string instead of an index past
        // the end of the list.
        request.options.push_back({name, index < values.size() ? values.at(index) : QString()});
    }
    // These two need their own check, since the loop above passes over common options that are not
    // window options.
    if (request.target == nullptr && (parser.isSet("screen") || parser.isSet("seed"))) {
        return Failure{2, QString("--%1 does not apply to report store (see --help)")
                              .arg(parser.isSet("screen") ? "screen" : "seed")};
    }
    // Render-only options are queried inside this branch, because QCommandLineParser prints a
    // warning when asked about an option that was never added.
    if (subcommand == "render") {
        if (!parser.isSet("out")) {
            return Failure{2, "render needs --out FILE.png"};
        }
        request.out = parser.value("out");
        if (parser.isSet("scale")) {
            const std::optional<int> factor = ParseScale(parser.value("scale").toStdString());
            if (!factor) {
                return RangeError("scale", LowestScale, HighestScale, parser.value("scale"));
            }
            request.scale = *factor;
        }
    }
    if (parser.isSet("seed")) {
        request.seed = ParseWholeNumber<std::uint64_t>(parser.value("seed").toStdString());
        if (!request.seed) {
            return Failure{
                2, "--seed must be a whole number 0 or more (got '" + parser.value("seed") + "')"};
        }
    }
    if (parser.isSet("as-of") && parser.isSet("as-of-draw")) {
        return Failure{2, "--as-of and --as-of-draw cannot both be given"};
    }
    if (parser.isSet("as-of")) {
        std::string error;
        const auto day = DayOption("as-of", parser.value("as-of").toStdString(), &error);
        if (!day) {
            return Failure{2, QString::fromStdString(error)};
        }
        // A date and a draw index both end up in asOfDraw, so later code handles one form. Whether
        // the history has that draw cannot be told yet, as no store is loaded; UseHistoryAsOf
        // decides it.
        request.asOfDraw = DrawIndexOfDay(*day);
        request.asOfOption = "--as-of " + parser.value("as-of");
    } else if (parser.isSet("as-of-draw")) {
        request.asOfDraw = WholeNumber(parser.value("as-of-draw"));
        if (!request.asOfDraw) {
            return Failure{2, "--as-of-draw must be a whole number (got '" +
                                  parser.value("as-of-draw") + "')"};
        }
        request.asOfOption = "--as-of-draw " + parser.value("as-of-draw");
    }
    request.missing = history::MissingData(parser, false);
    request.dataPath = history::DataPath(parser);
    if (subcommand == "render") {
        QString error;
        // This needs both paths, so it follows DataPath. A bad --out then fails before the store
        // is loaded and any window opened.
        if (!CheckOutputPath(request.out, request.dataPath, &error)) {
            return Failure{2, error};
        }
    }
    return request;
}

// The windows behind report. They offer the same interface as render's windows, so Driver takes
// the same steps for both commands, and each call is passed on to HeadlessWindows.
class UnshownWindows final : public DrivenWindows {
  public:
    UnshownWindows(AppState& state, const ScreenCatalog& screens) : windows_(state, screens) {
        // The main window must exist before Driver is used, because the first launch button is
        // pressed on it.
        windows_.CreateMainWindow();
    }
    const ScreenDefinition& Top() const override { return windows_.Top(); }
    bool HasButton(int id) const override { return windows_.HasButton(id); }
    bool CanPress(int id) const override { return windows_.CanPress(id); }
    bool Handle(const Event& event) override { return windows_.Handle(event); }
    void Repaint() override {}  // paints only read the state

  private:
    HeadlessWindows windows_;
};

// Drives the open windows as a user would, each option checked against the window open
// when it applies.
class Driver {
  public:
    // Keeps references to the state, the catalog and the windows, so all three must outlive the
    // Driver.
    Driver(AppState& state, const ScreenCatalog& screens, DrivenWindows& windows,
           const QString& subcommand)
        : state_(state), screens_(screens), windows_(windows), subcommand_(subcommand) {}

    const ScreenCatalog& Screens() const { return screens_; }
    // Looked up afresh on each call, since a press can change which window is on top. The top
    // window's code must be in the catalog, because the result of Find is dereferenced directly.
    const ScreenEntry& Open() const { return *screens_.Find(windows_.Top().code); }

    std::optional<Failure> Press(int id, const QString& option) {
        // Taken before the event is handled, since handling it may bring another window to the top
        // and the message must name the one that was pressed.
        const QString title = QString::fromStdString(windows_.Top().title);
        // This must come before Handle, which would carry the press out. An entry without a
        // writesDataFile function is treated as having no button that writes, and the function
        // gets the state so that its answer can depend on it.
        if (Open().writesDataFile && Open().writesDataFile(state_, id)) {
            return Failure{2, option + ": pressing " + QString::number(id) +
                                  " would write the data file; the command line never does"};
        }
        if (!windows_.CanPress(id)) {
            return Failure{2, option + ": '" + title + "' has no enabled button or menu command " +
                                  QString::number(id)};
        }
        // If the window has a button with this id, the press counts as that button; otherwise the
        // id is sent as a menu command.
        const EventKind kind = windows_.HasButton(id) ? EventKind::Button : EventKind::Command;
        if (!windows_.Handle(Event{kind, id, 0, 0})) {
            return Failure{2, option + ": '" + title + "' does not answer " + QString::number(id)};
        }
        return std::nullopt;
    }

    std::optional<Failure> Click(const QString& value) {
        // The parts are views into this string, so it has to stay alive as a named local until
        // they are parsed.
        const std::string text = value.toStdString();
        const std::vector<std::string_view> parts = Split(text, ',');
        std::optional<int> x;
        std::optional<int> y;
        if (parts.size() == 2) {
            x = ParseWholeNumber<int>(parts[0], 0);
            y = ParseWholeNumber<int>(parts[1], 0);
        }
        // A wrong number of parts leaves x and y empty, so "5" and "1,2,3" get the same error as a
        // point outside. Both limits are inclusive: 639,439 is the last point accepted and 640,0
        // is refused.
        if (!x || !y || *x < 0 || *x > ClientWidth - 1 || *y < 0 || *y > ClientHeight - 1) {
            return Failure{2, "--click must be X,Y inside the client area 0..639 x 0..439 (got '" +
                                  value + "')"};
        }
        // The result is ignored, unlike in Press: a click that no part of the window answers is
        // not an error.
        windows_.Handle(Event{EventKind::LeftButtonDown, 0, *x, *y});
        return std::nullopt;
    }

    // Sets a value the way its option says, then repaints the open window.
    std::optional<Failure> Set(const QString& name, const QString& value, int low, int high,
                               const std::function<void(AppState&, int)>& apply) {
        const std::optional<int> v = WholeNumber(value);
        // The state is touched only after this check, so a refused value leaves it unchanged. Both
        // bounds are inclusive: with low 1, a 0 is refused and a 1 passes.
        if (!v || *v < low || *v > high) {
            return RangeError(name, low, high, value);
        }
        apply(state_, *v);
        windows_.Repaint();
        return std::nullopt;
    }

    // A screen setting: only the open window's own.
    std::optional<Failure> Setting(const QString& name, const QString& value) {
        for (const CliSetting& setting : Open().settings) {
            if (QString::fromStdString(setting.name) == name) {
                // The bounds are worked out from the state at this moment, so an option applied
                // earlier can change the range allowed here.
                return Set(name, value, setting.low(state_), setting.high(state_), setting.apply);
            }
        }
        // A window without a command-line name is named by its title in quotes.
        const QString window = Open().cliName.empty()
                                   ? "'" + QString::fromStdString(Open().definition.title) + "'"
                                   : QString::fromStdString(Open().cliName);
        return Failure{
            2, "--" + name + " does not apply to " + subcommand_ + " " + window + " (see --help)"};
    }

    std::optional<Failure> Apply(const GivenOption& option) {
        if (option.name == "number") {
            return Set("number", option.value, 1, HighestNumber,
                       [](AppState& s, int v) { s.selection.TestedNumber = v; });
        }
        if (option.name == "period") {
            // The limit is that of the window open now, so in "--press ID --period K" the press
            // may change which periods are accepted.
            return Set("period", option.value, 1, Open().maxPeriod,
                       [](AppState& s, int v) { s.selection.SelectedPeriod = v; });
        }
        if (option.name == "press") {
            const std::optional<int> id = WholeNumber(option.value);
            if (!id) {
                return Failure{
                    2, "--press must be a button or command id (got '" + option.value + "')"};
            }
            return Press(*id, "--press " + option.value);
        }
        if (option.name == "click") {
            return Click(option.value);
        }
        // Any other name is taken as a screen setting, and Setting refuses it if the open window
        // does not declare it.
        return Setting(option.name, option.value);
    }

  private:
    AppState& state_;
    const ScreenCatalog& screens_;
    DrivenWindows& windows_;
    QString subcommand_;
};

// Looks in the target's settings, although the selection is the open window when the option is
// applied. Driver::Setting then searches the open window's settings, so a screen setting marked
// beforeSecondStage must be declared under the same name by the selection too.
bool SetBeforeSecondStage(const ScreenEntry& target, const GivenOption& option) {
    return std::any_of(target.settings.begin(), target.settings.end(), [&](const CliSetting& s) {
        return s.beforeSecondStage && QString::fromStdString(s.name) == option.name;
    });
}

// Opens the target the way the window program does: its launch button on the main window;
// a second stage through its selection, where the options meant for the selection apply
// first. Returns which options were used.
std::variant<std::vector<bool>, Failure> OpenTarget(Driver& driver, const Request& request) {
    std::vector<bool> used(request.options.size(), false);
    const ScreenEntry& target = *request.target;
    const ScreenEntry* selection = driver.Screens().SelectionUnder(target.definition.code);
    // A target reached directly is launched itself; a second stage is reached by launching its
    // selection first.
    const ScreenEntry* first = selection != nullptr ? selection : &target;
    // An entry without a launch button needs no press, and the window already open stays on top.
    if (first->launch) {
        if (auto failure =
                driver.Press(first->launch->button.id, "opening " + request.screenName)) {
            return *failure;
        }
    }
    if (selection != nullptr) {
        // These options keep their order among themselves but move ahead of the rest. If "--press
        // 5" is followed by an option marked beforeSecondStage, that option is applied on the
        // selection first, and the press goes to the second stage later, in Drive.
        for (std::size_t i = 0; i < request.options.size(); ++i) {
            if (SetBeforeSecondStage(target, request.options[i])) {
                if (auto failure = driver.Apply(request.options[i])) {
                    return *failure;
                }
                used[i] = true;
            }
        }
        // Pressed only after the loop, because the options above are meant for the selection while
        // it is still the open window.
        if (auto failure =
                driver.Press(ids::OpenSecondStageButton, "opening " + request.screenName)) {
            return *failure;
        }
    }
    return used;
}

// Applies the options that OpenTarget left over, in the order given, and stops at the first
// failure. used must have one entry per option, as OpenTarget makes it; skipping the marked ones
// keeps an option from being applied twice.
std::optional<Failure> Drive(Driver& driver, const Request& request,
                             const std::vector<bool>& used) {
    for (std::size_t i = 0; i < request.options.size(); ++i) {
        if (!used[i]) {
            if (auto failure = driver.Apply(request.options[i])) {
                return failure;
            }
        }
    }
    return std::nullopt;
}

void PrintJson(const QByteArray& json, StandardOutput& out) {
    out.Write(json + '\n');
}

// `report` prints the figures of the window open at the end, as `render` draws it.
int PrintFigures(const AppState& state, const ScreenEntry& open, StandardOutput& out) {
    // A screen without a report function still prints an object, holding just ScreenCode.
    Report report = open.report ? open.report(state) : Report();
    report.Set("ScreenCode", state.navigation.ScreenCode());
    PrintJson(CompactJson(report), out);
    return 0;
}

}  // namespace

// windowParts is used by render alone, which needs it to be non-null.
int RunScreenCommand(const QStringList& arguments, const ScreenCatalog& screens,
                     StandardOutput& out, const WindowParts* windowParts) {
    // Index 0 is the program's name. value gives an empty string where the list is too short,
    // while at would require the index to exist.
    const QString subcommand = arguments.value(1);
    std::variant<Request, Failure, int> parsed = Parse(screens, subcommand, arguments, out);
    if (const int* done = std::get_if<int>(&parsed)) {
        return *done;
    }
    if (const Failure* failure = std::get_if<Failure>(&parsed)) {
        return Fail(*failure);
    }
    const Request& request = std::get<Request>(parsed);

    StoreError storeError;
    std::optional<LoadedStore> loaded =
        LoadDataFile(request.dataPath, request.missing, &storeError);
    if (!loaded) {
        return Fail(1, QString::fromStdString(storeError.message));
    }
    // Nothing here saves: the history is read only.
    AppState state;
    // The store is moved out here, so loaded must not be read afterwards.
    state.history = History::ReadOnly(std::move(loaded->store), request.dataPath);
    // Seeded before any window opens, so random numbers drawn while a screen opens follow the seed
    // too.
    if (request.seed) {
        random_numbers::SeedEverySet(state, *request.seed);
    }
    // Done ahead of the store report, so --as-of and --as-of-draw shape that as well. A draw that
    // cannot be used counts as a bad argument, hence status 2.
    if (request.asOfDraw) {
        QString error;
        if (!UseHistoryAsOf(state.history, *request.asOfDraw, request.asOfOption, &error)) {
            return Fail(2, error);
        }
    }
    // The store report has to return here: it needs no windows, and OpenTarget dereferences the
    // target.
    if (request.target == nullptr) {
        PrintJson(CompactJson(StoreReport(state.history.store)), out);
        return 0;
    }

    // Declared after state and therefore destroyed before it, so the windows do not outlive the
    // state they were given.
    std::unique_ptr<DrivenWindows> windows;
    const PictureWindows* picture = nullptr;  // render's, whose picture it writes
    if (subcommand == "render") {
        std::unique_ptr<PictureWindows> shown = windowParts->windows(state, screens);
        // Taken before the move, which leaves shown empty. picture owns nothing and stays valid as
        // long as windows does.
        picture = shown.get();
        windows = std::move(shown);
    } else {
        windows = std::make_unique<UnshownWindows>(state, screens);
    }
    Driver driver(state, screens, *windows, subcommand);
    std::variant<std::vector<bool>, Failure> opened = OpenTarget(driver, request);
    if (const Failure* failure = std::get_if<Failure>(&opened)) {
        return Fail(*failure);
    }
    if (auto failure = Drive(driver, request, std::get<std::vector<bool>>(opened))) {
        return Fail(*failure);
    }
    // The figures are read after every option has been applied, from whichever window is then on
    // top, which need not be the target.
    if (subcommand == "report") {
        return PrintFigures(state, driver.Open(), out);
    }
    QString error;
    int status = 0;
    // picture is set here, since report has returned above and render filled it in. On failure the
    // writer supplies both the message and the exit status.
    if (!picture->WritePicture(request.out, request.scale, request.dataPath, &error, &status)) {
        return Fail(status, error);
    }
    return 0;
}

}  // namespace keno
