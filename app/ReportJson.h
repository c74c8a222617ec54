#pragma once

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

inline QJsonArray RecordJson(const DrawRecord& record) {
    return IntArray(record);
}

}  // namespace keno
