// The backtest command's figures as text and JSON.
#include "stats/BacktestReport.h"

#include <array>
#include <cmath>
#include <map>

#include "data/DrawDays.h"
#include "stats/Chance.h"
#include "stats/FigureText.h"
#include "stats/Payout.h"

namespace keno {

namespace {

// Joins the categories as match counts, a category of one count as that number and a pooled one as
// a range: categories 0-0, 1-1 and 2-5 come out as "0, 1, 2-5". ShapeText puts the result inside
// its brackets.
std::string Categories(const ChiSquareTest& test) {
    std::string text;
    for (const ChiSquareCategory& c : test.categories) {
        text += (text.empty() ? "" : ", ") + std::to_string(c.lowest) +
                (c.highest == c.lowest ? "" : "-" + std::to_string(c.highest));
    }
    return text;
}

// Only exactly 1 takes the singular, so zero reads "0 days".
std::string Days(int days) {
    return Grouped(days) + (days == 1 ? " day" : " days");
}

// "0.09", "0.17": one significant digit below 0.1, two decimals above.
std::string Shift(double value) {
    // At two decimals a shift of 0.004 would read 0.00, so small values keep one significant digit
    // instead. The branch looks at the unrounded value: 0.0999 still counts as below 0.1.
    return value < 0.1 ? SignificantText(value, 1) : FixedText(value, 2);
}

// The p-value and, when several were tested at once, the adjusted one.
std::string PWithAdjusted(double p, double adjusted, int tests, const std::string& exact) {
    // exact qualifies the unadjusted p, so it goes straight after it and before the adjusted one.
    // Callers pass it with its own leading comma, or empty.
    std::string text = PText(p) + exact;
    // For a strategy tested alone there is nothing to adjust for, and a second p would only repeat
    // the first.
    if (tests > 1) {
        text += "; adjusted for " + Grouped(tests) + " strategies, " + PText(adjusted);
    }
    return text;
}

// The wording follows f.verdict, which rests on the adjusted p. With several strategies the first
// p in the brackets can therefore be below the significance while the sentence still says there is
// no evidence.
std::string VerdictText(const MatchFigures& f) {
    const std::string exact = f.days < ExactDays ? ", exact over " + Days(f.days) : std::string();
    const std::string p = "(" + PWithAdjusted(f.pMean, f.pAdjusted, f.tests, exact) + ")";
    // There is no default case, so that compilers can warn when a new Verdict has no wording here.
    // None leaves the switch for the return below it.
    switch (f.verdict) {
        case Verdict::Better:
            return "better than chance " + p;
        case Verdict::Worse:
            return "worse than chance " + p;
        case Verdict::None:
            break;
    }
    return "no evidence of a difference " + p;
}

std::string ShapeText(const ChiSquareTest& test, int days) {
    // p is empty when the counts could not be split into at least two categories. This check must
    // stay ahead of the last return, which dereferences p. One day gets its own wording, as "all 1
    // day fall" would not read.
    if (!test.p) {
        return "shape of the counts: cannot be tested, " +
               std::string(days == 1 ? "the day falls" : "all " + Days(days) + " fall") +
               " in one category (matches " + Categories(test) + ")";
    }
    return "shape of the counts: chi-square " + FixedText(test.chi2, 2) + ", " +
           std::to_string(test.dof) + (test.dof == 1 ? " degree" : " degrees") +
           " of freedom (matches " + Categories(test) + "), " + PText(*test.p);
}

// The mean's power: the shift it would likely have seen, or why there is none to speak of.
std::string DetectableText(const StrategyRun& run) {
    const MatchFigures& f = run.figures;
    // Asked first, because a detectable shift means nothing when even the most extreme outcome
    // over these days stays at or above the significance.
    if (f.smallestP >= Significance) {
        return "too few days for any verdict; " + run.strategy.text + " needs at least " +
               Days(DaysForAnyVerdict(f.size));
    }
    // For K = 10 the fair mean is 200 / 70 = 2.857, which leaves 7.143. The largest shift
    // downwards is the fair mean itself, which is smaller because 20 / 70 is under a half, so the
    // upward one is the limit.
    const double largest = f.size - f.expectedMean;  // every day matching all
    // The mean can never exceed K, so a detectable shift of this size or more cannot occur and is
    // not quoted as a figure.
    if (f.detectable >= largest) {
        return "over " + Days(f.days) + " only a shift near the largest possible (" +
               Shift(largest) + " matches a day) could be detected";
    }
    // The 50 in the text is written out, not built from ExactDays, so the two have to be changed
    // together.
    return "a true shift of " + Shift(f.detectable) +
           " matches a day would be detected about 4 times in 5" +
           (f.days < ExactDays ? " (less often over fewer than 50 days, about 6 to 7 "
                                 "times in 10 with the exact test)"
                               : "");
}

// Appends three lines to the strategy's own: the amounts, the spread by luck and one verdict. A
// fourth follows when the return rests on rare prizes. tests only decides whether the adjusted p
// is shown.
void AddReturnLines(const PaytableFigures& pay, int size, int days, int tests,
                    std::vector<std::string>& lines) {
    lines.push_back("paytable: staked " + GroupedFixed(pay.staked, 0) + ", paid " +
                    GroupedFixed(pay.paid, 2) + ", return " + FixedText(pay.returned, 4) +
                    "; a fair draw returns " + FixedText(pay.expectedReturn, 4) + " on average");
    // A keno return is skewed: most runs fall short of the average and a rare prize lifts a
    // few far above it, so the spread is told by its quantiles.
    std::string luck = "return by luck: 90 % of fair runs over " + Days(days) + " return " +
                       FixedText(pay.q05, 4) + " to " + FixedText(pay.q95, 4) + " (5 %-95 %" +
                       (pay.exact ? "" : ", widened to bounds") + ")";
    // The limit lies a little above one half so that "most" is clearly true when it is written.
    if (pay.belowAverage >= 0.55) {
        luck += "; most return less than the average and a few far more";
    }
    lines.push_back(luck + "; standard deviation " + FixedText(pay.sd, 4));
    const std::string p =
        "(" +
        PWithAdjusted(pay.p, pay.pAdjusted, tests,
                      pay.exact ? ", two-sided, exact" : ", two-sided, an upper bound") +
        ")";
    const int direction = ReturnDirection(pay);
    // Checked before the direction: "no evidence" would suggest that the days could have shown a
    // difference.
    if (!ReturnVerdictPossible(pay)) {
        lines.push_back("too few days for any verdict on the return: no outcome over " +
                        Days(days) + " could give one");
    } else if (direction > 0) {
        // pAbove counts one side only, while the p after it is two-sided, so the two figures in
        // this line need not agree. The same holds for pBelow in the next branch.
        lines.push_back("ahead of fair draws: a return this high or higher comes in " +
                        PercentText(pay.pAbove) + " of fair runs " + p);
    } else if (direction < 0) {
        lines.push_back("behind fair draws: a return this low or lower comes in " +
                        PercentText(pay.pBelow) + " of fair runs " + p);
    } else {
        lines.push_back("no evidence that the return differs from fair draws' " + p);
    }
    // Independent of the branch taken above, so this line can follow any of the four verdicts.
    if (RestsOnRarePrizes(pay)) {
        const std::string prize = "catching " + std::to_string(pay.bestCatch) + " of " +
                                  std::to_string(size) + ", the best paying, is expected " +
                                  SignificantText(pay.bestCatchExpected, 2) + " times in " +
                                  Days(days);
        // With a verdict the exact p has weighed those prizes: saying they cannot be judged
        // would contradict it.
        lines.push_back(direction == 0 ? "the return rests on prizes too rare to judge: " + prize
                                       : "the return rests on rare prizes: " + prize +
                                             "; the p allows for them");
    }
}

// Takes its word from the same sign as the verdict in AddReturnLines, which keeps text and JSON in
// step.
const char* ReturnVerdictKey(const PaytableFigures& pay) {
    const int direction = ReturnDirection(pay);
    return direction > 0 ? "ahead" : direction < 0 ? "behind" : "none";
}

}  // namespace

// Gives one entry per run in the order of runs, so that entry i belongs to run i, as StrategyLines
// and StrategyJson assume. It is all or nothing: a single run that cannot be figured empties the
// whole result.
std::optional<std::vector<PaytableFigures>> FigurePaytables(const Paytable& paytable,
                                                            const std::vector<StrategyRun>& runs) {
    std::vector<PaytableFigures> pays;
    // The runs share their days: one fair total for each K.
    std::map<int, TotalPayout> fair;
    for (const StrategyRun& run : runs) {
        const int size = run.figures.size;
        // The range is tested before hasSpots is indexed, since a negative size would turn into a
        // huge index.
        if (size < 1 || size > MaxPickSize || !paytable.hasSpots[static_cast<std::size_t>(size)]) {
            return std::nullopt;
        }
        // hot:5, cold:5 and random:3 need two fair totals, not three. The key holds K alone, so a
        // run with another number of days would be given the total of the first run with its K.
        auto known = fair.find(size);
        if (known == fair.end()) {
            known = fair.emplace(size, FairTotal(paytable, size, run.figures.days)).first;
        }
        std::optional<PaytableFigures> pay =
            FigurePaytable(paytable, size, run.figures.matches, known->second);
        if (!pay) {
            return std::nullopt;
        }
        pays.push_back(*pay);
    }
    // The pointers are taken only once pays is complete, because a push_back that grows the vector
    // would leave earlier ones dangling.
    std::vector<PaytableFigures*> together;
    for (PaytableFigures& pay : pays) {
        together.push_back(&pay);
    }
    JudgeReturnsTogether(together);
    return pays;
}

// The first line is the strategy's text, which BacktestText uses as a heading over the rest. i
// must be below the number of runs, as it is not checked.
std::vector<std::string> StrategyLines(const BacktestResult& result, std::size_t i) {
    const StrategyRun& run = result.runs[i];
    const MatchFigures& f = run.figures;
    std::vector<std::string> lines{run.strategy.text};
    lines.push_back("draws played: " + Grouped(f.days) + ", " + IsoDateOfDraw(result.from) +
                    " .. " + IsoDateOfDraw(result.to));
    lines.push_back("matched    days   fair draw");
    // Both vectors hold K + 1 entries, since matching none counts too: K = 3 gives the rows 0 to
    // 3.
    for (int m = 0; m <= f.size; ++m) {
        const auto at = static_cast<std::size_t>(m);
        // The widths fit the heading: "matched" ends at column 7, "days" at 7 + 1 + 7 = 15 and
        // "fair draw" at 15 + 1 + 11 = 27. Change them together.
        lines.push_back(PadLeft(std::to_string(m), 7) + " " + PadLeft(Grouped(f.matches[at]), 7) +
                        " " + PadLeft(GroupedFixed(f.expected[at], 2), 11));
    }
    lines.push_back("mean matches: " + FixedText(f.mean, 4) + " a day, a fair draw " +
                    FixedText(f.expectedMean, 4) + "; z = " + FixedText(f.z, 2));
    lines.push_back(VerdictText(f));
    lines.push_back(DetectableText(run));
    lines.push_back(ShapeText(f.test, f.days));
    // pays is empty when no returns were figured, and the strategy then ends with its shape line.
    if (i < result.pays.size()) {
        AddReturnLines(result.pays[i], f.size, f.days, f.tests, lines);
    }
    return lines;
}

std::vector<std::string> ClosingLines(const BacktestResult& result) {
    std::vector<std::string> lines{
        "With fair draws no choice of numbers changes the odds. audit looks for signs that the "
        "stored draws are not fair ones (counts too uneven or too even, a number, a year or the "
        "last 365 draws apart, numbers back the next day, near and exact repeats, a pair drawn "
        "together); passing it does not show that they are fair."};
    const auto tests = static_cast<int>(result.runs.size());
    if (tests > 1) {
        // At most this share of fair histories shows at least one unadjusted p below the
        // significance: the tests' own sizes are no larger, and strategies on one history
        // that pick alike fall below together rather than one after another (Sidak).
        const double luck = 1.0 - std::pow(1.0 - Significance, tests);
        // Near 1 the two decimals would mislead: 0.997 would read 1.00, as if every fair history
        // showed a difference.
        const std::string share = luck < 0.95 ? "up to " + FixedText(luck, 2) : "nearly all";
        lines.push_back(Grouped(tests) + " strategies tested at once: unadjusted, " + share +
                        " of fair histories would show at least one 'difference' by luck; the "
                        "adjusted p allows for that.");
    }
    return lines;
}

// Strategies are set apart by a blank line, each with its first line flush and the others indented
// by two spaces. The closing lines come once, after a further blank line, because they concern the
// run as a whole.
std::string BacktestText(const BacktestResult& result) {
    std::string text;
    for (std::size_t i = 0; i < result.runs.size(); ++i) {
        const std::vector<std::string> lines = StrategyLines(result, i);
        text += i == 0 ? "" : "\n";
        for (std::size_t l = 0; l < lines.size(); ++l) {
            text += (l == 0 ? "" : "  ") + lines[l] + "\n";
        }
    }
    text += "\n";
    for (const std::string& line : ClosingLines(result)) {
        text += line + "\n";
    }
    return text;
}

// Builds one object without a line end, which BacktestJsonLines adds. A count's position in
// "matches" and "expected" is the number matched.
std::string StrategyJson(const BacktestResult& result, std::size_t i) {
    const StrategyRun& run = result.runs[i];
    const MatchFigures& f = run.figures;
    // The strategy's text was read as letters, digits, ':' and ',' only: nothing to escape.
    std::string json = "{\"strategy\":\"" + run.strategy.text + "\"";
    json += ",\"draws\":" + std::to_string(f.days) + ",\"matches\":[";
    for (std::size_t m = 0; m < f.matches.size(); ++m) {
        json += (m == 0 ? "" : ",") + std::to_string(f.matches[m]);
    }
    json += "],\"expected\":[";
    for (std::size_t m = 0; m < f.expected.size(); ++m) {
        json += (m == 0 ? "" : ",") + JsonNumber(f.expected[m]);
    }
    // "p" belongs to the chi-square test of the shape and is null when that could not be tested;
    // "p_mean" belongs to the mean and is always a number. "verdict_possible" is the reverse of
    // DetectableText's first check, and "days_needed" is written even when there were days enough.
    json += "],\"mean\":" + JsonNumber(f.mean) +
            ",\"expected_mean\":" + JsonNumber(f.expectedMean) + ",\"z\":" + JsonNumber(f.z) +
            ",\"chi2\":" + JsonNumber(f.test.chi2) + ",\"dof\":" + std::to_string(f.test.dof) +
            ",\"p\":" + (f.test.p ? JsonNumber(*f.test.p) : "null") +
            ",\"p_mean\":" + JsonNumber(f.pMean) + ",\"p_adjusted\":" + JsonNumber(f.pAdjusted) +
            ",\"verdict\":\"" + VerdictKey(f.verdict) + "\"" +
            ",\"detectable\":" + JsonNumber(f.detectable) +
            ",\"verdict_possible\":" + (f.smallestP < Significance ? "true" : "false") +
            ",\"days_needed\":" + std::to_string(DaysForAnyVerdict(f.size));
    // Without a paytable these keys are left out rather than set to null, so a reader has to test
    // for their presence. "return_verdict_possible" tells a "none" for lack of days from one where
    // a verdict could have been reached.
    if (i < result.pays.size()) {
        const PaytableFigures& pay = result.pays[i];
        json += ",\"staked\":" + JsonNumber(pay.staked) + ",\"paid\":" + JsonNumber(pay.paid) +
                ",\"return\":" + JsonNumber(pay.returned) +
                ",\"expected_return\":" + JsonNumber(pay.expectedReturn) +
                ",\"return_sd\":" + JsonNumber(pay.sd) + ",\"return_z\":" + JsonNumber(pay.z) +
                ",\"return_p\":" + JsonNumber(pay.p) +
                ",\"return_p_adjusted\":" + JsonNumber(pay.pAdjusted) +
                ",\"return_p_below\":" + JsonNumber(pay.pBelow) +
                ",\"return_p_above\":" + JsonNumber(pay.pAbove) +
                ",\"return_q05\":" + JsonNumber(pay.q05) +
                ",\"return_q95\":" + JsonNumber(pay.q95) +
                ",\"return_exact\":" + (pay.exact ? "true" : "false") + ",\"return_verdict\":\"" +
                ReturnVerdictKey(pay) + "\"" +
                ",\"return_verdict_possible\":" + (ReturnVerdictPossible(pay) ? "true" : "false");
    }
    return json + "}";
}

// Writes one object a line, each ended by a line break, with no array around them, so no runs give
// an empty string. The advice of ClosingLines appears in the text form only.
std::string BacktestJsonLines(const BacktestResult& result) {
    std::string json;
    for (std::size_t i = 0; i < result.runs.size(); ++i) {
        json += StrategyJson(result, i) + "\n";
    }
    return json;
}

}  // namespace keno
