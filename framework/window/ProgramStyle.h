// The program's look: Qt's Fusion style with what the desktop and a quick start ask of it.
#pragma once

#include <QProxyStyle>

namespace keno {

// Fusion, except that a press and release of Alt alone highlights a menu bar's first title,
// as desktops do, and that the button a menu bar shows when its titles do not fit (the
// program's always do) has arrows drawn here: Fusion's are pictures read with every image
// format's plugin loaded, which would delay the first window by milliseconds.
class ProgramStyle final : public QProxyStyle {
  public:
    ProgramStyle();

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

}  // namespace keno
