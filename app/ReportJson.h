#pragma once

#include <array>

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <string>

#include "data/DrawStore.h"

namespace keno {

// Small helpers for writing figures as JSON.
inline QString Json(const std::string& text) {
    return QString::fromStdString(text);
}

template <typename Range>
QJsonArray IntArray(const Range& values) {
    QJsonArray array;
    for (const auto& v : values) {
        array.append(static_cast<int>(v));
    }
    return array;
}

// The entries 1..70 of a table indexed by number (entry 0 left out).
template <typename Value>
QJsonArray PerNumber(const std::array<Value, 71>& table) {
    QJsonArray array;
    for (std::size_t n = 1; n < table.size(); ++n) {
        array.append(table[n]);
    }
    return array;
}

inline QJsonArray RecordJson(const DrawRecord& record) {
    return IntArray(record);
}

}  // namespace keno
