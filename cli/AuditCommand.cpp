#include <array>
#include <cstdio>

#include "cli/FigureText.h"
#include "cli/HistoryCommands.h"
#include "data/DrawDays.h"
#include "stats/Audit.h"

namespace keno::history {

namespace {

const char* const Usage =
    "Usage: tarlowen-keno audit [--json] [--data FILE]\n"
    "Checks whether the stored history looks like fair draws, so that a typing or import\n"
    "error shows: each number's count against n * 20 / 70 (a chi-square test over all\n"
    "draws and over each calendar year with at least 182 draws), the numbers furthest from\n"
    "their expected count, draws that repeat an earlier draw exactly, and draws stored out\n"
    "of ascending order.";

std::string Date(int draw) {
    return "\"" + IsoDateOfDraw(draw) + "\"";
}

std::string Json(const Audit& audit) {
    std::string json = "{\"draws\":" + std::to_string(audit.all.draws) +
                       ",\"chi2\":" + JsonNumber(audit.all.chi2) +
                       ",\"dof\":" + std::to_string(audit.all.dof) +
                       ",\"p\":" + JsonNumber(audit.all.p);
    json += ",\"years\":[";
    for (std::size_t i = 0; i < audit.years.size(); ++i) {
        const AuditYear& y = audit.years[i];
        json += std::string(i == 0 ? "" : ",") + "{\"year\":" + std::to_string(y.year) +
                ",\"draws\":" + std::to_string(y.test.draws) +
                ",\"chi2\":" + JsonNumber(y.test.chi2) + ",\"p\":" + JsonNumber(y.test.p) + "}";
    }
    json += "],\"furthest\":[";
    for (std::size_t i = 0; i < audit.furthest.size(); ++i) {
        const AuditNumber& n = audit.furthest[i];
        json += std::string(i == 0 ? "" : ",") + "{\"number\":" + std::to_string(n.number) +
                ",\"count\":" + std::to_string(n.count) +
                ",\"expected\":" + JsonNumber(n.expected) + "}";
    }
    json += "],\"repeats\":[";
    for (std::size_t i = 0; i < audit.repeats.size(); ++i) {
        const AuditRepeat& r = audit.repeats[i];
        json += std::string(i == 0 ? "" : ",") + "{\"draw\":" + std::to_string(r.draw) +
                ",\"date\":" + Date(r.draw) + ",\"earlier_draw\":" + std::to_string(r.earlier) +
                ",\"earlier_date\":" + Date(r.earlier) + "}";
    }
    json += "],\"unsorted\":[";
    for (std::size_t i = 0; i < audit.unsorted.size(); ++i) {
        json += std::string(i == 0 ? "" : ",") + "{\"draw\":" + std::to_string(audit.unsorted[i]) +
                ",\"date\":" + Date(audit.unsorted[i]) + "}";
    }
    return json + "]}\n";
}

std::string TestText(const CountTest& test) {
    return "chi-square " + Formatted("%.2f", test.chi2) + ", " + std::to_string(test.dof) +
           " degrees of freedom, p = " + Formatted("%.2g", test.p);
}

std::string Text(const Audit& audit) {
    const int draws = audit.all.draws;
    std::string text = "draws: " + std::to_string(draws) + ", " + IsoDateOfDraw(0) + " .. " +
                       IsoDateOfDraw(draws - 1) + "\n";
    text += "counts against " + Formatted("%.2f", draws * 2.0 / 7) +
            " each: " + TestText(audit.all) + "\n";
    const std::string p = " (p = " + Formatted("%.2g", audit.all.p) + ")";
    text += audit.all.p < Significance
                ? "the counts differ from fair draws" + p + ": look for a typing or import error\n"
                : "the counts are no different from fair draws" + p + "\n";
    if (audit.years.empty()) {
        text += "by year: no calendar year holds 182 draws\n";
    } else {
        text += "by year:\n";
    }
    for (const AuditYear& y : audit.years) {
        text += "  " + std::to_string(y.year) + ": " + std::to_string(y.test.draws) + " draws, " +
                TestText(y.test) + "\n";
    }
    text += "furthest from the expected count (number: count):";
    for (std::size_t i = 0; i < audit.furthest.size(); ++i) {
        const AuditNumber& n = audit.furthest[i];
        text += std::string(i == 0 ? " " : ", ") + std::to_string(n.number) + ": " +
                std::to_string(n.count);
    }
    text += "\n";
    if (audit.repeats.empty()) {
        text += "repeats of an earlier draw: none\n";
    } else {
        text += "repeats of an earlier draw (almost certainly an error): " +
                std::to_string(audit.repeats.size()) + "\n";
    }
    for (const AuditRepeat& r : audit.repeats) {
        text += "  draw " + std::to_string(r.draw) + " (" + IsoDateOfDraw(r.draw) +
                ") holds the numbers of draw " + std::to_string(r.earlier) + " (" +
                IsoDateOfDraw(r.earlier) + ")\n";
    }
    if (audit.unsorted.empty()) {
        text += "stored out of ascending order: none\n";
    } else {
        text +=
            "stored out of ascending order (harmless): " + std::to_string(audit.unsorted.size()) +
            "\n";
    }
    for (const int draw : audit.unsorted) {
        text += "  draw " + std::to_string(draw) + " (" + IsoDateOfDraw(draw) + ")\n";
    }
    return text;
}

}  // namespace

int RunAudit(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument("audit", "The subcommand.");
    parser.addOption({"json", "Prints the findings as one JSON object."});
    if (const std::optional<int> status = Parse(parser, arguments, Usage)) {
        return *status;
    }
    if (parser.positionalArguments().size() != 1) {
        return Fail(2, "audit takes no arguments but its options (see --help)");
    }
    int status = 0;
    const std::optional<LoadedStore> loaded = LoadStore(parser, false, &status);
    if (!loaded) {
        return status;
    }
    const Audit audit = AuditHistory(loaded->store);
    const std::string out = parser.isSet("json") ? Json(audit) : Text(audit);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace keno::history
