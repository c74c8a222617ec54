// How a pick of numbers did against the draws.
#include "data/PickCheck.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "data/DrawDays.h"
#include "data/Text.h"

namespace keno {

namespace {

// Multiplies and divides in turn, so after step i the value is itself a binomial coefficient,
// n-r+i over i, and each division comes out whole while a double can hold it exactly. Choose(5, 2)
// runs 1, 4, 10. An r outside 0..n gives 0, which lets MatchProbability answer 0 for impossible
// matches.
double Choose(int n, int r) {
    if (r < 0 || r > n) {
        return 0.0;
    }
    double value = 1.0;
    for (int i = 1; i <= r; ++i) {
        value = value * (n - r + i) / i;
    }
    return value;
}

}  // namespace

// Ways to take m of the picked numbers, times ways to fill the rest of the draw from the numbers
// not picked, over all possible draws. For one picked number, k = 1 and m = 1 give 20/70, about
// 0.286.
double MatchProbability(int k, int m) {
    return Choose(k, m) * Choose(HighestNumber - k, NumbersPerDraw - m) /
           Choose(HighestNumber, NumbersPerDraw);
}

std::optional<PickCheck> CheckPick(const DrawStore& store, const std::vector<int>& pick, int from,
                                   int to, std::string* error) {
    // Lets each check below refuse in one statement; the message is dropped when the caller passed
    // no string for it.
    const auto fail = [error](std::string message) -> std::optional<PickCheck> {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return std::nullopt;
    };
    const int k = static_cast<int>(pick.size());
    if (k < 1 || k > MaxPickSize) {
        return fail("a pick has 1 to 10 numbers, not " + std::to_string(k));
    }
    // Indexed by the number itself, so slot 0 stays unused and the draw loop tests a number with
    // one lookup.
    std::array<bool, HighestNumber + 1> picked{};
    for (int n : pick) {
        // Must come before the lookup below, which would otherwise index outside the array.
        if (n < 1 || n > HighestNumber) {
            return fail("number " + std::to_string(n) + " is outside 1..70");
        }
        if (picked[static_cast<std::size_t>(n)]) {
            return fail("number " + std::to_string(n) + " is picked twice");
        }
        picked[static_cast<std::size_t>(n)] = true;
    }
    // An empty store refuses any range here, since to cannot be below 0 once from is at least 0
    // and not after it.
    if (from < 0 || to >= store.DrawCount() || from > to) {
        return fail("the draws " + std::to_string(from) + ".." + std::to_string(to) +
                    " are not within the stored 0.." + std::to_string(store.DrawCount() - 1));
    }

    PickCheck check;
    check.pick = pick;
    std::sort(check.pick.begin(), check.pick.end());
    check.from = from;
    check.to = to;
    // Both ends count: draws 5..7 are 3.
    check.draws = to - from + 1;
    check.matches.assign(static_cast<std::size_t>(k + 1), 0);
    int run = 0;
    for (int i = from; i <= to; ++i) {
        int m = 0;
        for (std::uint8_t n : store.History(i)) {
            m += picked[n] ? 1 : 0;
        }
        ++check.matches[static_cast<std::size_t>(m)];
        // A strictly better draw empties the list and a tie keeps it: matches of 2, 3, 3 leave the
        // two draws with 3.
        if (m > check.bestMatches) {
            check.bestMatches = m;
            check.best.clear();
        }
        // Without m > 0, draws that match nothing would be listed while bestMatches is still 0.
        if (m > 0 && m == check.bestMatches) {
            BestDraw draw;
            draw.index = i;
            // Walks the sorted pick rather than the draw, which is what makes matched ascending
            // whatever order the record has.
            for (int n : check.pick) {
                const DrawRecord& record = store.History(i);
                if (std::find(record.begin(), record.end(), n) != record.end()) {
                    draw.matched.push_back(n);
                }
            }
            check.best.push_back(std::move(draw));
        }
        run = m == 0 ? run + 1 : 0;
        // The >= lets a later run of equal length replace an earlier one, and run > 0 stops a
        // matching draw from setting the bounds while longestMiss is 0. With misses at 4, 5, 9 and
        // 10, draw 10 has run 2 and missFrom becomes 10 - 2 + 1 = 9.
        if (run > 0 && run >= check.longestMiss) {
            check.longestMiss = run;
            check.missFrom = i - run + 1;
            check.missTo = i;
        }
    }
    // Filled to the same k + 1 entries as matches, because PickCheckText reads both with one
    // index.
    for (int m = 0; m <= k; ++m) {
        check.expected.push_back(check.draws * MatchProbability(k, m));
    }
    return check;
}

std::string PickCheckText(const PickCheck& check, int listedBest) {
    std::string text = "pick:";
    for (int n : check.pick) {
        text += " " + std::to_string(n);
    }
    text += "\ndraws: " + Grouped(check.draws) + ", " + IsoDateOfDraw(check.from) + " .. " +
            IsoDateOfDraw(check.to) + "\n";
    text += "matched   draws   expected\n";
    for (std::size_t m = 0; m < check.matches.size(); ++m) {
        text += PadLeft(std::to_string(m), 7) + " " + PadLeft(Grouped(check.matches[m]), 7) + " " +
                PadLeft(GroupedFixed(check.expected[m], 2), 10) + "\n";
    }
    if (check.bestMatches == 0) {
        text += "best: no draw matched any of the numbers\n";
    } else {
        const int count = static_cast<int>(check.best.size());
        text += "best: " + std::to_string(check.bestMatches) + " of " +
                std::to_string(check.pick.size()) + " numbers, in " + Grouped(count) +
                (count == 1 ? " draw" : " draws");
        const int shown = std::min(count, listedBest);
        text += shown < count ? " (the latest " + std::to_string(shown) + ")\n" : "\n";
        // The list is oldest first, so the latest draws are at its end: with 12 best draws and a
        // limit of 10, b runs from 2 to 11.
        for (int b = count - shown; b < count; ++b) {
            const BestDraw& draw = check.best[static_cast<std::size_t>(b)];
            text +=
                "  " + IsoDateOfDraw(draw.index) + " (draw " + std::to_string(draw.index) + "):";
            for (int n : draw.matched) {
                text += " " + std::to_string(n);
            }
            text += "\n";
        }
    }
    // Tested before any date is formed, as missFrom and missTo are still -1 when no draw missed.
    if (check.longestMiss == 0) {
        text += "longest miss: none, every draw matched\n";
    } else {
        text += "longest miss: " + Grouped(check.longestMiss) +
                (check.longestMiss == 1 ? " draw, " : " draws, ") +
                (check.missFrom == check.missTo
                     ? IsoDateOfDraw(check.missFrom)
                     : IsoDateOfDraw(check.missFrom) + " .. " + IsoDateOfDraw(check.missTo)) +
                "\n";
    }
    return text;
}

namespace {

// The comma goes before each value but the first, so an empty list becomes [].
void AppendInts(std::string& json, const std::vector<int>& values) {
    json += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        json += (i == 0 ? "" : ",") + std::to_string(values[i]);
    }
    json += ']';
}

std::string DateJson(int index) {
    return "\"" + IsoDateOfDraw(index) + "\"";
}

}  // namespace

std::string PickCheckJson(const PickCheck& check) {
    std::string json = "{\"pick\":";
    AppendInts(json, check.pick);
    json += ",\"from\":" + DateJson(check.from) + ",\"to\":" + DateJson(check.to);
    json += ",\"draws\":" + std::to_string(check.draws) + ",\"matches\":";
    AppendInts(json, check.matches);
    json += ",\"expected\":[";
    for (std::size_t m = 0; m < check.expected.size(); ++m) {
        // The shortest text that reads back as the same double.
        std::array<char, 32> text{};
        // to_chars writes no terminating zero, so the text's length comes from end.ptr. It also
        // ignores the locale, which keeps the decimal point a dot as JSON needs.
        const auto end = std::to_chars(text.data(), text.data() + text.size(), check.expected[m]);
        json += (m == 0 ? "" : ",") + std::string(text.data(), end.ptr);
    }
    json += "],\"best_matches\":" + std::to_string(check.bestMatches) + ",\"best\":[";
    for (std::size_t b = 0; b < check.best.size(); ++b) {
        const BestDraw& draw = check.best[b];
        json += (b == 0 ? "{\"date\":" : ",{\"date\":") + DateJson(draw.index) +
                ",\"index\":" + std::to_string(draw.index) + ",\"numbers\":";
        AppendInts(json, draw.matched);
        json += '}';
    }
    // With no miss the object is still written, with 0 draws and null dates, so readers find the
    // same keys in either case.
    json += "],\"longest_miss\":{\"draws\":" + std::to_string(check.longestMiss) +
            ",\"from\":" + (check.longestMiss > 0 ? DateJson(check.missFrom) : "null") +
            ",\"to\":" + (check.longestMiss > 0 ? DateJson(check.missTo) : "null") + "}}";
    return json;
}

}  // namespace keno
