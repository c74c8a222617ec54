// The program's look: Qt's Fusion style with what the desktop and a quick start ask of it.
#include "framework/window/ProgramStyle.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>

namespace keno {

namespace {

// Two arrowheads pointing right (or down) in a 16 x 16 picture.
QIcon ExtensionArrows(bool down) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(64, 64, 64), 1));
    for (const int offset : {4, 8}) {
        const QPoint tip = down ? QPoint(8, offset + 3) : QPoint(offset + 3, 8);
        const QPoint side = down ? QPoint(3, -3) : QPoint(-3, 3);
        const QPoint other(-3, -3);
        painter.drawLine(tip, tip + side);
        painter.drawLine(tip, tip + other);
    }
    return QIcon(pixmap);
}

}  // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returned) const {
    // A separator on a menu bar sets the titles after it flush right (Help), as the
    // program's bars lay out; it draws nothing.
    if (hint == SH_MenuBar_AltKeyNavigation || hint == SH_DrawMenuBarSeparator) {
        return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, returned);
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        return ExtensionArrows(icon == SP_ToolBarVerticalExtensionButton);
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace keno
