#include "editing/ShapeListCommands.h"

#include <algorithm>

#include "editing/ModeCommands.h"
#include "editor/Frames.h"
#include "editor/Steps.h"
#include "files/ShapeClipboard.h"

namespace sorine {

namespace {

void removeSelected(const EditingParts& e) {
  ShapeList& list = e.controls.ListBox1;
  const int slot = list.ItemIndex();
  const int shapes = list.count();
  if (slot < 0 || slot >= shapes) return;
  e.drawing.removeShape(slot, shapes);
  list.fill(shapes - 1);
  list.select(std::min(slot, shapes - 2));
  e.controls.Choice.fillNodeNumbers(e.drawing.count(list.ItemIndex()));
  e.pointer.release();
  showFrame(e, frames::kSelection);
}

}  // namespace

void Delete1Click(Editor& e) {
  const StepScope step(e.history, e, steps::kShapeDeleted);
  removeSelected(e.editing());
}

void Copy1Click(Editor& e) {
  const int slot = e.controls.selectedShape();
  if (slot < 0) return;
  e.host().putOnClipboard(
      shapeForms(e.canvas.imageWidth(), e.canvas.imageHeight(), e.drawing, slot));
}

void Cut1Click(Editor& e) {
  const StepScope step(e.history, e, steps::kShapeCut);
  Copy1Click(e);
  removeSelected(e.editing());
}

Outcome N2Click(Editor& e) {
  const StepScope step(e.history, e, steps::kShapePasted);
  ShapeList& list = e.controls.ListBox1;
  if (list.count() >= kMaxShapes) return Outcome::refused(kStoreFullMessage);
  const auto pasted = shapeFromClipboard(e.host().clipboardForms());
  if (!pasted) return pasted.outcome();
  const ClipboardShape& shape = pasted.value();
  const int slot = e.drawing.commit(shape.nodes);
  e.drawing.setShape(slot, shape.nodes, shape.head.Reserved);  // the directory entry exactly
  list.append();
  list.select(slot);
  e.controls.Choice.fillNodeNumbers(e.drawing.count(slot));
  e.pointer.release();
  showFrame(e.editing(), frames::kCommitted);
  return Outcome::done();
}

}  // namespace sorine
