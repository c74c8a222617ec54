// Measures how often the back-test's verdicts and the audit's flags come on fair histories,
// and how often the audit flags histories with one kind of bias: many histories, too many
// for the test suite, which keeps a smaller run of each. Prints one line a cell with its
// share and three standard errors. Usage: keno_calibration [HISTORIES] (default 4000; the
// audit's cells take a quarter of that).

#include <boost/math/distributions/binomial.hpp>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/PickCheck.h"
#include "data/Text.h"
#include "stats/Audit.h"
#include "stats/Backtest.h"
#include "stats/Chance.h"
#include "stats/Payout.h"
#include "stats/Paytable.h"
#include "tests/TestHistory.h"
#include "tests/stats/BiasedDraws.h"
#include "tests/stats/Paytables.h"

namespace keno {
namespace {

void Report(const std::string& cell, int hits, int histories) {
    const double share = static_cast<double>(hits) / histories;
    std::printf("%-72s %.4f +- %.4f (%d of %d)\n", cell.c_str(), share,
                3 * std::sqrt(std::max(share * (1 - share), 1e-4) / histories), hits, histories);
    std::fflush(stdout);
}

// Fair histories: the share with a verdict on the return, the exact p against the normal z
// the back-test used before.
void ReturnCell(const std::vector<std::string>& texts, int days, int histories) {
    const Paytable table = *ParsePaytable(test::PublishedPaytable, nullptr);
    std::vector<Strategy> strategies;
    for (const std::string& t : texts) {
        strategies.push_back(*ParseStrategy(t, nullptr));
    }
    std::map<int, TotalPayout> fair;
    for (const Strategy& s : strategies) {
        fair.try_emplace(s.size, FairTotal(table, s.size, days));
    }
    int exact = 0;
    int normal = 0;
    for (int h = 0; h < histories; ++h) {
        const DrawStore store =
            test::StoreOf(test::RandomDraws(182 + days, static_cast<unsigned>(90000 + h)));
        const auto runs = RunBacktest(store, strategies, 182, 181 + days,
                                      static_cast<std::uint64_t>(h), false, nullptr);
        std::vector<PaytableFigures> pays;
        std::vector<double> z;
        for (const StrategyRun& run : *runs) {
            pays.push_back(*FigurePaytable(table, run.figures.size, run.figures.matches,
                                           fair.at(run.figures.size)));
            z.push_back(NormalTwoSided(pays.back().z));
        }
        std::vector<PaytableFigures*> together;
        for (PaytableFigures& p : pays) {
            together.push_back(&p);
        }
        JudgeReturnsTogether(together);
        bool any = false;
        for (const PaytableFigures& p : pays) {
            any = any || ReturnDirection(p) != 0;
        }
        exact += any ? 1 : 0;
        bool anyNormal = false;
        for (const double p : HolmAdjusted(z)) {
            anyNormal = anyNormal || p < Significance;
        }
        normal += anyNormal ? 1 : 0;
    }
    std::string name;
    for (const std::string& t : texts) {
        name += (name.empty() ? "" : " ") + t;
    }
    if (texts.size() > 3) {
        name = std::to_string(texts.size()) + " strategies";
    }
    Report("return verdict, exact p: " + name + " over " + std::to_string(days) + " days", exact,
           histories);
    Report(
        "return verdict, normal z as before: " + name + " over " + std::to_string(days) + " days",
        normal, histories);
}

// The exact size of the mean's test for K numbers over 50..300 days: the chance under fair
// draws that p falls below 0.05, from the total's exact distribution day by day.
void MeanSize(int size) {
    std::vector<double> day(static_cast<std::size_t>(size + 1));
    for (int m = 0; m <= size; ++m) {
        day[static_cast<std::size_t>(m)] = MatchProbability(size, m);
    }
    std::vector<double> sum{1.0};
    double worst = 0.0;
    int worstDays = 0;
    double worstPlain = 0.0;
    for (int d = 1; d <= 300; ++d) {
        std::vector<double> next(sum.size() + static_cast<std::size_t>(size), 0.0);
        for (std::size_t t = 0; t < sum.size(); ++t) {
            for (std::size_t m = 0; m < day.size(); ++m) {
                next[t + m] += sum[t] * day[m];
            }
        }
        sum = std::move(next);
        if (d < ExactDays) {
            continue;
        }
        double corrected = 0.0;
        double plain = 0.0;
        const double sd = std::sqrt(d * MatchVariance(size));
        for (std::size_t t = 0; t < sum.size(); ++t) {
            const auto total = static_cast<long long>(t);
            corrected += MatchTotalTwoSided(size, d, total) < Significance ? sum[t] : 0.0;
            const double z = (static_cast<double>(t) - d * size * 2.0 / 7) / sd;
            plain += NormalTwoSided(z) < Significance ? sum[t] : 0.0;
        }
        if (corrected > worst) {
            worst = corrected;
            worstDays = d;
        }
        worstPlain = std::max(worstPlain, plain);
    }
    std::printf(
        "mean test, K = %2d, 50-300 days: worst size %.4f (at %d days); without the "
        "continuity correction %.4f\n",
        size, worst, worstDays, worstPlain);
}

// The power of the mean's test at the shift the report calls detectable: each day's matches
// binomial with the chance 2/7 + shift / K for each number, the total binomial over the days.
void DetectablePower(int size, int days) {
    const double shift = DetectableShift(size, days, 1);
    const double chance = 2.0 / 7 + shift / size;
    if (chance >= 1) {
        return;
    }
    const boost::math::binomial_distribution<double> total(size * days, chance);
    double power = 0.0;
    for (int t = 0; t <= size * days; ++t) {
        power +=
            MatchTotalTwoSided(size, days, t) < Significance ? boost::math::pdf(total, t) : 0.0;
    }
    std::printf("detectable shift %.3f, K = %2d over %3d days: detected %.3f of the time\n", shift,
                size, days, power);
}

// Fair or biased histories: the share the audit flags, and for biases the share its meant
// test flags and the share the chi-square over all draws and its years alone flagged before.
void AuditCell(const std::string& name, const std::string& test,
               const std::function<std::vector<DrawRecord>(unsigned)>& draws, int histories) {
    int any = 0;
    int meant = 0;
    int before = 0;
    for (int h = 0; h < histories; ++h) {
        const Audit audit = AuditHistory(test::StoreOf(draws(static_cast<unsigned>(7000 + h))));
        any += audit.flagged ? 1 : 0;
        for (const AuditCheck& c : audit.tests) {
            meant += c.name == test && c.flagged ? 1 : 0;
        }
        bool old = audit.all.p < Significance;
        for (const AuditYear& y : audit.years) {
            old = old || y.pAdjusted < Significance;
        }
        before += old ? 1 : 0;
    }
    Report("audit, " + name + ": any flag", any, histories);
    if (!test.empty()) {
        Report("audit, " + name + ": the " + test + " test", meant, histories);
        Report("audit, " + name + ": chi-square and years as before", before, histories);
    }
}

}  // namespace
}  // namespace keno

int main(int argc, char** argv) {
    using namespace keno;
    const std::optional<int> given = argc > 1 ? ParseWholeNumber(argv[1], 1, 10'000'000) : 4000;
    if (!given) {
        std::fputs("usage: keno_calibration [HISTORIES]   (a whole number, 1 or more)\n", stderr);
        return 2;
    }
    const int histories = *given;
    const int audits = std::max(1, histories / 4);
    for (int k = 1; k <= MaxPickSize; ++k) {
        MeanSize(k);
    }
    for (const int k : {1, 3, 5, 10}) {
        for (const int days : {10, 20, 30, 45, 60, 200}) {
            DetectablePower(k, days);
        }
    }
    ReturnCell({"hot:5"}, 100, histories);
    ReturnCell({"overdue:4"}, 27, histories);
    ReturnCell({"random:7"}, 1688, histories);
    ReturnCell({"hot:10"}, 300, histories);
    ReturnCell({"hot:1", "hot:2:3", "cold:3", "absent:4", "overdue:5", "partners:7:6",
                "fixed:1,2,3,4,5,6,7", "random:8", "hot:9", "cold:10:2", "random:10", "overdue:10"},
               1688, histories / 4);
    for (const int length : {300, 1000, 2500, 5000}) {
        AuditCell(
            "fair, " + std::to_string(length) + " draws", "",
            [length](unsigned seed) { return test::RandomDraws(length, seed); }, audits);
    }
    AuditCell(
        "2 % of days copy 15 of an earlier draw, 2,500 draws", "near_repeats",
        [](unsigned seed) { return test::NearCopyDraws(2500, 0.02, 15, seed); }, audits);
    AuditCell(
        "one more of the day before's numbers on 30 % of days, 2,500", "overlap",
        [](unsigned seed) { return test::SerialDraws(2500, 0.3, seed); }, audits);
    AuditCell(
        "most drawn gives way to least drawn on 30 % of days, 2,500", "counts",
        [](unsigned seed) { return test::EvenDraws(2500, 0.3, seed); }, audits);
    AuditCell(
        "number 7 at 0.40 in the last 365 of 2,500 draws", "number:last365",
        [](unsigned seed) { return test::HotNumberDraws(2500, 7, 0.40, seed, 2500 - 365); },
        audits);
    AuditCell(
        "3 and 41 together on 10 % of 5,000 days", "pairs",
        [](unsigned seed) { return test::PairDraws(5000, 3, 41, 0.10, seed); }, audits);
    AuditCell(
        "number 7 at 0.32 over 5,000 draws", "number",
        [](unsigned seed) { return test::HotNumberDraws(5000, 7, 0.32, seed); }, audits);
    AuditCell(
        "number 7 at 0.32 over 2,500 draws", "number",
        [](unsigned seed) { return test::HotNumberDraws(2500, 7, 0.32, seed); }, audits);
    return 0;
}
