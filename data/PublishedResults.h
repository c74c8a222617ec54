// A file of published results read and checked against the history in one call.
#pragma once

#include <string_view>

#include "data/DrawStore.h"
#include "data/HistoryCsv.h"
#include "data/ImportCheck.h"
#include "data/ImportReport.h"
#include "data/ImportReportText.h"
#include "data/ResultRows.h"

namespace keno {

// The rows read (ResultRows), their date order chosen and checked (ImportCheck), at once.
// Changes nothing. Dates that read both ways with no order given fault the whole file.
ImportReport ReadPublishedResults(std::string_view text, const DrawStore& store,
                                  const ImportOptions& options);

}  // namespace keno
