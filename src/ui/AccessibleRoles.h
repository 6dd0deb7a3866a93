#pragma once
// What a screen reader is told about the controls whose Qt default says too little or the wrong
// thing. Nothing here changes what shows on the screen or adds a key.
//
// - The two mode buttons are a choice of one: radio buttons, checked while down (Qt would call
//   a checkable tool button a check box).
// - The image control is a canvas, and the image window and the shape manager are windows (Qt
//   would call a plain widget a filler).

#include <QAccessible>
#include <QToolButton>

class QWidget;

namespace sorine::ui {

// A tool button that stays down while its mode is on; one of a group of which one is down.
class ModeButton : public QToolButton {
  Q_OBJECT

 public:
  using QToolButton::QToolButton;
};

// Gives the window, the canvas and the mode buttons their roles. Call once, before the windows
// are made.
void installAccessibleRoles();

// Marks a widget of the program's own classes with the role the factory gives it.
void setAccessibleRole(QWidget& widget, QAccessible::Role role);

// A read-out: its accessible name is its caption followed by what it shows, "X= 26".
QString readOutName(const QString& caption, const QString& shown);

}  // namespace sorine::ui
