// The rows of a file of results checked against the history, and the store they make.
#pragma once

#include <optional>

#include "data/DrawStore.h"
#include "data/ImportReport.h"
#include "data/ResultRows.h"

namespace keno {

// Each line added, present, in conflict or in error. Changes nothing; another date order
// or a whole new history checks the same rows again without reading the text.
ImportReport CheckResultRows(const ResultRows& rows, const DrawStore& store,
                             const ImportOptions& options, const DateOrderChoice& order);

// The store a clean report makes: the draws appended, or with replace the new history, laid
// out as if each draw had been saved one by one.
std::optional<DrawStore> ImportedStore(const DrawStore& store, const ImportReport& report,
                                       StoreError* error);

}  // namespace keno
