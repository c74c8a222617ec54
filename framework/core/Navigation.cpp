// The open windows from the main window up.
#include "framework/core/Navigation.h"

namespace keno {

std::size_t Navigation::Push(WindowCode code) {
    open_.push_back(code);
    return open_.size() - 1;
}

void Navigation::CloseFrom(std::size_t level) {
    if (level >= 1 && level < open_.size()) {
        open_.resize(level);
    }
}

}  // namespace keno
