#include "cli/Cli.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QJsonDocument>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "app/DisplayScale.h"
#include "app/ScreenRegistry.h"
#include "cli/OutputFile.h"
#include "cli/Reports.h"
#include "data/DataFile.h"
#include "framework/AppState.h"
#include "framework/Ids.h"
#include "framework/SecondStage.h"
#include "framework/WindowStack.h"

namespace keno {

namespace {

int Fail(int status, const QString& message) {
    std::fprintf(stderr, "tarlowen-keno: %s\n", qPrintable(message));
    return status;
}

// The command-line names of the screens, each once, in code order.
QStringList ScreenNames() {
    QStringList names;
    for (const ScreenEntry& entry : ScreenEntries()) {
        const QString name = QString::fromStdString(entry.cliName);
        if (!name.isEmpty() && !names.contains(name)) {
            names << name;
        }
    }
    return names;
}

// Every screen setting by option name (the first entry that declares a name gives its
// help text).
std::map<QString, const CliSetting*> AllSettings() {
    std::map<QString, const CliSetting*> settings;
    for (const ScreenEntry& entry : ScreenEntries()) {
        for (const CliSetting& setting : entry.settings) {
            settings.emplace(QString::fromStdString(setting.name), &setting);
        }
    }
    return settings;
}

QString UsageText(const QString& subcommand) {
    const QString screenOptions =
        "[--data FILE] [--number N] [--period K] [--press ID]... [--click X,Y]... "
        "[--screen CODE] [--seed S] [screen options]";
    if (subcommand == "render") {
        return "Usage: tarlowen-keno render SCREEN --out FILE.png [--scale N] " + screenOptions +
               "\n"
               "Opens SCREEN as a user would, applies the options in the order given, and "
               "writes the 640 x 440 client area of the window open at the end, with its "
               "buttons, as a PNG.\n"
               "SCREEN: " +
               ScreenNames().join(", ") + "\n";
    }
    return "Usage: tarlowen-keno report SCREEN " + screenOptions +
           "\n"
           "Opens SCREEN as a user would, applies the options in the order given, and prints "
           "one JSON object with SCREEN's figures.\n"
           "SCREEN: store, " +
           ScreenNames().join(", ") + "\n";
}

// One option as given, in command-line order.
struct GivenOption {
    QString name;
    QString value;
};

std::vector<GivenOption> OptionsInOrder(const QCommandLineParser& parser) {
    std::vector<GivenOption> given;
    std::map<QString, int> seen;
    for (const QString& name : parser.optionNames()) {
        const QStringList values = parser.values(name);
        const int index = seen[name]++;
        given.push_back({name, index < values.size() ? values.at(index) : QString()});
    }
    return given;
}

std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString RangeError(const QString& name, int low, int high, const QString& value) {
    return QString("--%1 must be a whole number from %2 to %3 (got '%4')")
        .arg(name)
        .arg(low)
        .arg(high)
        .arg(value);
}

// Drives the open windows as a user would. Each step returns an error text, empty when it
// worked.
class Driver {
  public:
    Driver(AppState& state, WindowStack& windows) : state_(state), windows_(windows) {}

    ScreenWindow& Top() const { return *windows_.Top(); }

    QString Press(int id, const QString& option) {
        ScreenWindow& top = Top();
        const ScreenEntry* entry = FindScreenEntry(top.Code());
        if (entry != nullptr && std::find(entry->savingIds.begin(), entry->savingIds.end(), id) !=
                                    entry->savingIds.end()) {
            return option + ": pressing " + QString::number(id) +
                   " would write the data file; the command line never does";
        }
        if (!top.CanPress(id)) {
            return option + ": '" + QString::fromStdString(top.Definition().title) +
                   "' has no enabled button or menu command " + QString::number(id);
        }
        const EventKind kind = top.Button(id) != nullptr ? EventKind::Button : EventKind::Command;
        if (!top.Handle(Event{kind, id, 0, 0})) {
            return option + ": '" + QString::fromStdString(top.Definition().title) +
                   "' does not answer " + QString::number(id);
        }
        return {};
    }

    QString Click(const QString& value, const QString& option) {
        const QStringList parts = value.split(',');
        std::optional<int> x;
        std::optional<int> y;
        if (parts.size() == 2) {
            x = WholeNumber(parts.at(0).trimmed());
            y = WholeNumber(parts.at(1).trimmed());
        }
        if (!x || !y || *x < 0 || *x > 639 || *y < 0 || *y > 439) {
            return option + " must be X,Y inside the client area 0..639 x 0..439 (got '" + value +
                   "')";
        }
        Top().Handle(Event{EventKind::LeftButtonDown, 0, *x, *y});
        return {};
    }

    // Sets a value the way its option says, then repaints the open window.
    QString Set(const QString& name, const QString& value, int low, int high,
                const std::function<void(AppState&, int)>& apply) {
        const std::optional<int> v = WholeNumber(value);
        if (!v || *v < low || *v > high) {
            return RangeError(name, low, high, value);
        }
        apply(state_, *v);
        Top().RepaintAll();
        return {};
    }

    QString Setting(const CliSetting& setting, const QString& value) {
        return Set(QString::fromStdString(setting.name), value, setting.low(state_),
                   setting.high(state_), setting.apply);
    }

  private:
    AppState& state_;
    WindowStack& windows_;
};

}  // namespace

void QuietQtMessages() {
    if (qEnvironmentVariableIsSet("KENO_QT_MESSAGES")) {
        return;
    }
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg || type == QtCriticalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
    });
}

int RunCli(int argc, char** argv) {
    // No display is needed: the windows are built and drawn off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ForceScale(1);  // pictures are drawn at 1x; --scale enlarges the written one
    QApplication app(argc, argv);
    SetProgramNames();
    QString decodeError;
    const std::optional<QStringList> arguments = DecodeArguments(argc, argv, &decodeError);
    if (!arguments) {
        return Fail(2, decodeError);
    }

    const QString subcommand = QString::fromLocal8Bit(argv[1]);
    QCommandLineParser parser;
    parser.setApplicationDescription(UsageText(subcommand));
    parser.addHelpOption();
    parser.addPositionalArgument("subcommand", "render or report");
    parser.addPositionalArgument("screen", "the screen to render or report");
    parser.addOption({"data", "The data file to read (default: the user's).", "FILE"});
    parser.addOption({"out", "The PNG file to write (render).", "FILE.png"});
    parser.addOption({"scale", "Writes each pixel as an N x N block, 1..4 (render).", "N"});
    parser.addOption({"number", "Sets the tested number, 1..70.", "N"});
    parser.addOption({"period", "Sets the time period, 1..5 (1..6 on skipping).", "K"});
    parser.addOption(
        {"press", "Presses a button or chooses a menu command of the open window.", "ID"});
    parser.addOption({"click", "Presses the left mouse button at client X,Y.", "X,Y"});
    parser.addOption({"screen", "Picks the screen code where several share a name.", "CODE"});
    parser.addOption({"seed", "Seeds the random numbers instead of the clock.", "S"});
    const std::map<QString, const CliSetting*> allSettings = AllSettings();
    for (const auto& [name, setting] : allSettings) {
        parser.addOption({name, QString::fromStdString(setting->help),
                          QString::fromStdString(setting->valueName)});
    }

    if (!parser.parse(*arguments)) {
        return Fail(2, parser.errorText() + " (see --help)");
    }
    if (parser.isSet("help")) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2) {
        return Fail(2, "expected one SCREEN after '" + subcommand + "' (see --help)");
    }
    const QString screenName = positional.at(1);
    const std::vector<GivenOption> given = OptionsInOrder(parser);
    const bool storeReport = subcommand == "report" && screenName == "store";

    // Which screen: by name, and by --screen where several share the name.
    const ScreenEntry* target = nullptr;
    if (!storeReport) {
        std::vector<const ScreenEntry*> named = FindScreenEntries(screenName.toStdString());
        if (named.empty()) {
            return Fail(2,
                        "unknown screen '" + screenName + "' for " + subcommand + " (see --help)");
        }
        QStringList codes;
        for (const ScreenEntry* entry : named) {
            codes << QString::number(entry->definition.code);
        }
        if (parser.isSet("screen")) {
            const std::optional<int> code = WholeNumber(parser.value("screen"));
            for (const ScreenEntry* entry : named) {
                if (code && entry->definition.code == *code) {
                    target = entry;
                }
            }
            if (target == nullptr) {
                return Fail(2, "--screen for '" + screenName + "' must be one of " +
                                   codes.join(", ") + " (got '" + parser.value("screen") + "')");
            }
        } else if (named.size() == 1) {
            target = named.front();
        } else {
            return Fail(2, "'" + screenName + "' needs --screen " + codes.join("|"));
        }
    }

    // Every option must mean something for this screen.
    for (const GivenOption& option : given) {
        const QString& name = option.name;
        if (name == "data" || ((name == "out" || name == "scale") && subcommand == "render")) {
            continue;
        }
        const bool common = name == "number" || name == "period" || name == "press" ||
                            name == "click" || name == "screen" || name == "seed";
        bool known = false;
        if (target != nullptr) {
            known = common;
            for (const CliSetting& setting : target->settings) {
                known = known || QString::fromStdString(setting.name) == name;
            }
        }
        if (!known) {
            return Fail(2, "--" + name + " does not apply to " + subcommand + " " + screenName +
                               " (see --help)");
        }
    }
    if (subcommand == "render" && !parser.isSet("out")) {
        return Fail(2, "render needs --out FILE.png");
    }
    int scale = 1;
    if (parser.isSet("scale")) {
        const std::optional<int> factor = ParseScale(parser.value("scale"));
        if (!factor) {
            return Fail(2, RangeError("scale", LowestScale, HighestScale, parser.value("scale")));
        }
        scale = *factor;
    }
    std::optional<std::uint64_t> seed;
    if (parser.isSet("seed")) {
        bool ok = false;
        seed = parser.value("seed").toULongLong(&ok);
        if (!ok) {
            return Fail(
                2, "--seed must be a whole number 0 or more (got '" + parser.value("seed") + "')");
        }
    }

    // A data file named on the command line must be there; the default one may not be yet.
    const QString path = parser.isSet("data") ? parser.value("data") : DefaultDataFilePath();
    if (subcommand == "render") {
        QString error;
        if (!CheckOutputPath(parser.value("out"), path, &error)) {
            return Fail(2, error);
        }
    }
    StoreError storeError;
    std::optional<LoadedStore> loaded = LoadDataFile(
        path, parser.isSet("data") ? MissingDataFile::Refuse : MissingDataFile::UseBuiltIn,
        &storeError);
    if (!loaded) {
        return Fail(1, QString::fromStdString(storeError.message));
    }

    AppState state;
    state.store = std::move(loaded->store);
    state.RandomSeed = seed;

    if (storeReport) {
        const std::string json = StoreReport(state);
        std::fwrite(json.data(), 1, json.size(), stdout);
        std::fputc('\n', stdout);
        return 0;
    }

    PrepareApplication();
    WindowStack windows(state, FindScreenDefinition);
    windows.SetShowWindows(false);
    windows.SetRunDialogsModally(false);
    windows.CreateMainWindow();
    Driver driver(state, windows);

    // Open the screen the way the window program does.
    const int code = target->definition.code;
    const SecondStage* stage = SecondStageOfScreen(code);
    const ScreenEntry* opened = stage != nullptr ? FindScreenEntry(stage->selectionCode) : target;
    if (opened->launchButton != 0) {
        const QString error = driver.Press(opened->launchButton, "opening " + screenName);
        if (!error.isEmpty()) {
            return Fail(2, error);
        }
    }
    std::vector<bool> done(given.size(), false);
    if (stage != nullptr) {
        // The selection the second stage opens with is made on its selection screen.
        for (std::size_t i = 0; i < given.size(); ++i) {
            for (const CliSetting& setting : target->settings) {
                if (setting.beforeSecondStage &&
                    QString::fromStdString(setting.name) == given[i].name) {
                    const QString error = driver.Setting(setting, given[i].value);
                    if (!error.isEmpty()) {
                        return Fail(2, error);
                    }
                    done[i] = true;
                }
            }
        }
        const QString error = driver.Press(ids::OpenSecondStageButton, "opening " + screenName);
        if (!error.isEmpty()) {
            return Fail(2, error);
        }
    }

    // Then the options in the order given.
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (done[i]) {
            continue;
        }
        const GivenOption& option = given[i];
        QString error;
        if (option.name == "number") {
            error = driver.Set("number", option.value, 1, HighestNumber,
                               [](AppState& s, int v) { s.TestedNumber = v; });
        } else if (option.name == "period") {
            error = driver.Set("period", option.value, 1, target->maxPeriod,
                               [](AppState& s, int v) { s.SelectedPeriod = v; });
        } else if (option.name == "press") {
            const std::optional<int> id = WholeNumber(option.value);
            error = id ? driver.Press(*id, "--press " + option.value)
                       : "--press must be a button or command id (got '" + option.value + "')";
        } else if (option.name == "click") {
            error = driver.Click(option.value, "--click");
        } else {
            for (const CliSetting& setting : target->settings) {
                if (QString::fromStdString(setting.name) == option.name) {
                    error = driver.Setting(setting, option.value);
                }
            }
        }
        if (!error.isEmpty()) {
            return Fail(2, error);
        }
    }

    if (subcommand == "report") {
        QJsonObject report = target->report ? target->report(state) : QJsonObject();
        report["ScreenCode"] = state.ScreenCode;
        const QByteArray json = QJsonDocument(report).toJson(QJsonDocument::Compact);
        std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
        std::fputc('\n', stdout);
        return 0;
    }

    QImage image = driver.Top().Snapshot();
    if (scale > 1) {
        image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    QString error;
    int status = 0;
    if (!WritePng(image, parser.value("out"), path, &error, &status)) {
        return Fail(status, error);
    }
    return 0;
}

}  // namespace keno
