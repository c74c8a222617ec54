/*
 * Checks the figures of the frequency chart and the trend graph when each is named directly on the
 * command line. Each opens as if its calendar had been passed first, so --draw sets the selection
 * underneath and Exit goes back to that calendar. The chart counts from draw 0 up to the selected
 * draw, whereas the graph runs from the selected draw to the last one. Figures reads the report,
 * and Report keeps the exit status for the refused cases.
 */
#include <gtest/gtest.h>

#include "tests/cli/ProgramRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <numeric>
#include <vector>

namespace {

using namespace keno::test;

ProgramRun Report(const QStringList& args) {
    return RunProgram(QStringList{"report"} + args);
}

QJsonObject Figures(const QStringList& args) {
    return ReportJson(QStringList{"report"} + args);
}

TEST(ChartsCli, FrequencyChartOpensOverTheEndDateSelection) {
    const QJsonObject chart = Figures({"frequency-chart"});
    EXPECT_EQ(chart["ScreenCode"].toInt(), 11);
    EXPECT_EQ(chart["SelectedDraw"].toInt(), 247);
    EXPECT_EQ(chart["DateDrawsText"].toString().toStdString(),
              "Wednesday January  1, 1997    (248 Draws)");
    const std::vector<int> counts = Ints(chart["counts"]);
    ASSERT_EQ(counts.size(), 70u);
    // Twenty numbers are drawn each time, so the 70 counts must add up to 248 * 20 = 4960; a draw
    // missed or counted twice would change the sum.
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 248 * 20);
    EXPECT_EQ(chart["Max"].toInt(), *std::max_element(counts.begin(), counts.end()));
    EXPECT_EQ(chart["Min"].toInt(), *std::min_element(counts.begin(), counts.end()));
    // The span from the lowest to the highest count is stretched over 331 pixels. For draw 0 alone
    // the counts are 0 and 1, so the scale is 331 / (1 - 0) = 331.
    EXPECT_DOUBLE_EQ(chart["Scale"].toDouble(),
                     331.0 / (chart["Max"].toInt() - chart["Min"].toInt()));
    const QJsonArray bars = chart["bars"].toArray();
    ASSERT_EQ(bars.size(), 70);
    EXPECT_EQ(bars[0].toObject()["number"].toInt(), 1);
    EXPECT_FALSE(chart["ticks"].toArray().isEmpty());

    const QJsonObject first = Figures({"frequency-chart", "--draw", "0"});
    EXPECT_EQ(first["ScreenCode"].toInt(), 11);
    EXPECT_EQ(first["SelectedDraw"].toInt(), 0);
    EXPECT_EQ(first["DateDrawsText"].toString().toStdString(),
              "Monday April 29, 1996         (1 Draw)");
    EXPECT_EQ(first["Max"].toInt(), 1);
    EXPECT_EQ(first["Min"].toInt(), 0);
    EXPECT_EQ(first["Scale"].toDouble(), 331.0);
    EXPECT_EQ(first["LabelEvery"].toInt(), 1);
    // With a single step between Min and Max there is one tick, for the value 1 at the full height
    // of 331.
    EXPECT_EQ(first["ticks"].toArray(),
              (QJsonArray{QJsonObject{{"h", 331}, {"value", 1}, {"labelled", true}}}));
    // The top is measured downwards, so the smaller value belongs to the taller bar.
    EXPECT_EQ(first["bars"].toArray()[0].toObject()["top"].toInt(), 24);   // 1 is in draw 0
    EXPECT_EQ(first["bars"].toArray()[2].toObject()["top"].toInt(), 356);  // 3 is not
}

TEST(ChartsCli, TrendGraphOpensOverTheStartDateSelection) {
    const QJsonObject graph = Figures({"trend"});
    EXPECT_EQ(graph["ScreenCode"].toInt(), 12);
    EXPECT_EQ(graph["SelectedDraw"].toInt(), 0);
    EXPECT_EQ(graph["TestedNumber"].toInt(), 1);
    EXPECT_EQ(graph["span_label"].toString().toStdString(), "248  Draws");
    EXPECT_EQ(graph["start_text"].toString().toStdString(), "Monday April 29, 1996");
    EXPECT_EQ(graph["end_text"].toString().toStdString(), "Wednesday  January  1, 1997");
    const QJsonArray points = graph["points"].toArray();
    // One starting point plus one point per draw: 248 + 1 = 249. Each draw moves x by 1 from 7, so
    // the last point is at 7 + 248 = 255.
    ASSERT_EQ(points.size(), 249);
    EXPECT_EQ(points[0].toArray(), (QJsonArray{7, 220}));
    EXPECT_EQ(points[1].toArray(), (QJsonArray{8, 217}));  // 1 is in draw 0
    EXPECT_EQ(points[248].toArray()[0].toInt(), 255);

    // Starting at the last draw leaves a span of one draw and so two points. The number 3 is in
    // draw 247, which lifts the line from 220 to 217.
    const QJsonObject last = Figures({"trend", "--draw", "247", "--number", "3"});
    EXPECT_EQ(last["SelectedDraw"].toInt(), 247);
    EXPECT_EQ(last["TestedNumber"].toInt(), 3);
    EXPECT_EQ(last["span_label"].toString().toStdString(), "1 Draw");
    EXPECT_EQ(last["start_text"].toString().toStdString(), "Wednesday January  1, 1997");
    // The end date has two blanks after the weekday and the start date has one; the comparison is
    // exact.
    EXPECT_EQ(last["end_text"].toString().toStdString(), "Wednesday  January  1, 1997");
    EXPECT_EQ(last["points"].toArray(), (QJsonArray{QJsonArray{7, 220}, QJsonArray{8, 217}}));

    // Number UP on the graph from 70 wraps to 1.
    EXPECT_EQ(Figures({"trend", "--number", "70", "--press", "1016"})["TestedNumber"].toInt(), 1);
}

TEST(ChartsCli, ExitReturnsToTheSelectionAndBadDrawsAreRefused) {
    EXPECT_EQ(Figures({"frequency-chart", "--press", "1012"})["ScreenCode"].toInt(), 5);
    EXPECT_EQ(Figures({"trend", "--press", "1012"})["ScreenCode"].toInt(), 8);
    // Each list names its type because a range-for over bare nested braces could not deduce one.
    for (const QStringList& args :
         {QStringList{"frequency-chart", "--draw", "248"},
          QStringList{"frequency-chart", "--draw", "-1"}, QStringList{"trend", "--draw", "x"},
          QStringList{"trend", "--position", "5"}}) {
        EXPECT_EQ(Report(args).status, 2) << args.join(' ').toStdString();
    }
}

}  // namespace
