// The backtest subcommand: reads the strategies and options, plays them and prints the report.

#include "cli/HistoryCommands.h"
#include "cli/WindowParts.h"
#include "data/DataPath.h"
#include "data/DrawDays.h"
#include "data/Text.h"
#include "stats/Backtest.h"
#include "stats/BacktestLines.h"
#include "stats/BacktestReport.h"
#include "stats/Paytable.h"

namespace keno::history {

namespace {

// Plays the strategies named on the command line over a range of stored days and reports how they
// did. RunBacktestCommand checks the strategies, seed, plot name and paytable before it loads the
// store, so that a mistake there is reported without waiting for the history. The day range comes
// after the load, because PlayedDay needs the index of the last draw. The runs then feed the
// optional plot, the optional paytable figures and the report, in that order.
const char* const Usage =
    "Usage: tarlowen-keno backtest STRATEGY... [--from DATE] [--to DATE] [--seed S]\n"
    "       [--paytable FILE] [--json] [--plot FILE.png] [--data FILE]\n"
    "Plays each strategy on every day from --from (default: 1996-10-28, the first day with\n"
    "182 draws before it) to --to (default: the last draw), picking from the earlier draws\n"
    "only, and compares its matches with what a fair draw (20 of 70) gives. K is 1..10;\n"
    "P = 1..5 looks at the last 182, 91, 42, 21 or 7 draws (default 1). Ties go to the\n"
    "lower number.\n"
    "  hot:K[:P]         the K numbers drawn most often\n"
    "  cold:K[:P]        the K numbers drawn least often\n"
    "  absent:K          the K numbers absent longest\n"
    "  overdue:K         the K highest ratings of the 'OVERDUE' Chart\n"
    "  partners:N:K[:P]  the K numbers drawn most often together with N\n"
    "  fixed:N1,N2,...   the same numbers every day\n"
    "  random:K          K numbers drawn at random each day, seeded with --seed (default 1)\n"
    "Each verdict rests on the mean matches against a fair draw's, with p adjusted for the\n"
    "strategies run together (Holm): better than chance, worse, or no evidence of a\n"
    "difference below 0.05; the shape of the match counts is a separate chi-square line.\n"
    "--paytable reads CSV lines spots,catch,pays (paid per 1 staked on a ticket of that\n"
    "many spots catching that many) and adds the amount staked (1 a day), paid and returned,\n"
    "the returns 90 % of fair runs stay between, and whether the return is ahead of or\n"
    "behind fair draws' by the exact chance of a total paid that far out.";

// A day option's draw index, checked against the days a strategy can be played.
std::optional<int> PlayedDay(const QCommandLineParser& parser, const QString& name, int fallback,
                             int last, QString* error) {
    // An option that was not given yields the fallback, which then passes through the same range
    // checks as a typed day.
    const std::optional<int> day = DayOption(parser, name, fallback, error);
    if (!day) {
        return std::nullopt;
    }
    const QString given = "--" + name + " " + parser.value(name);
    // Tested before the 182-draw rule, so that a day before the first draw is reported as outside
    // the history and not as too early to play.
    if (*day < 0 || *day > last) {
        *error = QString("%1 is outside the history (%2 to %3)")
                     .arg(given, QString::fromStdString(IsoDateOfDraw(0)),
                          QString::fromStdString(IsoDateOfDraw(last)));
        return std::nullopt;
    }
    // Indexes start at 0, so day d has d draws before it, and a smaller index would leave the
    // longest window, 182 draws, partly empty.
    if (*day < FirstBacktestDay) {
        *error = QString("%1 is before %2, the first day with 182 draws before it")
                     .arg(given, QString::fromStdString(IsoDateOfDraw(FirstBacktestDay)));
        return std::nullopt;
    }
    return day;
}

}  // namespace

// Returns 2 for bad input, the status set by LoadStore or writePlot when one of those fails, and 0
// once the report is written. windowParts is used for --plot alone and must not be null when that
// option is given.
int RunBacktestCommand(const QStringList& arguments, StandardOutput& out,
                       const WindowParts* windowParts) {
    QCommandLineParser parser;
    parser.addPositionalArgument("backtest", "The subcommand.");
    parser.addPositionalArgument("STRATEGY...", "The strategies to play.");
    parser.addOption({"from", "The first day played (default: 1996-10-28).", "DATE"});
    parser.addOption({"to", "The last day played (default: the last draw).", "DATE"});
    parser.addOption({"seed", "Seeds the random strategies (default: 1).", "S"});
    parser.addOption({"paytable", "Adds what a paytable would have paid.", "FILE"});
    parser.addOption({"json", "Prints one JSON object a line, one per strategy."});
    parser.addOption({"plot", "Draws the running sums as a PNG picture.", "FILE.png"});
    if (const std::optional<int> status = Parse(parser, arguments, Usage, out)) {
        return *status;
    }
    // Drops the subcommand's own name, which is the first positional argument.
    const QStringList texts = parser.positionalArguments().mid(1);
    if (texts.isEmpty()) {
        return Fail(2, "backtest needs at least one STRATEGY (see --help)");
    }
    std::vector<Strategy> strategies;
    for (const QString& text : texts) {
        std::string error;
        // The first strategy that does not parse ends the command, so nothing is played for a list
        // that is partly wrong.
        std::optional<Strategy> strategy = ParseStrategy(text.toStdString(), &error);
        if (!strategy) {
            return Fail(2, QString::fromStdString(error));
        }
        strategies.push_back(std::move(*strategy));
    }
    // A fixed default, so that random strategies are seeded alike from one run to the next unless
    // --seed says otherwise.
    std::uint64_t seed = 1;
    if (parser.isSet("seed")) {
        const std::optional<std::uint64_t> given =
            ParseWholeNumber<std::uint64_t>(parser.value("seed").toStdString());
        if (!given) {
            return Fail(
                2, "--seed must be a whole number 0 or more (got '" + parser.value("seed") + "')");
        }
        seed = *given;
    }
    const QString dataPath = DataPath(parser);
    const QString plot = parser.value("plot");
    if (parser.isSet("plot")) {
        // An option given with an empty value still counts as set, so the empty name needs its own
        // check.
        if (plot.isEmpty()) {
            return Fail(2, "--plot names no file (the name is empty)");
        }
        // Compared before anything is written, since a picture saved under that name would replace
        // the stored history.
        if (IsSameFile(plot, dataPath)) {
            return Fail(2, "--plot '" + plot + "' is the data file " + dataPath +
                               "; the subcommands never write the data file");
        }
    }
    std::optional<Paytable> paytable;
    if (parser.isSet("paytable")) {
        std::string error;
        paytable = ReadPaytableFile(parser.value("paytable"), &error);
        if (!paytable) {
            return Fail(2, QString::fromStdString(error));
        }
        // Each pick size needs its line in the paytable. With hot:5 and cold:8, a table without 8
        // spots is refused here, naming the cold strategy, before any day is played.
        for (const Strategy& strategy : strategies) {
            if (!paytable->hasSpots[static_cast<std::size_t>(strategy.size)]) {
                return Fail(2, QString("the paytable has no line for %1 spots (%2)")
                                   .arg(strategy.size)
                                   .arg(QString::fromStdString(strategy.text)));
            }
        }
    }

    // Holds the status to return when loading fails, and later when the plot fails.
    int status = 0;
    const std::optional<LoadedStore> loaded = LoadStore(parser, &status);
    if (!loaded) {
        return status;
    }
    const DrawStore& store = loaded->store;
    const int last = store.DrawCount() - 1;
    QString error;
    const std::optional<int> from = PlayedDay(parser, "from", FirstBacktestDay, last, &error);
    // When --from is refused, --to is not looked at, so error keeps the message about --from.
    const std::optional<int> to = from ? PlayedDay(parser, "to", last, last, &error) : std::nullopt;
    if (!from || !to) {
        return Fail(2, error);
    }
    // Equal days pass: the range includes both ends, so this plays a single day.
    if (*from > *to) {
        return Fail(2, QString("--from %1 is after --to %2")
                           .arg(QString::fromStdString(IsoDateOfDraw(*from)),
                                QString::fromStdString(IsoDateOfDraw(*to))));
    }
    std::string runError;
    std::optional<std::vector<StrategyRun>> runs =
        RunBacktest(store, strategies, *from, *to, seed, false, &runError);
    if (!runs) {
        return Fail(2, QString::fromStdString(runError));
    }

    // The plot comes before the report, so when it fails the command ends with its error and no
    // report is written. It also has to come before the runs are moved into the result below.
    if (parser.isSet("plot")) {
        QString plotError;
        if (!windowParts->writePlot(BacktestLines(*runs), *from, plot, dataPath, &plotError,
                                    &status)) {
            return Fail(status, plotError);
        }
    }
    // Moves the runs out, so from here on they are reached through result.runs. The last member,
    // the paytable figures, starts empty and stays so without --paytable.
    BacktestResult result{*from, *to, std::move(*runs), {}};
    if (paytable) {
        // Every strategy's K was checked against the paytable above.
        result.pays = FigurePaytables(*paytable, result.runs).value_or(result.pays);
    }
    // BacktestJsonLines brings its own line breaks, so none is added here.
    out.Write(parser.isSet("json") ? BacktestJsonLines(result) : BacktestText(result));
    return 0;
}

}  // namespace keno::history
