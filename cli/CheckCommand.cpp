// The check command: how a pick did against the draws.
#include <algorithm>

#include "cli/HistoryCommands.h"
#include "data/DataFile.h"
#include "data/DrawDays.h"
#include "data/PickCheck.h"

namespace keno::history {

namespace {

// Turns a pick and an optional span of days into a report on how that pick matched the stored
// draws. The arguments are parsed first, then the pick is judged, and only then is the data file
// read, since day limits can be clamped only once the draw count is known. A refusal returns
// before any result is written.
const char* const Usage =
    "Usage: tarlowen-keno check N1 ... Nk [--from DATE] [--to DATE] [--json] [--data FILE]\n"
    "For a pick of 1 to 10 different numbers: how many draws matched 0, 1, ... k of them,\n"
    "the count a fair draw (20 of 70) gives, the draws with the most matches and the\n"
    "longest run of draws without a match. Dates YYYY-MM-DD; all draws by default.";

}  // namespace

int RunCheck(const QStringList& arguments, StandardOutput& out) {
    QCommandLineParser parser;
    parser.addPositionalArgument("check", "The subcommand.");
    parser.addPositionalArgument("N1 ... Nk", "The pick: 1 to 10 different numbers, 1..70.");
    parser.addOption({"from", "The first day to check (default: the first draw).", "DATE"});
    parser.addOption({"to", "The last day to check (default: the last draw).", "DATE"});
    parser.addOption({"json", "Prints the figures as one JSON object."});
    if (const std::optional<int> status = Parse(parser, arguments, Usage, out)) {
        return *status;
    }
    QString error;
    // mid(1) drops the subcommand itself. With no numbers given, the result is an empty vector and
    // not nullopt, so the size test below has to refuse that case.
    const std::optional<std::vector<int>> pick =
        Numbers(parser.positionalArguments().mid(1), &error);
    if (!pick) {
        return Fail(2, error);
    }
    if (pick->empty() || pick->size() > MaxPickSize) {
        return Fail(2, QString("a pick has 1 to 10 numbers, not %1").arg(pick->size()));
    }

    int status = 0;
    const std::optional<LoadedStore> loaded = LoadStore(parser, &status);
    // LoadStore has already printed its reason, so a second Fail here would report the same
    // failure twice.
    if (!loaded) {
        return status;
    }
    const DrawStore& store = loaded->store;
    const int last = store.DrawCount() - 1;
    const std::optional<int> from = DayOption(parser, "from", 0, &error);
    // The --to day is read only when --from was good, which keeps the error of the first bad
    // option.
    const std::optional<int> to = from ? DayOption(parser, "to", last, &error) : std::nullopt;
    if (!from || !to) {
        return Fail(2, error);
    }
    // Days before the first or after the last stored draw hold no draws to check.
    const int first = std::max(*from, 0);
    // Both ends are inclusive. With 500 draws, last is 499: a span from -3 to 600 becomes 0 to
    // 499, while 510 to 600 gives first 510 above end 499 and is refused.
    const int end = std::min(*to, last);
    if (first > end) {
        return Fail(2, QString("no stored draws from %1 to %2 (the history runs from %3 to %4)")
                           .arg(QString::fromStdString(IsoDateOfDraw(*from)))
                           .arg(QString::fromStdString(IsoDateOfDraw(*to)))
                           .arg(QString::fromStdString(IsoDateOfDraw(0)))
                           .arg(QString::fromStdString(IsoDateOfDraw(last))));
    }
    std::string checkError;
    const std::optional<PickCheck> check = CheckPick(store, *pick, first, end, &checkError);
    if (!check) {
        return Fail(2, QString::fromStdString(checkError));
    }
    out.Write(parser.isSet("json") ? PickCheckJson(*check) + "\n" : PickCheckText(*check));
    return 0;
}

}  // namespace keno::history
