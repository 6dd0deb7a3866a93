#pragma once
// 元に戻す and やり直し: the edit menu's first two items and their keys.

#include "editor/Editor.h"
#include "model/Result.h"

namespace sorine {

// Takes the last step back (undo) or brings the next one back (redo), and shows the state it
// leaves as a full repaint shows it. Nothing while a button is held or when there is no such
// step. A canvas size that cannot be made again for lack of memory is an error, and the step
// stays where it was.
void undoClick(Editor& e);
void redoClick(Editor& e);

}  // namespace sorine
