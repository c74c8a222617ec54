// The whole-number display scale: the --scale value and Qt's own factor.
#include "framework/window/DisplayScale.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <vector>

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

int FittingScale(int wanted, int availableWidth, int availableHeight) {
    int factor = std::clamp(wanted, LowestScale, HighestScale);
    while (factor > LowestScale && (WindowWidthAtOne * factor > availableWidth ||
                                    WindowHeightAtOne * factor > availableHeight)) {
        --factor;
    }
    return factor;
}

ScaleChoice ChooseScale(int argc, char** argv, std::optional<int> forced) {
    if (forced) {
        ForceScale(*forced);
    } else {
        UseWholeDisplayScale();
    }
    ScaleChoice choice;
    int wanted = forced.value_or(1);
    {
        // Qt takes its own options out of the arguments; the look works on a copy.
        int lookArgc = argc;
        std::vector<char*> lookArgv(argv, argv + argc + 1);
        const QGuiApplication look(lookArgc, lookArgv.data());
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen == nullptr) {
            choice.factor = wanted;
            return choice;
        }
        const qreal ratio = screen->devicePixelRatio();
        const QSize area = screen->availableGeometry().size();
        choice.availableWidth = qRound(area.width() * ratio);
        choice.availableHeight = qRound(area.height() * ratio);
        if (!forced) {
            wanted = std::max(LowestScale, qRound(ratio));
        }
    }
    choice.factor = FittingScale(wanted, choice.availableWidth, choice.availableHeight);
    choice.lowered = choice.factor < wanted;
    if (choice.lowered) {
        ForceScale(choice.factor);
    }
    return choice;
}

}  // namespace keno
