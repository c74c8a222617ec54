// The store's report, and reports as JSON.
#include "cli/Reports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace keno {

namespace {

// Turns a report's tree of values into Qt JSON and builds the report of the whole draw store.
// StoreReport fills a Report, and CompactJson hands its fields to the private converters. These
// call each other as deep as arrays and objects nest, which is why one is declared ahead of the
// other.
QJsonValue ToJson(const ReportValue& value);

QJsonObject ToJsonObject(const ReportValue::Object& fields) {
    QJsonObject object;
    for (const ReportField& field : fields) {
        // A key that occurs twice keeps its last value, because assigning through operator[]
        // replaces the earlier one.
        object[QString::fromStdString(field.key)] = ToJson(field.value);
    }
    return object;
}

QJsonValue ToJson(const ReportValue& value) {
    switch (value.kind) {
        case ReportValue::Kind::Null:
            break;
        case ReportValue::Kind::Bool:
            return value.boolean;
        case ReportValue::Kind::Int:
            return value.integer;
        case ReportValue::Kind::Double:
            return value.real;
        case ReportValue::Kind::String:
            return QString::fromStdString(value.text);
        case ReportValue::Kind::Array: {
            QJsonArray array;
            for (const ReportValue& item : value.items) {
                array.append(ToJson(item));
            }
            return array;
        }
        case ReportValue::Kind::Object:
            return ToJsonObject(value.fields);
    }
    // Null breaks out of the switch to here.
    return QJsonValue(QJsonValue::Null);
}

}  // namespace

Report StoreReport(const DrawStore& store) {
    ReportValue::Array window;
    // Positions count from 1 and include NewDrawPosition itself, while the history indexes below
    // count from 0 and stop before DrawCount.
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
