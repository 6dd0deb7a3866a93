#include "editing/HistoryCommands.h"

#include <new>

#include "editor/Frames.h"
#include "model/Error.h"

namespace sorine {

namespace {

template <class Move>
void step(Editor& e, Move move) {
  if (e.pointer.pressed()) return;
  try {
    if (!move(e)) return;
  } catch (const std::bad_alloc&) {
    throw Error("キャンバスを元の大きさに戻すにはメモリーが足りません。");
  }
  showFrame(e, frameOfState(e));
}

}  // namespace

std::string undoItemText(const History& h) {
  return h.canUndo() ? "元に戻す(&U): " + h.undoName() : "元に戻す(&U)";
}

std::string redoItemText(const History& h) {
  return h.canRedo() ? "やり直し(&R): " + h.redoName() : "やり直し(&R)";
}

void undoClick(Editor& e) {
  step(e, [](Editor& ed) { return ed.history.undo(ed); });
}

void redoClick(Editor& e) {
  step(e, [](Editor& ed) { return ed.history.redo(ed); });
}

}  // namespace sorine
