// Our side of bench/compare: writes the generated history as a data file, or computes the
// full-history screens' figures on such a file for the numpy side to check, then times one
// round of a screen each time the numpy side asks, so that the two sides take turns.
//   keno_compare_ours --write FILE   the history of 32,738 draws
//   keno_compare_ours FILE           prints {"skipping": {...}, "frequency_chart": ...} on
//                                    one line; then for each line SCREEN read ("skipping",
//                                    "frequency_chart", "trend") prints the seconds per call
//                                    of one round of it
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <span>
#include <string>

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

using Clock = std::chrono::steady_clock;

// One screen's timed call, run in rounds: each round is a batch of calls long enough to
// time well, its length found before the first round.
class Rounds {
  public:
    template <typename F>
    explicit Rounds(F call)
        : batch_([call](long calls) {
              const auto start = Clock::now();
              for (long i = 0; i < calls; ++i) {
                  call();
              }
              const std::chrono::duration<double> took = Clock::now() - start;
              return took.count();
          }) {}

    // Seconds per call over one round.
    double Round() {
        if (calls_ == 0) {
            calls_ = 1;
            while (batch_(calls_) <= 0.02) {
                calls_ *= 2;
            }
        }
        return batch_(calls_) / static_cast<double>(calls_);
    }

  private:
    std::function<double(long)> batch_;
    long calls_ = 0;
};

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
    std::map<std::string, Rounds> rounds;
    {
        const SkippingFigures f = ComputeSkipping(store, TestedNumber, 6);
        QJsonObject o;
        o["number"] = TestedNumber;
        o["counters"] = Array(f.counters);
        // The tally alone, as numpy computes it: the table's 100 cell texts are left out.
        const int window = SkippingWindowLength(6, store.DrawCount());
        rounds.emplace("skipping", Rounds([&store, window] {
                           sink = sink + TallySkips(store, TestedNumber, window)[1];
                       }));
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
            ticks.append(QJsonArray{tick.height, tick.value});
        }
        o["ticks"] = ticks;
        rounds.emplace("frequency_chart", Rounds([&store, last, &lastText] {
                           sink = sink +
                                  ComputeFrequencyChart(store.Occurrences(), last, lastText).Max;
                       }));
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
        rounds.emplace("trend", Rounds([&store, trendStart, &startText] {
                           sink = sink + ComputeTrend(store.Occurrences(), trendStart, TestedNumber,
                                                      startText)
                                             .points.back()
                                             .y;
                       }));
        out["trend"] = o;
    }
    const QByteArray json = QJsonDocument(out).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);

    // The numpy side waits while a round of ours runs, and ours while one of numpy's does.
    char line[64];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        line[std::strcspn(line, "\r\n")] = '\0';
        const auto found = rounds.find(line);
        if (found == rounds.end()) {
            std::fprintf(stderr, "keno_compare_ours: no screen '%s'\n", line);
            return 2;
        }
        std::printf("%.9g\n", found->second.Round());
        std::fflush(stdout);
    }
    return 0;
}
