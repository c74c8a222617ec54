// Runs the program's backtest and audit subcommands on the built-in draws and on data
// files made here.

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <boost/math/distributions/binomial.hpp>
#include <cmath>
#include <numeric>

#include "cli/window/BacktestPlot.h"
#include "data/DataFile.h"
#include "stats/Chance.h"
#include "stats/ChiSquare.h"
#include "tests/TestHistory.h"
#include "tests/cli/ProgramRun.h"

namespace keno {
namespace {

using test::ProgramRun;
using test::RunProgram;

// Fills a record with twenty consecutive numbers from first upward, so Run20(21) is 21..40. A
// first above 51 would run past 70, the highest number a strategy may name.
DrawRecord Run20(int first) {
    DrawRecord draw{};
    std::iota(draw.begin(), draw.end(), static_cast<std::uint8_t>(first));
    return draw;
}

// gtest builds a new fixture for each test, so a file written through these helpers is seen by one
// test alone, and a name such as draws.bin can be used again in the next.
class BacktestCliTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so no test goes on to write into a
    // folder that was not made.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Joins the name to the test's own folder without touching the disk, so it also serves for
    // files that must not exist, such as none.bin.
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Saves the draws in the program's own format and returns the path to give to --data. EXPECT
    // is used because an ASSERT can only leave a function that returns void; a failed save is
    // still reported with the store's message.
    QString DataFile(const std::vector<DrawRecord>& draws, const QString& name = "draws.bin") {
        const QString path = Path(name);
        StoreError error;
        EXPECT_TRUE(SaveDataFile(path, test::StoreOf(draws), &error)) << error.message;
        return path;
    }

    // Days 182..251 (1996-10-28 .. 1997-01-05): 1..20 on the first 30, 21..40 on the 40
    // after; the 182 draws before alternate between the two.
    QString ThirtyOfSeventy() {
        std::vector<DrawRecord> draws;
        // Even days hold 1..20 and odd days 21..40, so number 1 falls on 91 of these 182 draws.
        // They only serve as the past: play begins at day 182, the first with 182 draws before it.
        for (int d = 0; d < 182; ++d) {
            draws.push_back(Run20(d % 2 == 0 ? 1 : 21));
        }
        // Days 182..211 are the 30 with number 1 and days 212..251 the 40 without it, which makes
        // 252 draws in the file.
        for (int d = 182; d < 252; ++d) {
            draws.push_back(Run20(d < 212 ? 1 : 21));
        }
        return DataFile(draws);
    }

    // The file is closed when the function returns, so its text has been flushed before the caller
    // starts the program on the returned path.
    QString Write(const QString& name, const QByteArray& text) {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    // A file that cannot be opened reads as empty, so comparing two reads says something only
    // where the file is known to hold data.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Deletes the folder and what is in it when the fixture is destroyed, after the test body has
    // finished with its paths.
    QTemporaryDir dir_;
};

// Takes one set of draws through the JSON figures, then the printed text, then two shorter ranges
// where the judging changes: 40 days for the exact p, and 5 days whose counts have no shape to
// test.
TEST_F(BacktestCliTest, FiguresWorkedByHandWithAPaytable) {
    // fixed:1 matches on 30 of 70 days: expected 50 and 20, z = sqrt(7), p of the mean from
    // the total 30 against 20 less half a match, erfc(9.5 sqrt(0.07) / sqrt(2)); chi-square
    // (40-50)^2/50 + (30-20)^2/20 = 7 on 1 degree of freedom, p erfc(sqrt(7/2)). A 1-spot
    // ticket paying 3 per catch: 90 paid on 70 staked; a fair draw returns 3 * 2/7, a
    // ticket's pay varies by 9 (2/7) - (6/7)^2 = 90/49, so the return's spread over 70 days
    // is sqrt(90/49/70) = 3/sqrt(343) and its z sqrt(7) again. The total paid is 3 times a
    // binomial of 70 days at 2/7: 30 catches or more has the chance 0.00741; 14 and 26
    // catches are its 5 % and 95 % points.
    const QString data = ThirtyOfSeventy();
    // The header line has to be passed over. A ticket that catches nothing has no row and pays
    // nothing, which is why the total paid below is 3 x 30 = 90.
    const QString paytable = Write("pays.csv", "spots,catch,pays\n1,1,3\n");
    const ProgramRun run =
        RunProgram({"backtest", "fixed:1", "--json", "--paytable", paytable, "--data", data});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const std::vector<QJsonObject> lines = test::JsonLines(run.out);
    // The line is read by index next, so a wrong number of lines has to end the test here.
    ASSERT_EQ(lines.size(), 1u);
    const QJsonObject& json = lines[0];
    // QJsonObject returns its keys sorted, so this list is alphabetical whatever order the program
    // writes them in. A key added, dropped or renamed fails here.
    EXPECT_EQ(json.keys(), QStringList({"chi2",
                                        "days_needed",
                                        "detectable",
                                        "dof",
                                        "draws",
                                        "expected",
                                        "expected_mean",
                                        "expected_return",
                                        "matches",
                                        "mean",
                                        "p",
                                        "p_adjusted",
                                        "p_mean",
                                        "paid",
                                        "return",
                                        "return_exact",
                                        "return_p",
                                        "return_p_above",
                                        "return_p_adjusted",
                                        "return_p_below",
                                        "return_q05",
                                        "return_q95",
                                        "return_sd",
                                        "return_verdict",
                                        "return_verdict_possible",
                                        "return_z",
                                        "staked",
                                        "strategy",
                                        "verdict",
                                        "verdict_possible",
                                        "z"}));
    EXPECT_EQ(json["strategy"].toString(), "fixed:1");
    EXPECT_EQ(json["draws"].toInt(), 70);
    // The index is the number of matches in a day: 40 days with none, 30 days with one.
    EXPECT_EQ(json["matches"].toArray(), QJsonArray({40, 30}));
    ASSERT_EQ(json["expected"].toArray().size(), 2);
    // A fair draw holds 20 of the 70 numbers, so a given number is missing with chance 5/7 and
    // present with 2/7: 70 x 5/7 = 50 days and 70 x 2/7 = 20.
    EXPECT_NEAR(json["expected"].toArray()[0].toDouble(), 50.0, 1e-12);
    EXPECT_NEAR(json["expected"].toArray()[1].toDouble(), 20.0, 1e-12);
    EXPECT_DOUBLE_EQ(json["mean"].toDouble(), 3.0 / 7);
    EXPECT_DOUBLE_EQ(json["expected_mean"].toDouble(), 2.0 / 7);
    // The total of 30 is 10 above the fair 20, and its variance is 70 (2/7)(5/7) = 100/7, so z =
    // 10 / sqrt(100/7), about 2.65. The half match is taken off for p_mean only, not for z.
    EXPECT_NEAR(json["z"].toDouble(), std::sqrt(7.0), 1e-12);
    EXPECT_NEAR(json["chi2"].toDouble(), 7.0, 1e-12);
    EXPECT_EQ(json["dof"].toInt(), 1);
    EXPECT_NEAR(json["p"].toDouble(), 0.0081509715935027, 1e-13);
    EXPECT_NEAR(json["p_mean"].toDouble(), std::erfc(9.5 * std::sqrt(0.07) / std::sqrt(2.0)),
                1e-15);
    EXPECT_EQ(json["p_adjusted"].toDouble(), json["p_mean"].toDouble());  // one strategy
    EXPECT_EQ(json["verdict"].toString(), "better");
    // (z_0.975 + z_0.80) sqrt((2/7)(5/7) / 70).
    EXPECT_NEAR(json["detectable"].toDouble(), 0.1512713829363584, 1e-12);
    EXPECT_EQ(json["staked"].toDouble(), 70.0);
    EXPECT_EQ(json["paid"].toDouble(), 90.0);
    EXPECT_DOUBLE_EQ(json["return"].toDouble(), 90.0 / 70);
    EXPECT_NEAR(json["expected_return"].toDouble(), 6.0 / 7, 1e-15);
    EXPECT_NEAR(json["return_sd"].toDouble(), 3 / std::sqrt(343.0), 1e-15);
    // (90/70 - 60/70) / 0.16198 = 2.6458. The pay is 3 times the matches, and a constant factor
    // cancels out of z, so it equals the z of the mean.
    EXPECT_NEAR(json["return_z"].toDouble(), std::sqrt(7.0), 1e-12);
    const boost::math::binomial_distribution<double> catches(70, 2.0 / 7);
    // The complement at 29 is the chance of more than 29 catches, that is 30 or more. Passing 30
    // would leave out the observed count itself.
    const double above = boost::math::cdf(boost::math::complement(catches, 29));
    EXPECT_NEAR(json["return_p_above"].toDouble(), above, 1e-13);
    // This tail also includes the 30 catches observed, so the two one-sided chances add up to more
    // than 1.
    EXPECT_NEAR(json["return_p_below"].toDouble(), boost::math::cdf(catches, 30), 1e-13);
    // Two-sided means the smaller tail doubled: 2 x 0.00741 = 0.0148, which the text below rounds
    // to 0.015.
    EXPECT_NEAR(json["return_p"].toDouble(), 2 * above, 1e-13);
    EXPECT_EQ(json["return_p_adjusted"].toDouble(), json["return_p"].toDouble());
    // The quantiles are in returns, not catches: 14 catches pay 42 on 70 staked, 0.6000, and 26
    // pay 78, 1.1143.
    EXPECT_DOUBLE_EQ(json["return_q05"].toDouble(), 3.0 * 14 / 70);
    EXPECT_DOUBLE_EQ(json["return_q95"].toDouble(), 3.0 * 26 / 70);
    EXPECT_EQ(json["return_verdict"].toString(), "ahead");
    EXPECT_TRUE(json["return_verdict_possible"].toBool());
    EXPECT_TRUE(json["verdict_possible"].toBool());
    // With a match every day, 2 days give 2 (2/7)^2 = 0.163 and 3 days give 2 (2/7)^3 = 0.047, so
    // 3 is the shortest run that can fall below 0.05.
    EXPECT_EQ(json["days_needed"].toInt(), 3);
    EXPECT_TRUE(json["return_exact"].toBool());

    // The same run without --json, so each figure in the text is a rounding of one checked above:
    // 3/7 as 0.4286, 0.00815 as 0.0082, 0.1513 as 0.15.
    const ProgramRun text =
        RunProgram({"backtest", "fixed:1", "--paytable", paytable, "--data", data});
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    // The whole output is compared, so a change in wording, spacing or rounding anywhere in the
    // report has to be made here too.
    EXPECT_EQ(text.out.toStdString(),
              "fixed:1\n"
              "  draws played: 70, 1996-10-28 .. 1997-01-05\n"
              "  matched    days   fair draw\n"
              "        0      40       50.00\n"
              "        1      30       20.00\n"
              "  mean matches: 0.4286 a day, a fair draw 0.2857; z = 2.65\n"
              "  better than chance (p = 0.012)\n"
              "  a true shift of 0.15 matches a day would be detected about 4 times in 5\n"
              "  shape of the counts: chi-square 7.00, 1 degree of freedom (matches 0, 1), "
              "p = 0.0082\n"
              "  paytable: staked 70, paid 90.00, return 1.2857; a fair draw returns 0.8571 on "
              "average\n"
              "  return by luck: 90 % of fair runs over 70 days return 0.6000 to 1.1143 "
              "(5 %-95 %); standard deviation 0.1620\n"
              "  ahead of fair draws: a return this high or higher comes in 0.74 % of fair runs "
              "(p = 0.015, two-sided, exact)\n"
              "\n"
              "With fair draws no choice of numbers changes the odds. audit looks for signs that "
              "the stored draws are not fair ones (counts too uneven or too even, a number, a "
              "year or the last 365 draws apart, numbers back the next day, near and exact "
              "repeats, a pair drawn together); passing it does not show that they are fair.\n");

    // The last 40 days alone: fixed:1 never matches, fixed:21 always. Fewer than 50 days
    // are judged exactly: (5/7)^40 and (2/7)^40 are each one tail, doubled. Holm doubles
    // the smaller p again, and takes the larger as it is.
    const QStringList late = {"backtest",   "fixed:1", "fixed:21", "--from",
                              "1996-11-27", "--data",  data};
    // 1996-11-27 is day 212, 30 days after 1996-10-28, so the range holds just the 40 draws of
    // 21..40.
    const std::vector<QJsonObject> both =
        test::JsonLines(RunProgram(late + QStringList{"--json"}).out);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0]["matches"].toArray(), QJsonArray({40, 0}));
    EXPECT_EQ(both[1]["matches"].toArray(), QJsonArray({0, 40}));
    EXPECT_EQ(both[1]["strategy"].toString(), "fixed:21");
    // Without --paytable the money figures are left out altogether, not written as zero.
    EXPECT_FALSE(both[0].contains("paid"));
    // Never matching in 40 days has the chance (5/7)^40, about 1.4e-6, and the doubled tail is
    // 2.9e-6.
    EXPECT_NEAR(both[0]["p_mean"].toDouble(), 2 * std::pow(5.0 / 7, 40), 1e-18);
    EXPECT_EQ(both[0]["p_adjusted"].toDouble(), both[0]["p_mean"].toDouble());
    // The value is about 3.5e-22, so the tolerance has to be far smaller still: with 1e-12 a plain
    // 0 would pass.
    EXPECT_NEAR(both[1]["p_mean"].toDouble(), 2 * std::pow(2.0 / 7, 40), 1e-30);
    // Of two p-values Holm multiplies the smaller by 2 and the larger by 1, so fixed:21 is doubled
    // once more while fixed:1 above keeps its p.
    EXPECT_NEAR(both[1]["p_adjusted"].toDouble(), 2 * 2 * std::pow(2.0 / 7, 40), 1e-30);
    EXPECT_EQ(both[0]["verdict"].toString(), "worse");
    EXPECT_EQ(both[1]["verdict"].toString(), "better");
    const QByteArray lateText = RunProgram(late).out;
    EXPECT_TRUE(lateText.contains(
        "\n  worse than chance (p < 0.0001, exact over 40 days; adjusted for 2 strategies, "
        "p < 0.0001)\n"))
        << lateText.toStdString();
    // The 0.10 is the sum of two chances of 0.05, an upper bound that holds even though both
    // strategies are played on the same draws.
    EXPECT_TRUE(lateText.endsWith(
        "\n2 strategies tested at once: unadjusted, up to 0.10 of fair histories would show at "
        "least one 'difference' by luck; the adjusted p allows for that.\n"));

    // Five days: the fair counts 3.57 and 1.43 make one category, with nothing to test.
    const QStringList five = {"backtest", "fixed:1", "--from", "1997-01-01", "--data", data};
    // 1997-01-01 is day 247, which leaves days 247..251. at() throws on an empty list, so a run
    // that printed nothing fails the test instead of being read past its end.
    const QJsonObject few = test::JsonLines(RunProgram(five + QStringList{"--json"}).out).at(0);
    // One category leaves 0 degrees of freedom. The p is then null, so that a reader of the JSON
    // cannot take it for a real result of 0 or 1.
    EXPECT_EQ(few["chi2"].toDouble(), 0.0);
    EXPECT_EQ(few["dof"].toInt(), 0);
    EXPECT_TRUE(few["p"].isNull());
    // 2 (5/7)^5 = 0.372, well above 0.05, hence the verdict none: the mean is still judged where
    // the shape cannot be.
    EXPECT_NEAR(few["p_mean"].toDouble(), 2 * std::pow(5.0 / 7, 5), 1e-15);  // no match in 5 days
    EXPECT_EQ(few["verdict"].toString(), "none");
    EXPECT_TRUE(RunProgram(five).out.contains(
        "\n  shape of the counts: cannot be tested, all 5 days fall in one category (matches "
        "0-1)\n"));
}

// The results of these strategies are not worked out by hand. The test checks the relations their
// figures must keep with each other, and recomputes the p-values from the printed statistics.
TEST_F(BacktestCliTest, EveryStrategyOnTheBuiltInDraws) {
    const QStringList strategies = {"hot:5",           "cold:3:2",      "absent:4", "overdue:6",
                                    "partners:17:2:5", "fixed:70,1,35", "random:10"};
    const ProgramRun run = RunProgram(QStringList{"backtest"} + strategies + QStringList{"--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const std::vector<QJsonObject> lines = test::JsonLines(run.out);
    ASSERT_EQ(lines.size(), 7u);
    std::vector<double> pMean;
    for (std::size_t s = 0; s < lines.size(); ++s) {
        const QJsonObject& json = lines[s];
        EXPECT_EQ(json["strategy"].toString(), strategies[static_cast<int>(s)]);
        // Days 182..247 of the built-in draws: 1996-10-28 .. 1997-01-01.
        EXPECT_EQ(json["draws"].toInt(), 66);
        // Each day falls in exactly one count, so the counts add up to the days played; so do the
        // expected ones, but for rounding.
        const std::vector<int> matches = test::Ints(json["matches"]);
        EXPECT_EQ(std::accumulate(matches.begin(), matches.end(), 0), 66);
        double expected = 0;
        for (const QJsonValue& e : json["expected"].toArray()) {
            expected += e.toDouble();
        }
        EXPECT_NEAR(expected, 66.0, 1e-9);
        // The counts run from 0 to k matches, so the length of the array gives k: six entries for
        // hot:5. The fair mean is then k x 20/70, for example 2.857 for random:10.
        const int k = static_cast<int>(matches.size()) - 1;
        EXPECT_DOUBLE_EQ(json["expected_mean"].toDouble(), k * 20.0 / 70);
        EXPECT_GE(json["dof"].toInt(), 1);
        EXPECT_GT(json["p"].toDouble(), 0.0);
        // Worked again from the printed chi2 and dof, so the three figures have to belong
        // together.
        EXPECT_NEAR(json["p"].toDouble(),
                    ChiSquareUpperTail(json["chi2"].toDouble(), json["dof"].toInt()), 1e-9);
        // 66 days: the mean's p from the normal curve, half a match nearer the fair total.
        const double z = json["z"].toDouble();
        // Half a match in units of the standard deviation of the total over 66 days. The max with
        // 0 below covers a total less than half a match from the fair one, whose distance would
        // otherwise turn negative.
        const double shift = 0.5 / std::sqrt(66 * MatchVariance(k));
        EXPECT_NEAR(json["p_mean"].toDouble(), NormalTwoSided(std::max(0.0, std::abs(z) - shift)),
                    1e-14);
        pMean.push_back(json["p_mean"].toDouble());
    }
    // Holm ranks the p-values against each other, so the adjusted ones can only be checked once
    // all seven are collected, in the order of the strategies.
    const std::vector<double> adjusted = HolmAdjusted(pMean);
    for (std::size_t s = 0; s < lines.size(); ++s) {
        // Compared exactly, which needs the JSON to carry p_mean without losing digits.
        EXPECT_EQ(lines[s]["p_adjusted"].toDouble(), adjusted[s]);
    }

    // The verdict follows the adjusted p and the direction of the mean.
    const ProgramRun text = RunProgram({"backtest", "hot:5", "random:3"});
    ASSERT_EQ(text.status, 0);
    EXPECT_TRUE(text.out.startsWith("hot:5\n  draws played: 66, 1996-10-28 .. 1997-01-01\n"))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("\n\nrandom:3\n"));
    // The JSON comes from a second run. random:3 picks the same numbers in both because the seed
    // has a fixed default, so its figures can be looked up in the first run's text.
    for (const QJsonObject& json :
         test::JsonLines(RunProgram({"backtest", "hot:5", "random:3", "--json"}).out)) {
        const double adjustedP = json["p_adjusted"].toDouble();
        const bool above = json["mean"].toDouble() > json["expected_mean"].toDouble();
        // An adjusted p of exactly 0.05 still counts as none. The direction matters only below
        // that.
        const QString verdict = adjustedP >= 0.05 ? "none" : above ? "better" : "worse";
        EXPECT_EQ(json["verdict"].toString(), verdict);
        const QString words = verdict == "none"     ? "no evidence of a difference"
                              : verdict == "better" ? "better than chance"
                                                    : "worse than chance";
        // The line shows the unadjusted p first and the adjusted one after it, though the verdict
        // rests on the second.
        const QString line =
            "  " + words + " (" + QString::fromStdString(PText(json["p_mean"].toDouble())) +
            "; adjusted for 2 strategies, " + QString::fromStdString(PText(adjustedP)) + ")\n";
        EXPECT_TRUE(text.out.contains(line.toUtf8())) << line.toStdString();
    }
}

// Equal seeds must give equal output, different seeds different output, and leaving the seed out
// must be the same as --seed 1, so that a plain run can be repeated.
TEST_F(BacktestCliTest, TheSeedFixesTheRandomPicks) {
    const auto out = [](const QStringList& extra) {
        return RunProgram(QStringList{"backtest", "random:6", "--json"} + extra).out;
    };
    EXPECT_EQ(out({"--seed", "7"}), out({"--seed", "7"}));
    EXPECT_NE(out({"--seed", "7"}), out({"--seed", "8"}));
    EXPECT_EQ(out({}), out({"--seed", "1"}));
}

// Each refusal has to come before anything is printed on standard output or written: status 2, one
// line on standard error, and the data file unchanged byte for byte.
TEST_F(BacktestCliTest, BadInputIsOneLineAndStatus2) {
    const QString data = ThirtyOfSeventy();
    const QByteArray before = Read(data);
    struct Case {
        QStringList args;
        const char* words;
    };
    // The dates are chosen on the edges of this data: day 0 is 1996-04-29, day 182 is 1996-10-28
    // and day 251 is 1997-01-05, so 1996-04-28, 1996-10-27 and 1997-01-06 each miss by one day.
    const Case cases[] = {
        {{"backtest"}, "backtest needs at least one STRATEGY"},
        {{"backtest", "lucky:3"}, "unknown strategy 'lucky:3'"},
        {{"backtest", "hot:0"}, "'hot:0': K must be a whole number from 1 to 10 (got '0')"},
        {{"backtest", "random:11"}, "K must be a whole number from 1 to 10 (got '11')"},
        {{"backtest", "partners:71:3"}, "N must be a whole number from 1 to 70 (got '71')"},
        {{"backtest", "hot:5:9"}, "P must be a whole number from 1 to 5 (got '9')"},
        {{"backtest", "fixed:4,9,4"}, "'fixed:4,9,4': 4 is given twice"},
        {{"backtest", "hot:5", "--from", "1996-04-28"},
         "--from 1996-04-28 is outside the history (1996-04-29 to 1997-01-05)"},
        {{"backtest", "hot:5", "--to", "1997-01-06"}, "--to 1997-01-06 is outside the history"},
        {{"backtest", "hot:5", "--from", "1996-10-27"},
         "--from 1996-10-27 is before 1996-10-28, the first day with 182 draws before it"},
        {{"backtest", "hot:5", "--from", "1996-12-02", "--to", "1996-12-01"},
         "--from 1996-12-02 is after --to 1996-12-01"},
        {{"backtest", "hot:5", "--to", "01/12/1996"}, "--to must be a day written YYYY-MM-DD"},
        {{"backtest", "hot:5", "--seed", "-1"}, "--seed must be a whole number 0 or more"},
        {{"backtest", "hot:2", "--paytable", "bad.csv"},
         "paytable line 3: '2,1' is not spots,catch,pays"},
        {{"backtest", "hot:2", "--paytable", "negative.csv"},
         "paytable line 2: pays a negative amount (-0.5)"},
        {{"backtest", "hot:3", "--paytable", "good.csv"},
         "the paytable has no line for 3 spots (hot:3)"},
        {{"backtest", "hot:3", "--paytable", "missing.csv"},
         "missing.csv: cannot be read: No such file or directory"},
        {{"backtest", "hot:3", "--plot", "draws.bin"}, "is the data file"},
        {{"backtest", "hot:3", "--plot", "./link.bin"}, "is the data file"},
        {{"backtest", "hot:3", "--plot", ""}, "--plot names no file"},
        {{"audit", "extra"}, "audit takes no arguments"},
    };
    Write("bad.csv", "2,2,10\n\n2,1\n");
    Write("negative.csv", "2,2,10\n2,1,-0.5\n");
    // Holds a row for 2 spots only, so hot:3 finds none. missing.csv is deliberately not written.
    Write("good.csv", "2,2,10\n");
    // A second name for the data file: a plot aimed at it would overwrite the draws, and comparing
    // the paths as text would not notice.
    ASSERT_TRUE(QFile::link(data, Path("link.bin")));
    for (const Case& c : cases) {
        QStringList args = c.args;
        // The table holds bare file names because the folder is known only at run time. An empty
        // --plot value is left as it is, since the empty name is what that case tests.
        for (QString& arg : args) {
            if (arg.endsWith(".csv") || arg == "draws.bin" || arg == "./link.bin") {
                arg = Path(arg);
            }
        }
        // The data file is added to each case, so a refusal comes from the case's own arguments
        // and is judged against the 252 draws above.
        const ProgramRun run = RunProgram(args << "--data" << data);
        EXPECT_EQ(run.status, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("tarlowen-keno: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.words)) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.args.join(' ').toStdString();
    }
    EXPECT_EQ(Read(data), before);
    // A data file named on the command line has to be there.
    EXPECT_EQ(RunProgram({"backtest", "hot:3", "--data", Path("none.bin")}).status, 1);
    // A file that cannot be read ends with status 1, while wrong arguments end with 2.
    EXPECT_EQ(RunProgram({"audit", "--data", Path("none.bin")}).status, 1);
}

TEST_F(BacktestCliTest, PlotIsAPictureInTheStrategiesColours) {
    const QString plot = Path("plot.png");
    const ProgramRun run = RunProgram({"backtest", "hot:5", "cold:2", "--plot", plot});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("hot:5\n"));  // the figures are printed too
    const QImage image(plot);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 800);
    EXPECT_GE(image.height(), 450);
    // Collects the distinct colours of the picture. The mask drops the alpha byte, so that the
    // comparison below is of red, green and blue alone.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y) & 0xffffff);
        }
    }
    // Each strategy's line and its legend entry, and blends along the antialiased edges.
    EXPECT_TRUE(colours.contains(StrategyColour(0).rgb() & 0xffffff));
    EXPECT_TRUE(colours.contains(StrategyColour(1).rgb() & 0xffffff));
    EXPECT_GT(colours.size(), 100);

    // A failed write leaves the file that was there whole and nothing beside it.
    const QByteArray png = Read(plot);
    // A folder stands where the picture should go, so the write must fail with status 1. /dev/full
    // fails later, when the data is written.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.png"));
    EXPECT_EQ(RunProgram({"backtest", "hot:5", "--plot", Path("folder.png")}).status, 1);
    EXPECT_EQ(RunProgram({"backtest", "hot:5", "--plot", "/dev/full"}).status, 1);
    EXPECT_EQ(RunProgram({"backtest", "hot:5", "--plot", plot, "--from", "1996-12-01"}).status, 0);
    // The later --from shortens the range, so a successful run must have replaced the old picture
    // with a different one.
    EXPECT_NE(Read(plot), png);
    // QDir::Files leaves folder.png out because it is a folder. A temporary file left by one of
    // the failed writes would show up here.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"plot.png"}));
}

// However many strategies, the legend stays inside the plot: in columns, and past what the
// columns hold a last row says how many it leaves out. It once ran on past the plot's
// bottom and over its axis.
TEST_F(BacktestCliTest, ThePlotsLegendStaysInsideThePlot) {
    for (const int count : {70, 300}) {
        SCOPED_TRACE(count);
        QStringList args{"backtest"};
        // Makes each strategy a different pair: i = 0 gives 1,2, i = 69 gives 70,1, i = 70 gives
        // 1,3 and i = 299 gives 20,25. The second number is 1 to 5 steps further round, so it
        // never equals the first.
        for (int i = 0; i < count; ++i) {
            const int first = i % 70 + 1;
            args << QString("fixed:%1,%2").arg(first).arg((first + i / 70) % 70 + 1);
        }
        const QString plot = Path(QString("plot-%1.png").arg(count));
        args << "--plot" << plot;
        const ProgramRun run = RunProgram(args);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QImage image(plot);
        ASSERT_FALSE(image.isNull());
        // The plot's frame along its bottom (62 pixels above the picture's): dark wherever
        // the legend's light ground would cover it.
        const int bottom = image.height() - 62;
        for (int x = 100; x < 400; ++x) {
            EXPECT_LT(qGray(image.pixel(x, bottom)), 200) << x;
        }
        // Its first row holds labels (black text) far to the right of its first column.
        int rightmost = 0;
        // Scans the band of the first legend row and keeps the rightmost pixel darker than 60, a
        // limit that passes over lighter colours. Anything beyond 450 means the legend has spread
        // into further columns.
        for (int y = 78; y < 96; ++y) {
            for (int x = 100; x < image.width() - 40; ++x) {
                if (qGray(image.pixel(x, y)) < 60) {
                    rightmost = std::max(rightmost, x);
                }
            }
        }
        EXPECT_GT(rightmost, 450);
    }
}

TEST_F(BacktestCliTest, AuditOfTheBuiltInDraws) {
    const QJsonObject json = test::ReportJson({"audit", "--json"});
    EXPECT_EQ(json.keys(), QStringList({"chi2", "dof", "draws", "family", "flagged", "furthest",
                                        "p", "repeats", "tests", "unsorted", "years"}));
    // The family: over all draws, 1996, and the four tests across draws (too few draws for
    // a window of the last 365).
    const QJsonArray tests = json["tests"].toArray();
    // The names are collected in order, and each test's flag is checked against its own adjusted
    // p: flagged means below 0.05, not at it.
    QStringList names;
    for (const QJsonValue& t : tests) {
        names << t.toObject()["name"].toString();
        EXPECT_EQ(t.toObject()["flagged"].toBool(), t.toObject()["p_adjusted"].toDouble() < 0.05);
    }
    EXPECT_EQ(names, QStringList({"counts", "number", "counts:1996", "number:1996", "overlap",
                                  "near_repeats", "repeats", "pairs"}));
    EXPECT_EQ(json["family"].toInt(), 8);
    EXPECT_FALSE(json["flagged"].toBool());
    EXPECT_EQ(tests[0].toObject().keys(),
              QStringList({"draws", "expected", "flagged", "name", "observed", "p", "p_adjusted",
                           "statistic", "what"}));
    EXPECT_EQ(json["draws"].toInt(), 248);
    // 70 numbers give 69 degrees of freedom, since their counts must add up to 20 for each draw.
    EXPECT_EQ(json["dof"].toInt(), 69);
    EXPECT_GT(json["p"].toDouble(), 0.05);
    const QJsonArray years = json["years"].toArray();
    ASSERT_EQ(years.size(), 1);  // 1997 holds one draw
    EXPECT_EQ(years[0].toObject()["year"].toInt(), 1996);
    EXPECT_EQ(years[0].toObject()["draws"].toInt(), 247);
    EXPECT_EQ(years[0].toObject().keys(),
              QStringList({"chi2", "draws", "p", "p_adjusted", "year"}));
    // One year: nothing to adjust for.
    EXPECT_EQ(years[0].toObject()["p_adjusted"].toDouble(), years[0].toObject()["p"].toDouble());
    const QJsonArray furthest = json["furthest"].toArray();
    ASSERT_EQ(furthest.size(), 5);
    EXPECT_EQ(furthest[0].toObject().keys(), QStringList({"count", "expected", "number"}));
    // Each number is expected in 2/7 of the draws: 248 x 2/7 = 70.857.
    EXPECT_DOUBLE_EQ(furthest[0].toObject()["expected"].toDouble(), 248 * 2.0 / 7);
    EXPECT_EQ(json["repeats"].toArray(), QJsonArray());
    // Draws are numbered from 0 at 1996-04-29, so draw 215 is 33 days after draw 182 of
    // 1996-10-28.
    EXPECT_EQ(json["unsorted"].toArray(),
              QJsonArray({QJsonObject{{"draw", 215}, {"date", "1996-11-30"}}}));

    const ProgramRun text = RunProgram({"audit"});
    ASSERT_EQ(text.status, 0);
    EXPECT_TRUE(text.out.startsWith("draws: 248, 1996-04-29 .. 1997-01-01\n"))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(
        "stored out of ascending order (harmless): 1\n  draw 215 (1996-11-30)\n"));
    EXPECT_TRUE(text.out.contains("repeats of an earlier draw: none\n"));
}

TEST_F(BacktestCliTest, AuditFindsARepeatAndASkewedNumber) {
    std::vector<DrawRecord> draws = test::RandomDraws(400, 6);
    // Copied before the loop below, which must leave both copies alone: draw 5 lies under its
    // start at 100, and draw 300 is skipped by name.
    draws[300] = draws[5];
    // Number 1 keyed in place of the lowest number in every draw from 100 on but the repeat
    // (draws are ascending, so a draw holding 1 holds it first).
    for (int d = 100; d < 400; ++d) {
        if (d != 300) {
            // Replacing the lowest number by 1 keeps the draw ascending and free of duplicates, so
            // the audit must still find nothing unsorted.
            draws[static_cast<std::size_t>(d)][0] = 1;
        }
    }
    const QString data = DataFile(draws);
    const QJsonObject json = test::ReportJson({"audit", "--json", "--data", data});
    EXPECT_EQ(json["repeats"].toArray(), QJsonArray({QJsonObject{{"draw", 300},
                                                                 {"date", "1997-02-23"},
                                                                 {"earlier_draw", 5},
                                                                 {"earlier_date", "1996-05-04"}}}));
    // Number 1 is in at least 299 of the 400 draws, where fair draws would give about 114, so the
    // p is vanishingly small.
    EXPECT_LT(json["p"].toDouble(), 1e-20);
    // The list starts with the number furthest from its expected count.
    EXPECT_EQ(json["furthest"].toArray()[0].toObject()["number"].toInt(), 1);
    EXPECT_EQ(json["unsorted"].toArray(), QJsonArray());

    const ProgramRun text = RunProgram({"audit", "--data", data});
    EXPECT_TRUE(
        text.out.contains("draw 300 (1997-02-23) holds the numbers of draw 5 (1996-05-04)\n"))
        << text.out.toStdString();
    EXPECT_TRUE(json["flagged"].toBool());
    EXPECT_TRUE(
        text.out.contains("\n  counts over all draws: too uneven: some numbers were drawn "
                          "far more often and others far less than fair draws allow; "
                          "look for a typing or import error"))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("\n  exact repeats: 1 draw repeats an earlier one exactly"));
}

TEST_F(BacktestCliTest, HelpListsBothSubcommands) {
    const ProgramRun help = RunProgram({"--help"});
    EXPECT_TRUE(help.out.contains("  backtest STRATEGY... [--from DATE] [--to DATE] [--seed S]"))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("  audit [--json] [--data FILE]\n"));
    // Each subcommand answers --help by itself, with status 0 and without needing its other
    // arguments, such as the STRATEGY that backtest otherwise insists on.
    for (const char* command : {"backtest", "audit"}) {
        const ProgramRun run = RunProgram({command, "--help"});
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.startsWith("Usage: tarlowen-keno " + QByteArray(command) + " "));
    }
}

}  // namespace
}  // namespace keno
