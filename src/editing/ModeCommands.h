#pragma once
// The commands that arm, commit, discard and leave adding. The SpeedButton handlers run after a
// click on that button; the menu handlers leave the mode buttons as they are unless said.

#include "editor/Editor.h"
#include "editor/Frames.h"
#include "model/Capacity.h"
#include "model/ConstantText.h"
#include "model/Result.h"

namespace sorine {

inline constexpr auto kStoreFullText =
    ConstantText("これ以上形状を追加できません。（最大") + decimal<kMaxShapes>() + "個）";
inline constexpr const char* kStoreFullMessage = kStoreFullText.c_str();

// Commits buffer nodes 0 .. BCount - 1 as a new shape in slot ShapeCount, lists, selects and
// draws it. Does nothing while BCount is 0. With all 1000 slots taken it refuses with
// kStoreFullMessage and changes nothing. Leaves Adding, BCount, Pressed and the buffer as they
// were.
Outcome BItemSets(const EditingParts& e);

// Arm adding: empties the buffer only when adding was not armed yet. The click also puts the add
// button down (add mode); the menu item leaves the mode as it is.
void SpeedButton5Click(Editor& e);
void B1Click(Editor& e);
// "Ok": commit the buffer as a new shape, edit mode, full reset (also when the store is full).
Outcome SpeedButton9Click(Editor& e);
Outcome O1Click(Editor& e);
// "No": discard the buffer, show every shape in black, edit mode, full reset. The button clears
// the image control's area, the menu item the surface's own.
void SpeedButton11Click(Editor& e);
void N5Click(Editor& e);
// Commit and leave adding. The click puts the edit button down; the menu item keeps the mode.
Outcome SpeedButton4Click(Editor& e);
Outcome P1Click(Editor& e);

}  // namespace sorine
