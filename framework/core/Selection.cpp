// The date texts of the selected draw.
#include "framework/core/Selection.h"

#include "data/Calendar.h"

namespace keno {

std::string Selection::DateText() const {
    return LongDateText(DateOfDraw(SelectedDraw));
}

std::string Selection::DateDrawsText() const {
    return ::keno::DateDrawsText(DateText(), SelectedDraw);
}

}  // namespace keno
