#include "cli/Reports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <variant>

namespace keno {

namespace {

QJsonValue ToJson(const ReportValue& value);

QJsonObject ToJsonObject(const ReportValue::Object& fields) {
    QJsonObject object;
    for (const ReportField& field : fields) {
        object[QString::fromStdString(field.key)] = ToJson(field.value);
    }
    return object;
}

QJsonValue ToJson(const ReportValue& value) {
    return std::visit(
        [](const auto& v) -> QJsonValue {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::nullptr_t>) {
                return QJsonValue(QJsonValue::Null);
            } else if constexpr (std::is_same_v<V, std::string>) {
                return QString::fromStdString(v);
            } else if constexpr (std::is_same_v<V, ReportValue::Array>) {
                QJsonArray array;
                for (const ReportValue& item : v) {
                    array.append(ToJson(item));
                }
                return array;
            } else if constexpr (std::is_same_v<V, ReportValue::Object>) {
                return ToJsonObject(v);
            } else {
                return QJsonValue(v);
            }
        },
        value.value);
}

}  // namespace

Report StoreReport(const AppState& state) {
    const DrawStore& store = state.store;
    ReportValue::Array window;
    for (int p = 1; p <= NewDrawPosition; ++p) {
        window.emplace_back(IntArray(store.Recent(p)));
    }
    ReportValue::Array history;
    for (int i = 0; i < store.DrawCount(); ++i) {
        history.emplace_back(IntArray(store.History(i)));
    }
    Report report;
    report.Set("DrawCount", store.DrawCount())
        .Set("header",
             ReportValue::Object{{"last_slot", store.LastSlot()}, {"wraps", store.Wraps()}})
        .Set("RecentWindow", window)
        .Set("DrawHistory", history);
    return report;
}

QJsonObject ToJsonObject(const Report& report) {
    return ToJsonObject(report.Fields());
}

QByteArray CompactJson(const Report& report) {
    return QJsonDocument(ToJsonObject(report)).toJson(QJsonDocument::Compact);
}

}  // namespace keno
