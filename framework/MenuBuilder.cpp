#include "framework/MenuBuilder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QVariant>
#include <memory>

#include "framework/SystemFont.h"
#include "resources/Menus.h"

namespace keno {

namespace {

// Qt reads a single '&' as a mnemonic marker; doubling it shows the text as written.
QString MenuText(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

using CommandHandler = std::shared_ptr<const std::function<void(int)>>;

QMenu* BuildPopup(const MenuPopup& popup, QWidget* parent, const CommandHandler& onCommand) {
    auto* menu = new QMenu(MenuText(popup.title), parent);
    // A pop-up is a window of its own and does not inherit the bar's font.
    menu->setFont(SystemFont());
    for (const MenuItem& item : popup.items) {
        QAction* action = menu->addAction(MenuText(item.text));
        const int id = item.id;
        action->setData(id);
        QObject::connect(action, &QAction::triggered, menu, [onCommand, id] {
            if (*onCommand) {
                (*onCommand)(id);
            }
        });
    }
    for (const MenuPopup& nested : popup.popups) {
        menu->addMenu(BuildPopup(nested, menu, onCommand));
    }
    return menu;
}

QMenuBar* NewBar(QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    // The window keeps its own bar even where the desktop offers a global menu.
    bar->setNativeMenuBar(false);
    bar->setFont(SystemFont());
    return bar;
}

// The command item with this id; pop-up titles carry no id and never match.
QAction* FindCommand(const QMenuBar* bar, int id) {
    if (bar == nullptr) {
        return nullptr;
    }
    const QList<QAction*> actions = bar->findChildren<QAction*>();
    for (QAction* action : actions) {
        const QVariant data = action->data();
        if (action->menu() == nullptr && data.isValid() && data.toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace

QMenuBar* BuildMenuBar(const MenuResource& resource, QWidget* parent,
                       std::function<void(int id)> onCommand) {
    QMenuBar* bar = NewBar(parent);
    bar->setObjectName(QString::fromStdString(resource.name));
    const CommandHandler handler =
        std::make_shared<const std::function<void(int)>>(std::move(onCommand));
    // Pop-ups that stand at the right end go on a second bar in the right-hand corner,
    // the one place a QMenuBar keeps flush right on every style.
    QMenuBar* rightBar = nullptr;
    for (const MenuPopup& popup : resource.popups) {
        if (popup.atRightEnd) {
            if (rightBar == nullptr) {
                rightBar = NewBar(bar);
                rightBar->setObjectName(QStringLiteral("rightEnd"));
                bar->setCornerWidget(rightBar, Qt::TopRightCorner);
            }
            rightBar->addMenu(BuildPopup(popup, rightBar, handler));
        } else {
            bar->addMenu(BuildPopup(popup, bar, handler));
        }
    }
    return bar;
}

void SetMenuItemEnabled(QMenuBar* bar, int id, bool enabled) {
    if (QAction* action = FindCommand(bar, id)) {
        action->setEnabled(enabled);
    }
}

bool IsMenuItemEnabled(const QMenuBar* bar, int id) {
    const QAction* action = FindCommand(bar, id);
    return action != nullptr && action->isEnabled();
}

}  // namespace keno
