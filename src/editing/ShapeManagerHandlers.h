#pragma once
// The shape manager's handlers: show all, pick a shape, pick a node.

#include <string>

#include "editor/Editor.h"

namespace sorine {

// "全表示": every shape in black, nothing else changes.
void Button8Click(Editor& e);
// The user selected entry `index` of the shape list (click or arrow keys).
void ListBox1Click(Editor& e, int index);
// The user changed the node selector: picked entry `itemIndex` (its text shown in the box) or
// typed `text` (itemIndex -1).
void ChoiceChange(Editor& e, int itemIndex, const std::string& text);

}  // namespace sorine
