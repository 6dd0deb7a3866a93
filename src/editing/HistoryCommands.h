#pragma once
// 元に戻す and やり直し: the edit menu's first two items and their keys.

#include <string>

#include "editor/Editor.h"

namespace sorine {

// Takes the last step back (undo) or brings the next one back (redo), and shows the state it
// leaves as a full repaint shows it. Nothing while a button is held or when there is no such
// step. A canvas size that cannot be made again for lack of memory is an error, and the step
// stays where it was.
void undoClick(Editor& e);
void redoClick(Editor& e);

// The two items' texts, naming the step each would take back or bring back
// ("元に戻す(&U): ノードの移動"); the bare caption when there is none.
std::string undoItemText(const History& h);
std::string redoItemText(const History& h);

}  // namespace sorine
