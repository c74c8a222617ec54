// The backtest command's figures as text and JSON.
#include "stats/BacktestReport.h"

#include <array>
#include <cmath>

#include "data/DrawDays.h"
#include "stats/Chance.h"
#include "stats/FigureText.h"

namespace keno {

namespace {

std::string Categories(const ChiSquareTest& test) {
    std::string text;
    for (const ChiSquareCategory& c : test.categories) {
        text += (text.empty() ? "" : ", ") + std::to_string(c.lowest) +
                (c.highest == c.lowest ? "" : "-" + std::to_string(c.highest));
    }
    return text;
}

std::string Days(int days) {
    return Grouped(days) + (days == 1 ? " day" : " days");
}

// "0.09", "0.17": one significant digit below 0.1, two decimals above.
std::string Shift(double value) {
    return value < 0.1 ? SignificantText(value, 1) : FixedText(value, 2);
}

// The p-value and, when several were tested at once, the adjusted one.
std::string PWithAdjusted(double p, double adjusted, int tests, const std::string& exact) {
    std::string text = PText(p) + exact;
    if (tests > 1) {
        text += "; adjusted for " + std::to_string(tests) + " strategies, " + PText(adjusted);
    }
    return text;
}

std::string VerdictText(const MatchFigures& f) {
    const std::string exact = f.days < ExactDays ? ", exact over " + Days(f.days) : std::string();
    const std::string p = "(" + PWithAdjusted(f.pMean, f.pAdjusted, f.tests, exact) + ")";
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
    if (!test.p) {
        return "shape of the counts: cannot be tested, " +
               std::string(days == 1 ? "the day falls" : "all " + Days(days) + " fall") +
               " in one category (matches " + Categories(test) + ")";
    }
    return "shape of the counts: chi-square " + FixedText(test.chi2, 2) + ", " +
           std::to_string(test.dof) + (test.dof == 1 ? " degree" : " degrees") +
           " of freedom (matches " + Categories(test) + "), " + PText(*test.p);
}

void AddReturnLines(const PaytableFigures& pay, int size, int days, int tests,
                    std::vector<std::string>& lines) {
    lines.push_back("paytable: staked " + FixedText(pay.staked, 0) + ", paid " +
                    FixedText(pay.paid, 2) + ", return " + FixedText(pay.returned, 4) +
                    "; a fair draw returns " + FixedText(pay.expectedReturn, 4) + " on average");
    const int direction = ReturnDirection(pay);
    const char* words = direction > 0   ? "ahead of the paytable's expected return"
                        : direction < 0 ? "behind the paytable's expected return"
                                        : "no evidence against the paytable's expected return";
    lines.push_back("return by luck: a fair draw's return over " + Days(days) +
                    " has a standard deviation of " + FixedText(pay.sd, 4));
    lines.push_back(std::string(words) + " (z = " + FixedText(pay.z, 2) + ", " +
                    PWithAdjusted(pay.p, pay.pAdjusted, tests, "") + ")");
    if (RestsOnRarePrizes(pay)) {
        lines.push_back("the return rests on prizes too rare to judge: catching " +
                        std::to_string(pay.bestCatch) + " of " + std::to_string(size) +
                        ", the best paying, is expected " +
                        SignificantText(pay.bestCatchExpected, 2) + " times in " + Days(days));
    }
}

}  // namespace

std::optional<std::vector<PaytableFigures>> FigurePaytables(const Paytable& paytable,
                                                            const std::vector<StrategyRun>& runs) {
    std::vector<PaytableFigures> pays;
    for (const StrategyRun& run : runs) {
        std::optional<PaytableFigures> pay =
            FigurePaytable(paytable, run.figures.size, run.figures.matches);
        if (!pay) {
            return std::nullopt;
        }
        pays.push_back(*pay);
    }
    std::vector<PaytableFigures*> together;
    for (PaytableFigures& pay : pays) {
        together.push_back(&pay);
    }
    JudgeReturnsTogether(together);
    return pays;
}

std::vector<std::string> StrategyLines(const BacktestResult& result, std::size_t i) {
    const StrategyRun& run = result.runs[i];
    const MatchFigures& f = run.figures;
    std::vector<std::string> lines{run.strategy.text};
    lines.push_back("draws played: " + std::to_string(f.days) + ", " + IsoDateOfDraw(result.from) +
                    " .. " + IsoDateOfDraw(result.to));
    lines.push_back("matched    days   fair draw");
    for (int m = 0; m <= f.size; ++m) {
        const auto at = static_cast<std::size_t>(m);
        lines.push_back(PadLeft(std::to_string(m), 7) + " " +
                        PadLeft(std::to_string(f.matches[at]), 7) + " " +
                        PadLeft(FixedText(f.expected[at], 2), 11));
    }
    lines.push_back("mean matches: " + FixedText(f.mean, 4) + " a day, a fair draw " +
                    FixedText(f.expectedMean, 4) + "; z = " + FixedText(f.z, 2));
    lines.push_back(VerdictText(f));
    lines.push_back(Days(f.days) + " would likely show a shift of " + Shift(f.detectable) +
                    " matches a day");
    lines.push_back(ShapeText(f.test, f.days));
    if (i < result.pays.size()) {
        AddReturnLines(result.pays[i], f.size, f.days, f.tests, lines);
    }
    return lines;
}

std::vector<std::string> ClosingLines(const BacktestResult& result) {
    std::vector<std::string> lines{
        "With fair draws no choice of numbers changes the odds; audit tests whether the draws "
        "are fair."};
    const auto tests = static_cast<int>(result.runs.size());
    if (tests > 1) {
        // The chance that at least one of that many independent tests falls below the
        // unadjusted significance by luck.
        const double luck = 1.0 - std::pow(1.0 - Significance, tests);
        const std::string share = luck < 0.95 ? "about " + SignificantText(luck, 1) : "nearly all";
        lines.push_back(std::to_string(tests) + " strategies tested at once: unadjusted, " + share +
                        " of fair histories would show one 'difference' by luck; the adjusted "
                        "p allows for that.");
    }
    return lines;
}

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
    json += "],\"mean\":" + JsonNumber(f.mean) +
            ",\"expected_mean\":" + JsonNumber(f.expectedMean) + ",\"z\":" + JsonNumber(f.z) +
            ",\"chi2\":" + JsonNumber(f.test.chi2) + ",\"dof\":" + std::to_string(f.test.dof) +
            ",\"p\":" + (f.test.p ? JsonNumber(*f.test.p) : "null") +
            ",\"p_mean\":" + JsonNumber(f.pMean) + ",\"p_adjusted\":" + JsonNumber(f.pAdjusted) +
            ",\"verdict\":\"" + VerdictKey(f.verdict) + "\"" +
            ",\"detectable\":" + JsonNumber(f.detectable);
    if (i < result.pays.size()) {
        const PaytableFigures& pay = result.pays[i];
        json += ",\"staked\":" + JsonNumber(pay.staked) + ",\"paid\":" + JsonNumber(pay.paid) +
                ",\"return\":" + JsonNumber(pay.returned) +
                ",\"expected_return\":" + JsonNumber(pay.expectedReturn) +
                ",\"return_sd\":" + JsonNumber(pay.sd) + ",\"return_z\":" + JsonNumber(pay.z) +
                ",\"return_p\":" + JsonNumber(pay.p) +
                ",\"return_p_adjusted\":" + JsonNumber(pay.pAdjusted);
    }
    return json + "}";
}

std::string BacktestJsonLines(const BacktestResult& result) {
    std::string json;
    for (std::size_t i = 0; i < result.runs.size(); ++i) {
        json += StrategyJson(result, i) + "\n";
    }
    return json;
}

}  // namespace keno
