#pragma once
// The commands that arm, commit, discard and leave adding. The SpeedButton handlers run after a
// click on that button; the menu handlers leave the mode buttons as they are unless said.

#include "model/Editor.h"

namespace sorine {

// Arm adding: empties the buffer only when adding was not armed yet. The click also puts the add
// button down (add mode); the menu item leaves the mode as it is.
void SpeedButton5Click(Editor& e);
void B1Click(Editor& e);
// "Ok": commit the buffer as a new shape, edit mode, full reset.
void SpeedButton9Click(Editor& e);
void O1Click(Editor& e);
// "No": discard the buffer, show every shape in black, edit mode, full reset. The button clears
// the image control's area, the menu item the surface's own.
void SpeedButton11Click(Editor& e);
void N5Click(Editor& e);
// Commit and leave adding. The click puts the edit button down; the menu item keeps the mode.
void SpeedButton4Click(Editor& e);
void P1Click(Editor& e);

}  // namespace sorine
