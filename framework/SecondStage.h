#pragma once

#include <array>

namespace keno {

// A date selection and the second-stage screen its button 1023 opens over it.
struct SecondStage {
    int selectionCode;      // 5, 8 or 7
    int secondCode;         // 11, 12 or 13
    int helpItem;           // greyed on the selection's menu while the second stage is open
    bool hasGoBackForward;  // the selection's menu has Go Back / Go Forward (301..304, 401..404)
};

inline constexpr std::array<SecondStage, 3> SecondStages{{
    {5, 11, 1131, true},
    {8, 12, 1161, true},
    {7, 13, 1151, false},
}};

// The entry whose selection screen is `code`, or nullptr.
constexpr const SecondStage* SecondStageOfSelection(int code) {
    for (const SecondStage& s : SecondStages) {
        if (s.selectionCode == code) {
            return &s;
        }
    }
    return nullptr;
}

// The entry whose second-stage screen is `code`, or nullptr.
constexpr const SecondStage* SecondStageOfScreen(int code) {
    for (const SecondStage& s : SecondStages) {
        if (s.secondCode == code) {
            return &s;
        }
    }
    return nullptr;
}

}  // namespace keno
