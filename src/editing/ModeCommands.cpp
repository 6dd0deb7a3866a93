#include "editing/ModeCommands.h"

#include <span>

#include "editor/Frames.h"
#include "editor/Steps.h"

namespace sorine {

namespace {

void arm(Editor& e) {
  if (e.pointer.adding()) return;  // already armed: the buffer keeps its nodes
  e.pointer.setAdding(true);
  e.buffer.setNodeCount(0);
}

void reset(Editor& e) {
  e.pointer.setAdding(false);
  e.buffer.setNodeCount(0);
  e.pointer.release();
}

Outcome commit(Editor& e) {
  const StepScope step(e, steps::kCurveAdded);
  Outcome outcome = BItemSets(e);
  e.controls.mode = Mode::Edit;
  reset(e);
  e.pointer.pick(pkNone);
  return outcome;
}

// The buffer's records stay; they are only no longer counted.
void discard(Editor& e, Frame::Clear clear) {
  const StepScope step(e, steps::kCurveDropped);
  e.buffer.setNodeCount(0);
  e.controls.clearLaidCount();
  showFrame(e, frames::allBlack(clear));
  e.controls.mode = Mode::Edit;
  reset(e);
  e.pointer.pick(pkNone);
}

}  // namespace

Outcome BItemSets(Editor& e) {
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
  arm(e);
}

void B1Click(Editor& e) {
  arm(e);
}

Outcome SpeedButton9Click(Editor& e) {
  return commit(e);
}

Outcome O1Click(Editor& e) {
  return commit(e);
}

void SpeedButton11Click(Editor& e) {
  discard(e, Frame::Clear::ImageArea);
}

void N5Click(Editor& e) {
  discard(e, Frame::Clear::Surface);
}

Outcome SpeedButton4Click(Editor& e) {
  const StepScope step(e, steps::kEditMode);
  e.controls.mode = Mode::Edit;
  Outcome outcome = BItemSets(e);
  reset(e);
  return outcome;
}

Outcome P1Click(Editor& e) {
  const StepScope step(e, steps::kPointEdit);
  Outcome outcome = BItemSets(e);
  reset(e);
  return outcome;
}

}  // namespace sorine
