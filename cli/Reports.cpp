#include "cli/Reports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/ReportJson.h"

namespace keno {

std::string StoreReport(const AppState& state) {
    const DrawStore& store = state.store;
    QJsonObject header;
    header["last_slot"] = store.LastSlot();
    header["wraps"] = store.Wraps();
    QJsonArray window;
    for (int p = 1; p <= NewDrawPosition; ++p) {
        window.append(RecordJson(store.Recent(p)));
    }
    QJsonArray history;
    for (int i = 0; i < store.DrawCount(); ++i) {
        history.append(RecordJson(store.History(i)));
    }
    QJsonObject report;
    report["DrawCount"] = store.DrawCount();
    report["header"] = header;
    report["RecentWindow"] = window;
    report["DrawHistory"] = history;
    return QJsonDocument(report).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace keno
