// Qt menu bars made from the menu resources.
#pragma once

#include <QList>
#include <QSet>
#include <functional>

#include "resources/Menus.h"

class QAction;
class QMenuBar;
class QObject;
class QString;
class QWidget;

namespace keno {

// The Qt menu bar of a menu resource ("menum", "menu1", ...), named after it; each action
// carries its command id as data and calls onCommand(id). Access keys as GiveAccessKeys.
// On the parent window F10 opens the first menu, and F1 its help: the Help menu's one
// item, or the Help menu itself when it holds several.
QMenuBar* BuildMenuBar(const MenuResource& resource, QWidget* parent,
                       std::function<void(int id)> onCommand);

// Marks an access key (Qt's '&') in each action's text that has none, unique among the
// actions (a key already marked is kept and taken): for a text of digits its last digit,
// else a word's first letter, else any letter or digit; a text with no free one gets none.
void GiveAccessKeys(const QList<QAction*>& actions);
// The text with an access key marked that is not among taken (a word's first letter, else
// any letter or digit; for a text of digits its last digit), which is then taken; the
// text as it was when it has one already (its key taken too) or no free one is left.
QString WithFreeAccessKey(const QString& text, QSet<QChar>& taken);
// The access keys marked in a window, lower case: its buttons', its labels' that name a
// field, its group boxes' and its menu bar's titles. Nested windows are left out.
QSet<QChar> AccessKeysIn(const QWidget& window);
// The access key marked in a text, lower case, or 0.
QChar AccessKey(const QString& text);
// The text as the menu shows it, the access key's mark taken out.
QString WithoutAccessKey(const QString& text);

// Greys or enables the item with this command id; an id the menu lacks is ignored.
void SetMenuItemEnabled(QMenuBar* bar, int id, bool enabled);
// Whether the item is enabled; false for an id the menu lacks.
bool IsMenuItemEnabled(const QMenuBar* bar, int id);

// Adds text, after a separator, at the end of the bar's "Help" menu, with an access key.
// The item added; nullptr when the bar has no Help menu.
QAction* AddHelpItem(QMenuBar* bar, const QString& text);
// Calls follow(enabled) whenever the bar's About item changes, for items greyed with it
// (the screens grey it while they are open). context ends the following.
void FollowAboutItem(QMenuBar* bar, QObject* context, std::function<void(bool enabled)> follow);

}  // namespace keno
