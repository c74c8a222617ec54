#pragma once

#include <string>

#include "data/ImportReport.h"

namespace keno {

// «line 4 (1997-01-03)», or «file» for a fault of the file as a whole.
std::string LineLabel(const ImportLine& line);

// «day/month/year», «month/day/year», «year-month-day».
const char* DateOrderName(DateOrder order);

// The report for the command line: the order the dates were read in, the counts, then the
// added and present draws as runs of lines, then the listed conflicts and errors with their
// lines and dates, and how many more of each kind there are; the lines skipped before the
// header and the skipped columns. written says whether the draws went into the data file;
// when not, the draws to add are listed as "to add".
std::string ImportReportText(const ImportReport& report, bool written);

}  // namespace keno
