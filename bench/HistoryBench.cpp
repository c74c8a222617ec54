// Times reading a file of published results into the store, the export, and a pick check
// over the longest history the store can hold.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "data/PickCheck.h"
#include "data/PublishedResults.h"
#include "tests/TestHistory.h"

namespace keno {
namespace {

constexpr int PublishedDraws = 11200;

// Published results newest first, as a lottery's site gives them: a header, US dates, the
// numbers in one quoted field and a multiplier column.
std::string PublishedFile(const DrawStore& store) {
    std::string text = "Draw Date,Winning Numbers,Multiplier\r\n";
    for (int i = store.DrawCount() - 1; i >= 0; --i) {
        const std::string iso = IsoDateOfDraw(i);
        text += iso.substr(5, 2) + "/" + iso.substr(8, 2) + "/" + iso.substr(0, 4) + ",\"";
        for (int j = 0; j < NumbersPerDraw; ++j) {
            text +=
                (j == 0 ? "" : " ") + std::to_string(store.History(i)[static_cast<std::size_t>(j)]);
        }
        text += "\",3\r\n";
    }
    return text;
}

const DrawStore& Published() {
    static const DrawStore store = test::MakeStore(PublishedDraws, 11);
    return store;
}

void Import(benchmark::State& state, const DrawStore& base, bool replace) {
    const std::string file = PublishedFile(Published());
    const ImportOptions options{DateOrder::Mdy, 0, replace};
    for (auto _ : state) {
        const ImportReport report = ReadPublishedResults(file, base, options);
        std::optional<DrawStore> store = ImportedStore(base, report, nullptr);
        if (!store || store->DrawCount() != PublishedDraws) {
            state.SkipWithError("the import was refused");
            return;
        }
        benchmark::DoNotOptimize(store);
    }
    state.SetLabel(std::to_string(PublishedDraws) + " published draws");
}

// A new history from the whole file.
void BM_ImportReplace(benchmark::State& state) {
    Import(state, DrawStore::BuiltIn(), true);
}
BENCHMARK(BM_ImportReplace)->Unit(benchmark::kMillisecond);

// Appended to the first 182 draws, which the file holds too and are compared.
void BM_ImportAppend(benchmark::State& state) {
    std::vector<DrawRecord> first;
    for (int i = 0; i < RingSlots; ++i) {
        first.push_back(Published().History(i));
    }
    Import(state, test::StoreOf(first), false);
}
BENCHMARK(BM_ImportAppend)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state) {
    for (auto _ : state) {
        std::string csv = HistoryCsv(Published());
        benchmark::DoNotOptimize(csv);
    }
    state.SetLabel(std::to_string(PublishedDraws) + " draws");
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

// k numbers over all 32,738 draws; one number makes the longest list of best draws.
void BM_CheckPick(benchmark::State& state) {
    static const DrawStore store = test::MakeStore(MaxDrawCount, 7);
    std::vector<int> pick;
    for (int n = 1; n <= state.range(0); ++n) {
        pick.push_back(n * 7);
    }
    for (auto _ : state) {
        std::optional<PickCheck> check = CheckPick(store, pick, 0, MaxDrawCount - 1, nullptr);
        benchmark::DoNotOptimize(check);
    }
    state.SetLabel(std::to_string(pick.size()) + " numbers, 32738 draws");
}
BENCHMARK(BM_CheckPick)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace keno
