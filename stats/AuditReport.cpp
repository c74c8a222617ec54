// The audit command's figures as text and JSON.
#include "stats/AuditReport.h"

#include "data/DrawDays.h"
#include "stats/Chance.h"
#include "stats/FigureText.h"

namespace keno {

namespace {

std::string Date(int draw) {
    return "\"" + IsoDateOfDraw(draw) + "\"";
}

std::string TestText(const CountTest& test) {
    return "chi-square " + FixedText(test.chi2, 2) + ", " + std::to_string(test.dof) +
           " degrees of freedom, " + PText(test.p);
}

}  // namespace

std::vector<std::string> AuditLines(const Audit& audit) {
    const int draws = audit.all.draws;
    std::vector<std::string> lines;
    lines.push_back("draws: " + std::to_string(draws) + ", " + IsoDateOfDraw(0) + " .. " +
                    IsoDateOfDraw(draws - 1));
    lines.push_back("counts against " + FixedText(audit.all.expected, 2) +
                    " each: " + TestText(audit.all));
    const std::string p = " (" + PText(audit.all.p) + ")";
    lines.push_back(audit.all.p < Significance ? "the counts differ from fair draws" + p +
                                                     ": look for a typing or import error"
                                               : "the counts are no different from fair draws" + p);
    const std::size_t years = audit.years.size();
    if (years == 0) {
        lines.emplace_back("by year: no calendar year holds 182 draws");
    } else if (years == 1) {
        lines.emplace_back("by year:");
    } else {
        lines.push_back("by year (the adjusted p allows for the " + std::to_string(years) +
                        " years tested at once; a year is flagged only when it is below 0.05):");
    }
    for (const AuditYear& y : audit.years) {
        std::string line = "  " + std::to_string(y.year) + ": " + std::to_string(y.test.draws) +
                           " draws, " + TestText(y.test);
        if (years > 1) {
            line += ", adjusted " + PText(y.pAdjusted);
        }
        if (y.pAdjusted < Significance) {
            line += ": differs from fair draws, look for a typing or import error";
        }
        lines.push_back(line);
    }
    std::string furthest = "furthest from the expected count (number: count):";
    for (std::size_t i = 0; i < audit.furthest.size(); ++i) {
        const AuditNumber& n = audit.furthest[i];
        furthest += std::string(i == 0 ? " " : ", ") + std::to_string(n.number) + ": " +
                    std::to_string(n.count);
    }
    lines.push_back(furthest);
    lines.push_back(audit.repeats.empty()
                        ? std::string("repeats of an earlier draw: none")
                        : "repeats of an earlier draw (almost certainly an error): " +
                              std::to_string(audit.repeats.size()));
    for (const AuditRepeat& r : audit.repeats) {
        lines.push_back("  draw " + std::to_string(r.draw) + " (" + IsoDateOfDraw(r.draw) +
                        ") holds the numbers of draw " + std::to_string(r.earlier) + " (" +
                        IsoDateOfDraw(r.earlier) + ")");
    }
    lines.push_back(audit.unsorted.empty() ? std::string("stored out of ascending order: none")
                                           : "stored out of ascending order (harmless): " +
                                                 std::to_string(audit.unsorted.size()));
    for (const int draw : audit.unsorted) {
        lines.push_back("  draw " + std::to_string(draw) + " (" + IsoDateOfDraw(draw) + ")");
    }
    return lines;
}

std::string AuditText(const Audit& audit) {
    std::string text;
    for (const std::string& line : AuditLines(audit)) {
        text += line + "\n";
    }
    return text;
}

std::string AuditJson(const Audit& audit) {
    std::string json = "{\"draws\":" + std::to_string(audit.all.draws) +
                       ",\"chi2\":" + JsonNumber(audit.all.chi2) +
                       ",\"dof\":" + std::to_string(audit.all.dof) +
                       ",\"p\":" + JsonNumber(audit.all.p);
    json += ",\"years\":[";
    for (std::size_t i = 0; i < audit.years.size(); ++i) {
        const AuditYear& y = audit.years[i];
        json += std::string(i == 0 ? "" : ",") + "{\"year\":" + std::to_string(y.year) +
                ",\"draws\":" + std::to_string(y.test.draws) +
                ",\"chi2\":" + JsonNumber(y.test.chi2) + ",\"p\":" + JsonNumber(y.test.p) +
                ",\"p_adjusted\":" + JsonNumber(y.pAdjusted) + "}";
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
    return json + "]}";
}

}  // namespace keno
