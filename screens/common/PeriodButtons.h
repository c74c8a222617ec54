// The row of period buttons the Frequency and Conjunction Analyzers share.
#pragma once

#include <string>
#include <vector>

#include "framework/core/Ids.h"
#include "framework/core/ScreenDefinition.h"

namespace keno {

// The five period buttons and Exit along the bottom of the window; the last period's
// caption is each screen's own ("1 Week", "1 Weeks").
inline std::vector<ButtonDef> PeriodButtonsAndExit(const std::string& lastPeriodCaption) {
    return {
        {ids::PeriodButton(1), "6 Months", 7, 395, 104, 40},
        {ids::PeriodButton(2), "3 Months", 111, 395, 104, 40},
        {ids::PeriodButton(3), "6 Weeks", 215, 395, 104, 40},
        {ids::PeriodButton(4), "3 Weeks", 319, 395, 104, 40},
        {ids::PeriodButton(5), lastPeriodCaption, 423, 395, 104, 40},
        {ids::FirstStageExitButton, "Exit", 527, 395, 105, 40},
    };
}

}  // namespace keno
