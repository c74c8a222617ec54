// The whole-number display scale: the --scale value and Qt's own factor.
#include "framework/window/DisplayScale.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <vector>

namespace keno {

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

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, std::optional<int> forced,
                                               ScaleChoice& choice) {
    if (forced) {
        ForceScale(*forced);
    } else {
        UseWholeDisplayScale();
    }
    // Qt takes its own options out of argv; a second start needs them again.
    const int givenArgc = argc;
    const std::vector<char*> given(argv, argv + argc + 1);
    auto app = std::make_unique<QApplication>(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    int wanted = forced.value_or(1);
    choice = {wanted, false, 0, 0};
    if (screen == nullptr) {
        return app;
    }
    const qreal ratio = screen->devicePixelRatio();
    const QSize area = screen->availableGeometry().size();
    choice.availableWidth = qRound(area.width() * ratio);
    choice.availableHeight = qRound(area.height() * ratio);
    if (!forced) {
        wanted = std::max(LowestScale, qRound(ratio));
    }
    choice.factor = FittingScale(wanted, choice.availableWidth, choice.availableHeight);
    choice.lowered = choice.factor < wanted;
    if (choice.lowered) {
        app.reset();
        std::copy(given.begin(), given.end(), argv);
        argc = givenArgc;
        ForceScale(choice.factor);
        app = std::make_unique<QApplication>(argc, argv);
    }
    return app;
}

}  // namespace keno
