// Times the Frequency and Regression Analyzers: the computation alone and the full paint
// into a window's backing image, on the built-in draws and on long generated histories.
// Both screens read only the last 182 draws, so the times must not grow with the history.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <random>
#include <span>
#include <vector>

#include "data/DrawStore.h"
#include "framework/AppState.h"
#include "framework/ImageDeviceContext.h"
#include "screens/analyses/FrequencyAnalyzer.h"
#include "screens/analyses/RegressionAnalyzer.h"
#include "screens/dates/FrequencyChart.h"
#include "screens/dates/TrendGraph.h"

namespace keno {
namespace {

// A valid stored block of drawCount random draws: header, ring holding the last 182
// draws in their slots, then the history.
std::vector<std::uint8_t> GeneratedBlock(int drawCount) {
    std::mt19937 random(static_cast<unsigned>(drawCount));
    std::array<std::uint8_t, HighestNumber> numbers{};
    std::iota(numbers.begin(), numbers.end(), std::uint8_t{1});
    std::vector<DrawRecord> history(static_cast<std::size_t>(drawCount));
    for (DrawRecord& draw : history) {
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::copy_n(numbers.begin(), NumbersPerDraw, draw.begin());
        std::sort(draw.begin(), draw.end());
    }

    std::vector<std::uint8_t> block(static_cast<std::size_t>(HistoryOffset + RowBytes * drawCount));
    const int lastDraw = drawCount - 1;
    block[0] = static_cast<std::uint8_t>(lastDraw % RingSlots + 1);  // last slot written
    block[1] = static_cast<std::uint8_t>(lastDraw / RingSlots);      // wraps
    for (int d = std::max(0, drawCount - RingSlots); d < drawCount; ++d) {
        const int slot = d % RingSlots + 1;
        std::copy(history[static_cast<std::size_t>(d)].begin(),
                  history[static_cast<std::size_t>(d)].end(), block.begin() + RowBytes * slot);
    }
    for (int d = 0; d < drawCount; ++d) {
        std::copy(history[static_cast<std::size_t>(d)].begin(),
                  history[static_cast<std::size_t>(d)].end(),
                  block.begin() + HistoryOffset + RowBytes * d);
    }
    return block;
}

// The store for a benchmark argument: 0 is the built-in history, else a generated one.
const DrawStore& Store(int drawCount) {
    static std::map<int, DrawStore> stores;
    if (drawCount == 0) {
        return DrawStore::BuiltIn();
    }
    auto it = stores.find(drawCount);
    if (it == stores.end()) {
        const std::vector<std::uint8_t> block = GeneratedBlock(drawCount);
        StoreError error;
        std::optional<DrawStore> store = DrawStore::FromBytes(block, &error);
        if (!store || store->DrawCount() != drawCount) {
            std::fprintf(stderr, "generated history of %d draws refused: %s\n", drawCount,
                         error.message.c_str());
            std::abort();
        }
        it = stores.emplace(drawCount, std::move(*store)).first;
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

// The screen's own paint (compute and draw) into a 640 x 440 backing image.
void PaintScreen(benchmark::State& state, const ScreenDefinition& screen, bool stepNumber) {
    AppState app;
    app.store = Store(static_cast<int>(state.range(0)));
    screen.onOpen(app);
    QImage image(640, 440, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    ImageDeviceContext dc(image);
    int step = 0;
    for (auto _ : state) {
        if (stepNumber) {
            app.TestedNumber = step % 70 + 1;
        } else {
            app.SelectedPeriod = step % 5 + 1;
        }
        screen.paint(app, dc);
        benchmark::ClobberMemory();
        ++step;
    }
    SetHistoryLabel(state);
}

void BM_FrequencyPaint(benchmark::State& state) {
    static const ScreenDefinition screen = FrequencyAnalyzerScreen();
    PaintScreen(state, screen, false);
}

void BM_RegressionPaint(benchmark::State& state) {
    static const ScreenDefinition screen = RegressionAnalyzerScreen();
    PaintScreen(state, screen, true);
}

// The Frequency Chart and the Trend Graph read the draw history itself on every paint.
std::span<const DrawRecord> HistoryOf(const DrawStore& store) {
    return {&store.History(0), static_cast<std::size_t>(store.DrawCount())};
}

// Counts every draw: the chart's end date on the last stored draw.
void BM_FrequencyChartCompute(benchmark::State& state) {
    const DrawStore& store = Store(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FrequencyChartFigures figures =
            ComputeFrequencyChart(HistoryOf(store), store.DrawCount() - 1, "");
        benchmark::DoNotOptimize(figures);
    }
    SetHistoryLabel(state);
}

// The longest line: from the first draw, 600 draws where the history has them.
void BM_TrendCompute(benchmark::State& state) {
    const DrawStore& store = Store(static_cast<int>(state.range(0)));
    int number = 0;
    for (auto _ : state) {
        TrendFigures figures = ComputeTrend(HistoryOf(store), 0, number % 70 + 1, "");
        benchmark::DoNotOptimize(figures);
        ++number;
    }
    SetHistoryLabel(state);
}

// A second-stage screen's own paint into a 640 x 440 backing image, on the selection its
// date screen opens with (the chart on the last draw, the graph on the first).
void PaintDateScreen(benchmark::State& state, const ScreenDefinition& screen, int selectedDraw) {
    AppState app;
    app.store = Store(static_cast<int>(state.range(0)));
    app.SelectedDraw = selectedDraw < 0 ? app.store.DrawCount() - 1 : selectedDraw;
    app.DateText = "Wednesday September 30, 2085";
    app.DateDrawsText = "Wednesday September 30, 2085 (32738 Draws)";
    QImage image(640, 440, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    ImageDeviceContext dc(image);
    int step = 0;
    for (auto _ : state) {
        app.TestedNumber = step % 70 + 1;
        screen.paint(app, dc);
        benchmark::ClobberMemory();
        ++step;
    }
    SetHistoryLabel(state);
}

void BM_FrequencyChartPaint(benchmark::State& state) {
    static const ScreenDefinition screen = FrequencyChartScreen();
    PaintDateScreen(state, screen, -1);
}

void BM_TrendPaint(benchmark::State& state) {
    static const ScreenDefinition screen = TrendGraphScreen();
    PaintDateScreen(state, screen, 0);
}

void Histories(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(11200)->Arg(MaxDrawCount);
}

BENCHMARK(BM_FrequencyCompute)->Apply(Histories);
BENCHMARK(BM_RegressionCompute)->Apply(Histories);
BENCHMARK(BM_FrequencyPaint)->Apply(Histories)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegressionPaint)->Apply(Histories)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrequencyChartCompute)->Apply(Histories)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrendCompute)->Apply(Histories)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrequencyChartPaint)->Apply(Histories)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrendPaint)->Apply(Histories)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace keno

int main(int argc, char** argv) {
    // The backing image and the system font need a GUI application, but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
