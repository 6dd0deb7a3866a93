#include "editing/AddModePointer.h"

#include <algorithm>
#include <string>

#include "editing/HitTest.h"
#include "editing/NodeTemplates.h"
#include "editor/Frames.h"

namespace sorine {

namespace {

// The node being laid follows the pointer: its markers, the stored shapes and the chain so far.
void layDragNode(Editor& e, int32_t X, int32_t Y) {
  PointerState& p = e.pointer;
  p.MirrorX = mirrored(p.PressX, X);
  p.MirrorY = mirrored(p.PressY, Y);
  e.buffer.nodeBeingLaid() = dragNode(p.PressX, p.PressY, p.MirrorX, p.MirrorY, X, Y);
  showFrame(e, frames::kLaying);
}

}  // namespace

void addModePress(Editor& e, int32_t X, int32_t Y) {
  PointerState& p = e.pointer;
  if (p.Pressed != 0) return;  // a second button while one is held
  p.PressX = X;
  p.PressY = Y;
  p.Pressed = 1;
}

void addModeMove(Editor& e, int32_t X, int32_t Y) {
  if (e.pointer.Pressed != 1) return;
  layDragNode(e, X, Y);
}

void addModeRelease(Editor& e, int32_t X, int32_t Y) {
  PointerState& p = e.pointer;
  // A release with no press pending (the second of two buttons) lays nothing.
  if (p.Pressed != 1) return;
  p.Pressed = 0;
  layDragNode(e, X, Y);

  // A release within an anchor's reach of its press makes a corner. (This is the mirror
  // lying within reach of the press, but tested on the release itself, which no clamping of
  // the mirror near the int32 limits can move.)
  if (withinReach(X, Y, p.PressX, p.PressY, kAnchorReach)) {
    e.buffer.nodeBeingLaid() = cornerNode(p.PressX, p.PressY);
    showFrame(e, frames::kCornerLaid);
  }
  // Counted, but never past 49: the 50th release lays its node in slot 49 again.
  e.buffer.setNodeCount(std::min(std::min(e.buffer.nodeCount(), kMaxAddNodes) + 1, kMaxAddNodes));
  e.controls.Label9 = std::to_string(e.buffer.nodeCount());
}

}  // namespace sorine
