// Times the screens: their computations alone, and every registered screen's full paint
// into a window's backing image, on the built-in draws and on long generated histories.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "data/DrawStore.h"
#include "framework/core/AppState.h"
#include "framework/window/ImageDeviceContext.h"
#include "framework/window/QtColour.h"
#include "screens/ScreenRegistry.h"
#include "screens/analyses/conjunction/ConjunctionAnalyzer.h"
#include "screens/analyses/frequency/FrequencyAnalyzer.h"
#include "screens/analyses/overdue/OverdueChart.h"
#include "screens/analyses/patterns/Patterns.h"
#include "screens/analyses/regression/RegressionAnalyzer.h"
#include "screens/analyses/skipping/SkippingHabitTable.h"
#include "screens/dates/frequency-chart/FrequencyChart.h"
#include "screens/dates/trend/TrendGraph.h"
#include "tests/TestHistory.h"

using namespace keno::frequency;
using namespace keno::regression;
using namespace keno::conjunction;
using namespace keno::overdue;
using namespace keno::patterns;
using namespace keno::skipping;
using namespace keno::frequency_chart;
using namespace keno::trend;

namespace keno {
namespace {

// The store for a benchmark argument: 0 is the built-in history, else a generated one.
const DrawStore& Store(int drawCount) {
    static std::map<int, DrawStore> stores;
    if (drawCount == 0) {
        return DrawStore::BuiltIn();
    }
    auto it = stores.find(drawCount);
    if (it == stores.end()) {
        it = stores.emplace(drawCount, test::MakeStore(drawCount, static_cast<unsigned>(drawCount)))
                 .first;
    }
    return it->second;
}

void SetHistoryLabel(benchmark::State& state) {
    const int drawCount = static_cast<int>(state.range(0));
    state.SetLabel(drawCount == 0 ? "built-in history" : std::to_string(drawCount) + " draws");
}

void BM_FrequencyCompute(benchmark::State& state) {
    const DrawStore::Window& window = Store(static_cast<int>(state.range(0))).RecentWindow();
    int period = 0;
    for (auto _ : state) {
        FrequencyFigures figures = ComputeFrequency(window, period % 5 + 1);
        benchmark::DoNotOptimize(figures);
        ++period;
    }
    SetHistoryLabel(state);
}

void BM_RegressionCompute(benchmark::State& state) {
    const DrawStore::Window& window = Store(static_cast<int>(state.range(0))).RecentWindow();
    int number = 0;
    for (auto _ : state) {
        RegressionFigures figures = ComputeRegression(window, number % 70 + 1);
        benchmark::DoNotOptimize(figures);
        ++number;
    }
    SetHistoryLabel(state);
}

void BM_ConjunctionCompute(benchmark::State& state) {
    const DrawStore::Window& window = Store(static_cast<int>(state.range(0))).RecentWindow();
    int step = 0;
    for (auto _ : state) {
        ConjunctionFigures figures = ComputeConjunction(window, step % 70 + 1, step % 5 + 1);
        benchmark::DoNotOptimize(figures);
        ++step;
    }
    SetHistoryLabel(state);
}

void BM_OverdueCompute(benchmark::State& state) {
    const DrawStore::Window& window = Store(static_cast<int>(state.range(0))).RecentWindow();
    for (auto _ : state) {
        OverdueFigures figures = ComputeOverdue(window);
        benchmark::DoNotOptimize(figures);
    }
    SetHistoryLabel(state);
}

// Counts every draw: the chart's end date on the last stored draw.
void BM_FrequencyChartCompute(benchmark::State& state) {
    const DrawStore& store = Store(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FrequencyChartFigures figures =
            ComputeFrequencyChart(store.Occurrences(), store.DrawCount() - 1, "");
        benchmark::DoNotOptimize(figures);
    }
    SetHistoryLabel(state);
}

// The longest line: from the first draw, 600 draws where the history has them.
void BM_TrendCompute(benchmark::State& state) {
    const DrawStore& store = Store(static_cast<int>(state.range(0)));
    int number = 0;
    for (auto _ : state) {
        TrendFigures figures = ComputeTrend(store.Occurrences(), 0, number % 70 + 1, "");
        benchmark::DoNotOptimize(figures);
        ++number;
    }
    SetHistoryLabel(state);
}

// Building the index of which draws hold each number: once per loaded or saved store.
void BM_OccurrencesBuild(benchmark::State& state) {
    const DrawStore& store = Store(static_cast<int>(state.range(0)));
    const std::span<const DrawRecord> history(&store.History(0),
                                              static_cast<std::size_t>(store.DrawCount()));
    for (auto _ : state) {
        DrawOccurrences occurrences(history);
        benchmark::DoNotOptimize(occurrences);
    }
    SetHistoryLabel(state);
}

// The Skipping Habit Table tallies the whole history on every redraw: the tally alone,
// then with the cell texts.
void BM_SkippingTally(benchmark::State& state) {
    const DrawStore& store = Store(static_cast<int>(state.range(0)));
    int number = 0;
    for (auto _ : state) {
        auto counters = TallySkips(store, number % 70 + 1, store.DrawCount() - 1);
        benchmark::DoNotOptimize(counters);
        ++number;
    }
    SetHistoryLabel(state);
}

void BM_SkippingCompute(benchmark::State& state) {
    const DrawStore& store = Store(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        SkippingFigures figures = ComputeSkipping(store, step % 70 + 1, step % 6 + 1);
        benchmark::DoNotOptimize(figures);
        ++step;
    }
    SetHistoryLabel(state);
}

void BM_PatternsCompute(benchmark::State& state) {
    const DrawStore::Window& window = Store(static_cast<int>(state.range(0))).RecentWindow();
    int number = 0;
    for (auto _ : state) {
        PatternsFigures figures = ComputePatterns(window, number % 70 + 1);
        benchmark::DoNotOptimize(figures);
        ++number;
    }
    SetHistoryLabel(state);
}

// A registered screen's own paint (compute and draw) into a window's backing image, with
// the selections stepping through their values. Date screens look at the draw 600 before
// the newest: the Frequency Chart counts almost the whole history, the Trend Graph draws
// its full 600 draws.
class ScreenPainter {
  public:
    ScreenPainter(const ScreenEntry& entry, int drawCount)
        : entry_(entry), image_(MakeBackingImage(640, 440)) {
        app_.history.store = Store(drawCount);
        app_.navigation.Push(entry.definition.code);
        if (entry.definition.onOpen) {
            entry.definition.onOpen(app_);
        }
        app_.selection.SelectedDraw = std::max(0, app_.history.store.DrawCount() - 600);
        app_.selection.RecentPosition = RingSlots;
        image_.fill(ToQColor(colour::LightGrey));
    }

    [[gnu::noinline]] void Paint() {
        app_.selection.TestedNumber = step_ % HighestNumber + 1;
        app_.selection.SelectedPeriod = step_ % entry_.maxPeriod + 1;
        ImageDeviceContext dc(image_);
        entry_.definition.paint(app_, dc);
        benchmark::ClobberMemory();
        ++step_;
    }

    // The same screen's words, which a window takes anew after each change while a screen
    // reader listens.
    [[gnu::noinline]] void Words() {
        app_.selection.TestedNumber = step_ % HighestNumber + 1;
        app_.selection.SelectedPeriod = step_ % entry_.maxPeriod + 1;
        ScreenWords words = entry_.definition.words(app_);
        benchmark::DoNotOptimize(words);
        ++step_;
    }

  private:
    const ScreenEntry& entry_;
    AppState app_;
    QImage image_;
    int step_ = 0;
};

void PaintScreen(benchmark::State& state, const ScreenEntry* entry) {
    ScreenPainter painter(*entry, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        painter.Paint();
    }
    SetHistoryLabel(state);
}

void ScreenWordsOf(benchmark::State& state, const ScreenEntry* entry) {
    ScreenPainter painter(*entry, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        painter.Words();
    }
    SetHistoryLabel(state);
}

void Histories(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(11200)->Arg(MaxDrawCount);
}

BENCHMARK(BM_FrequencyCompute)->Apply(Histories);
BENCHMARK(BM_RegressionCompute)->Apply(Histories);
BENCHMARK(BM_ConjunctionCompute)->Apply(Histories);
BENCHMARK(BM_OverdueCompute)->Apply(Histories);
BENCHMARK(BM_OccurrencesBuild)->Apply(Histories)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkippingTally)->Apply(Histories)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkippingCompute)->Apply(Histories)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatternsCompute)->Apply(Histories);
BENCHMARK(BM_FrequencyChartCompute)->Apply(Histories)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrendCompute)->Apply(Histories)->Unit(benchmark::kMicrosecond);

// The yardstick for the paints: one clear of a 640 x 440 image, every pixel written once
// at the speed of memory.
class ImageClear {
  public:
    void Clear() {
        image_.fill(ToQColor(colour::LightGrey));
        benchmark::ClobberMemory();
    }

  private:
    QImage image_{640, 440, QImage::Format_RGB32};
};

void BM_ImageClear(benchmark::State& state) {
    ImageClear clear;
    for (auto _ : state) {
        clear.Clear();
    }
}
BENCHMARK(BM_ImageClear)->Unit(benchmark::kMicrosecond);

// The screens that paint, each with its name: the command line's, with the screen code
// where several screens share one.
std::vector<std::pair<std::string, const ScreenEntry*>> PaintedScreens() {
    std::vector<std::pair<std::string, const ScreenEntry*>> screens;
    for (const ScreenEntry& entry : Screens().Entries()) {
        if (entry.cliName.empty() || !entry.definition.paint) {
            continue;
        }
        std::string name = entry.cliName;
        if (Screens().Named(entry.cliName).size() > 1) {
            name += '-';
            name += std::to_string(entry.definition.code);
        }
        screens.emplace_back(name, &entry);
    }
    return screens;
}

// One paint benchmark per screen in the registry.
void RegisterPaints() {
    for (const auto& [name, entry] : PaintedScreens()) {
        benchmark::RegisterBenchmark(("BM_Paint/" + name).c_str(), PaintScreen, entry)
            ->Apply(Histories)
            ->Unit(benchmark::kMicrosecond);
        if (entry->definition.words) {
            benchmark::RegisterBenchmark(("BM_Words/" + name).c_str(), ScreenWordsOf, entry)
                ->Apply(Histories)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

// Prints as the console reporter does and keeps each benchmark's seconds per iteration,
// so that the paints can be set against the clear measured in the same run.
class YardstickReporter : public benchmark::ConsoleReporter {
  public:
    YardstickReporter()
        : ConsoleReporter(isatty(fileno(stdout)) != 0 ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                seconds_[run.benchmark_name()].push_back(run.real_accumulated_time /
                                                         static_cast<double>(run.iterations));
            }
        }
    }

    // The median over the repetitions; 0 when the benchmark did not run.
    double Seconds(const std::string& name) const {
        const auto found = seconds_.find(name);
        if (found == seconds_.end()) {
            return 0.0;
        }
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

  private:
    std::map<std::string, std::vector<double>> seconds_;
};

// Seconds per call over a batch of `calls` calls of f.
template <typename F>
double SecondsPerCall(F&& f, long calls) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i) {
        f();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count() / static_cast<double>(calls);
}

// How many calls of f take about 10 ms: one side of a pair. Long enough for each side to
// run as it does on its own, with its data in the caches: after shorter batches of the
// clear (1 ms) a paint still runs slower for a while, as the clear's stores drain.
template <typename F>
long CallsPerBatch(F&& f) {
    long calls = 1;
    while (SecondsPerCall(f, calls) * static_cast<double>(calls) < 10e-3) {
        calls *= 2;
    }
    return calls;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct PairedPaint {
    double ratio = 0.0;  // the median of the pairs' paint / clear
    double paint = 0.0;  // the median paint, seconds
};

// A screen's paint against the clear, in pairs: each pair a batch of paints and a batch of
// clears, in an order drawn at random, so that the machine's load, which changes from one
// moment to the next while other work runs, falls on both sides of a pair alike.
PairedPaint PaintAgainstClear(ScreenPainter& painter, ImageClear& clear, std::mt19937& random) {
    constexpr int Pairs = 60;
    const auto paint = [&] { painter.Paint(); };
    const auto fill = [&] { clear.Clear(); };
    const long paints = CallsPerBatch(paint);
    const long clears = CallsPerBatch(fill);
    std::vector<double> ratios;
    std::vector<double> paintTimes;
    for (int i = 0; i < Pairs; ++i) {
        double p = 0.0;
        double c = 0.0;
        if (random() % 2 == 0) {
            p = SecondsPerCall(paint, paints);
            c = SecondsPerCall(fill, clears);
        } else {
            c = SecondsPerCall(fill, clears);
            p = SecondsPerCall(paint, paints);
        }
        ratios.push_back(p / c);
        paintTimes.push_back(p);
    }
    return {Median(ratios), Median(paintTimes)};
}

// One line per screen whose paint benchmark ran: its full paint on the longest history as
// a multiple of one clear, the median of interleaved pairs.
void PrintPaintsAgainstClear(const YardstickReporter& reporter) {
    const double clear = reporter.Seconds("BM_ImageClear");
    if (clear <= 0.0) {
        return;
    }
    std::printf(
        "\nFull paint at %d draws against one clear of the image (%.1f us), the median of "
        "60 pairs taken in random order:\n",
        MaxDrawCount, clear * 1e6);
    std::mt19937 random(35);
    ImageClear yardstick;
    for (const auto& [name, entry] : PaintedScreens()) {
        if (reporter.Seconds("BM_Paint/" + name + "/" + std::to_string(MaxDrawCount)) <= 0.0) {
            continue;  // left out by the filter
        }
        ScreenPainter painter(*entry, MaxDrawCount);
        const PairedPaint paired = PaintAgainstClear(painter, yardstick, random);
        std::printf("%s: paint %.0f us = %.2fx a clear\n", name.c_str(), paired.paint * 1e6,
                    paired.ratio);
        std::fflush(stdout);
    }
    // The words against the paint of the same screen, both as the table above gives them.
    bool heading = false;
    for (const auto& [name, entry] : PaintedScreens()) {
        const std::string at = "/" + std::to_string(MaxDrawCount);
        const double paint = reporter.Seconds("BM_Paint/" + name + at);
        const double words = reporter.Seconds("BM_Words/" + name + at);
        if (paint <= 0.0 || words <= 0.0) {
            continue;
        }
        if (!heading) {
            std::printf("\nA screen's words at %d draws against its paint (the medians above):\n",
                        MaxDrawCount);
            heading = true;
        }
        std::printf("%s: words %.1f us = %.2fx its paint\n", name.c_str(), words * 1e6,
                    words / paint);
    }
}

// The format of the standard output as the library reads it: the last
// --benchmark_format=F, else the variable BENCHMARK_FORMAT, else the console table.
std::string OutputFormat(int argc, char** argv) {
    const char* fromEnvironment = std::getenv("BENCHMARK_FORMAT");
    std::string format = fromEnvironment != nullptr ? fromEnvironment : "console";
    const std::string_view flag = "--benchmark_format=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, flag.size()) == flag) {
            format = arg.substr(flag.size());
        }
    }
    return format;
}

}  // namespace
}  // namespace keno

int main(int argc, char** argv) {
    // The backing image and the system font need a GUI application, but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    keno::RegisterPaints();
    // Read before the library takes its flags out of the arguments.
    const std::string format = keno::OutputFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (format == "console") {
        // The table, then the paints against the clear; --benchmark_out still gets its file.
        keno::YardstickReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        keno::PrintPaintsAgainstClear(reporter);
    } else {
        // JSON or CSV for tools to read: the library's own reporters, nothing added.
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
