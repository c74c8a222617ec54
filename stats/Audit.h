// Tests of the history against fair draws, for the audit command.
#pragma once

#include <vector>

#include "data/DrawStore.h"

namespace keno {

// Each number's count over some draws against the n * 20 / 70 a fair draw gives:
// X^2 = (69/70) * sum (count - n p)^2 / (n p (1 - p)), p = 2/7, with 69 degrees of freedom
// (the factor allows for the 20 numbers of a draw being different).
struct CountTest {
    int draws = 0;
    double expected = 0.0;  // each number's count from fair draws, n * 20 / 70
    double chi2 = 0.0;
    int dof = HighestNumber - 1;
    double p = 1.0;
};

struct AuditYear {
    int year = 0;
    CountTest test;
    double pAdjusted = 1.0;  // test.p by Holm's method across the years listed
};

struct AuditNumber {
    int number = 0;
    int count = 0;
    double expected = 0.0;
};

struct AuditRepeat {
    int draw = 0;
    int earlier = 0;  // the first draw with the same 20 numbers
};

// Whether the stored history looks like fair draws.
struct Audit {
    CountTest all;
    std::vector<AuditYear> years;       // calendar years with at least 182 draws, judged together
    std::vector<AuditNumber> furthest;  // the five furthest from the expected count, furthest first
    std::vector<AuditRepeat> repeats;   // draws that repeat an earlier one as a set
    std::vector<int> unsorted;          // draws not stored in ascending order
};

inline constexpr int AuditYearDraws = RingSlots;
inline constexpr int AuditFurthest = 5;

CountTest TestCounts(const std::array<int, HighestNumber + 1>& counts, int draws);

Audit AuditHistory(const DrawStore& store);

}  // namespace keno
