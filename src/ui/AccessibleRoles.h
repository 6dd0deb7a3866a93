#pragma once
// What a screen reader is told about the controls whose Qt default says too little or the wrong
// thing. Nothing here changes what shows on the screen or adds a key.
//
// - The two mode buttons are a choice of one: radio buttons, checked while down (Qt would call
//   a checkable tool button a check box).
// - The image control is a canvas, and the image window and the shape manager are windows (Qt
//   would call a plain widget a filler).
// - A combo box is named by its label and holds what it shows as its value (Qt on Linux names a
//   combo box by the text it shows, so its label would never be heard).
// - A read-out is named by what it shows and labelled by its caption, which it does not repeat.

#include <QAccessible>
#include <QComboBox>
#include <QToolButton>

class QLabel;
class QWidget;

namespace sorine::ui {

// A tool button that stays down while its mode is on; one of a group of which one is down.
class ModeButton : public QToolButton {
  Q_OBJECT

 public:
  using QToolButton::QToolButton;
};

// A combo box whose name is its accessible name or its label's text, never the text it shows.
class NamedComboBox : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;
};

// Gives the window, the canvas and the mode buttons their roles. Call once, before the windows
// are made.
void installAccessibleRoles();

// Marks a widget of the program's own classes with the role the factory gives it.
void setAccessibleRole(QWidget& widget, QAccessible::Role role);

// Makes `readOut` a read-out captioned by `caption`, a label beside it in the same window: its
// name is the text it shows ("45"), and the caption ("X=") is its label. Call before the
// read-out shows any text: a screen reader's view of it is made once.
void setReadOutCaption(QLabel& readOut, const QLabel& caption);

}  // namespace sorine::ui
