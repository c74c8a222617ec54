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

// Reads CSV lines `spots,catch,pays` (blank lines skipped, an optional header line
// `spots,catch,pays` first). A line that does not read, or names a catch twice, or pays a
// negative amount is refused with its line number.
std::optional<Paytable> ParsePaytable(std::string_view text, std::string* error);

// A ticket of `size` numbers played once a day at 1 a day.
struct PaytableFigures {
    double staked = 0.0;
    double paid = 0.0;
    double returned = 0.0;        // paid / staked
    double expectedReturn = 0.0;  // what a fair draw pays back per 1 staked, on average
};

// The figures of the days that matched m (matches[m], m = 0..size); none when the paytable
// has no line for that ticket.
std::optional<PaytableFigures> FigurePaytable(const Paytable& paytable, int size,
                                              const std::vector<int>& matches);

}  // namespace keno
