/*
 * Runs the program's subcommands without showing a window. RunSubcommand finds the name in a
 * table, builds the kind of Qt application its row asks for, decodes the arguments and calls the
 * row's function. For render and report, Parse turns the arguments into a Request, the data goes
 * into an AppState, and a Driver works whichever window is on top of a hidden window stack.
 * OpenTarget brings up the screen and marks the options it used, Drive applies the rest in order,
 * and Emit prints JSON or writes the picture. Fail prints a failure and hands back its exit
 * status.
 */
#include "cli/Cli.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <variant>

#include "app/DisplayScale.h"
#include "app/ScreenRegistry.h"
#include "cli/HistoryCommands.h"
#include "cli/OutputFile.h"
#include "cli/Reports.h"
#include "data/DataFile.h"
#include "data/DataPath.h"
#include "framework/AppState.h"
#include "framework/Ids.h"
#include "framework/WindowStack.h"

namespace keno {

namespace {

// --- render and report: parse, open, drive, emit ---------------------------------------

QString Joined(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names) {
        list << QString::fromStdString(name);
    }
    return list.join(", ");
}

// The screen names are read from the registry, so a newly registered name shows up here by itself.
// 'store' is added by hand for report because it is handled apart from the registered screens.
QString UsageText(const QString& subcommand) {
    const QString screenOptions =
        "[--data FILE] [--number N] [--period K] [--press ID]... [--click X,Y]... "
        "[--screen CODE] [--seed S] [screen options]";
    const QString names = Joined(Screens().CliNames());
    if (subcommand == "render") {
        return "Usage: tarlowen-keno render SCREEN --out FILE.png [--scale N] " + screenOptions +
               "\n"
               "Opens SCREEN as a user would, applies the options in the order given, and "
               "writes the 640 x 440 client area of the window open at the end, with its "
               "buttons, as a PNG.\n"
               "SCREEN: " +
               names + "\n";
    }
    return "Usage: tarlowen-keno report SCREEN " + screenOptions +
           "\n"
           "Opens SCREEN as a user would, applies the options in the order given, and prints "
           "one JSON object with SCREEN's figures.\n"
           "SCREEN: store, " +
           names + "\n";
}

// Every screen setting by option name (the first entry that declares a name gives its
// help text).
std::map<QString, const CliSetting*> AllSettings() {
    // emplace keeps the entry already there when a name comes up again. The pointers lead into the
    // registry's entries, so the map is good only while those stay in place.
    std::map<QString, const CliSetting*> settings;
    for (const ScreenEntry& entry : Screens().Entries()) {
        for (const CliSetting& setting : entry.settings) {
            settings.emplace(QString::fromStdString(setting.name), &setting);
        }
    }
    return settings;
}

// One option as given, in command-line order.
struct GivenOption {
    QString name;
    // Empty for an option that takes no value.
    QString value;
};

std::optional<int> WholeNumber(const QString& text) {
    // Text such as '', '12a' or a number too large for int gives nullopt. A negative number
    // passes, so callers check the range themselves.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

Failure RangeError(const QString& name, int low, int high, const QString& value) {
    // The user's value goes in last: a '%1' typed on the command line would otherwise be filled by
    // a later arg call.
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
    // Decides what a missing data file means: an error when it was named, the built-in history
    // when it was not.
    bool dataGiven = false;
    QString out;
    int scale = 1;
    // Stays empty without --seed, and is copied to the state that way.
    std::optional<std::uint64_t> seed;
};

// Which screen: by name, and by --screen where several share the name.
std::variant<const ScreenEntry*, Failure> Target(const QCommandLineParser& parser,
                                                 const QString& subcommand,
                                                 const QString& screenName) {
    const std::vector<const ScreenEntry*> named = Screens().Named(screenName.toStdString());
    if (named.empty()) {
        return Failure{2,
                       "unknown screen '" + screenName + "' for " + subcommand + " (see --help)"};
    }
    QStringList codes;
    for (const ScreenEntry* entry : named) {
        codes << QString::number(entry->definition.code);
    }
    // A given --screen is checked even when only one screen has the name, so a wrong code is an
    // error and not silently ignored.
    if (parser.isSet("screen")) {
        const std::optional<int> code = WholeNumber(parser.value("screen"));
        // A code that is not a number matches no entry and ends in the same message as a wrong
        // one.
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
    return Failure{2, "'" + screenName + "' needs --screen " + codes.join("|")};
}

// Gives a Request to carry out, a Failure to print, or an int: the exit status when the shared
// parser has already settled the matter. Values that depend on the open window, such as a period
// or a button id, are left to the Driver.
std::variant<Request, Failure, int> Parse(const QString& subcommand, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument("subcommand", "render or report");
    parser.addPositionalArgument("screen", "the screen to render or report");
    // Declared for render alone, so report's parser does not know --out or --scale.
    if (subcommand == "render") {
        parser.addOption({"out", "The PNG file to write.", "FILE.png"});
        parser.addOption({"scale", "Writes each pixel as an N x N block, 1..4.", "N"});
    }
    parser.addOption({"number", "Sets the tested number, 1..70.", "N"});
    parser.addOption({"period",
                      "Sets the time period, 1..5 (1..6 while the Skipping Habit Table is open).",
                      "K"});
    parser.addOption(
        {"press", "Presses a button or chooses a menu command of the open window.", "ID"});
    parser.addOption({"click", "Presses the left mouse button at client X,Y.", "X,Y"});
    parser.addOption({"screen", "Picks the screen code where several share a name.", "CODE"});
    parser.addOption({"seed", "Seeds the random numbers instead of the clock.", "S"});
    // Accepts the settings of all screens, because the window open when an option applies is not
    // known yet. Driver::Setting refuses those that do not belong to it.
    for (const auto& [name, setting] : AllSettings()) {
        parser.addOption({name, QString::fromStdString(setting->help),
                          QString::fromStdString(setting->valueName)});
    }
    if (const std::optional<int> done = history::Parse(parser, arguments, UsageText(subcommand))) {
        return *done;
    }

    Request request;
    request.subcommand = subcommand;
    const QStringList positional = parser.positionalArguments();
    // Two because the subcommand's name is counted along with SCREEN.
    if (positional.size() != 2) {
        return Failure{2, "expected one SCREEN after '" + subcommand + "' (see --help)"};
    }
    request.screenName = positional.at(1);
    if (!(subcommand == "report" && request.screenName == "store")) {
        std::variant<const ScreenEntry*, Failure> target =
            Target(parser, subcommand, request.screenName);
        if (const Failure* failure = std::get_if<Failure>(&target)) {
            return *failure;
        }
        request.target = std::get<const ScreenEntry*>(target);
    }

    // The window options in the order given.
    std::map<QString, int> seen;
    // optionNames lists a repeated option once for each time it was given, while values holds that
    // option's values in order. Counting the occurrences pairs them: '--press 5 --number 7 --press
    // 6' gives press, number, press, and the second press has index 1 and takes 6.
    for (const QString& name : parser.optionNames()) {
        const QStringList values = parser.values(name);
        const int index = seen[name]++;
        // These options concern the whole run, not a window, and are read elsewhere. Another
        // option of that kind must be added here, or it reaches the Driver and is refused as a
        // screen setting.
        if (name == "data" || name == "out" || name == "scale" || name == "screen" ||
            name == "seed") {
            continue;
        }
        if (request.target == nullptr) {
            return Failure{2, "--" + name + " does not apply to report store (see --help)"};
        }
        request.options.push_back({name, index < values.size() ? values.at(index) : QString()});
    }
    // The loop passed over these two before its own test for the store report, so they need a
    // separate one.
    if (request.target == nullptr && (parser.isSet("screen") || parser.isSet("seed"))) {
        return Failure{2, QString("--%1 does not apply to report store (see --help)")
                              .arg(parser.isSet("screen") ? "screen" : "seed")};
    }
    if (subcommand == "render") {
        if (!parser.isSet("out")) {
            return Failure{2, "render needs --out FILE.png"};
        }
        request.out = parser.value("out");
        if (parser.isSet("scale")) {
            const std::optional<int> factor = ParseScale(parser.value("scale"));
            if (!factor) {
                return RangeError("scale", LowestScale, HighestScale, parser.value("scale"));
            }
            request.scale = *factor;
        }
    }
    if (parser.isSet("seed")) {
        // Read as 64 bits without a sign, so seeds beyond the range of int are accepted.
        bool ok = false;
        request.seed = parser.value("seed").toULongLong(&ok);
        if (!ok) {
            return Failure{
                2, "--seed must be a whole number 0 or more (got '" + parser.value("seed") + "')"};
        }
    }
    // A data file named on the command line must be there; the default one may not be yet.
    request.dataGiven = parser.isSet("data");
    request.dataPath = history::DataPath(parser);
    if (subcommand == "render") {
        QString error;
        // Tested before any window opens, so an unsuitable path is refused before the work is
        // done.
        if (!CheckOutputPath(request.out, request.dataPath, &error)) {
            return Failure{2, error};
        }
    }
    return request;
}

// Drives the open windows as a user would, each option checked against the window open
// when it applies.
class Driver {
  public:
    // Keeps references to the state and the window stack; both must outlive the driver.
    Driver(AppState& state, WindowStack& windows, const QString& subcommand)
        : state_(state), windows_(windows), subcommand_(subcommand) {}

    // Asked afresh each time, because a press or click can change which window is on top. At least
    // one window must be open.
    ScreenWindow& Top() const { return *windows_.Top(); }
    // The result of Find is used unchecked, so the code of each window that is driven must be in
    // the registry.
    const ScreenEntry& Open() const { return *Screens().Find(Top().Code()); }

    // Refuses in three steps: a press that would write the data file, one the window does not
    // offer or has disabled, and one the window leaves unanswered. The first test must stay ahead
    // of Handle, which carries the press out. option is the text that opens the message.
    std::optional<Failure> Press(int id, const QString& option) {
        ScreenWindow& top = Top();
        // The function is optional; a screen without one is taken to have no such button. It is
        // given the current state, so its answer may change as options apply.
        if (Open().writesDataFile && Open().writesDataFile(state_, id)) {
            return Failure{2, option + ": pressing " + QString::number(id) +
                                  " would write the data file; the command line never does"};
        }
        if (!top.CanPress(id)) {
            return Failure{2, option + ": '" + QString::fromStdString(top.Definition().title) +
                                  "' has no enabled button or menu command " + QString::number(id)};
        }
        // An id that has a button in the window is sent as a button press, and the others as menu
        // commands.
        const EventKind kind = top.Button(id) != nullptr ? EventKind::Button : EventKind::Command;
        if (!top.Handle(Event{kind, id, 0, 0})) {
            return Failure{2, option + ": '" + QString::fromStdString(top.Definition().title) +
                                  "' does not answer " + QString::number(id)};
        }
        return std::nullopt;
    }

    std::optional<Failure> Click(const QString& value) {
        // Anything but two parts, such as '10' or '1,2,3', leaves x and y empty and fails the test
        // below. Spaces around either number are trimmed.
        const QStringList parts = value.split(',');
        std::optional<int> x;
        std::optional<int> y;
        if (parts.size() == 2) {
            x = WholeNumber(parts.at(0).trimmed());
            y = WholeNumber(parts.at(1).trimmed());
        }
        // Pixels count from 0, so in the 640 x 440 area 639,439 is the last one allowed and 640,0
        // is refused.
        if (!x || !y || *x < 0 || *x > ScreenWindow::ClientWidth - 1 || *y < 0 ||
            *y > ScreenWindow::ClientHeight - 1) {
            return Failure{2, "--click must be X,Y inside the client area 0..639 x 0..439 (got '" +
                                  value + "')"};
        }
        // The answer is ignored: unlike a press, a click that hits nothing is no error.
        Top().Handle(Event{EventKind::LeftButtonDown, 0, *x, *y});
        return std::nullopt;
    }

    // Sets a value the way its option says, then repaints the open window.
    std::optional<Failure> Set(const QString& name, const QString& value, int low, int high,
                               const std::function<void(AppState&, int)>& apply) {
        // The value is checked before apply runs, so a refused one changes neither the state nor
        // the window.
        const std::optional<int> v = WholeNumber(value);
        if (!v || *v < low || *v > high) {
            return RangeError(name, low, high, value);
        }
        apply(state_, *v);
        Top().RepaintAll();
        return std::nullopt;
    }

    // A screen setting: only the open window's own.
    std::optional<Failure> Setting(const QString& name, const QString& value) {
        for (const CliSetting& setting : Open().settings) {
            if (QString::fromStdString(setting.name) == name) {
                // The limits are worked out from the current state, so an earlier option can
                // change the range allowed to a later one.
                return Set(name, value, setting.low(state_), setting.high(state_), setting.apply);
            }
        }
        // A screen without a command line name is shown by its title in quotes.
        const QString window = Open().cliName.empty()
                                   ? "'" + QString::fromStdString(Open().definition.title) + "'"
                                   : QString::fromStdString(Open().cliName);
        return Failure{
            2, "--" + name + " does not apply to " + subcommand_ + " " + window + " (see --help)"};
    }

    std::optional<Failure> Apply(const GivenOption& option) {
        if (option.name == "number") {
            return Set("number", option.value, 1, HighestNumber,
                       [](AppState& s, int v) { s.TestedNumber = v; });
        }
        if (option.name == "period") {
            // The upper limit belongs to the window open at this moment: --period 6 passes while
            // the Skipping Habit Table is open and fails where maxPeriod is 5.
            return Set("period", option.value, 1, Open().maxPeriod,
                       [](AppState& s, int v) { s.SelectedPeriod = v; });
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
        // Names not handled above can only be screen settings.
        return Setting(option.name, option.value);
    }

  private:
    AppState& state_;
    WindowStack& windows_;
    QString subcommand_;
};

// Looks at the target's own settings; an option the target does not declare is left for Drive.
bool SetBeforeSecondStage(const ScreenEntry& target, const GivenOption& option) {
    return std::any_of(target.settings.begin(), target.settings.end(), [&](const CliSetting& s) {
        return s.beforeSecondStage && QString::fromStdString(s.name) == option.name;
    });
}

// Opens the target the way the window program does: its launch button on the main window;
// a second stage through its selection, where the options meant for the selection apply
// first. Returns which options were used.
std::variant<std::vector<bool>, Failure> OpenTarget(Driver& driver, const Request& request) {
    // One flag per option, at the same index as in request.options, so Drive can skip what was
    // applied here.
    std::vector<bool> used(request.options.size(), false);
    const ScreenEntry& target = *request.target;
    // nullptr when the target is not reached through a selection; the target is then itself the
    // first window to open.
    const ScreenEntry* selection = Screens().SelectionUnder(target.definition.code);
    const ScreenEntry* first = selection != nullptr ? selection : &target;
    // Without a launch button nothing is pressed, and the window already open is used.
    if (first->launch) {
        if (auto failure =
                driver.Press(first->launch->button.id, "opening " + request.screenName)) {
            return *failure;
        }
    }
    // These options apply while the selection is on top, so Driver::Setting looks them up among
    // the selection's settings; a flagged setting must be declared there too. They overtake the
    // others: with '--press 5' first and a flagged setting second, the setting applies now, used
    // becomes false, true, and the press waits for Drive.
    if (selection != nullptr) {
        for (std::size_t i = 0; i < request.options.size(); ++i) {
            if (SetBeforeSecondStage(target, request.options[i])) {
                if (auto failure = driver.Apply(request.options[i])) {
                    return *failure;
                }
                used[i] = true;
            }
        }
        // This press needs the selection on top, and opens the target with the values just set.
        if (auto failure =
                driver.Press(ids::OpenSecondStageButton, "opening " + request.screenName)) {
            return *failure;
        }
    }
    return used;
}

std::optional<Failure> Drive(Driver& driver, const Request& request,
                             const std::vector<bool>& used) {
    // Keeps the command line's order and stops at the first failure, since later options may count
    // on the window an earlier one opened.
    for (std::size_t i = 0; i < request.options.size(); ++i) {
        if (!used[i]) {
            if (auto failure = driver.Apply(request.options[i])) {
                return failure;
            }
        }
    }
    return std::nullopt;
}

void PrintJson(const QByteArray& json) {
    std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
    std::fputc('\n', stdout);
}

// `report` prints the target's figures with the code of the window open at the end;
// `render` writes the open window's picture.
int Emit(const Request& request, const AppState& state, Driver& driver) {
    if (request.subcommand == "report") {
        // A screen with no report function still gives an object, holding the screen code alone.
        Report report = request.target->report ? request.target->report(state) : Report();
        report.Set("ScreenCode", state.ScreenCode);
        PrintJson(CompactJson(report));
        return 0;
    }
    // Taken from the window on top, which need not be the target if a press has opened another.
    QImage image = driver.Top().Snapshot();
    if (request.scale > 1) {
        // The fast transformation repeats pixels without blending them, so each becomes an even
        // block: at scale 2 the 640 x 440 picture becomes 1280 x 880.
        image = image.scaled(image.size() * request.scale, Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    }
    QString error;
    int status = 0;
    // WritePng sets the exit status along with the message.
    if (!WritePng(image, request.out, request.dataPath, &error, &status)) {
        return Fail({status, error});
    }
    return 0;
}

int RunScreenCommand(const QStringList& arguments) {
    // Index 0 is the program and 1 the subcommand. value, unlike at, gives an empty string if the
    // index is missing.
    const QString subcommand = arguments.value(1);
    std::variant<Request, Failure, int> parsed = Parse(subcommand, arguments);
    if (const int* done = std::get_if<int>(&parsed)) {
        return *done;
    }
    if (const Failure* failure = std::get_if<Failure>(&parsed)) {
        return Fail(*failure);
    }
    // Refers into parsed, which must stay unchanged for the rest of the run.
    const Request& request = std::get<Request>(parsed);

    StoreError storeError;
    std::optional<LoadedStore> loaded = LoadDataFile(
        request.dataPath, request.dataGiven ? MissingDataFile::Refuse : MissingDataFile::UseBuiltIn,
        &storeError);
    if (!loaded) {
        return Fail({1, QString::fromStdString(storeError.message)});
    }
    AppState state;
    state.store = std::move(loaded->store);
    state.RandomSeed = request.seed;
    // The store report needs the data alone, so it ends before any window is made.
    if (request.target == nullptr) {
        PrintJson(CompactJson(StoreReport(state)));
        return 0;
    }

    PrepareApplication();
    // state is declared first and so destroyed last; the windows work on it until they are gone.
    WindowStack windows(state, Screens());
    windows.SetShowWindows(false);
    // A modal dialog would hold up the run until someone closed it, and here the Driver has to go
    // on and press its buttons.
    windows.SetRunDialogsModally(false);
    windows.CreateMainWindow();
    Driver driver(state, windows, subcommand);
    // The target must be open before Drive runs, because the remaining options are checked against
    // the window on top.
    std::variant<std::vector<bool>, Failure> opened = OpenTarget(driver, request);
    if (const Failure* failure = std::get_if<Failure>(&opened)) {
        return Fail(*failure);
    }
    if (auto failure = Drive(driver, request, std::get<std::vector<bool>>(opened))) {
        return Fail(*failure);
    }
    return Emit(request, state, driver);
}

// --- The subcommand table -------------------------------------------------------------

// What a subcommand draws with, all of it off screen.
enum class Draws {
    Nothing,  // files and text only
    Text,     // pictures with text (fonts need the GUI application)
    Windows,  // the program's windows at 1x (--scale enlarges the written picture)
};

struct Subcommand {
    const char* name;
    const char* synopsis;  // for the window program's --help
    Draws draws;
    // Gets the whole decoded command line, with the program at index 0 and the subcommand at 1,
    // and returns the exit status.
    int (*run)(const QStringList& arguments);
};

// Lookup, help text and dispatch all read this table, so one new row is enough to add a
// subcommand. The names must differ, as the first match wins.
constexpr Subcommand Subcommands[] = {
    {"render", "render SCREEN --out FILE.png [--data FILE] [--number N] [--period K]",
     Draws::Windows, RunScreenCommand},
    {"report", "report SCREEN [--data FILE] [--number N] [--period K]", Draws::Windows,
     RunScreenCommand},
    {"import", "import FILE [--data FILE] [--dry-run] [--replace] [--date-format ISO|DMY|MDY]",
     Draws::Nothing, history::RunImport},
    {"export", "export FILE [--data FILE]", Draws::Nothing, history::RunExport},
    {"add", "add N1 ... N20 [--date YYYY-MM-DD] [--data FILE]", Draws::Nothing, history::RunAdd},
    {"check", "check N1 ... Nk [--from DATE] [--to DATE] [--json] [--data FILE]", Draws::Nothing,
     history::RunCheck},
    {"backtest",
     "backtest STRATEGY... [--from DATE] [--to DATE] [--seed S] [--paytable FILE] [--json]\n"
     "           [--plot FILE.png] [--data FILE]",
     Draws::Text, history::RunBacktestCommand},
    {"audit", "audit [--json] [--data FILE]", Draws::Nothing, history::RunAudit},
};

const Subcommand* FindSubcommand(const char* name) {
    for (const Subcommand& command : Subcommands) {
        // The null test comes first because strcmp must not be given a null pointer; RunSubcommand
        // passes one when no argument was typed.
        if (name != nullptr && std::strcmp(name, command.name) == 0) {
            return &command;
        }
    }
    return nullptr;
}

// Keeps Qt's own notes (a missing runtime directory, a file engine's complaint) off the
// subcommands' standard error, so a failure reads as the one line the program writes.
// Fatal messages still come through. Set KENO_QT_MESSAGES=1 to see everything.
void QuietQtMessages() {
    if (qEnvironmentVariableIsSet("KENO_QT_MESSAGES")) {
        return;
    }
    // Critical messages are printed as well as fatal ones; debug, info and warning messages are
    // dropped. The lambda captures nothing, which lets it serve as the plain function pointer Qt
    // asks for.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg || type == QtCriticalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
    });
}

}  // namespace

// Returns the status so that a caller can print and leave in one statement.
int Fail(const Failure& failure) {
    std::fprintf(stderr, "tarlowen-keno: %s\n", qPrintable(failure.message));
    return failure.status;
}

bool IsSubcommand(const char* name) {
    return FindSubcommand(name) != nullptr;
}

QString SubcommandSynopses() {
    QStringList lines;
    for (const Subcommand& command : Subcommands) {
        // A synopsis may run over two lines, as backtest's does; its second line carries its own
        // indent.
        lines << QString("  ") + command.synopsis;
    }
    return lines.join('\n');
}

int RunSubcommand(int argc, char** argv) {
    const Subcommand* command = FindSubcommand(argc > 1 ? argv[1] : nullptr);
    if (command == nullptr) {
        return Fail({2, "unknown subcommand"});
    }
    // Installed before the application object is built, because Qt can already write notes while
    // it starts.
    QuietQtMessages();
    // Declared outside the switch so that the application stays alive until the subcommand has
    // returned. One of the three is filled, as Qt allows a single application object at a time.
    std::optional<QCoreApplication> core;
    std::optional<QGuiApplication> text;
    std::optional<QApplication> windows;
    switch (command->draws) {
        case Draws::Nothing:
            core.emplace(argc, argv);
            break;
        case Draws::Text:
            // Must be set before the application is built, which is when Qt chooses its platform
            // plugin.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            text.emplace(argc, argv);
            break;
        case Draws::Windows:
            qputenv("QT_QPA_PLATFORM", "offscreen");
            // Also comes before the application object, so that the windows are drawn at 1x and
            // the picture keeps its 640 x 440 size.
            ForceScale(1);
            windows.emplace(argc, argv);
            break;
    }
    SetProgramNames();
    QString error;
    // Decoded after the application is built: its constructor takes argc by reference and may
    // remove options meant for Qt.
    const std::optional<QStringList> arguments = DecodeArguments(argc, argv, &error);
    if (!arguments) {
        return Fail({2, error});
    }
    return command->run(*arguments);
}

}  // namespace keno
