// A paytable and what it pays a strategy's run.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/PickCheck.h"

namespace keno {

// What a ticket pays per 1 staked: pays[spots][catch] for a ticket of `spots` numbers
// (1..10) that catches `catch` of them. Catches no line names pay nothing.
struct Paytable {
    std::array<std::array<double, MaxPickSize + 1>, MaxPickSize + 1> pays{};
    std::array<bool, MaxPickSize + 1> hasSpots{};  // some line names that ticket
};

// A paytable is a few dozen short lines; a file far larger is not one.
inline constexpr long long MaxPaytableBytes = 1 << 20;
inline constexpr std::string_view PaytableTooBig = "more than 1 MiB, too big for a paytable";

// Reads CSV lines `spots,catch,pays` (blank lines skipped, an optional header line
// `spots,catch,pays` first). A line that does not read, or names a catch twice, or pays a
// negative amount is refused with its line number.
std::optional<Paytable> ParsePaytable(std::string_view text, std::string* error);

// Below this many expected days of the best paying catch the return rests on prizes too
// rare to judge.
inline constexpr double RarePrizeDays = 5.0;

// A ticket of `size` numbers played once a day at 1 a day.
struct PaytableFigures {
    double staked = 0.0;
    double paid = 0.0;
    double returned = 0.0;        // paid / staked
    double expectedReturn = 0.0;  // what a fair draw pays back per 1 staked, on average
    // The standard deviation of the return over these days under a fair draw (from the
    // exact variance of one ticket's pay), the return's z against expectedReturn and its
    // two-sided normal p.
    double sd = 0.0;
    double z = 0.0;
    double p = 1.0;
    // p by Holm's method across the tickets judged together (this one alone until then).
    double pAdjusted = 1.0;
    int bestCatch = -1;  // the catch that pays the most (the highest of equals), -1 if none pays
    double bestCatchExpected = 0.0;  // the days a fair draw gives it over these days
};

// The figures of the days that matched m (matches[m], m = 0..size); none when the paytable
// has no line for that ticket.
std::optional<PaytableFigures> FigurePaytable(const Paytable& paytable, int size,
                                              const std::vector<int>& matches);

// Holm-adjusts the p of returns judged together.
void JudgeReturnsTogether(const std::vector<PaytableFigures*>& figures);

// Whether the return is ahead of (1), behind (-1) or no different (0) from expectedReturn
// by pAdjusted.
int ReturnDirection(const PaytableFigures& figures);

// Whether the best paying catch is too rare over these days for the return to say much.
bool RestsOnRarePrizes(const PaytableFigures& figures);

}  // namespace keno
