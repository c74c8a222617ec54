// Reading a paytable and what it pays a strategy's run.
#include "stats/Paytable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "data/Text.h"
#include "stats/Chance.h"
#include "stats/Payout.h"

namespace keno {

namespace {

// An amount paid, digits with an optional sign and decimals; a negative one is refused by
// the caller with its own words.
std::optional<double> Amount(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<Paytable> ParsePaytable(std::string_view text, std::string* error) {
    Paytable table;
    // lineOf[spots][catch]: the line that set it, 0 if none.
    std::array<std::array<int, MaxPickSize + 1>, MaxPickSize + 1> lineOf{};
    bool first = true;
    int number = 0;
    for (std::size_t start = 0; start <= text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);  // a line ended CR LF
        }
        line = Trim(line);
        start = end + 1;
        const int lineNumber = number + 1;
        if (line.empty()) {
            continue;
        }
        const auto fail = [&](const std::string& why) -> std::optional<Paytable> {
            if (error != nullptr) {
                *error = "paytable line " + std::to_string(lineNumber) + ": " + why;
            }
            return std::nullopt;
        };
        std::vector<std::string_view> fields = Split(line, ',');
        for (std::string_view& field : fields) {
            field = Trim(field);
        }
        const std::size_t count = fields.size();
        if (first && count == 3 && fields[0] == "spots" && fields[1] == "catch" &&
            fields[2] == "pays") {
            first = false;
            continue;
        }
        first = false;
        if (count != 3) {
            return fail("'" + std::string(line) + "' is not spots,catch,pays");
        }
        const std::optional<int> spots = ParseWholeNumber(fields[0], 1, MaxPickSize);
        if (!spots) {
            return fail("spots must be a whole number from 1 to 10 (got '" +
                        std::string(fields[0]) + "')");
        }
        const std::optional<int> caught = ParseWholeNumber(fields[1], 0, *spots);
        if (!caught) {
            return fail("catch must be a whole number from 0 to " + std::to_string(*spots) +
                        " (got '" + std::string(fields[1]) + "')");
        }
        const std::optional<double> pays = Amount(fields[2]);
        if (!pays || !std::isfinite(*pays)) {
            return fail("pays must be a number (got '" + std::string(fields[2]) + "')");
        }
        if (*pays < 0) {
            return fail("pays a negative amount (" + std::string(fields[2]) + ")");
        }
        int& seen = lineOf[static_cast<std::size_t>(*spots)][static_cast<std::size_t>(*caught)];
        if (seen != 0) {
            return fail(std::to_string(*spots) + " spots catching " + std::to_string(*caught) +
                        " are already paid on line " + std::to_string(seen));
        }
        seen = lineNumber;
        table.pays[static_cast<std::size_t>(*spots)][static_cast<std::size_t>(*caught)] = *pays;
        table.hasSpots[static_cast<std::size_t>(*spots)] = true;
    }
    return table;
}

TotalPayout FairTotal(const Paytable& paytable, int size, long long days) {
    return TotalPayout({{TicketPayout(paytable, size), days}});
}

std::optional<PaytableFigures> FigurePaytable(const Paytable& paytable, int size,
                                              const std::vector<int>& matches) {
    if (size < 1 || size > MaxPickSize || !paytable.hasSpots[static_cast<std::size_t>(size)]) {
        return std::nullopt;
    }
    long long days = 0;
    for (const int d : matches) {
        days += d;
    }
    return FigurePaytable(paytable, size, matches, FairTotal(paytable, size, days));
}

std::optional<PaytableFigures> FigurePaytable(const Paytable& paytable, int size,
                                              const std::vector<int>& matches,
                                              const TotalPayout& fair) {
    if (size < 1 || size > MaxPickSize || !paytable.hasSpots[static_cast<std::size_t>(size)]) {
        return std::nullopt;
    }
    const auto& pays = paytable.pays[static_cast<std::size_t>(size)];
    PaytableFigures f;
    double best = 0.0;
    for (int m = 0; m <= size; ++m) {
        const auto i = static_cast<std::size_t>(m);
        f.staked += matches[i];
        f.paid += matches[i] * pays[i];
        if (pays[i] > 0 && pays[i] >= best) {
            best = pays[i];
            f.bestCatch = m;
        }
    }
    f.returned = f.paid / f.staked;
    f.expectedReturn = fair.Mean() / f.staked;
    f.sd = std::sqrt(fair.Variance()) / f.staked;
    // A paytable that pays every catch alike returns its expectation exactly: z 0, p 1.
    f.z = f.sd > 0 ? (f.returned - f.expectedReturn) / f.sd : 0.0;
    f.pBelow = fair.AtMost(f.paid);
    f.pAbove = fair.AtLeast(f.paid);
    f.p = fair.TwoSided(f.paid);
    f.pAdjusted = f.p;
    f.smallestP = fair.SmallestTwoSided();
    f.q05 = fair.Quantile(0.05) / f.staked;
    f.q95 = fair.Quantile(0.95) / f.staked;
    f.belowAverage = 1.0 - fair.AtLeast(fair.Mean());
    f.exact = fair.Exact();
    if (f.bestCatch >= 0) {
        f.bestCatchExpected = f.staked * MatchProbability(size, f.bestCatch);
    }
    return f;
}

void JudgeReturnsTogether(const std::vector<PaytableFigures*>& figures) {
    std::vector<double> p;
    for (const PaytableFigures* f : figures) {
        p.push_back(f->p);
    }
    const std::vector<double> adjusted = HolmAdjusted(p);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        figures[i]->pAdjusted = adjusted[i];
    }
}

int ReturnDirection(const PaytableFigures& figures) {
    if (figures.pAdjusted >= Significance) {
        return 0;
    }
    return figures.pAbove < figures.pBelow ? 1 : -1;
}

bool ReturnVerdictPossible(const PaytableFigures& figures) {
    return figures.smallestP < Significance;
}

bool RestsOnRarePrizes(const PaytableFigures& figures) {
    return figures.bestCatch >= 0 && figures.bestCatchExpected < RarePrizeDays;
}

}  // namespace keno
