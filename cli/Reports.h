// The store's report, and reports as JSON.
#pragma once

#include <QByteArray>
#include <QJsonObject>

#include "data/DrawStore.h"
#include "framework/core/Report.h"

namespace keno {

// The whole store: DrawCount, header, RecentWindow, DrawHistory.
Report StoreReport(const DrawStore& store);

// A report as a JSON object, and as one compact line of it (keys in order of their names).
QJsonObject ToJsonObject(const Report& report);
QByteArray CompactJson(const Report& report);

}  // namespace keno
