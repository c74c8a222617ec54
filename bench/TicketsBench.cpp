// Times the tickets' ledger and its running band over the longest history the store can
// hold, beside the back-test's fair total of one ticket (BM_FairTotal) as the yardstick.

#include <benchmark/benchmark.h>

#include "stats/Paytable.h"
#include "stats/TicketLedger.h"
#include "tests/TestHistory.h"
#include "tests/stats/Paytables.h"

namespace keno {
namespace {

const DrawStore& Longest() {
    static const DrawStore store = test::MakeStore(MaxDrawCount, 7);
    return store;
}

// The first `count` of: a 10-spot, an 8-spot sharing two of its numbers, a 5-spot sharing
// three with the 8-spot from draw 10000, a 2-spot on draws 20000..25000.
TicketBook Tickets(int count) {
    const Paytable table = *ParsePaytable(test::PublishedPaytable, nullptr);
    const auto ticket = [&](int id, std::vector<int> numbers, long long cents, int from,
                            std::optional<int> to) {
        Ticket t;
        t.id = id;
        t.numbers = std::move(numbers);
        t.stakeCents = cents;
        t.from = from;
        t.to = to;
        t.paytable = table;
        return t;
    };
    const std::vector<Ticket> all = {
        ticket(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 100, 0, std::nullopt),
        ticket(2, {3, 8, 12, 19, 27, 33, 41, 60}, 100, 0, std::nullopt),
        ticket(3, {3, 8, 12, 44, 51}, 200, 10000, std::nullopt),
        ticket(4, {5, 9}, 50, 20000, 25000),
    };
    TicketBook book;
    book.tickets.assign(all.begin(), all.begin() + count);
    book.nextId = count + 1;
    return book;
}

void BM_TicketLedger(benchmark::State& state) {
    const TicketBook book = Tickets(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Ledger ledger = ComputeLedger(Longest(), book, 0, MaxDrawCount - 1);
        benchmark::DoNotOptimize(ledger);
    }
    state.SetLabel(std::to_string(book.tickets.size()) + " tickets, 32738 draws");
}
BENCHMARK(BM_TicketLedger)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The band over the last range(1) days (the tickets' days cut to them).
void BM_TicketCourse(benchmark::State& state) {
    const TicketBook book = Tickets(static_cast<int>(state.range(0)));
    const auto days = static_cast<int>(state.range(1));
    const Ledger ledger = ComputeLedger(Longest(), book, MaxDrawCount - days, MaxDrawCount - 1);
    std::size_t points = 0;
    for (auto _ : state) {
        LedgerCourse course = ComputeCourse(Longest(), ledger);
        points = course.band.size();
        benchmark::DoNotOptimize(course);
    }
    state.SetLabel(std::to_string(book.tickets.size()) + " tickets, " + std::to_string(days) +
                   " days, " + std::to_string(points) + " points of the band");
}
BENCHMARK(BM_TicketCourse)
    ->Args({1, 730})
    ->Args({4, 730})
    ->Args({1, MaxDrawCount})
    ->Args({4, MaxDrawCount})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace keno
