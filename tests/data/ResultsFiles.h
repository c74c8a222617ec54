// The stored history and lines of results that the import tests read files against.
#pragma once

#include <string>

#include "data/DrawDays.h"
#include "data/DrawStore.h"
#include "tests/TestHistory.h"

namespace keno::test {

// 200 draws, the last (199) on 1996-11-14, a Thursday; draw d holds TestRecord(d).
inline const DrawStore& Store200() {
    static const DrawStore store = *DrawStore::FromBytes(MakeBlock(200), nullptr);
    return store;
}

// One line of results: the draw's day as YYYY-MM-DD, then its numbers, with commas.
inline std::string ResultLine(int index, const DrawRecord& numbers) {
    std::string text = IsoDateOfDraw(index);
    for (std::uint8_t n : numbers) {
        text += "," + std::to_string(n);
    }
    return text + "\n";
}

}  // namespace keno::test
