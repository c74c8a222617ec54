// The audit subcommand: reads its options, audits the stored history and prints the report.

#include "cli/HistoryCommands.h"
#include "stats/Audit.h"
#include "stats/AuditReport.h"

namespace keno::history {

namespace {

// Prints an audit of the stored draws. RunAudit settles the options first, then loads the store,
// hands it to AuditHistory and turns the one resulting Audit into JSON or text, so both forms rest
// on the same findings. What the audit finds does not change the exit status: a finished report
// returns 0.
const char* const Usage =
    "Usage: tarlowen-keno audit [--json] [--data FILE]\n"
    "Looks for signs that the stored history is not fair draws, so that a typing or import\n"
    "error shows, as one family of tests adjusted together (Holm): the counts of the 70\n"
    "numbers too uneven or too even, the number furthest from its count, both over all\n"
    "draws, each calendar year of 91 draws or more and the last 365 draws; the numbers each\n"
    "draw shares with the day before; pairs of draws sharing 14 or more numbers; exact\n"
    "repeats; and the pair of numbers drawn together furthest from its count. A test is\n"
    "flagged when its adjusted p is below 0.05, which fair draws give in at most 1 audit in\n"
    "20; passing does not show the draws are fair. Also lists the numbers furthest from their\n"
    "count, the repeats and the draws stored out of ascending order.";

}  // namespace

int RunAudit(const QStringList& arguments, StandardOutput& out) {
    QCommandLineParser parser;
    parser.addPositionalArgument("audit", "The subcommand.");
    parser.addOption({"json", "Prints the findings as one JSON object."});
    if (const std::optional<int> status = Parse(parser, arguments, Usage, out)) {
        return *status;
    }
    // The subcommand's own name counts as a positional argument, so 1 means that nothing else was
    // given.
    if (parser.positionalArguments().size() != 1) {
        return Fail(2, "audit takes no arguments but its options (see --help)");
    }
    int status = 0;
    // On failure LoadStore leaves the exit status to return in status.
    const std::optional<LoadedStore> loaded = LoadStore(parser, &status);
    if (!loaded) {
        return status;
    }
    const Audit audit = AuditHistory(loaded->store);
    // The JSON gets its closing line break here, while the text is written as it comes.
    out.Write(parser.isSet("json") ? AuditJson(audit) + "\n" : AuditText(audit));
    return 0;
}

}  // namespace keno::history
