#pragma once

#include <optional>

#include "data/DrawStore.h"
#include "data/ImportReport.h"
#include "data/ResultRows.h"

namespace keno {

// The rows of a file of results checked against the history: each line added, present,
// in conflict or in error. Changes nothing. Checking again in another date order, or as a
// whole new history, takes the same rows.
ImportReport CheckResultRows(const ResultRows& rows, const DrawStore& store,
                             const ImportOptions& options, const DateOrderChoice& order);

// The store the import makes: the draws appended, or with replace the new history, laid
// out as if each draw had been saved one by one. Only for a clean report.
std::optional<DrawStore> ImportedStore(const DrawStore& store, const ImportReport& report,
                                       StoreError* error);

}  // namespace keno
