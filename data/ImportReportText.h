// The report of an import as the command line prints it.
#pragma once

#include <string>
#include <vector>

#include "data/ImportReport.h"

namespace keno {

// «line 4 (1997-01-03)» («record 4» in JSON), or «file» for a fault of the file as a whole.
std::string LineLabel(const ImportLine& line, bool json = false);

// «column 2 ("Datum")», «columns 3 ("n1") .. 22 ("n20")»: columns counted from 1 as people do.
std::string ColumnsText(const std::vector<int>& columns, const std::vector<std::string>& names);

// «commas», «semicolons», «tabs», «spaces».
const char* DelimiterName(char delimiter);

// «1st», «2nd», «3rd», «11th».
std::string Ordinal(int k);

// «day/month/year», «month/day/year», «year-month-day».
const char* DateOrderName(DateOrder order);

// The date order, the counts, added and present draws as runs of lines, the listed faults
// and how many more of each kind, then what was skipped. written: the draws went into the
// data file ("added"), else they are "to add".
std::string ImportReportText(const ImportReport& report, bool written);

}  // namespace keno
