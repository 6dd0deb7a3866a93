#pragma once
// Moving nodes between the edit buffer and the shape store.

#include "model/Editor.h"

namespace sorine {

inline constexpr const char* kStoreFullMessage = "これ以上形状を追加できません。（最大1000個）";

// Copies the selected shape's Count nodes into the buffer; the buffer's later records and BCount
// stay as they were. Copies nothing without a selection.
void BItemPops(Editor& e);
// Copies the buffer's first Count nodes back into the selected shape; the slot's Count never
// changes. Copies nothing without a selection.
void BItemPushs(Editor& e);
// Commits buffer nodes 0 .. BCount - 1 as a new shape in slot ShapeCount, lists, selects and
// draws it. Does nothing while BCount is 0. With all 1000 slots taken it shows
// kStoreFullMessage and changes nothing. Leaves Adding, BCount, Pressed and the buffer as they
// were. Returns whether a shape was stored.
bool BItemSets(Editor& e);

}  // namespace sorine
