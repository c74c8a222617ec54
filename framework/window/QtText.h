// The program's texts as Qt takes them.
#pragma once

#include <QString>
#include <string_view>

namespace keno {

// The program keeps its texts in UTF-8.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace keno
