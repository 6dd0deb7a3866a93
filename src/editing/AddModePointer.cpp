#include "editing/AddModePointer.h"

#include <algorithm>
#include <string>

#include "editing/HitTest.h"
#include "editing/NodeTemplates.h"

namespace sorine {

namespace {

// The node being laid follows the pointer: its markers, the stored shapes and the chain so far.
void layDragNode(const EditingParts& e, int32_t X, int32_t Y) {
  PointerState& p = e.pointer;
  p.setMirror(mirrored(p.pressX(), X), mirrored(p.pressY(), Y));
  e.buffer.nodeBeingLaid() = dragNode(p.pressX(), p.pressY(), p.mirrorX(), p.mirrorY(), X, Y);
  showFrame(e, frames::kLaying);
}

}  // namespace

void addModePress(PointerState& p, int32_t X, int32_t Y) {
  if (p.pressed()) return;  // a second button while one is held
  p.pressAt(X, Y);
}

void addModeMove(const EditingParts& e, int32_t X, int32_t Y) {
  if (!e.pointer.pressed()) return;
  layDragNode(e, X, Y);
}

void addModeRelease(const EditingParts& e, int32_t X, int32_t Y) {
  PointerState& p = e.pointer;
  // A release with no press pending (the second of two buttons) lays nothing.
  if (!p.pressed()) return;
  p.release();
  layDragNode(e, X, Y);

  // A release within an anchor's reach of its press (as wide on the screen at every zoom) makes
  // a corner. (This is the mirror lying within reach of the press, but tested on the release
  // itself, which no clamping of the mirror near the int32 limits can move.)
  if (withinReach(X, Y, p.pressX(), p.pressY(), p.reach().anchor)) {
    e.buffer.nodeBeingLaid() = cornerNode(p.pressX(), p.pressY());
    showFrame(e, frames::kCornerLaid);
  }
  // Counted, but never past 49: the 50th release lays its node in slot 49 again.
  e.buffer.setNodeCount(std::min(std::min(e.buffer.nodeCount(), kMaxAddNodes) + 1, kMaxAddNodes));
  e.controls.showLaidCount(e.buffer.nodeCount());
}

}  // namespace sorine
