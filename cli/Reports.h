#pragma once

#include <string>

#include "framework/AppState.h"

namespace keno {

// The screens "report" knows, comma separated, for the help text.
std::string ReportNames();
bool IsReportName(const std::string& name);
// One JSON object (compact) with the figures the screen computes from the state.
std::string Report(const std::string& name, const AppState& state);

}  // namespace keno
