// How a pick of numbers did against the draws, for the check command.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/DrawStore.h"

namespace keno {

inline constexpr int MaxPickSize = 10;

// A draw that matched the most numbers of the pick.
struct BestDraw {
    int index = 0;
    std::vector<int> matched;  // the pick's numbers it holds, ascending
};

// How a pick of 1..10 numbers fared over a range of draws.
struct PickCheck {
    std::vector<int> pick;  // ascending
    int from = 0;           // first and last draw index checked
    int to = 0;
    int draws = 0;
    // matches[m]: draws that held exactly m of the pick's numbers, m = 0..k.
    std::vector<int> matches;
    // expected[m]: the same count for a fair draw of 20 of 70 (hypergeometric).
    std::vector<double> expected;
    int bestMatches = 0;         // the most numbers any draw matched
    std::vector<BestDraw> best;  // every draw that matched bestMatches (none when 0), oldest first
    int longestMiss = 0;         // longest run of draws that matched none of the pick
    int missFrom = -1;           // its first and last draw index (the latest such run), -1 if none
    int missTo = -1;
};

// The chance that a fair draw of 20 of 70 holds exactly m of k picked numbers.
double MatchProbability(int k, int m);

// Checks the pick over draws from..to (indexes, both included). Refuses a pick that is not
// 1..10 different numbers in 1..70, or a range outside the stored draws.
std::optional<PickCheck> CheckPick(const DrawStore& store, const std::vector<int>& pick, int from,
                                   int to, std::string* error);

// The figures for people: a table of matches against the expectation, the best draws (up to
// listedBest of them, the latest) and the longest miss.
std::string PickCheckText(const PickCheck& check, int listedBest = 10);

// The figures as one compact JSON object: pick, from, to (dates), draws, matches,
// expected, best_matches, best (every best draw: date, index, numbers) and longest_miss
// (draws, from, to; the dates null when every draw matched).
std::string PickCheckJson(const PickCheck& check);

}  // namespace keno
