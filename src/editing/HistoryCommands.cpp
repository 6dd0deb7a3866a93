#include "editing/HistoryCommands.h"

#include <new>

#include "editor/Frames.h"
#include "model/Error.h"

namespace sorine {

namespace {

// Undo or redo: `move` takes the step, and the picture of the state it leaves is shown.
template <class Move>
void step(const EditingParts& e, Move move) {
  if (e.pointer.pressed()) return;
  try {
    if (!move()) return;
  } catch (const std::bad_alloc&) {
    throw Error("キャンバスを元の大きさに戻すにはメモリーが足りません。");
  }
  showFrame(e, frameOfState(e.controls, e.buffer, e.pointer));
}

}  // namespace

std::string undoItemText(const History& h) {
  return h.canUndo() ? "元に戻す(&U): " + h.undoName() : "元に戻す(&U)";
}

std::string redoItemText(const History& h) {
  return h.canRedo() ? "やり直し(&R): " + h.redoName() : "やり直し(&R)";
}

void undoClick(Editor& e) {
  step(e.editing(), [&e] { return e.history.undo(e); });
}

void redoClick(Editor& e) {
  step(e.editing(), [&e] { return e.history.redo(e); });
}

}  // namespace sorine
