#pragma once

#include <string>

#include "framework/AppState.h"

namespace keno {

// The whole store as one compact JSON object: DrawCount, header, RecentWindow, DrawHistory.
std::string StoreReport(const AppState& state);

}  // namespace keno
