#include "editing/ModeCommands.h"

#include <span>

#include "editor/Frames.h"
#include "editor/Steps.h"

namespace sorine {

namespace {

void arm(PointerState& pointer, EditBuffer& buffer) {
  if (pointer.adding()) return;  // already armed: the buffer keeps its nodes
  pointer.setAdding(true);
  buffer.setNodeCount(0);
}

void reset(PointerState& pointer, EditBuffer& buffer) {
  pointer.setAdding(false);
  buffer.setNodeCount(0);
  pointer.release();
}

// "No", from the button or the menu item, which clear different areas. The buffer's records
// stay; they are only no longer counted.
void discard(Editor& e, Frame::Clear clear) {
  const StepScope step(e.history, e, steps::kCurveDropped);
  e.buffer.setNodeCount(0);
  e.controls.clearLaidCount();
  showFrame(e.editing(), frames::allBlack(clear));
  e.controls.mode = Mode::Edit;
  reset(e.pointer, e.buffer);
  e.pointer.pick(pkNone);
}

}  // namespace

Outcome BItemSets(const EditingParts& e) {
  const int count = e.buffer.nodeCount();
  if (count <= 0) return Outcome::done();
  ShapeList& list = e.controls.ListBox1;
  if (list.count() >= kMaxShapes) return Outcome::refused(kStoreFullMessage);
  const int slot = e.drawing.commit(std::span(e.buffer.BItem).first(static_cast<size_t>(count)));
  list.append();
  list.select(slot);
  e.controls.Choice.fillNodeNumbers(count);
  showFrame(e, frames::kCommitted);
  return Outcome::done();
}

void SpeedButton5Click(Editor& e) {
  e.controls.mode = Mode::Add;
  arm(e.pointer, e.buffer);
}

void B1Click(Editor& e) {
  arm(e.pointer, e.buffer);
}

Outcome SpeedButton9Click(Editor& e) {
  const StepScope step(e.history, e, steps::kCurveAdded);
  Outcome outcome = BItemSets(e.editing());
  e.controls.mode = Mode::Edit;
  reset(e.pointer, e.buffer);
  e.pointer.pick(pkNone);
  return outcome;
}

Outcome O1Click(Editor& e) {
  return SpeedButton9Click(e);
}

void SpeedButton11Click(Editor& e) {
  discard(e, Frame::Clear::ImageArea);
}

void N5Click(Editor& e) {
  discard(e, Frame::Clear::Surface);
}

Outcome SpeedButton4Click(Editor& e) {
  const StepScope step(e.history, e, steps::kEditMode);
  e.controls.mode = Mode::Edit;
  Outcome outcome = BItemSets(e.editing());
  reset(e.pointer, e.buffer);
  return outcome;
}

Outcome P1Click(Editor& e) {
  const StepScope step(e.history, e, steps::kPointEdit);
  Outcome outcome = BItemSets(e.editing());
  reset(e.pointer, e.buffer);
  return outcome;
}

}  // namespace sorine
