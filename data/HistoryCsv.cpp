// The history written out as CSV for export.
#include "data/HistoryCsv.h"

#include "data/DrawDays.h"

namespace keno {

// Builds the CSV text in memory from the store, a heading line first and then the draws by index.
std::string HistoryCsv(const DrawStore& store) {
    std::string text = "date";
    for (int j = 1; j <= NumbersPerDraw; ++j) {
        text += ",n" + std::to_string(j);
    }
    text += '\n';
    // A row needs at most 71 bytes: 10 for the date, 60 for the numbers with commas, one line
    // feed.
    text.reserve(text.size() + static_cast<std::size_t>(store.DrawCount()) * 72);
    for (int i = 0; i < store.DrawCount(); ++i) {
        text += IsoDateOfDraw(i);
        for (std::uint8_t n : store.History(i)) {
            text += ',';
            text += std::to_string(n);
        }
        text += '\n';
    }
    return text;
}

}  // namespace keno
