#include "framework/DisplayScale.h"

#include <QByteArray>
#include <QGuiApplication>

#include "data/Text.h"

namespace keno {

std::optional<int> ParseScale(const QString& text) {
    return ParseWholeNumber(text.toStdString(), LowestScale, HighestScale);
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
