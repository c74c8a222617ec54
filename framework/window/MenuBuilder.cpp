// Qt menu bars made from the menu resources, with access keys.
#include "framework/window/MenuBuilder.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "framework/core/Ids.h"
#include "framework/window/QtText.h"
#include "framework/window/SystemFont.h"
#include "resources/Menus.h"

namespace keno {

namespace {

// Qt reads a single '&' as a mnemonic marker; doubling it shows the text as written.
QString MenuText(const std::string& text) {
    return ToQString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

using CommandHandler = std::shared_ptr<const std::function<void(int)>>;

// The places in a menu text that could take the access key, best first. The text is as
// Qt reads it: "&&" stands for one '&' and is never a place.
std::vector<qsizetype> KeyPlaces(const QString& text) {
    std::vector<qsizetype> characters;  // positions of letters and digits
    std::vector<bool> wordStart;
    bool digitsOnly = true;
    bool atStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
            ++i;
            atStart = true;
            continue;
        }
        if (text[i].isLetterOrNumber()) {
            characters.push_back(i);
            wordStart.push_back(atStart);
            digitsOnly = digitsOnly && text[i].isDigit();
            atStart = false;
        } else {
            atStart = true;
            digitsOnly = digitsOnly && text[i].isSpace();
        }
    }
    std::vector<qsizetype> places;
    if (digitsOnly) {
        // Numbers in a row differ in their last digit: 15..21 take 5, 6, ..., 0, 1.
        places.assign(characters.rbegin(), characters.rend());
        return places;
    }
    for (std::size_t j = 0; j < characters.size(); ++j) {
        if (wordStart[j]) {
            places.push_back(characters[j]);
        }
    }
    for (std::size_t j = 0; j < characters.size(); ++j) {
        if (!wordStart[j]) {
            places.push_back(characters[j]);
        }
    }
    return places;
}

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
    GiveAccessKeys(menu->actions());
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

// The window's help: the Help menu's one command (items are added to it as the program
// runs, so they are counted now), or the Help menu opened to choose from.
void OpenHelp(QMenuBar* bar) {
    for (QMenu* popup : bar->findChildren<QMenu*>()) {
        if (WithoutAccessKey(popup->title()) != "Help" || !popup->menuAction()->isEnabled()) {
            continue;
        }
        QList<QAction*> items;
        for (QAction* action : popup->actions()) {
            if (!action->isSeparator() && action->menu() == nullptr) {
                items << action;
            }
        }
        if (items.size() == 1) {
            if (items.front()->isEnabled()) {
                items.front()->trigger();
            }
            return;
        }
        bar->setActiveAction(popup->menuAction());
        return;
    }
}

}  // namespace

QMenuBar* BuildMenuBar(const MenuResource& resource, QWidget* parent,
                       std::function<void(int id)> onCommand) {
    QMenuBar* bar = NewBar(parent);
    bar->setObjectName(QString::fromStdString(resource.name));
    const CommandHandler handler =
        std::make_shared<const std::function<void(int)>>(std::move(onCommand));
    // Pop-ups that stand at the right end follow a separator, after which the program's
    // style sets a bar's titles flush right: one bar, so that a screen reader and the
    // arrow keys reach every title.
    bool atRight = false;
    for (const MenuPopup& popup : resource.popups) {
        if (popup.atRightEnd && !atRight) {
            bar->addSeparator();
            atRight = true;
        }
        bar->addMenu(BuildPopup(popup, bar, handler));
    }
    QList<QAction*> titles = bar->actions();
    GiveAccessKeys(titles);
    // F10 opens the first menu, as on other desktops; Alt and a title's letter open theirs.
    auto* f10 = new QAction(parent);
    f10->setShortcut(QKeySequence(Qt::Key_F10));
    f10->setShortcutContext(Qt::WindowShortcut);
    parent->addAction(f10);
    QObject::connect(f10, &QAction::triggered, bar, [bar] {
        const QList<QAction*> actions = bar->actions();
        if (!actions.isEmpty()) {
            bar->setActiveAction(actions.front());
        }
    });
    auto* f1 = new QAction(parent);
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    f1->setShortcutContext(Qt::WindowShortcut);
    parent->addAction(f1);
    QObject::connect(f1, &QAction::triggered, bar, [bar] { OpenHelp(bar); });
    return bar;
}

QChar AccessKey(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&')) {
                return text[i + 1].toLower();
            }
            ++i;
        }
    }
    return QChar();
}

QString WithoutAccessKey(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;  // "&&" shows one '&'; "&x" shows x
        }
        shown += text[i];
    }
    return shown;
}

QString WithFreeAccessKey(const QString& text, QSet<QChar>& taken) {
    if (const QChar key = AccessKey(text); !key.isNull()) {
        taken.insert(key);
        return text;
    }
    for (const qsizetype place : KeyPlaces(text)) {
        const QChar key = text[place].toLower();
        if (!taken.contains(key)) {
            taken.insert(key);
            return text.left(place) + QLatin1Char('&') + text.mid(place);
        }
    }
    return text;
}

QSet<QChar> AccessKeysIn(const QWidget& window) {
    QSet<QChar> keys;
    const auto add = [&keys](const QString& text) {
        if (const QChar key = AccessKey(text); !key.isNull()) {
            keys.insert(key);
        }
    };
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != &window) {
            continue;
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            add(button->text());
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->buddy() != nullptr) {
                add(label->text());
            }
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            add(group->title());
        } else if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) {
            for (const QAction* title : bar->actions()) {
                add(title->text());
            }
        }
    }
    return keys;
}

void GiveAccessKeys(const QList<QAction*>& actions) {
    QSet<QChar> taken;
    for (const QAction* action : actions) {
        const QChar key = AccessKey(action->text());
        if (!key.isNull()) {
            taken.insert(key);
        }
    }
    for (QAction* action : actions) {
        if (!action->isSeparator()) {
            action->setText(WithFreeAccessKey(action->text(), taken));
        }
    }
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

QAction* AddHelpItem(QMenuBar* bar, const QString& text) {
    QAction* added = nullptr;
    for (QMenu* popup : bar->findChildren<QMenu*>()) {
        if (WithoutAccessKey(popup->title()) == "Help") {
            popup->addSeparator();
            added = popup->addAction(text);
            GiveAccessKeys(popup->actions());
        }
    }
    return added;
}

void FollowAboutItem(QMenuBar* bar, QObject* context, std::function<void(bool enabled)> follow) {
    for (QAction* action : bar->findChildren<QAction*>()) {
        if (action->menu() == nullptr && action->data().toInt() == ids::AboutCommand) {
            QObject::connect(action, &QAction::changed, context,
                             [action, follow] { follow(action->isEnabled()); });
        }
    }
}

}  // namespace keno
