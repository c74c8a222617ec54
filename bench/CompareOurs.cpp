// Our side of bench/compare: writes the generated history as a data file, or times our
// computations of the full-history screens on such a file and prints their figures and
// times as JSON for the numpy side to check and compare.
//   keno_compare_ours --write FILE      the history of 32,738 draws
//   keno_compare_ours FILE              {"skipping": {...}, "frequency_chart": ..., ...}
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <span>

#include "data/Calendar.h"
#include "data/DataFile.h"
#include "screens/analyses/skipping/SkippingHabitTable.h"
#include "screens/dates/frequency-chart/FrequencyChart.h"
#include "screens/dates/trend/TrendGraph.h"
#include "tests/TestHistory.h"

using namespace keno::skipping;
using namespace keno::frequency_chart;
using namespace keno::trend;

namespace {

using namespace keno;

constexpr int TestedNumber = 17;
constexpr int TrendDraws = 600;

// Seconds per call: the best of seven batches, each long enough to time well.
template <typename F>
double SecondsPerCall(F&& call) {
    using Clock = std::chrono::steady_clock;
    long calls = 1;
    for (;;) {
        const auto start = Clock::now();
        for (long i = 0; i < calls; ++i) {
            call();
        }
        if (Clock::now() - start > std::chrono::milliseconds(20)) {
            break;
        }
        calls *= 2;
    }
    double best = 1e9;
    for (int batch = 0; batch < 7; ++batch) {
        const auto start = Clock::now();
        for (long i = 0; i < calls; ++i) {
            call();
        }
        const std::chrono::duration<double> took = Clock::now() - start;
        best = std::min(best, took.count() / static_cast<double>(calls));
    }
    return best;
}

template <typename T>
QJsonArray Array(const T& values) {
    QJsonArray array;
    for (const auto& v : values) {
        array.append(v);
    }
    return array;
}

// Keeps the compiler from dropping a result that is not looked at.
volatile int sink = 0;

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--write") {
        const std::vector<std::uint8_t> bytes = test::MakeStore(MaxDrawCount, 20261222).ToBytes();
        QFile file(QString::fromLocal8Bit(argv[2]));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: keno_compare_ours --write FILE | FILE\n");
        return 2;
    }
    StoreError error;
    const std::optional<LoadedStore> loaded =
        LoadDataFile(QString::fromLocal8Bit(argv[1]), MissingDataFile::Refuse, &error);
    if (!loaded) {
        std::fprintf(stderr, "%s\n", error.message.c_str());
        return 1;
    }
    const DrawStore& store = loaded->store;
    const int last = store.DrawCount() - 1;
    const int trendStart = store.DrawCount() - TrendDraws;
    const std::string lastText = DateDrawsText(LongDateText(DateOfDraw(last)), last);
    const std::string startText = LongDateText(DateOfDraw(trendStart));

    QJsonObject out;
    {
        const SkippingFigures f = ComputeSkipping(store, TestedNumber, 6);
        QJsonObject o;
        o["number"] = TestedNumber;
        o["counters"] = Array(f.counters);
        // The tally alone, as numpy computes it: the table's 100 cell texts are left out.
        const int window = SkippingWindowLength(6, store.DrawCount());
        o["seconds"] =
            SecondsPerCall([&] { sink = sink + TallySkips(store, TestedNumber, window)[1]; });
        out["skipping"] = o;
    }
    {
        const FrequencyChartFigures f = ComputeFrequencyChart(store.Occurrences(), last, lastText);
        QJsonObject o;
        o["selected_draw"] = last;
        o["counts"] = Array(std::span(f.counts).subspan(1));
        QJsonArray tops;
        for (const FrequencyChartBar& bar : f.bars) {
            tops.append(bar.top);
        }
        o["tops"] = tops;
        QJsonArray ticks;
        for (const FrequencyChartTick& tick : f.ticks) {
            ticks.append(QJsonArray{tick.h, tick.value});
        }
        o["ticks"] = ticks;
        o["seconds"] = SecondsPerCall(
            [&] { sink = sink + ComputeFrequencyChart(store.Occurrences(), last, lastText).Max; });
        out["frequency_chart"] = o;
    }
    {
        const TrendFigures f =
            ComputeTrend(store.Occurrences(), trendStart, TestedNumber, startText);
        QJsonObject o;
        o["start"] = trendStart;
        o["number"] = TestedNumber;
        QJsonArray ys;
        for (const TrendPoint& p : f.points) {
            ys.append(p.y);
        }
        o["ys"] = ys;
        o["seconds"] = SecondsPerCall([&] {
            sink = sink + ComputeTrend(store.Occurrences(), trendStart, TestedNumber, startText)
                              .points.back()
                              .y;
        });
        out["trend"] = o;
    }
    const QByteArray json = QJsonDocument(out).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}
