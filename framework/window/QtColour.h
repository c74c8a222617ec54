// The drawing colours as Qt takes them.
#pragma once

#include <QColor>

#include "framework/core/Colours.h"

namespace keno {

inline QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

}  // namespace keno
