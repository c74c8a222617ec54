// Tests of the history against fair draws, for the audit command: one family of tests,
// adjusted together.
#pragma once

#include <string>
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
    double p = 1.0;      // the upper tail: counts at least this uneven
    double pEven = 1.0;  // the lower tail: counts at least this even
};

// A calendar year with at least LegacyYearDraws draws, with its p adjusted across those years
// only, as the audit listed them before its tests were one family.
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

enum class AuditKind { Counts, Number, Overlap, NearRepeats, Repeats, Pairs };

// One test of the audit's family.
struct AuditCheck {
    AuditKind kind = AuditKind::Counts;
    std::string name;   // its key: "counts", "number", "counts:1997", "number:last365", ...
    std::string scope;  // "over all draws", "in 1997", "in the last 365 draws"
    int draws = 0;      // the draws it looks at
    // The chi-square (counts), the z of the number or the pair furthest out (number, pairs)
    // or of the mean (overlap), or the count of pairs of draws (near repeats, repeats).
    double statistic = 0.0;
    double p = 1.0;
    double pAdjusted = 1.0;  // by Holm's method across the whole family
    bool flagged = false;    // pAdjusted below Significance
    int direction = 0;       // 1 too uneven or too many, -1 too even or too few
    // What stands out: the number (and its partner, for pairs) and its count against the
    // expected one; for the overlap the mean shared a day; for repeats the pairs of draws.
    int number = 0;
    int partner = 0;
    double observed = 0.0;
    double expected = 0.0;
};

// Whether the stored history looks like fair draws.
struct Audit {
    CountTest all;
    std::vector<AuditYear> years;       // calendar years with at least 182 draws, judged together
    std::vector<AuditNumber> furthest;  // the five furthest from the expected count, furthest first
    std::vector<AuditRepeat> repeats;   // draws that repeat an earlier one as a set
    std::vector<int> unsorted;          // draws not stored in ascending order
    std::vector<AuditCheck> tests;      // the family, Holm-adjusted together
    bool flagged = false;               // some test is flagged
};

// Calendar years with this many draws get tests of their own; the years listed as before
// need LegacyYearDraws.
inline constexpr int AuditYearDraws = 91;
inline constexpr int LegacyYearDraws = RingSlots;
// The latest draws tested as a window of their own.
inline constexpr int RecentDraws = 365;
// Two draws sharing this many numbers or more are a near repeat.
inline constexpr int NearRepeatShared = 14;
inline constexpr int AuditFurthest = 5;

CountTest TestCounts(const std::array<int, HighestNumber + 1>& counts, int draws);

Audit AuditHistory(const DrawStore& store);

}  // namespace keno
