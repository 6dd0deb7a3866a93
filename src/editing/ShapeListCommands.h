#pragma once
// The shape list's commands, from its context menu and keys: delete, cut, copy and paste a
// shape. Each does one user action whole and shows its frame. ("名称変更" has none: the drawing
// file names a shape by its slot, so no name of another kind could outlive a save.)

#include "editor/Editor.h"
#include "model/Result.h"

namespace sorine {

// "削除": removes the selected shape. The shapes after it move up one slot, their list entries
// named after their new slots; the selection moves to the shape that took its place, or to the
// last shape; the node selector lists its nodes, and the picture shows the drawing without the
// removed shape (the others silver, the selected one black). Ends a drag. Nothing without a
// selected shape. The edit buffer is left as it is: the curve being laid survives, and an
// edit-mode press takes the selected shape afresh.
void Delete1Click(Editor& e);
// "コピー": puts the selected shape on the clipboard in its three forms (ShapeClipboard.h).
// Changes nothing in the editor; nothing without a selected shape.
void Copy1Click(Editor& e);
// "切り取り": "コピー", then "削除".
void Cut1Click(Editor& e);
// "張り付け": appends the clipboard's shape as a new shape in the next slot, lists and selects
// it and draws it as "Ok" draws a new shape; the node selector lists its nodes. Ends a drag.
// Refused, changing nothing, when the store is full (kStoreFullMessage) or when the clipboard
// holds nothing a shape can hold (the message says why).
Outcome N2Click(Editor& e);

}  // namespace sorine
