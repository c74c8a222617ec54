// The audit command's figures as text and JSON.
#include "stats/AuditReport.h"

#include <cmath>

#include "data/DrawDays.h"
#include "stats/Chance.h"
#include "stats/FigureText.h"

namespace keno {

namespace {

// The check keeps its counts as doubles, so they are rounded back to whole numbers before they are
// grouped as integers.
std::string Whole(double value) {
    return Grouped(static_cast<long long>(std::llround(value)));
}

// An expected count: two decimals, or two significant digits when it is small.
std::string Expected(double value) {
    // At two decimals a small expected count would lose its meaning: 0.0042 would read 0.00. From
    // 0.1 upwards two decimals show at least two digits that count, as in 104.29.
    return value < 0.1 ? SignificantText(value, 2) : GroupedFixed(value, 2);
}

// Names the family-adjusted p so that it can't be taken for the test's own p, which AuditTestLine
// prints just before it.
std::string Adjusted(const AuditCheck& check) {
    return "adjusted " + PText(check.pAdjusted);
}

// The observed count is whole but the expected one seldom is: over 365 draws a number is due 365 *
// 20 / 70 = 104.29 times, so the two are formatted differently.
std::string CountAgainst(const AuditCheck& check, const char* unit) {
    return Whole(check.observed) + " " + unit + " against " + Expected(check.expected);
}

}  // namespace

std::string AuditTestTitle(const AuditCheck& check) {
    // Each kind returns from its own case and there is no default, so a compiler that warns about
    // unhandled enumerators can point here when a kind is added. The key in name serves only for a
    // value outside the list.
    switch (check.kind) {
        case AuditKind::Counts:
            return "counts " + check.scope;
        case AuditKind::Number:
            return "number " + std::to_string(check.number) + " " + check.scope;
        case AuditKind::Overlap:
            return "numbers shared with the day before";
        case AuditKind::NearRepeats:
            // The 14 is written out in this file's texts and has to be changed along with
            // NearRepeatShared.
            return "near repeats (14 or more numbers shared)";
        case AuditKind::Repeats:
            return "exact repeats";
        case AuditKind::Pairs:
            return "numbers " + std::to_string(check.number) + " and " +
                   std::to_string(check.partner) + " drawn together";
    }
    return check.name;
}

// AuditJson puts this text between quotes without escaping it, so a double quote, a backslash or a
// line break in any of these strings, or in scope, would make the JSON invalid.
std::string AuditTestWhat(const AuditCheck& check) {
    switch (check.kind) {
        case AuditKind::Counts:
            return "the counts of the 70 numbers " + check.scope +
                   " against n * 20 / 70: chi-square, 69 degrees of freedom, both tails (too "
                   "uneven or too even)";
        case AuditKind::Number:
            // Picking the furthest of 70 numbers gives chance 70 tries, hence the factor: a single
            // number's p of 0.0005 counts as 0.035.
            return "the number furthest from its expected count " + check.scope +
                   ": its exact binomial p, two-sided, times the 70 numbers";
        case AuditKind::Overlap:
            // Of the 20 numbers drawn the day before, each comes again with chance 20 / 70, which
            // gives 20 * 20 / 70 = 40/7, about 5.71.
            return "the numbers each draw shares with the one before against the 40/7 a fair "
                   "draw shares (hypergeometric): exact below 50 draws, else normal with a "
                   "continuity correction, two-sided";
        case AuditKind::NearRepeats:
            return "pairs of draws sharing 14 or more numbers against the count fair draws "
                   "give: Poisson, too many";
        case AuditKind::Repeats:
            return "draws that repeat an earlier draw exactly against the count fair draws "
                   "give: Poisson, too many";
        case AuditKind::Pairs:
            // 70 numbers form 70 * 69 / 2 = 2,415 pairs, and the furthest pair's p is multiplied
            // by that many tries.
            return "the pair of numbers drawn together furthest from its expected count: its "
                   "exact binomial p, two-sided, times the 2,415 pairs";
    }
    return {};
}

std::string AuditTestLine(const AuditCheck& check) {
    std::string line;
    // The cases break instead of returning because the adjusted p and the flag are added once,
    // after the switch. Each case therefore ends on its own p or on what that p allows for.
    switch (check.kind) {
        case AuditKind::Counts:
            line = "counts " + check.scope + " (too uneven or too even): chi-square " +
                   FixedText(check.statistic, 2) + ", 69 degrees of freedom, " + PText(check.p);
            break;
        case AuditKind::Number:
            line = "the number furthest from its count " + check.scope + ": " +
                   std::to_string(check.number) + ", drawn " + CountAgainst(check, "times") +
                   " (z = " + FixedText(check.statistic, 2) + "), " + PText(check.p) +
                   " allowing for 70 numbers";
            break;
        case AuditKind::Overlap:
            // Four decimals, because small shifts matter here: one day's overlap has a standard
            // deviation of about 1.72, so the mean over 10,000 days varies by only about 0.017
            // around 5.7143.
            line = "numbers shared with the day before: " + FixedText(check.observed, 4) +
                   " a day against " + FixedText(check.expected, 4) +
                   " (z = " + FixedText(check.statistic, 2) + "), " + PText(check.p);
            break;
        case AuditKind::NearRepeats:
            // No z is shown for the two repeat tests: their statistic is the count of pairs
            // itself, which already appears as the observed figure.
            line = "pairs of draws sharing 14 or more numbers: " + Whole(check.observed) +
                   " against " + Expected(check.expected) + " expected, " + PText(check.p);
            break;
        case AuditKind::Repeats:
            line = "exact repeats of an earlier draw: " + Whole(check.observed) + " against " +
                   Expected(check.expected) + " expected, " + PText(check.p);
            break;
        case AuditKind::Pairs:
            line =
                "the pair drawn together furthest from its count: " + std::to_string(check.number) +
                " and " + std::to_string(check.partner) + ", " + CountAgainst(check, "times") +
                " (z = " + FixedText(check.statistic, 2) + "), " + PText(check.p) +
                " allowing for 2,415 pairs";
            break;
    }
    // The flag is read from the check and not worked out again from the adjusted p, so the text,
    // the verdict and the JSON agree.
    return line + ", " + Adjusted(check) + (check.flagged ? ": flagged" : "");
}

std::string AuditTestMeaning(const AuditCheck& check) {
    // A direction of 0 would take the same wording as -1, so the text holds only for a flagged
    // test. AuditLines calls this for no others.
    const bool more = check.direction > 0;
    std::string meaning;
    switch (check.kind) {
        case AuditKind::Counts:
            meaning = more ? "too uneven: some numbers were drawn far more often and others far "
                             "less than fair draws allow; look for a typing or import error, "
                             "such as one number keyed in place of another, or draws of "
                             "another game"
                           : "too even: the numbers were drawn more evenly than fair draws "
                             "manage; draws like these were balanced or made up, not drawn";
            break;
        case AuditKind::Number:
            meaning = std::string("drawn ") + CountAgainst(check, "times") +
                      (more ? "; look for it keyed in place of another number, or added to "
                              "draws by an import error"
                            : "; look for it lost from draws, or another number keyed in its "
                              "place");
            break;
        case AuditKind::Overlap:
            meaning = more ? "more than fair draws share; look for draws copied in part from "
                             "the day before"
                           : "fewer than fair draws share; draws that avoid the day before's "
                             "numbers are not fair draws";
            break;
        case AuditKind::NearRepeats:
            // Near repeats and exact repeats are tested for too many only, so neither has a
            // wording for too few.
            meaning = Whole(check.observed) + " pairs of draws against " +
                      Expected(check.expected) +
                      "; look for draws copied in part from earlier ones, or days entered "
                      "twice with a few numbers changed";
            break;
        case AuditKind::Repeats:
            meaning = Whole(check.observed) +
                      (check.observed == 1 ? " draw repeats" : " draws repeat") +
                      " an earlier one exactly (listed below); almost certainly days entered "
                      "twice";
            break;
        case AuditKind::Pairs:
            meaning = CountAgainst(check, "times") +
                      (more ? "; look for draws copied from one another, or one of them keyed "
                              "with the other"
                            : "; drawn together less often than fair draws allow");
            break;
    }
    // Holm's method bounds the chance of any false flag in the whole family, so an adjusted p can
    // be read as a share of audits: 0.01 means that at most 1% of audits of fair draws hold a test
    // this strong. Below 1e-4, which is 1 in 10,000, a fixed phrase replaces the percentage.
    return AuditTestTitle(check) + ": " + meaning + " (adjusted " + PText(check.pAdjusted) +
           ": fair draws flag a test this strongly in " +
           (check.pAdjusted < 1e-4 ? "fewer than 1 audit in 10,000"
                                   : "at most " + PercentText(check.pAdjusted) + " of audits") +
           ")";
}

// The 0.05 and the 1 in 20 are fixed text for Significance and must follow it if it changes. The
// closing colon leads into the test lines that AuditLines puts next.
std::string AuditFamilyLine(const Audit& audit) {
    return std::to_string(audit.tests.size()) +
           " tests at once, adjusted together by Holm's method; a test is flagged only when its "
           "adjusted p is below 0.05, so fair draws get any flag in at most 1 audit in 20:";
}

std::string AuditVerdictLine(const Audit& audit) {
    // audit.flagged only tells whether there is a flag; the verdict needs the number of them.
    int flagged = 0;
    for (const AuditCheck& check : audit.tests) {
        flagged += check.flagged ? 1 : 0;
    }
    if (flagged == 0) {
        return "no test flagged: no evidence that the draws differ from fair draws in these "
               "ways; passing does not show that they are fair draws";
    }
    // This verdict ends in a colon because the meanings of the flagged tests follow it; the one
    // without flags ends the matter and has none.
    return "flagged: " + std::to_string(flagged) + " of " + std::to_string(audit.tests.size()) +
           (flagged == 1 ? " test, unusual for fair draws:"
                         : " tests, each unusual for fair draws:");
}

std::vector<std::string> AuditLines(const Audit& audit) {
    const int draws = audit.all.draws;
    std::vector<std::string> lines;
    // Draws are numbered from 0, so the last of 100 draws is draw 99.
    lines.push_back("draws: " + Grouped(draws) + ", " + IsoDateOfDraw(0) + " .. " +
                    IsoDateOfDraw(draws - 1));
    lines.push_back(AuditFamilyLine(audit));
    for (const AuditCheck& check : audit.tests) {
        lines.push_back("  " + AuditTestLine(check));
    }
    lines.push_back(AuditVerdictLine(audit));
    // A second pass over the tests, so that all their figures come first, then the verdict, then
    // the explanations of the flagged ones.
    for (const AuditCheck& check : audit.tests) {
        if (check.flagged) {
            lines.push_back("  " + AuditTestMeaning(check));
        }
    }
    // One expected count serves all the numbers listed, since over the same draws each number is
    // due n * 20 / 70 times.
    std::string furthest =
        "furthest from the expected count of " + Expected(audit.all.expected) + " (number: count):";
    for (std::size_t i = 0; i < audit.furthest.size(); ++i) {
        const AuditNumber& n = audit.furthest[i];
        furthest +=
            std::string(i == 0 ? " " : ", ") + std::to_string(n.number) + ": " + Grouped(n.count);
    }
    lines.push_back(furthest);
    lines.push_back(audit.repeats.empty()
                        ? std::string("repeats of an earlier draw: none")
                        : "repeats of an earlier draw (almost certainly an error): " +
                              Grouped(static_cast<long long>(audit.repeats.size())));
    // Each repeat refers to the first draw with its numbers, not to the latest: if draws 5, 9 and
    // 12 are the same, the lines pair 9 with 5 and 12 with 5.
    for (const AuditRepeat& r : audit.repeats) {
        lines.push_back("  draw " + std::to_string(r.draw) + " (" + IsoDateOfDraw(r.draw) +
                        ") holds the numbers of draw " + std::to_string(r.earlier) + " (" +
                        IsoDateOfDraw(r.earlier) + ")");
    }
    lines.push_back(audit.unsorted.empty()
                        ? std::string("stored out of ascending order: none")
                        : "stored out of ascending order (harmless): " +
                              Grouped(static_cast<long long>(audit.unsorted.size())));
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
    // Counts are written with std::to_string and not Grouped, because a JSON number allows no
    // group separators.
    std::string json = "{\"draws\":" + std::to_string(audit.all.draws) +
                       ",\"chi2\":" + JsonNumber(audit.all.chi2) +
                       ",\"dof\":" + std::to_string(audit.all.dof) +
                       ",\"p\":" + JsonNumber(audit.all.p);
    // A year's p_adjusted is adjusted across the listed years only, so it can differ from that of
    // the same year's counts test under "tests", which is adjusted across the whole family.
    json += ",\"years\":[";
    for (std::size_t i = 0; i < audit.years.size(); ++i) {
        const AuditYear& y = audit.years[i];
        // The comma goes before each entry but the first, so no comma trails and an empty list
        // comes out as [].
        json += std::string(i == 0 ? "" : ",") + "{\"year\":" + std::to_string(y.year) +
                ",\"draws\":" + std::to_string(y.test.draws) +
                ",\"chi2\":" + JsonNumber(y.test.chi2) + ",\"p\":" + JsonNumber(y.test.p) +
                ",\"p_adjusted\":" + JsonNumber(y.pAdjusted) + "}";
    }
    // This literal closes the years and opens the next array, as the later ones do for theirs.
    // Moving or removing a section means mending the brackets on both sides of it.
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
        // The dates are inserted without quotes being added here, unlike the names of the tests.
        json += std::string(i == 0 ? "" : ",") + "{\"draw\":" + std::to_string(r.draw) +
                ",\"date\":" + JsonDate(r.draw) + ",\"earlier_draw\":" + std::to_string(r.earlier) +
                ",\"earlier_date\":" + JsonDate(r.earlier) + "}";
    }
    json += "],\"unsorted\":[";
    for (std::size_t i = 0; i < audit.unsorted.size(); ++i) {
        json += std::string(i == 0 ? "" : ",") + "{\"draw\":" + std::to_string(audit.unsorted[i]) +
                ",\"date\":" + JsonDate(audit.unsorted[i]) + "}";
    }
    json += "],\"tests\":[";
    for (std::size_t i = 0; i < audit.tests.size(); ++i) {
        const AuditCheck& t = audit.tests[i];
        // The names and texts are the program's own: nothing to escape.
        json += std::string(i == 0 ? "" : ",") + "{\"name\":\"" + t.name + "\",\"what\":\"" +
                AuditTestWhat(t) + "\",\"statistic\":" + JsonNumber(t.statistic) +
                ",\"p\":" + JsonNumber(t.p) + ",\"p_adjusted\":" + JsonNumber(t.pAdjusted) +
                ",\"flagged\":" + (t.flagged ? "true" : "false") +
                ",\"draws\":" + std::to_string(t.draws) +
                ",\"observed\":" + JsonNumber(t.observed) +
                ",\"expected\":" + JsonNumber(t.expected);
        // Only these two kinds single out numbers, so the others get no such key: one value under
        // "number", or a two-element array under "numbers" for a pair.
        if (t.kind == AuditKind::Number) {
            json += ",\"number\":" + std::to_string(t.number);
        } else if (t.kind == AuditKind::Pairs) {
            json +=
                ",\"numbers\":[" + std::to_string(t.number) + "," + std::to_string(t.partner) + "]";
        }
        // The object is closed only here, after the keys that depend on the kind.
        json += "}";
    }
    // Closes the tests and then the whole object; "flagged" here is the audit's overall result,
    // and "family" is the number of tests adjusted together.
    return json + "],\"flagged\":" + (audit.flagged ? "true" : "false") +
           ",\"family\":" + std::to_string(audit.tests.size()) + "}";
}

}  // namespace keno
