// Pairs of draws that share many of their numbers, counted from the index of which draws
// hold each number.
#pragma once

#include <span>

#include "data/DrawOccurrences.h"
#include "data/DrawRecord.h"

namespace keno {

// How many pairs of the draws (each 20 different numbers in 1..70, as a store holds them)
// share at least `shared` (1..20) of their numbers, each draw paired with every earlier
// one. holding is the index of the same draws.
long long CountSharingPairs(std::span<const DrawRecord> draws, const DrawOccurrences& holding,
                            int shared);

}  // namespace keno
