// The audit subcommand: reads its options, audits the stored history and prints the report.

#include "cli/HistoryCommands.h"
#include "stats/Audit.h"
#include "stats/AuditReport.h"

namespace keno::history {

namespace {

const char* const Usage =
    "Usage: tarlowen-keno audit [--json] [--data FILE]\n"
    "Checks whether the stored history looks like fair draws, so that a typing or import\n"
    "error shows: each number's count against n * 20 / 70 (a chi-square test over all\n"
    "draws and over each calendar year with at least 182 draws), the numbers furthest from\n"
    "their expected count, draws that repeat an earlier draw exactly, and draws stored out\n"
    "of ascending order. Each year's p is also adjusted for the years tested at once (Holm),\n"
    "and a year is flagged only when that adjusted p is below 0.05.";

}  // namespace

int RunAudit(const QStringList& arguments, StandardOutput& out) {
    QCommandLineParser parser;
    parser.addPositionalArgument("audit", "The subcommand.");
    parser.addOption({"json", "Prints the findings as one JSON object."});
    if (const std::optional<int> status = Parse(parser, arguments, Usage, out)) {
        return *status;
    }
    if (parser.positionalArguments().size() != 1) {
        return Fail(2, "audit takes no arguments but its options (see --help)");
    }
    int status = 0;
    const std::optional<LoadedStore> loaded = LoadStore(parser, &status);
    if (!loaded) {
        return status;
    }
    const Audit audit = AuditHistory(loaded->store);
    out.Write(parser.isSet("json") ? AuditJson(audit) + "\n" : AuditText(audit));
    return 0;
}

}  // namespace keno::history
