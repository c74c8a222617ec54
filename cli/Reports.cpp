#include "cli/Reports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <map>

#include "screens/analyses/FrequencyAnalyzer.h"
#include "screens/analyses/RegressionAnalyzer.h"

namespace keno {

namespace {

QJsonArray RecordJson(const DrawRecord& record) {
    QJsonArray numbers;
    for (std::uint8_t n : record) {
        numbers.append(static_cast<int>(n));
    }
    return numbers;
}

QJsonObject StoreReport(const AppState& state) {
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
    return report;
}

QJsonObject FrequencyReport(const AppState& state) {
    const FrequencyFigures f = ComputeFrequency(state.store.RecentWindow(), state.SelectedPeriod);
    QJsonArray counts;
    for (int n = 1; n <= HighestNumber; ++n) {
        counts.append(f.counts[static_cast<std::size_t>(n)]);
    }
    QJsonArray marks;
    for (const FrequencyMark& mark : f.marks) {
        QJsonObject m;
        m["y"] = mark.y;
        m["value"] = mark.value;
        m["labelled"] = mark.labelled;
        marks.append(m);
    }
    QJsonArray bars;
    for (const FrequencyBar& bar : f.bars) {
        QJsonObject b;
        b["number"] = bar.number;
        b["top"] = bar.top;
        bars.append(b);
    }
    QJsonObject report;
    report["SelectedPeriod"] = f.selectedPeriod;
    report["label"] = QString::fromStdString(f.label);
    report["counts"] = counts;
    report["G"] = f.G;
    report["L"] = f.L;
    report["S"] = f.S;
    report["E"] = f.E;
    report["marks"] = marks;
    report["bars"] = bars;
    return report;
}

QJsonObject RegressionReport(const AppState& state) {
    const RegressionFigures f = ComputeRegression(state.store.RecentWindow(), state.TestedNumber);
    QJsonArray flags;
    for (bool flag : f.flags) {
        flags.append(flag ? 1 : 0);
    }
    QJsonArray periods;
    for (const RegressionPeriod& period : f.periods) {
        QJsonObject p;
        p["label"] = QString::fromStdString(period.label);
        p["mx"] = period.mx;
        p["my"] = period.my;
        p["b"] = period.b;
        p["a"] = period.a;
        p["r"] = period.r ? QJsonValue(*period.r) : QJsonValue(QJsonValue::Null);
        p["correlation_text"] = QString::fromStdString(period.correlationText);
        p["percent_text"] = QString::fromStdString(period.percentText);
        p["factor_text"] = QString::fromStdString(period.factorText);
        p["frequency_text"] = QString::fromStdString(period.frequencyText);
        p["yA"] = period.yA;
        p["yE"] = period.yE;
        p["line"] = QJsonArray{period.line.x1, period.line.y1, period.line.x2, period.line.y2};
        periods.append(p);
    }
    QJsonObject report;
    report["TestedNumber"] = f.testedNumber;
    report["flags"] = flags;
    report["periods"] = periods;
    return report;
}

using Reporter = std::function<QJsonObject(const AppState&)>;

const std::map<std::string, Reporter>& Reporters() {
    static const std::map<std::string, Reporter> reporters = {
        {"store", StoreReport},
        {"frequency", FrequencyReport},
        {"regression", RegressionReport},
    };
    return reporters;
}

}  // namespace

std::string ReportNames() {
    std::string names;
    for (const auto& [name, reporter] : Reporters()) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

bool IsReportName(const std::string& name) {
    return Reporters().count(name) != 0;
}

std::string Report(const std::string& name, const AppState& state) {
    const auto it = Reporters().find(name);
    if (it == Reporters().end()) {
        return "{}";
    }
    return QJsonDocument(it->second(state)).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace keno
