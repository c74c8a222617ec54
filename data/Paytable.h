// A paytable: what a ticket pays per 1 staked for each catch, and how one reads.
#pragma once

#include <QString>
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

    bool operator==(const Paytable&) const = default;
};

// Reads CSV lines `spots,catch,pays` (blank lines skipped, an optional header line
// `spots,catch,pays` first). A line that does not read, or names a catch twice, or pays a
// negative amount is refused with its line number.
std::optional<Paytable> ParsePaytable(std::string_view text, std::string* error);

// A paytable is a few dozen short lines; a file far larger is not one.
inline constexpr long long MaxPaytableBytes = 1 << 20;
inline constexpr std::string_view PaytableTooBig = "more than 1 MiB, too big for a paytable";

// Reads and parses the paytable file at path (a pipe as well, at most MaxPaytableBytes).
// The error names the file ("the paytable <path>: cannot be read: ..."), or the line at
// fault.
std::optional<Paytable> ReadPaytableFile(const QString& path, std::string* error);

// The table as the lines ParsePaytable reads back to the same table, without a header: for
// every ticket size it names, its paying catches ("8,6,50"), or "8,0,0" for a size that pays
// nothing at all.
std::vector<std::string> PaytableLines(const Paytable& table);

}  // namespace keno
