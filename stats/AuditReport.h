// The audit's findings as text and as JSON, for the command line and the windows.
#pragma once

#include <string>
#include <vector>

#include "stats/Audit.h"

namespace keno {

// "counts in 1997", "number 17 over all draws", "numbers shared with the day before".
std::string AuditTestTitle(const AuditCheck& check);

// What the test looks at and how its p comes about, as the JSON's "what".
std::string AuditTestWhat(const AuditCheck& check);

// The test's figures on one line: what stands out, p and adjusted p, ": flagged".
std::string AuditTestLine(const AuditCheck& check);

// For a flagged test: which way it is unusual, how rarely fair draws get it, and what to
// check.
std::string AuditTestMeaning(const AuditCheck& check);

// How many tests were made at once and what flags one.
std::string AuditFamilyLine(const Audit& audit);

// The audit's verdict: no evidence of a difference, or how many tests are flagged.
std::string AuditVerdictLine(const Audit& audit);

// The findings as lines of text (no line breaks; the tests', the flags' and the draws' lines
// indented).
std::vector<std::string> AuditLines(const Audit& audit);

// The lines, each ended by a line break.
std::string AuditText(const Audit& audit);

// One compact JSON object (no line break).
std::string AuditJson(const Audit& audit);

}  // namespace keno
