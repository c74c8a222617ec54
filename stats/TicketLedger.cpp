// The tickets' ledger: catches, stakes and wins over the stored draws, against fair draws.
#include "stats/TicketLedger.h"

#include <algorithm>
#include <array>
#include <boost/math/special_functions/binomial.hpp>
#include <climits>
#include <cmath>
#include <map>
#include <unordered_map>

#include "data/PickCheck.h"

namespace keno {

namespace {

// The ticket's numbers as a set, to count a draw's catches.
using NumberSet = std::array<bool, HighestNumber + 1>;

NumberSet SetOf(const Ticket& ticket) {
    NumberSet set{};
    for (const int n : ticket.numbers) {
        set[static_cast<std::size_t>(n)] = true;
    }
    return set;
}

int Caught(const DrawRecord& draw, const NumberSet& numbers) {
    int caught = 0;
    for (const std::uint8_t n : draw) {
        caught += numbers[n] ? 1 : 0;
    }
    return caught;
}

// What the ticket pays on a draw that caught m of its numbers.
double Pays(const Ticket& ticket, int m) {
    return ticket.Stake() *
           ticket.paytable
               .pays[static_cast<std::size_t>(ticket.Size())][static_cast<std::size_t>(m)];
}

// The stored draws a ticket plays within from..to: its first and last, or last < first.
std::pair<int, int> PlayedDraws(const Ticket& ticket, int from, int to, int lastStored) {
    const int first = std::max({from, ticket.from, 0});
    const int last = std::min({to, ticket.to.value_or(INT_MAX), lastStored});
    return {first, last};
}

// The running band's days: at least this many, within about this many lattice points in all.
constexpr long long MinimumPoints = 24;
constexpr long long LatticeBudget = 1LL << 22;

// Beyond this many partial outcomes of one draw the tickets overlap too much to work out.
constexpr std::size_t MostDrawStates = 1 << 18;

double Choose(int n, int k) {
    return k < 0 || k > n ? 0.0
                          : boost::math::binomial_coefficient<double>(static_cast<unsigned>(n),
                                                                      static_cast<unsigned>(k));
}

// The runs of days on which the same tickets are in play: cut where a ticket starts or ends.
std::optional<std::vector<FairSegment>> Segments(const std::vector<TicketResult>& tickets,
                                                 std::string* why) {
    std::vector<int> cuts;
    for (const TicketResult& result : tickets) {
        if (result.draws > 0) {
            cuts.push_back(result.first);
            cuts.push_back(result.last + 1);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<FairSegment> segments;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        std::vector<const Ticket*> inPlay;
        for (const TicketResult& result : tickets) {
            if (result.draws > 0 && result.first <= cuts[i] && cuts[i] <= result.last) {
                inPlay.push_back(&result.ticket);
            }
        }
        if (inPlay.empty()) {
            continue;
        }
        std::optional<PlayPayout> draw = DrawPayout(inPlay, why);
        if (!draw) {
            return std::nullopt;
        }
        segments.push_back({cuts[i], cuts[i + 1] - 1, std::move(*draw)});
    }
    return segments;
}

// The segments' draws up to and including day `through`.
std::vector<RepeatedPlay> PlaysThrough(const std::vector<FairSegment>& segments, int through) {
    std::vector<RepeatedPlay> plays;
    for (const FairSegment& segment : segments) {
        const int last = std::min(segment.last, through);
        if (last >= segment.first) {
            plays.push_back({segment.draw, last - segment.first + 1});
        }
    }
    return plays;
}

}  // namespace

std::optional<PlayPayout> DrawPayout(const std::vector<const Ticket*>& inPlay, std::string* why) {
    if (inPlay.size() == 1) {
        const Ticket& ticket = *inPlay.front();
        return TicketPayout(ticket.paytable, ticket.Size(), ticket.Stake());
    }
    const std::size_t count = inPlay.size();
    // The amounts in whole steps of their lattice, so that equal totals merge exactly.
    std::vector<double> amounts;
    for (const Ticket* ticket : inPlay) {
        for (int m = 0; m <= ticket->Size(); ++m) {
            amounts.push_back(Pays(*ticket, m));
        }
    }
    double step = CommonStep(amounts);
    if (step == 0) {
        step = 1e-6;  // amounts of more decimals than that are rounded to the millionth
    }
    std::vector<std::vector<long long>> units(count);
    for (std::size_t i = 0; i < count; ++i) {
        for (int m = 0; m <= inPlay[i]->Size(); ++m) {
            units[i].push_back(std::llround(Pays(*inPlay[i], m) / step));
        }
    }
    // The parts: the numbers held by the same tickets, each with how many it holds.
    std::map<std::vector<bool>, int> parts;
    int union_ = 0;
    for (int n = 1; n <= HighestNumber; ++n) {
        std::vector<bool> holders(count);
        bool any = false;
        for (std::size_t i = 0; i < count; ++i) {
            const auto& numbers = inPlay[i]->numbers;
            holders[i] = std::binary_search(numbers.begin(), numbers.end(), n);
            any = any || holders[i];
        }
        if (any) {
            ++parts[holders];
            ++union_;
        }
    }
    // Taken so that each ticket is done as early as may be: by the last ticket they hold.
    std::vector<std::pair<std::vector<bool>, int>> order(parts.begin(), parts.end());
    const auto lastHolder = [](const std::vector<bool>& holders) {
        std::size_t last = 0;
        for (std::size_t i = 0; i < holders.size(); ++i) {
            last = holders[i] ? i : last;
        }
        return last;
    };
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        return lastHolder(a.first) < lastHolder(b.first);
    });
    std::vector<std::size_t> doneAt(count, 0);  // the part after which a ticket's catch is known
    for (std::size_t p = 0; p < order.size(); ++p) {
        for (std::size_t i = 0; i < count; ++i) {
            if (order[p].first[i]) {
                doneAt[i] = p;
            }
        }
    }
    // A partial outcome: numbers drawn so far, the catches of tickets not yet done, the
    // units paid by those done. Its weight: the ways of drawing them from the parts so far.
    struct State {
        int drawn = 0;
        std::vector<int> catches;
        long long paid = 0;
    };
    const auto keyOf = [](const State& state) {
        std::string key(reinterpret_cast<const char*>(&state.paid), sizeof state.paid);
        key += static_cast<char>(state.drawn);
        for (const int c : state.catches) {
            key += static_cast<char>(c);
        }
        return key;
    };
    std::unordered_map<std::string, std::pair<State, double>> states;
    State start;
    start.catches.assign(count, 0);
    states.emplace(keyOf(start), std::make_pair(start, 1.0));
    for (std::size_t p = 0; p < order.size(); ++p) {
        const auto& [holders, size] = order[p];
        std::unordered_map<std::string, std::pair<State, double>> next;
        for (const auto& [key, entry] : states) {
            const auto& [state, weight] = entry;
            for (int k = 0; k <= std::min(size, NumbersPerDraw - state.drawn); ++k) {
                State after = state;
                after.drawn += k;
                for (std::size_t i = 0; i < count; ++i) {
                    if (!holders[i]) {
                        continue;
                    }
                    after.catches[i] += k;
                    if (doneAt[i] == p) {
                        after.paid += units[i][static_cast<std::size_t>(after.catches[i])];
                        after.catches[i] = 0;
                    }
                }
                auto& slot = next.try_emplace(keyOf(after), after, 0.0).first->second;
                slot.second += weight * Choose(size, k);
            }
        }
        if (next.size() > MostDrawStates) {
            if (why != nullptr) {
                *why = std::to_string(count) +
                       " tickets in play at once share too many numbers for the exact "
                       "distribution of what they pay";
            }
            return std::nullopt;
        }
        states = std::move(next);
    }
    // The rest of the draw comes from the numbers on no ticket.
    const double all = Choose(HighestNumber, NumbersPerDraw);
    std::map<long long, double> paid;
    for (const auto& [key, entry] : states) {
        const auto& [state, weight] = entry;
        paid[state.paid] +=
            weight * Choose(HighestNumber - union_, NumbersPerDraw - state.drawn) / all;
    }
    PlayPayout draw;
    for (const auto& [u, chance] : paid) {
        if (chance > 0) {
            draw.amounts.push_back(static_cast<double>(u) * step);
            draw.chances.push_back(chance);
        }
    }
    return draw;
}

Ledger ComputeLedger(const DrawStore& store, const TicketBook& book, int from, int to) {
    Ledger ledger;
    ledger.from = from;
    ledger.to = to;
    ledger.lastStored = store.DrawCount() - 1;
    LedgerTotal& total = ledger.total;
    for (const Ticket& ticket : book.tickets) {
        TicketResult& result = ledger.tickets.emplace_back();
        result.ticket = ticket;
        const int size = ticket.Size();
        result.catches.assign(static_cast<std::size_t>(size + 1), 0);
        const auto [first, last] = PlayedDraws(ticket, from, to, ledger.lastStored);
        if (first <= last) {
            result.first = first;
            result.last = last;
            result.draws = last - first + 1;
            const NumberSet numbers = SetOf(ticket);
            for (int d = first; d <= last; ++d) {
                const int caught = Caught(store.History(d), numbers);
                ++result.catches[static_cast<std::size_t>(caught)];
                if (caught >= result.bestCatch) {
                    result.bestCatch = caught;
                    result.bestDraw = d;
                }
                if (Pays(ticket, caught) > 0) {
                    result.lastWin = d;
                }
            }
        }
        for (int m = 0; m <= size; ++m) {
            result.won += result.catches[static_cast<std::size_t>(m)] * Pays(ticket, m);
        }
        result.staked = result.draws * ticket.Stake();
        result.net = result.won - result.staked;
        // What fair draws pay on average needs no distribution: the catches' chances alone.
        for (int m = 0; m <= size; ++m) {
            total.expectedWon += result.draws * MatchProbability(size, m) * Pays(ticket, m);
        }
        ++total.tickets;
        total.draws += result.draws;
        total.staked += result.staked;
        total.won += result.won;
    }
    total.net = total.won - total.staked;
    if (total.draws == 0) {
        return ledger;
    }
    std::optional<std::vector<FairSegment>> segments = Segments(ledger.tickets, &total.unjudged);
    if (!segments) {
        total.position = FairPosition::Unjudged;
        return ledger;
    }
    ledger.segments = std::move(*segments);
    ledger.fair = std::make_shared<const TotalPayout>(PlaysThrough(ledger.segments, INT_MAX));
    const TotalPayout& fair = *ledger.fair;
    total.q05 = fair.Quantile(0.05);
    total.q95 = fair.Quantile(0.95);
    total.atMost = fair.AtMost(total.won);
    total.atLeast = fair.AtLeast(total.won);
    total.p = fair.TwoSided(total.won);
    total.exact = fair.Exact();
    total.step = fair.Step();
    // The amounts are sums of decimals: a total on the edge of the range is inside it.
    const double tolerance = 1e-9 * std::max(1.0, std::abs(total.won));
    total.position = total.won < total.q05 - tolerance   ? FairPosition::Below
                     : total.won > total.q95 + tolerance ? FairPosition::Above
                                                         : FairPosition::Within;
    return ledger;
}

LedgerCourse ComputeCourse(const DrawStore& store, const Ledger& ledger, int mostPoints) {
    LedgerCourse course;
    int first = INT_MAX;
    int last = INT_MIN;
    for (const TicketResult& result : ledger.tickets) {
        if (result.draws > 0) {
            first = std::min(first, result.first);
            last = std::max(last, result.last);
        }
    }
    if (first > last) {
        return course;
    }
    course.first = first;
    const auto days = static_cast<std::size_t>(last - first + 1);
    std::vector<double> daily(days, 0.0);
    for (const TicketResult& result : ledger.tickets) {
        const Ticket& ticket = result.ticket;
        const NumberSet numbers = SetOf(ticket);
        for (int d = result.first; d <= result.last; ++d) {
            daily[static_cast<std::size_t>(d - first)] +=
                Pays(ticket, Caught(store.History(d), numbers)) - ticket.Stake();
        }
    }
    course.net.reserve(days);
    double net = 0.0;
    for (const double change : daily) {
        net += change;
        course.net.push_back(net);
    }
    if (!ledger.fair) {
        return course;  // no fair view to draw
    }

    // The band at evenly spread days, each from the exact total of the draws played so far.
    // Each costs about its lattice, which grows with the days: over a long run fewer days
    // (but never under MinimumPoints) keep the whole within LatticeBudget points.
    const TotalPayout& whole = *ledger.fair;
    const long long affordable = 2 * LatticeBudget / std::max(1LL, whole.Points());
    const auto points = static_cast<std::size_t>(
        std::max(2LL, std::min<long long>(mostPoints, std::max(MinimumPoints, affordable))));
    std::vector<int> at;
    if (days <= points) {
        for (std::size_t t = 0; t < days; ++t) {
            at.push_back(first + static_cast<int>(t));
        }
    } else {
        for (std::size_t i = 0; i < points; ++i) {
            at.push_back(first + static_cast<int>(std::llround(static_cast<double>(i) *
                                                               static_cast<double>(days - 1) /
                                                               static_cast<double>(points - 1))));
        }
    }
    for (const int day : at) {
        double staked = 0.0;
        for (const TicketResult& result : ledger.tickets) {
            if (result.draws > 0) {
                staked +=
                    std::clamp(day - result.first + 1, 0, result.draws) * result.ticket.Stake();
            }
        }
        const auto band = [&](const TotalPayout& fair) {
            course.band.push_back({day, fair.Quantile(0.05) - staked, fair.Mean() - staked,
                                   fair.Quantile(0.95) - staked});
        };
        if (day == last) {
            band(whole);
        } else {
            band(TotalPayout(PlaysThrough(ledger.segments, day)));
        }
    }
    return course;
}

NewDrawWins WinsOnDraws(const DrawStore& store, const TicketBook& book, int first, int last) {
    NewDrawWins news;
    news.first = first;
    news.last = last;
    for (const Ticket& ticket : book.tickets) {
        const auto [from, to] = PlayedDraws(ticket, first, last, store.DrawCount() - 1);
        if (from > to) {
            continue;
        }
        ++news.inPlay;
        const NumberSet numbers = SetOf(ticket);
        for (int d = from; d <= to; ++d) {
            const int caught = Caught(store.History(d), numbers);
            if (const double pays = Pays(ticket, caught); pays > 0) {
                news.wins.push_back(
                    {ticket.id, TicketLabel(ticket), d, caught, ticket.Size(), pays});
            }
        }
    }
    std::stable_sort(news.wins.begin(), news.wins.end(),
                     [](const TicketWin& a, const TicketWin& b) {
                         return a.pays != b.pays ? a.pays > b.pays : a.draw > b.draw;
                     });
    return news;
}

}  // namespace keno
