#pragma once
// Where dialogs and boxes go: centred on the screen, and above whichever modal window is up.

class QWidget;

namespace sorine::ui {

void centreOnScreen(QWidget& window);
// The window a new box or file dialog belongs to: the modal window that is up, else the active
// one (may be none).
QWidget* dialogParent();

}  // namespace sorine::ui
