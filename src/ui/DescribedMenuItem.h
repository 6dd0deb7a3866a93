#pragma once
// Menu items that tell a screen reader why they are as they are: Qt's own accessible menu item
// has a name and a state but never a description. An action given one here shows no different
// on the screen.

#include <QString>

class QAction;

namespace sorine::ui {

// Has the menu items given a description below speak it. Call once, before the windows are made.
void installDescribedMenuItems();

// The description a screen reader reads for the menu item of `action` (an action of one menu).
void describeMenuItem(QAction& action, const QString& description);

}  // namespace sorine::ui
