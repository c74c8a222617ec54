#include "app/DisplayScale.h"

#include <QByteArray>
#include <QGuiApplication>

namespace keno {

std::optional<int> ParseScale(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < LowestScale || value > HighestScale) {
        return std::nullopt;
    }
    return value;
}

void ForceScale(int factor) {
    // The display's own factor is set aside; Qt's global factor is the only one left.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
}

void UseWholeDisplayScale() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

}  // namespace keno
