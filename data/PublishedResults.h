#pragma once

#include <string_view>

#include "data/DrawStore.h"
#include "data/HistoryCsv.h"
#include "data/ImportCheck.h"
#include "data/ImportReport.h"
#include "data/ImportReportText.h"
#include "data/ResultRows.h"

namespace keno {

// Reading the results a lottery publishes, one draw a line, a date and the 20 numbers:
// the rows read once (ResultRows), the date order settled (ChooseDateOrder), the rows
// checked against the history (CheckResultRows) and reported (ImportReportText).

// All of it at once: checks every line of text against the store; changes nothing. When
// no order is given and the dates read both day and month first, the report has a fault
// of the whole file saying so.
ImportReport ReadPublishedResults(std::string_view text, const DrawStore& store,
                                  const ImportOptions& options);

}  // namespace keno
