// The history written out as CSV for export.
#pragma once

#include <string>

#include "data/DrawStore.h"

namespace keno {

// "date,n1,...,n20", then a draw a line, oldest first, YYYY-MM-DD and the numbers in
// stored order, LF endings: imported back with replace, the same store.
std::string HistoryCsv(const DrawStore& store);

}  // namespace keno
