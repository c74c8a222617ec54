// Whether an argument names a web address rather than a file.
#pragma once

#include <QString>

namespace keno {

// It starts http:// or https://, in any case.
inline bool IsWebAddress(const QString& text) {
    return text.startsWith("http://", Qt::CaseInsensitive) ||
           text.startsWith("https://", Qt::CaseInsensitive);
}

}  // namespace keno
