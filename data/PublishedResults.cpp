// A file of published results read and checked against the history in one call.
#include "data/PublishedResults.h"

namespace keno {

ImportReport ReadPublishedResults(std::string_view text, const DrawStore& store,
                                  const ImportOptions& options) {
    const ResultRows rows = ReadResultRows(text, options);
    return CheckResultRows(rows, store, options, ChooseDateOrder(rows, options.dateOrder));
}

}  // namespace keno
