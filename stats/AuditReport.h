// The audit's findings as text and as JSON, for the command line and the windows.
#pragma once

#include <string>
#include <vector>

#include "stats/Audit.h"

namespace keno {

// The findings as lines of text (no line breaks; the years' and the draws' lines indented).
std::vector<std::string> AuditLines(const Audit& audit);

// The lines, each ended by a line break.
std::string AuditText(const Audit& audit);

// One compact JSON object (no line break).
std::string AuditJson(const Audit& audit);

}  // namespace keno
