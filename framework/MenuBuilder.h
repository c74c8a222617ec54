#pragma once

#include <functional>

#include "resources/Menus.h"

class QMenuBar;
class QWidget;

namespace keno {

// Builds the Qt menu bar of a menu resource ("menum", "menu1", ...), named after it. Every
// item's QAction carries its command id as data; choosing it calls onCommand(id).
QMenuBar* BuildMenuBar(const MenuResource& resource, QWidget* parent,
                       std::function<void(int id)> onCommand);

// Greys or enables the item with this command id; an id the menu lacks is ignored.
void SetMenuItemEnabled(QMenuBar* bar, int id, bool enabled);
// Whether the item is enabled; false for an id the menu lacks.
bool IsMenuItemEnabled(const QMenuBar* bar, int id);

}  // namespace keno
