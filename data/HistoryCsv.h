#pragma once

#include <string>

#include "data/DrawStore.h"

namespace keno {

// The whole history as CSV: the header "date,n1,...,n20", then one line a draw, oldest
// first, the date as YYYY-MM-DD and the numbers in stored order; lines end in LF. Read
// back with replace it gives the same store.
std::string HistoryCsv(const DrawStore& store);

}  // namespace keno
